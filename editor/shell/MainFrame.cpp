#include "MainFrame.h"

#include "AboutDlg.h"
#include "AlarmListDlg.h"
#include "CanvasModel.h"
#include "ComPortDlg.h"
#include "CommandActions.h"
#include "CommandIds.h"
#include "DataTransferListDlg.h"
#include "DrawWnd.h"
#include "EditorState.h"
#include "FileDialogs.h"
#include "GlobalSettingDlg.h"
#include "ElementClipboard.h"
#include "HMIFrame.h"
#include "HardwareInfo.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "LangSetDlg.h"
#include "MainCommands.h"
#include "MainFrameHost.h"
#include "Messages.h"
#include "MissionDlg.h"
#include "NewProjectWizard.h"
#include "OpenLock.h"
#include "Paths.h"
#include "ProgramLauncher.h"
#include "ProjectProcedures.h"
#include "QtProcessRunner.h"
#include "QtText.h"
#include "RecentFileList.h"
#include "ShellWindows.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "UserManual.h"
#include "ViewMessages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWizardPage>

#include <algorithm>

namespace {

constexpr unsigned kIdsCursorPos = 32718;       // "鼠标[x=%d  y=%d]"
constexpr unsigned kIdsNotProjectFile = 61248;  // "请确定是否为ZVX文件!"
constexpr unsigned kIdsFileFormatError = 61247; // "文件格式错误"
constexpr unsigned kIdsProjectFiles = 61255;    // "工程文件"
constexpr unsigned kIdsCommCaption = 61269;     // "修改通讯协议"
constexpr unsigned kIdsCommTitle = 61271;
constexpr unsigned kIdsProjectLocked = 61287; // "工程已处于打开状态，请不要重复打开!"
constexpr int kCursorPaneWidth = 150;
constexpr int kCursorPaneMargin = 8;
constexpr int kFrameWidth = 776;
constexpr int kFrameHeight = 679;

// "KQconfig 工程文件(*.ZVX)|*.ZVX||", the filter of both choosers.
CString ProjectFilter()
{
    return CString::Format(u"%s %s(%s)|%s||", u"KQconfig", LoadStringId(kIdsProjectFiles), u"*.ZVX", u"*.ZVX");
}

// The cursor pane's text: "鼠标[x=%d  y=%d]" in the language shown.
QString CursorPosText(int x, int y)
{
    return ToQString(CString::Format(LoadStringId(kIdsCursorPos).Str(), x, y));
}

bool HasProjectExtension(const CString& path)
{
    return path.GetLength() >= 4 && path.Right(4).CompareNoCase(u".ZVX") == 0;
}

// The local file of a dropped URL with its bytes: a name that is not UTF-8
// stays percent-encoded in the URL, and is decoded here as bytes.
QString LocalFileOfUrl(const QUrl& url)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return ToQString(CString::FromFileName(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

CString FolderOf(const CString& path)
{
    CString folder = path;
    StripFileName(folder, false);
    return folder;
}

// The settings file CMainFrame's argument names.
std::optional<CString> RecentFilesSettingsFile(const std::optional<QString>& asked)
{
    if (!asked)
        return std::nullopt;
    return asked->isEmpty() ? CRecentFileList::DefaultSettingsFile() : FromQString(*asked);
}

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

CMainFrame::CMainFrame(QWidget* parent, const std::optional<QString>& recentFilesSettings)
    : QMainWindow(parent),
      m_pHost(std::make_unique<CMainFrameHost>(*this)),
      m_pDoc(std::make_unique<CKQ820Doc>(m_pHost.get())),
      m_pRecentFiles(std::make_unique<CRecentFileList>(RecentFilesSettingsFile(recentFilesSettings))),
      m_pLock(std::make_unique<COpenLock>()),
      m_pRunner(std::make_unique<CQtProcessRunner>()),
      m_pLauncher(std::make_unique<CProgramLauncher>(*m_pRunner))
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QString::fromUtf16(kAppTitle));
    // A fixed frame: no maximize box, no sizing border.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);

    SetMainFrame(this, this);
    SetMainCommandRouter(&m_router);
    SetMainCommandRunner([this](unsigned command) { m_router.Execute(command); });

    m_pView = new CKQ820View(*m_pDoc, this);
    setCentralWidget(m_pView);
    m_pView->Canvas().SetCommandRouter(&m_router);

    m_router.SetRoute({&m_pView->Canvas(), m_pView, this});
    m_router.SetStateSource([this] { return FrameCommandState(); });
    RegisterCommands();
    m_pActions = new CCommandActions(m_router, *this);
    m_pView->UseCommandActions([this](unsigned id) { return m_pActions->Action(id); });
    m_pActions->BuildMenuBar(*menuBar());
    // The pop-ups take the main toolbar's pictures when a menu is first
    // opened.
    for (QAction* item : menuBar()->actions())
        if (QMenu* menu = item->menu())
            connect(menu, &QMenu::aboutToShow, this, [this] { m_toolbarMenu.Convert(*menuBar()); });
    for (unsigned toolbar : {kMainToolBar, kAlignToolBar}) {
        if (toolbar != kMainToolBar)
            addToolBarBreak(Qt::TopToolBarArea);
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(toolbar));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        m_pActions->BuildToolBar(*bar, toolbar);
        addToolBar(Qt::TopToolBarArea, bar);
    }
    m_pActions->InstallAccelerators();
    BuildStatusBar();
    UpdateRecentFileMenu();
    m_router.SetAfterCommand([this] {
        UpdateRecentFileMenu();
        m_pActions->UpdateCommandUI();
    });
    m_pActions->UpdateCommandUI();
    m_pDoc->UpdateTitle();
    // The frame fits the view's fixed layout (776 x 679), and is wider only
    // when the main toolbar's buttons need it to show in one row.
    setFixedSize(sizeHint().expandedTo(QSize(kFrameWidth, kFrameHeight)));
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // The alarm list and the view go before the document they show.
    delete m_pAlarmList.data();
    m_pLock->Release();
    m_router.SetAfterCommand({});
    if (GetMainFrameTarget() == this) {
        SetMainFrame(nullptr, nullptr);
        SetMainCommandRunner({});
    }
    if (GetMainCommandRouter() == &m_router)
        SetMainCommandRouter(nullptr);
    // The actions go before the router they point to.
    delete m_pActions;
    m_pActions = nullptr;
    m_router.SetRoute({this});
    delete m_pView;
    m_pView = nullptr;
    if (GetEditorState().g_pCurrentProject == m_pDoc->GetProject())
        GetEditorState().g_pCurrentProject = nullptr;
    m_pDoc->SetHost(nullptr);
    m_pDoc.reset();
}

