/*
 * Carries the download's progress and messages from the worker thread to the widgets. The status,
 * range, position and reason calls post a lambda and return at once; ShowError alone waits, until
 * its box is closed or the download is cancelled. The shared cancel object both suppresses further
 * boxes and wakes that wait.
 */
#include "DialogDownloadView.h"

#include "Messages.h"
#include "PercentProgressBar.h"
#include "QtText.h"

#include <QMetaObject>
#include <QWidget>

#include <atomic>
#include <cstdio>

CDialogDownloadView::CDialogDownloadView(QWidget* owner, CPercentProgressBar* bar,
                                         std::shared_ptr<CDownloadCancel> cancel,
                                         std::function<void(const QString&)> showReason)
    : m_owner(owner), m_bar(bar), m_cancel(std::move(cancel)), m_showReason(std::move(showReason))
{
}

void CDialogDownloadView::SetStatus(const CString& text)
{
    // The lambda captures the bar and not `this`, so a queued call does not depend on the view
    // still existing.
    CPercentProgressBar* bar = m_bar;
    QMetaObject::invokeMethod(bar, [bar, text = ToQString(text)] { bar->SetWindowText(text); },
                              Qt::QueuedConnection);
}

void CDialogDownloadView::ShowReason(const CString& reason)
{
    std::fprintf(stderr, "KQconfigLoader: %s\n", reason.ToUtf8().c_str());
    // The callback travels as a copy, so this call needs nothing of the view either.
    QMetaObject::invokeMethod(m_owner, [show = m_showReason, text = ToQString(reason)] { show(text); },
                              Qt::QueuedConnection);
}

void CDialogDownloadView::SetRange(int lower, int upper)
{
    CPercentProgressBar* bar = m_bar;
    QMetaObject::invokeMethod(bar, [bar, lower, upper] { bar->SetRange(lower, upper); }, Qt::QueuedConnection);
}

void CDialogDownloadView::SetPos(int position)
{
    CPercentProgressBar* bar = m_bar;
    QMetaObject::invokeMethod(bar, [bar, position] { bar->SetPos(position); }, Qt::QueuedConnection);
}

void CDialogDownloadView::StepIt()
{
    CPercentProgressBar* bar = m_bar;
    QMetaObject::invokeMethod(bar, [bar] { bar->StepIt(); }, Qt::QueuedConnection);
}

void CDialogDownloadView::ShowError(const CString& text)
{
    if (m_cancel->IsCancelled())
        return;
    // On stderr too, for whoever started the program from a script.
    std::fprintf(stderr, "KQconfigLoader: %s\n", text.ToUtf8().c_str());
    // Shared with the queued call, which may run after this worker stopped
    // waiting for it.
    auto closed = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<CDownloadCancel> cancel = m_cancel;
    QMetaObject::invokeMethod(
        m_owner,
        [text, closed, cancel] {
            // Checked again here because the cancel may have come while the call was queued.
            if (!cancel->IsCancelled())
                ShowMessage(text, MessageButtons::Ok, MessageIcon::Error, u"QW7400Transfer");
            // Set before Notify, so that the woken worker finds its condition true, and set even
            // when the box was skipped.
            closed->store(true);
            cancel->Notify();
        },
        Qt::QueuedConnection);
    m_cancel->WaitUntil([&closed] { return closed->load(); });
}
