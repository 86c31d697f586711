// The seam through which the editor starts other programs. The program
// installs CQtProcessRunner; a test may give its own runner.
#pragma once

#include "CString.h"

#include <vector>

// What became of a program the editor waited for.
struct ProcessOutcome {
    // The program could be started.
    bool started = false;
    // It ended through its own exit (not a signal); exitCode is then valid.
    bool exitedNormally = false;
    int exitCode = -1;
};

class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    // Starts `program` (an absolute path) with `arguments` as its argument
    // list: no shell, no search. Does not wait, and leaves the caller no
    // child to reap. False when the program could not be started.
    virtual bool StartDetached(const CString& program, const std::vector<CString>& arguments) = 0;
    // Starts the program the same way and waits until it has ended.
    virtual ProcessOutcome Run(const CString& program, const std::vector<CString>& arguments) = 0;
};