void CMainFrame::BuildStatusBar()
{
    m_pCursorPane = new QLabel(this);
    m_pCursorPane->setObjectName(QStringLiteral("CursorPane"));
    // Fixed both ways: a new text (every mouse move over the canvas) then
    // repaints the pane and never lays the status bar out again. Big enough
    // for the text at four-digit positions in the language shown (Chinese
    // glyphs are taller than Latin ones).
    m_pCursorPane->setText(CursorPosText(9999, 9999));
    const QSize widest = m_pCursorPane->sizeHint();
    m_pCursorPane->clear();
    m_pCursorPane->setFixedSize(std::max(kCursorPaneWidth, widest.width() + kCursorPaneMargin), widest.height());
    statusBar()->addPermanentWidget(m_pCursorPane);
    // Caps Lock, Num Lock and Scroll Lock: dark while the key is on, grey
    // while it is off or the platform does not tell.
    int index = 0;
    for (const QString& text : {tr("大写"), tr("数字"), tr("滚动")}) {
        auto* pane = new QLabel(text, this);
        pane->setObjectName(QStringLiteral("StatusPane%1").arg(index + 2));
        pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
        m_lockPanes[static_cast<size_t>(index++)] = pane;
    }
    SetLockKeySource(MakePlatformLockKeySource());
    // Every key the program gets may have changed a lock.
    qApp->installEventFilter(this);
}

void CMainFrame::SetLockKeySource(std::unique_ptr<ILockKeySource> source)
{
    m_pLockKeys = std::move(source);
    RefreshLockKeyPanes();
}

