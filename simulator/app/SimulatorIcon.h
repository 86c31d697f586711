// The window icon of QWGui, drawn here: the panel's face with its green
// LCD showing two lines of text and a row of keys below.
#pragma once

#include <QIcon>
#include <QImage>

// The icon at one size (square, `size` pixels, transparent around the panel).
QImage DrawSimulatorIcon(int size);
// The icon at 16, 24, 32, 48, 64 and 128 pixels.
QIcon MakeSimulatorIcon();
