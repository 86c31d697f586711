/*
 * Keeps one record of the shell's windows in the editor context and sends messages through it.
 * Setters fill the record, and senders read it anew at each call, so a message goes to whichever
 * target is registered at that moment. Document queries bypass the record and ask for the active
 * document.
 */
#include "ShellWindows.h"

#include "EditorContext.h"
#include "KQ820Doc.h"
#include "QtText.h"
#include "ViewMessages.h"

#include <QPointer>
#include <QWidget>

namespace {

// The windows registered in the editor context.
struct ShellWindowRegistry {
    // The targets are plain pointers, not owned; whoever registers one must set null before it is
    // destroyed.
    CMsgTarget* mainFrame = nullptr;
    // Turns null by itself when the widget is destroyed, unlike the pointers around it.
    QPointer<QWidget> mainWindow;
    CMsgTarget* currentView = nullptr;
    CCommandRouter* mainRouter = nullptr;
    int portTab = 0;
};

ShellWindowRegistry& Registry()
{
    return EditorObject<ShellWindowRegistry>();
}

} // namespace

void SetMainFrame(CMsgTarget* target, QWidget* window)
{
    Registry().mainFrame = target;
    Registry().mainWindow = window;
}

CMsgTarget* GetMainFrameTarget()
{
    return Registry().mainFrame;
}

void SetCurrentView(CMsgTarget* view)
{
    Registry().currentView = view;
}

CMsgTarget* GetCurrentView()
{
    return Registry().currentView;
}

void SetMainCommandRouter(CCommandRouter* router)
{
    Registry().mainRouter = router;
}

CCommandRouter* GetMainCommandRouter()
{
    return Registry().mainRouter;
}

void SetCommPortTab(int tab)
{
    Registry().portTab = tab;
}

int GetCommPortTab()
{
    return Registry().portTab;
}

CKQ820Doc* GetActiveDoc()
{
    return GetActiveDocument();
}

void SetActiveDocModified(bool modified)
{
    if (CKQ820Doc* document = GetActiveDoc())
        document->SetModifiedFlag(modified);
}

LRESULT SendToWindow(CMsgTarget* window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(window, message, wParam, lParam);
}

LRESULT SendToMainFrame(unsigned message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(Registry().mainFrame, message, wParam, lParam);
}

LRESULT SendToCurrentView(unsigned message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(Registry().currentView, message, wParam, lParam);
}

void NotifyElementChanged(CGraphElement* element)
{
    SendToCurrentView(WM_ELEMENT_CHANGED, PointerParam(element));
}

// Only the argument that belongs to the message is passed on; the other is ignored. A message
// without its own case reaches the view with both parameters 0, so a new one that carries a
// pointer needs a case.
LRESULT RouteViewMessage(unsigned message, CHMIFrame* screen, CGraphElement* element)
{
    switch (message) {
    case WM_FRAME_SELECTED:
        return SendToCurrentView(message, PointerParam(screen));
    case WM_ELEMENT_SELECTED:
    case WM_ELEMENT_CHANGED:
        return SendToCurrentView(message, PointerParam(element));
    case WM_PROJECT_CREATED:
    case WM_CURSOR_POS:
        return SendToMainFrame(message);
    default:
        return SendToCurrentView(message);
    }
}

bool EnableIfProjectOpen()
{
    const CKQ820Doc* document = GetActiveDoc();
    // A document can exist without a project, so both are checked.
    return document && document->GetProject();
}

bool EnableIfNoProject()
{
    return !EnableIfProjectOpen();
}

void SetMainFrameTitle(const CString& title)
{
    // Without a window the title is dropped, not kept for a later one.
    if (QWidget* window = Registry().mainWindow.data())
        window->setWindowTitle(ToQString(title));
}
