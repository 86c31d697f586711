// Starts programs with posix_spawn, each argument handed over as the bytes
// of its file-name form (CString::ToFileName), so a path that is not UTF-8
// reaches the program as the bytes it is; Qt's process class would pass
// every argument through a text encoding. No shell, and no search: the
// program is named by its path. A detached start runs in a session of its
// own and is waited for by a thread of its own, so it never becomes a
// zombie of the editor; a failed exec is reported as a failed start.
#pragma once

#include "IProcessRunner.h"

class CQtProcessRunner : public IProcessRunner {
public:
    bool StartDetached(const CString& program, const std::vector<CString>& arguments) override;
    ProcessOutcome Run(const CString& program, const std::vector<CString>& arguments) override;
};
