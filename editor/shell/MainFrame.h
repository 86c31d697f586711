// The editor's main window: menus, toolbars and status bar around the main
// view (project tree, canvas, property pages), and every project-level
// command: new, open, close, save, save as, the recent files, the element
// labels, the project settings dialogs, swapping the serial ports,
// simulate, download, compile-and-view, the task dialog and the PC port.
//
// The frame is the hub the rest of the shell plugs into:
// - view messages: it is a CMsgTarget, registered as the main frame
//   (ShellWindows.h) for WM_PROJECT_CREATED and WM_CURSOR_POS; the view
//   registers itself as the current view;
// - commands: it owns the router and builds the menus, both toolbars and the
//   keys from the command table (CommandActions.h). The canvas and the view
//   come before the frame on the route, so they get a command first;
//   SetCommandStateSource replaces what the enable rules see;
// - the document: the frame owns the editor's document and is its host's
//   close-project step, recent-file list and save step (SaveProject).
//
// The open lock: a project opened (or saved under a new name) by this frame
// is locked for this user while it is open, so a second editor refuses it
// (61287). When no lock can be had at all (the user has no private folder
// for it) the project still opens, unlocked: the lock guards against a
// second editor, it must not keep the user from his work. Every save writes
// a new file, so the lock is taken again on the saved file.
//
// An open is checked (the ".ZVX" ending, the file, the lock) before the open
// project is closed: a refused open, from any road, keeps it.
#pragma once

#include "CmdTarget.h"
#include "CommandRouter.h"
#include "LockKeys.h"
#include "ToolbarMenu.h"
#include "CString.h"
#include "MsgTarget.h"
#include "OpenLock.h"

#include "AlarmListDlg.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CAlarmListDlg;
class CCommandActions;
class CKQ820Doc;
class CKQ820Project;
class CKQ820View;
class CMainFrameHost;
class CProgramLauncher;
class CRecentFileList;
class IProcessRunner;
class QLabel;

class CMainFrame : public QMainWindow, public CMsgTarget, public CCmdTarget {
    Q_OBJECT

public:
    // `recentFilesSettings`: the settings file of the recent-file list (the
    // user's, CRecentFileList::DefaultSettingsFile(), when empty); none: the
    // list is kept nowhere, neither read nor written (a run without a user).
    explicit CMainFrame(QWidget* parent = nullptr, const std::optional<QString>& recentFilesSettings = QString());
    ~CMainFrame() override;

    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

    CCommandRouter& Router() { return m_router; }
    CCommandActions& Actions() { return *m_pActions; }
    // The windows asked before the frame (either may be null).
    void SetCommandRoute(CCmdTarget* canvas, CCmdTarget* view);
    // What the enable rules see; the default looks at the document, the
    // canvas's selection and the recent-file list.
    void SetCommandStateSource(std::function<CommandState()> source);

    CKQ820Doc& Document() const { return *m_pDoc; }
    CKQ820View& View() const { return *m_pView; }
    CRecentFileList& RecentFiles() const { return *m_pRecentFiles; }
    // The lock of the open project; empty when none is held.
    CString OpenLockName() const;

    // Status pane 1: the cursor position on the canvas.
    QLabel* CursorPane() const { return m_pCursorPane; }
    // Status panes 2 to 4: Caps Lock, Num Lock, Scroll Lock (0, 1, 2);
    // enabled while the key is on, grey while it is off or unknown.
    QLabel* LockKeyPane(int index) const { return m_lockPanes.at(static_cast<size_t>(index)); }
    // Where the panes read the keys from (the platform's by default); read
    // now, at every key and whenever the frame becomes active.
    void SetLockKeySource(std::unique_ptr<ILockKeySource> source);
    void RefreshLockKeyPanes();
    // The menu bar's pop-ups with the main toolbar's pictures.
    const CToolbarMenu& ToolbarMenu() const { return m_toolbarMenu; }
    // Centres the frame on its screen's available area.
    void CenterOnScreen();

    // --- Project roads -----------------------------------------------------

    // Asks to save a modified project (Cancel gives false), then clears the
    // project, the view and the cursor pane, shows labels again, hides the
    // alarm list and releases the open lock.
    bool CloseProject();
    // Checks the ".ZVX" ending (61248/61247), the file and the lock (61287),
    // then closes the open project (Cancel stops), opens and locks the new
    // one. A refused open keeps the open project.
    void OpenProject(const CString& path);

