/*
 * Passes document notices on to the main window, the current view and the clipboard. Single
 * changes and whole-screen repaints both go through DeliverDocumentChange, so they reach a view in
 * the same way.
 */
#include "ShellDocumentHost.h"

#include "ElementClipboard.h"
#include "KQ820Doc.h"
#include "ShellWindows.h"

#include <QApplication>
#include <QWidget>

void CShellDocumentHost::SetMainWindowTitle(const CString& title)
{
    SetMainFrameTitle(title.ForDisplay());
}

void CShellDocumentHost::CommitPendingEdit()
{
    // Controls apply their text when they lose the focus; the focus then
    // goes back where the user left it.
    if (QWidget* focus = QApplication::focusWidget()) {
        // Focus has to leave first, since setFocus on the widget that already has it would cause
        // no focus loss.
        focus->clearFocus();
        focus->setFocus();
    }
}

void CShellDocumentHost::SendViewMessage(unsigned message)
{
    const CKQ820Doc* document = GetActiveDoc();
    RouteViewMessage(message, document ? document->m_pCurFrame : nullptr, nullptr);
}

void DeliverDocumentChange(const DocumentChange& change)
{
    // The cast also gives null when there is no current view.
    if (auto* view = dynamic_cast<IDocumentView*>(GetCurrentView())) {
        view->OnDocumentChanged(change);
        // Such a view sends itself the messages, so going on would deliver them twice.
        return;
    }
    for (const unsigned message : ViewMessagesFor(change))
        RouteViewMessage(message, change.screen, change.element);
}

void CShellDocumentHost::OnDocumentChanged(const DocumentChange& change)
{
    DeliverDocumentChange(change);
}

void CShellDocumentHost::UpdateAllViews()
{
    const CKQ820Doc* document = GetActiveDoc();
    DocumentChange whole{kRepaintOnly, document ? document->m_pCurFrame : nullptr};
    whole.wholeScreen = true;
    DeliverDocumentChange(whole);
}

void CShellDocumentHost::ClearClipboard()
{
    ReleaseOwnElementClipboard();
}