void CMainFrame::RefreshLockKeyPanes()
{
    const std::optional<LockKeyState> state = m_pLockKeys ? m_pLockKeys->Read() : std::nullopt;
    const bool on[] = {state && state->caps, state && state->num, state && state->scroll};
    for (size_t i = 0; i < m_lockPanes.size(); ++i)
        if (m_lockPanes[i])
            m_lockPanes[i]->setEnabled(on[i]);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Once per key: as the system hands it to one of the program's windows.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType())
        RefreshLockKeyPanes();
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::event(QEvent* event)
{
    // The locks may have changed while another program had the keyboard.
    if (event->type() == QEvent::WindowActivate)
        RefreshLockKeyPanes();
    return QMainWindow::event(event);
}

QMenu* CMainFrame::createPopupMenu()
{
    return nullptr;
}

void CMainFrame::CenterOnScreen()
{
    const QScreen* where = screen();
    if (!where)
        return;
    QRect placed = frameGeometry();
    placed.moveCenter(where->availableGeometry().center());
    move(placed.topLeft());
}

void CMainFrame::RegisterCommands()
{
    OnCommand(ID_FILE_NEW_PROJECT, [this] { OnNewProject(); });
    OnCommand(ID_FILE_OPEN_PROJECT, [this] { OnOpenProject(); });
    OnCommand(ID_FILE_CLOSE_PROJECT, [this] { CloseProject(); });
    OnCommand(ID_FILE_SAVE_PROJECT, [this] { SaveProject(); });
    OnCommand(ID_FILE_SAVE_PROJECT_AS, [this] { SaveProjectAs(); });
    for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id)
        OnCommand(id, [this, id] { OnOpenRecentFile(static_cast<int>(id - ID_FILE_MRU_FILE1)); });
    OnCommand(ID_SHOW_LABELS, [this] { OnShowLabels(); });
    OnCommand(ID_GLOBAL_SETTINGS, [this] { OnGlobalSettings(); });
    OnCommand(ID_ALARM_SETTINGS, [this] { OnAlarmSettings(); });
    OnCommand(ID_LANGUAGE_SETTINGS, [this] { OnLanguageSettings(); });
    OnCommand(ID_DATA_TRANSFER_SETTINGS, [this] { OnDataTransferSettings(); });
    OnCommand(ID_COMM_SETTINGS, [this] { OnCommSettings(); });
    OnCommand(ID_SWAP_COM_PORTS, [this] { m_pDoc->SwapComPorts(0, 1); });
    OnCommand(ID_SIMULATE, [this] { OnSimulate(); });
    OnCommand(ID_DOWNLOAD, [this] { OnDownload(); });
    OnCommand(ID_COMPILE_AND_SHOW, [this] { OnCompileAndShow(); });
    OnCommand(ID_MISSION, [this] {
        CMissionDlg dialog(*m_pLauncher, this);
        RunSubDialog(dialog);
    });
    // Importing a project of the older format builds nothing: that format
    // is not read by this system.
    OnCommand(ID_IMPORT_OLD_PROJECT, [] {});
    OnCommand(ID_PC_COM_PORT, [this] {
        CComPortDlg dialog(this);
        RunSubDialog(dialog);
    });
    // The alarm list's row menu.
    OnCommand(ID_ALARM_MODIFY, [this] {
        if (m_pAlarmList)
            m_pAlarmList->OnModify();
    });
    OnCommand(ID_ALARM_DELETE, [this] {
        if (m_pAlarmList)
            m_pAlarmList->OnDelete();
    });
    OnCommand(ID_APP_ABOUT, [this] {
        CAboutDlg dialog(this);
        RunSubDialog(dialog);
    });
    OnCommand(ID_USER_MANUAL, [] { OpenUserManual(); });
    m_pView->Canvas().RegisterPasteOn(*this);
}

CommandState CMainFrame::FrameCommandState() const
{
    CommandState state = DocumentCommandState();
    state.selected = static_cast<int>(m_pView->Canvas().Model().GetSelection().size());
    state.recentFiles = m_pRecentFiles->Count();
    return state;
}

void CMainFrame::SetCommandRoute(CCmdTarget* canvas, CCmdTarget* view)
{
    m_router.SetRoute({canvas, view, this});
    m_pActions->UpdateCommandUI();
}

void CMainFrame::SetCommandStateSource(std::function<CommandState()> source)
{
    if (source)
        m_router.SetStateSource(std::move(source));
    else
        m_router.SetStateSource([this] { return FrameCommandState(); });
    m_pActions->UpdateCommandUI();
}

