// The download's view for the main dialog. The procedure calls it on the
// worker thread; every call is passed on to the user-interface thread as a
// queued call, so the worker never touches a widget. A message box blocks
// the worker until the user closed it, or until the download is cancelled
// (the window is closing), so closing never waits on a box nobody will see.
#pragma once

#include "DownloadCancel.h"
#include "DownloadView.h"

#include <functional>
#include <memory>

class QString;

class CPercentProgressBar;
class QWidget;

class CDialogDownloadView : public IDownloadView {
public:
    // `owner` owns the message boxes; `showReason` runs on the owner's
    // thread. Owner and bar must stay alive until the worker has been
    // joined; calls that reach them after they are gone are dropped.
    CDialogDownloadView(QWidget* owner, CPercentProgressBar* bar, std::shared_ptr<CDownloadCancel> cancel,
                        std::function<void(const QString&)> showReason);

    void SetStatus(const CString& text) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int position) override;
    void StepIt() override;
    void ShowError(const CString& text) override;
    // The owner's reason line (the status texts stay in the bar), and one
    // line on stderr.
    void ShowReason(const CString& reason) override;

private:
    QWidget* m_owner;
    CPercentProgressBar* m_bar;
    std::shared_ptr<CDownloadCancel> m_cancel;
    std::function<void(const QString&)> m_showReason;
};