    // An open that has passed its checks (or not), before anything closes.
    struct CheckedOpen {
        enum class Verdict { Ok, NotProjectFile, NoFile, Locked };
        CString path;
        Verdict verdict = Verdict::Ok;
        // The lock taken for the file; null when the open project's lock
        // covers it or when no lock can be had (`lockError` says why).
        std::unique_ptr<COpenLock> lock;
        // The file is the open project's (its identity, not its spelling):
        // it is read again after the save prompt.
        bool sameAsOpen = false;
        CString lockError;
    };
    // The checks of an open, without asking or telling the user anything.
    CheckedOpen CheckOpen(const CString& path) const;
    // Tells the user why a checked open was refused.
    void ReportRefusedOpen(const CheckedOpen& checked);
    // Closes the open project (Cancel keeps it) and opens a checked one.
    void FinishOpen(CheckedOpen checked);
    // Saves the document to `path` (it becomes the project's path).
    bool SaveDocumentTo(const CString& path);
    // The one save road (the save command, Yes on the save prompt, the
    // compile's save): to the project's file; a project without one goes
    // to save as. A file the user may not write (or one in a folder he may
    // not write) stays as it is: the reason is shown with the offer to save
    // the project as another file. True when the project was saved.
    bool SaveProject();
    // The chooser, then the save to the file chosen (the lock moves with
    // it). True when the project was saved.
    bool SaveProjectAs();
    // The project the wizard made is the document's: it becomes the open
    // project, locked and published (the one place the wizard's project is
    // published).
    void OnWizardProjectCreated();
    // Saves (SaveProject), compiles the project and writes its compile file
    // beside it; a save that failed or was declined leaves the compile to
    // the project as it stands. A project that may not be compiled
    // (WhyProjectCannotCompile) is refused with the reason before anything
    // is saved: false. `outputsMayBeWritten`, when given, checks the
    // command's own outputs after the save, so it judges them beside the
    // file the project now has; false from it stops the road before the
    // compile (it has shown why).
    bool CompileProject(CKQ820Project& project,
                        const std::function<bool(const CKQ820Project&)>& outputsMayBeWritten = {});
    // Makes the download package beside the project (61284 on failure).
    bool WritePackage(CKQ820Project& project);
    // Files dropped on the window or handed over together: each opens in
    // turn, the last one that opens stays open.
    void OpenDroppedFiles(const QStringList& paths);
    // A project handed over by the desktop while the editor runs: checked
    // now (the answer: whether it passed), opened (or the refusal shown)
    // from the event loop once no dialog is working on the open project.
    bool ShellOpen(const CString& path);

    // The save chooser ("KQconfig 工程文件(*.ZVX)"); empty on cancel.
    CString AskSaveAsPath(const CString& suggestedName);
    void AddToRecentFileList(const CString& path);

    // --- Commands ----------------------------------------------------------

    void OnNewProject();
    void OnOpenProject();
    void OnOpenRecentFile(int index);
    void OnShowLabels();
    void OnCommSettings();
    void OnSimulate();
    void OnDownload();
    void OnCompileAndShow();
    void OnAlarmSettings();

    // The modeless alarm list; null before its first use.
    CAlarmListDlg* AlarmListDialog() const { return m_pAlarmList.data(); }

    // No toolbar menu: both toolbars are fixed at the top, and nothing lets
    // the user hide them (the frame keeps its size, so a hidden one would
    // leave an empty strip).
    QMenu* createPopupMenu() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FinishShellOpen(const std::shared_ptr<CheckedOpen>& checked);
    void BuildStatusBar();
    // A project came in published (opened, or made by the wizard): labels as
    // it keeps them, then the view loads it (WM_PROJECT_LOADED).
    void AnnounceLoadedProject();
    void RegisterCommands();
    CommandState FrameCommandState() const;
    void UpdateRecentFileMenu();
    // The project settings dialogs, modal but the alarm list.
    void OnGlobalSettings();
    void OnLanguageSettings();
    void OnDataTransferSettings();

    CCommandRouter m_router;
    CCommandActions* m_pActions = nullptr;
    QLabel* m_pCursorPane = nullptr;
    std::array<QLabel*, 3> m_lockPanes{};
    std::unique_ptr<ILockKeySource> m_pLockKeys;
    CToolbarMenu m_toolbarMenu;
    std::unique_ptr<CMainFrameHost> m_pHost;
    std::unique_ptr<CKQ820Doc> m_pDoc;
    CKQ820View* m_pView = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFiles;
    std::unique_ptr<COpenLock> m_pLock;
    std::unique_ptr<IProcessRunner> m_pRunner;
    std::unique_ptr<CProgramLauncher> m_pLauncher;
    QPointer<CAlarmListDlg> m_pAlarmList;
};

// The state of the enable rules that the active document gives.
CommandState DocumentCommandState();