CString CMainFrame::OpenLockName() const
{
    return m_pLock->HeldName();
}

LRESULT CMainFrame::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CURSOR_POS) {
        m_pCursorPane->setText(CursorPosText(static_cast<int>(wParam), static_cast<int>(lParam)));
        return 1;
    }
    if (message == WM_PROJECT_CREATED) {
        OnWizardProjectCreated();
        return 1;
    }
    return CMsgTarget::WindowProc(message, wParam, lParam);
}

// --- Recent files -----------------------------------------------------------

void CMainFrame::AddToRecentFileList(const CString& path)
{
    m_pRecentFiles->Add(path);
    UpdateRecentFileMenu();
}

void CMainFrame::UpdateRecentFileMenu()
{
    if (!m_pActions)
        return;
    for (int i = 0; i < CRecentFileList::kSize; ++i) {
        QAction* action = m_pActions->Action(ID_FILE_MRU_FILE1 + static_cast<unsigned>(i));
        const bool present = i < m_pRecentFiles->Count();
        // An empty list still shows its first entry, disabled.
        action->setVisible(present || i == 0);
        action->setText(present ? m_pRecentFiles->MenuText(i) : tr("最近的文件"));
    }
}

void CMainFrame::OnOpenRecentFile(int index)
{
    const CString path = m_pRecentFiles->Entry(index);
    if (path.IsEmpty())
        return;
    CKQ820View::SetNewTree(true);
    OpenProject(path);
    // An entry whose file is gone leaves the list (its open has said so).
    if (m_pDoc->GetPathName() != path && !FileExists(path)) {
        m_pRecentFiles->Remove(path);
        UpdateRecentFileMenu();
    }
}

// --- Closing, opening, saving -----------------------------------------------

bool CMainFrame::CloseProject()
{
    // A pending insert or a drag ends first: the prompt below takes the
    // mouse, and no insert may land in the next project.
    m_pView->Canvas().EndToolState();
    if (m_pDoc->GetProject() && !m_pDoc->SaveModified())
        return false;
    if (m_pAlarmList)
        m_pAlarmList->OnProjectClosed();
    // The view lets go of the selection and the pages before the project
    // and its elements are deleted.
    m_pView->ClearAll();
    m_pDoc->ClearProject();
    m_pCursorPane->clear();
    GetEditorState().g_bShowElementLabels = 1;
    m_pLock->Release();
    if (m_pActions)
        m_pActions->UpdateCommandUI();
    return true;
}

CMainFrame::CheckedOpen CMainFrame::CheckOpen(const CString& path) const
{
    CheckedOpen checked;
    checked.path = path;
    if (!HasProjectExtension(path)) {
        checked.verdict = CheckedOpen::Verdict::NotProjectFile;
        return checked;
    }
    // The open project's own file again: its lock covers it.
    if (m_pLock->Holds(path)) {
        checked.sameAsOpen = true;
        return checked;
    }
    // Also without a lock (none could be had) it is the same file, however
    // it is spelled: read again once the save prompt may have saved it.
    checked.sameAsOpen = m_pDoc->GetProject() && IsSameFile(path, m_pDoc->GetPathName());
    // Taking the lock is the check: one step, so two editors cannot both
    // pass it.
    checked.lock = std::make_unique<COpenLock>();
    switch (checked.lock->Acquire(path)) {
    case COpenLock::Result::Acquired:
        break;
    case COpenLock::Result::HeldElsewhere:
        checked.verdict = CheckedOpen::Verdict::Locked;
        checked.lock.reset();
        break;
    case COpenLock::Result::NoFile:
        checked.verdict = CheckedOpen::Verdict::NoFile;
        checked.lockError = checked.lock->Error();
        checked.lock.reset();
        break;
    case COpenLock::Result::Unavailable:
        checked.lockError = checked.lock->Error();
        checked.lock.reset();
        break;
    }
    return checked;
}

void CMainFrame::ReportRefusedOpen(const CheckedOpen& checked)
{
    switch (checked.verdict) {
    case CheckedOpen::Verdict::Ok:
        break;
    case CheckedOpen::Verdict::NotProjectFile:
        ShowMessage(LoadStringId(kIdsNotProjectFile), MessageButtons::Ok, MessageIcon::Error,
                    LoadStringId(kIdsFileFormatError));
        break;
    case CheckedOpen::Verdict::NoFile:
        ShowMessage(checked.lockError, MessageButtons::Ok, MessageIcon::Error);
        break;
    case CheckedOpen::Verdict::Locked:
        ShowMessageId(kIdsProjectLocked);
        break;
    }
}

