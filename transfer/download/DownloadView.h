// What the download procedure shows while it runs: the status text and the
// progress of the bar inside the main dialog, and its messages. The
// procedure runs on a worker thread; a view for the dialog passes every call
// on to the user-interface thread.
#pragma once

#include "CString.h"

class IDownloadView {
public:
    virtual ~IDownloadView() = default;
    // The status text shown inside the progress bar.
    virtual void SetStatus(const CString& text) = 0;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int position) = 0;
    // Moves the bar on by one.
    virtual void StepIt() = 0;
    // A message box with the caption "QW7400Transfer" and the error icon;
    // returns once the user has closed it.
    virtual void ShowError(const CString& text) = 0;
    // Why the step failed, in plain words, given just before its message
    // box: the status text shows it (the dialog also logs it).
    virtual void ShowReason(const CString& reason) { SetStatus(reason); }
};
