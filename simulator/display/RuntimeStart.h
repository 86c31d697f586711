// The start of a panel's runtime, the same for the window and for qwrun:
// the image (whose port section starts the port threads), the panel
// settings with the PLC screen-control read, the alarm table, the display
// manager (surface, active screen, request of the start screen), the trend
// table and the data-transfer table, in this order; then the seams that
// join the managers: the data entry and the alarm manager as the key
// scanner's consumers, the managers as the widgets' data sources.
//
// The LCD device is set up before, by the caller, with the model's size.
#pragma once

#include <string>

// Starts the current runtime on the image at `imagePath`. Returns whether
// the image loaded (its error is the image's load error); the runtime is
// started either way and then shows nothing.
bool StartPanelRuntime(const std::string& imagePath);