void CMainFrame::OpenProject(const CString& path)
{
    if (path.IsEmpty())
        return;
    CheckedOpen checked = CheckOpen(path);
    if (checked.verdict != CheckedOpen::Verdict::Ok) {
        ReportRefusedOpen(checked);
        return;
    }
    FinishOpen(std::move(checked));
}

void CMainFrame::FinishOpen(CheckedOpen checked)
{
    const CString& path = checked.path;
    // The whole file is read and checked before the save prompt: a file
    // that is no project (the reader tells why) leaves the open project
    // open, as it was.
    std::unique_ptr<CKQ820Project> read = ReadProjectFile(path, path);
    if (!read)
        return;
    std::unique_ptr<COpenLock> lock = std::move(checked.lock);
    // The open project's file again: its lock goes over to the new open, so
    // closing does not let go of it even for a moment.
    const bool tookOpenLock = checked.sameAsOpen && m_pLock->Holds(path);
    if (tookOpenLock) {
        lock = std::move(m_pLock);
        m_pLock = std::make_unique<COpenLock>();
    }
    if (!CloseProject()) {
        if (tookOpenLock)
            m_pLock = std::move(lock);
        return;
    }
    // Saved on closing, the file is a new one: locked again.
    if (!lock || !lock->Holds(path)) {
        if (!lock)
            lock = std::make_unique<COpenLock>();
        const COpenLock::Result result = lock->Acquire(path);
        if (result == COpenLock::Result::HeldElsewhere) {
            ShowMessageId(kIdsProjectLocked);
            return;
        }
        if (result != COpenLock::Result::Acquired && checked.lockError.IsEmpty())
            checked.lockError = lock->Error();
    }
    if (!lock->IsHeld()) {
        const QString reason = ToQString(checked.lockError.ForDisplay());
        qWarning("KQconfig: the project is opened without its open lock: %s", qPrintable(reason));
        statusBar()->showMessage(tr("工程未加锁，另一个编辑器仍可打开它：%1").arg(reason));
    }
    // The open project's own file may have been saved on closing: it is
    // read again.
    if (checked.sameAsOpen)
        read = ReadProjectFile(path, path);
    if (!read)
        return;
    m_pDoc->TakeOpenedProject(std::move(read), path);
    CString error;
    if (!PublishOpenedProject(*m_pDoc, error)) {
        // The project is there but its model or a port's protocol is not:
        // it stays open so that the user can mend it, after the reason.
        ShowMessage(error, MessageButtons::Ok, MessageIcon::Warning);
    }
    m_pLock = std::move(lock);
    AnnounceLoadedProject();
}

void CMainFrame::AnnounceLoadedProject()
{
    if (const CKQ820Project* project = m_pDoc->GetProject())
        GetEditorState().g_bShowElementLabels = project->m_bShowLabels;
    SendToCurrentView(WM_PROJECT_LOADED);
    if (m_pActions)
        m_pActions->UpdateCommandUI();
}

bool CMainFrame::SaveDocumentTo(const CString& path)
{
    if (!m_pDoc->OnSaveDocument(path))
        return false;
    // The save wrote a new file: the lock moves to it.
    if (m_pLock->IsHeld() && m_pLock->Acquire(path) != COpenLock::Result::Acquired)
        qWarning("KQconfig: the saved project could not be locked again: %s",
                 qPrintable(ToQString(m_pLock->Error().ForDisplay())));
    return true;
}

