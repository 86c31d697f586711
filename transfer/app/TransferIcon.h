// The window icon of KQconfigLoader, drawn here: a thick arrow going down
// into a panel with a lit LCD, the download it performs.
#pragma once

#include <QIcon>
#include <QImage>

// The icon at one size (square, `size` pixels, transparent around it).
QImage DrawTransferIcon(int size);
// The icon at 16, 24, 32, 48, 64 and 128 pixels.
QIcon MakeTransferIcon();
