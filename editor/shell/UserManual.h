// The user manual (command 32866): doc/User Manual.pdf in the program
// folder, opened by the desktop's viewer for PDF files. When the file is
// missing or no viewer takes it, the message "Open %s error, you may  open
// it manually !" names the quoted path.
#pragma once

#include "CString.h"

#include <functional>

// The manual's path in `programFolder`.
CString UserManualPath(const CString& programFolder);

// Opens the manual of the program folder (GetModulePath when empty);
// `openFile` hands a file to the desktop (the default asks the desktop
// services) and says whether a viewer took it. False after the message.
bool OpenUserManual(const CString& programFolder = CString(),
                    const std::function<bool(const CString&)>& openFile = {});