bool CMainFrame::SaveProject()
{
    const CString path = m_pDoc->GetPathName();
    if (path.IsEmpty())
        return SaveProjectAs();
    // A project file the user may not write stays as it is; the project
    // can go to another file instead.
    if (const auto refusal = WriteRefusalFor(path, WriteLinks::FollowAsSystem)) {
        const CString reason = FileFailureText(FileAction::Write, path, refusal->Reason());
        const QString question = tr("%1\n要把工程另存为其他文件吗？").arg(ToQString(reason));
        return ShowMessage(FromQString(question), MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::Yes &&
               SaveProjectAs();
    }
    return SaveDocumentTo(path);
}

CString CMainFrame::AskSaveAsPath(const CString& suggestedName)
{
    CString initial = suggestedName;
    const CString folder = FolderOf(m_pDoc->GetPathName());
    if (!folder.IsEmpty() && !initial.IsEmpty() && initial.Find(u'/') < 0)
        initial = folder + u"/" + initial;
    const auto chosen = AskSaveFilePath(CString(), initial, ProjectFilter(), this);
    if (!chosen || chosen->IsEmpty())
        return CString();
    CString path = *chosen;
    // The chooser's default extension.
    if (!HasProjectExtension(path) && GetFileNameFromPath(path).Find(u'.') < 0)
        path += u".ZVX";
    return path;
}

bool CMainFrame::SaveProjectAs()
{
    CKQ820Project* project = m_pDoc->GetProject();
    if (!project)
        return false;
    const CString path = AskSaveAsPath(project->GetName() + u"_1");
    if (path.IsEmpty())
        return false;
    // The new name is locked before anything is written: a project open in
    // another editor is not overwritten behind its back.
    COpenLock target;
    if (!m_pLock->Holds(path) && target.Acquire(path) == COpenLock::Result::HeldElsewhere) {
        ShowMessageId(kIdsProjectLocked);
        return false;
    }
    // Saving moves a held lock to the new file; one not held yet is taken.
    if (!SaveDocumentTo(path))
        return false;
    m_pHost->SetCurrentFolder(FolderOf(path));
    if (!m_pLock->IsHeld())
        m_pLock->Acquire(path);
    return true;
}

void CMainFrame::OnOpenProject()
{
    // The file is chosen first: the open project closes only once the
    // chosen one has passed the open's checks.
    const auto path = AskOpenFilePath(CString(), u"*.ZVX", ProjectFilter(), this);
    if (!path)
        return;
    CKQ820View::SetNewTree(true);
    OpenProject(*path);
}

void CMainFrame::OnNewProject()
{
    if (!CloseProject())
        return;
    CKQ820View::SetNewTree(true);
    CNewProjectWizard wizard(*m_pDoc, CNewProjectWizard::Mode::NewProject, this);
    wizard.setWindowTitle(QString());
    connect(&wizard, &CNewProjectWizard::projectCreated, this, [this] { OnWizardProjectCreated(); });
    RunSubDialog(wizard);
}

void CMainFrame::OnWizardProjectCreated()
{
    const CKQ820Project* project = m_pDoc->GetProject();
    if (!project)
        return;
    const CString path = m_pDoc->GetPathName();
    AddToRecentFileList(path);
    m_pHost->SetCurrentFolder(FolderOf(path));
    // A new project is locked like an opened one: its folder is new, so
    // only another editor that opened it meanwhile can hold it.
    if (m_pLock->Acquire(path) == COpenLock::Result::HeldElsewhere)
        ShowMessageId(kIdsProjectLocked);
    // The wizard's project is published here, once, as an opened one is by
    // the open road.
    PublishProject(*m_pDoc->GetProject());
    AnnounceLoadedProject();
}

void CMainFrame::OpenDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    activateWindow();
    CKQ820View::SetNewTree(true);
    // Each through the open road: one that is refused keeps what is open.
    for (const QString& path : paths)
        OpenProject(FromQString(path));
}

bool CMainFrame::ShellOpen(const CString& path)
{
    auto checked = std::make_shared<CheckedOpen>(CheckOpen(path));
    const bool accepted = checked->verdict == CheckedOpen::Verdict::Ok;
    // The rest runs from the event loop: it may ask the user before closing
    // the open project.
    QTimer::singleShot(0, this, [this, checked] { FinishShellOpen(checked); });
    return accepted;
}

void CMainFrame::FinishShellOpen(const std::shared_ptr<CheckedOpen>& checked)
{
    // Not under a dialog that is still working on the open project: the
    // request waits until the dialog is closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(300, this, [this, checked] { FinishShellOpen(checked); });
        return;
    }
    if (checked->verdict != CheckedOpen::Verdict::Ok) {
        ReportRefusedOpen(*checked);
    } else {
        CKQ820View::SetNewTree(true);
        FinishOpen(std::move(*checked));
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << LocalFileOfUrl(url);
    event->acceptProposedAction();
    OpenDroppedFiles(paths);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (CloseProject())
        event->accept();
    else
        event->ignore();
}

