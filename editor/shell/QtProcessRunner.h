// Starts programs with QProcess. A detached start goes through a short-lived
// intermediate process, so the program is nobody's child here and never
// becomes a zombie of the editor; a failed exec is reported as a failed start.
#pragma once

#include "IProcessRunner.h"

class CQtProcessRunner : public IProcessRunner {
public:
    bool StartDetached(const CString& program, const std::vector<CString>& arguments) override;
    ProcessOutcome Run(const CString& program, const std::vector<CString>& arguments) override;
};
