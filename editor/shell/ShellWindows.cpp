#include "ShellWindows.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "KQ820Doc.h"
#include "QtText.h"
#include "ViewMessages.h"

#include <QPointer>
#include <QWidget>

namespace {

CMsgTarget* g_mainFrame = nullptr;
QPointer<QWidget> g_mainWindow;
CMsgTarget* g_currentView = nullptr;
CCommandRouter* g_mainRouter = nullptr;
int g_portTab = 0;

} // namespace

void SetMainFrame(CMsgTarget* target, QWidget* window)
{
    g_mainFrame = target;
    g_mainWindow = window;
}

CMsgTarget* GetMainFrameTarget()
{
    return g_mainFrame;
}

QWidget* GetMainWindow()
{
    return g_mainWindow.data();
}

void SetCurrentView(CMsgTarget* view)
{
    g_currentView = view;
}

CMsgTarget* GetCurrentView()
{
    return g_currentView;
}

void SetMainCommandRouter(CCommandRouter* router)
{
    g_mainRouter = router;
}

CCommandRouter* GetMainCommandRouter()
{
    return g_mainRouter;
}

void SetCommPortTab(int tab)
{
    g_portTab = tab;
}

int GetCommPortTab()
{
    return g_portTab;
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
    return SendMessage(g_mainFrame, message, wParam, lParam);
}

LRESULT SendToCurrentView(unsigned message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(g_currentView, message, wParam, lParam);
}

void NotifyElementChanged(CGraphElement* element)
{
    SendToCurrentView(WM_ELEMENT_CHANGED, PointerParam(element));
}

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

void OpenLanguageSettings()
{
    if (g_mainRouter)
        g_mainRouter->Execute(ID_LANGUAGE_SETTINGS);
}

bool EnableIfProjectOpen()
{
    const CKQ820Doc* document = GetActiveDoc();
    return document && document->GetProject();
}

bool EnableIfNoProject()
{
    return !EnableIfProjectOpen();
}

void SetMainFrameTitle(const CString& title)
{
    if (g_mainWindow)
        g_mainWindow->setWindowTitle(ToQString(title));
}