// --- Settings ---------------------------------------------------------------

void CMainFrame::OnShowLabels()
{
    CEditorState& state = GetEditorState();
    state.g_bShowElementLabels = state.g_bShowElementLabels ? 0 : 1;
    // The document has every view drawn again; the project is not marked.
    m_pDoc->SetShowLabels(state.g_bShowElementLabels != 0);
}

void CMainFrame::OnCommSettings()
{
    const CKQ820Project* project = m_pDoc->GetProject();
    if (!project)
        return;
    // Without its panel model the settings cannot know the project's ports:
    // they say why and leave every port as it is.
    if (const CString refused = WhyCommSettingsCannotOpen(*project); !refused.IsEmpty()) {
        ShowMessage(refused, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    CNewProjectWizard wizard(*m_pDoc, CNewProjectWizard::Mode::CommSettings, this);
    wizard.setWindowTitle(ToQString(LoadStringId(kIdsCommCaption)));
    if (QWizardPage* page = wizard.page(wizard.protocolPageId()))
        page->setTitle(ToQString(LoadStringId(kIdsCommTitle)));
    wizard.SetPortTab(GetCommPortTab());
    RunSubDialog(wizard);
}

void CMainFrame::OnGlobalSettings()
{
    RunGlobalSettingDlg(*m_pDoc, this);
}

void CMainFrame::OnLanguageSettings()
{
    RunLangSetDlg(*m_pDoc, this);
}

void CMainFrame::OnDataTransferSettings()
{
    RunDataTransferListDlg(*m_pDoc, this);
}

void CMainFrame::OnAlarmSettings()
{
    // Made once; each showing starts from the project.
    if (!m_pAlarmList)
        m_pAlarmList = new CAlarmListDlg(*m_pDoc, this);
    m_pAlarmList->ShowForDocument(*m_pDoc);
}

// --- Compile, simulate, download --------------------------------------------

bool CMainFrame::CompileProject(CKQ820Project& project,
                                const std::function<bool(const CKQ820Project&)>& outputsMayBeWritten)
{
    // Refused before the save: a project whose model or a port's protocol
    // is missing is neither compiled nor written.
    const CString refused = WhyProjectCannotCompile(project);
    if (!refused.IsEmpty()) {
        ShowMessage(refused, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // Saved as the save command saves (a file the user may not write is
    // offered a new name, and the image then goes beside that). A save that
    // failed or was declined has been shown: the image is made from the
    // project as it stands.
    SaveProject();
    if (outputsMayBeWritten && !outputsMayBeWritten(project))
        return false;
    std::vector<CString> warnings;
    CString error;
    const bool written = CompileToFile(*m_pDoc, project.GetCompileFilePath(), warnings, error);
    if (!warnings.empty())
        statusBar()->showMessage(ToQString(warnings.front()), 10000);
    return written;
}

bool CMainFrame::WritePackage(CKQ820Project& project)
{
    return MakeDownloadPackage(project);
}

void CMainFrame::OnSimulate()
{
    CKQ820Project* project = m_pDoc->GetProject();
    if (!project || !CompileProject(*project))
        return;
    CHardwareInfo model;
    if (!model.LoadById(project->m_nHardwareId)) {
        ShowMessage(UnknownModelText(project->m_nHardwareId), MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    m_pLauncher->StartSimulator(project->GetCompileFilePath(), project->m_nHardwareId, model.m_bEncoder ? 1 : 0,
                                model.m_strName + u".bmp");
}

void CMainFrame::OnDownload()
{
    CKQ820Project* project = m_pDoc->GetProject();
    // The save road first, as for Simulate: a project the user may not
    // write can go to another file, and the package then goes beside that.
    // A package that may not be written there costs no compile.
    if (!project || !CompileProject(*project, PackageMayBeWritten))
        return;
    if (WritePackage(*project))
        m_pLauncher->StartLoader(GetPackageFilePath(*project));
}

void CMainFrame::OnCompileAndShow()
{
    CKQ820Project* project = m_pDoc->GetProject();
    if (project && CompileProject(*project))
        m_pLauncher->StartViewer(project->GetCompileFilePath());
}
