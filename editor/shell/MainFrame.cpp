#include "MainFrame.h"

#include "ElementClipboard.h"
#include "CommandActions.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "QtText.h"
#include "ShellWindows.h"
#include "StringTable.h"
#include "ViewMessages.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

constexpr unsigned kIdsCursorPos = 32718; // "鼠标[x=%d  y=%d]"
constexpr int kCursorPaneWidth = 150;

} // namespace

CommandState DocumentCommandState()
{
    CommandState state;
    const CKQ820Doc* document = GetActiveDoc();
    if (!document || !document->GetProject())
        return state;
    state.projectOpen = true;
    if (const CHMIFrame* screen = document->m_pCurFrame) {
        state.screenCurrent = true;
        state.screenElements = static_cast<int>(screen->GetElementList().size());
        state.clipboardHasElements = ClipboardHasElements();
    }
    return state;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("KQconfig"));
    resize(776, 679);

    m_router.SetRoute({this});
    m_router.SetStateSource(DocumentCommandState);
    m_pActions = new CCommandActions(m_router, *this);
    m_pActions->BuildMenuBar(*menuBar());
    for (unsigned toolbar : {kMainToolBar, kAlignToolBar}) {
        if (toolbar != kMainToolBar)
            addToolBarBreak(Qt::TopToolBarArea);
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(toolbar));
        m_pActions->BuildToolBar(*bar, toolbar);
        addToolBar(Qt::TopToolBarArea, bar);
    }
    m_pActions->InstallAccelerators();

    m_pCursorPane = new QLabel(this);
    m_pCursorPane->setObjectName(QStringLiteral("CursorPane"));
    m_pCursorPane->setFixedWidth(kCursorPaneWidth);
    statusBar()->addPermanentWidget(m_pCursorPane);

    SetMainFrame(this, this);
    SetMainCommandRouter(&m_router);
}

CMainFrame::~CMainFrame()
{
    if (GetMainFrameTarget() == this)
        SetMainFrame(nullptr, nullptr);
    if (GetMainCommandRouter() == &m_router)
        SetMainCommandRouter(nullptr);
    // The actions go before the router they point to.
    delete m_pActions;
    m_pActions = nullptr;
}

void CMainFrame::SetCommandRoute(CCmdTarget* canvas, CCmdTarget* view)
{
    m_router.SetRoute({canvas, view, this});
    m_pActions->UpdateCommandUI();
}

void CMainFrame::SetCommandStateSource(std::function<CommandState()> source)
{
    m_router.SetStateSource(source ? std::move(source) : std::function<CommandState()>(DocumentCommandState));
    m_pActions->UpdateCommandUI();
}

LRESULT CMainFrame::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CURSOR_POS) {
        m_pCursorPane->setText(ToQString(CString::Format(LoadStringId(kIdsCursorPos).Str(), static_cast<int>(wParam),
                                                         static_cast<int>(lParam))));
        return 1;
    }
    return CMsgTarget::WindowProc(message, wParam, lParam);
}
