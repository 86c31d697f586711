// The editor's application object: it sets up what the program needs
// (settings, the translation, the message and file-chooser seams), makes
// the document, the main frame and the view, takes the desktop's later opens,
// opens the project of the command line and shows the window; at the end it
// lets go of all of it. main only makes it and runs it.
//
//   KQconfig                      an empty editor
//   KQconfig PROJECT.ZVX          the editor with that project open (locked)
//   KQconfig --shell-open PATH    the desktop's open: the running editor of
//                                 this user opens PATH and this process ends
//                                 (status 1 when it refuses it); without
//                                 one, as KQconfig PATH
//   KQconfig [PATH] --screenshot FILE
//                                 writes a picture of the editor (with PATH
//                                 open) to FILE as PNG and ends; messages go
//                                 to stderr instead of boxes; the recent
//                                 files are left alone; status 1 when PATH
//                                 cannot be opened
#pragma once

#include "CString.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class CKQ820Doc;
class CMainFrame;
class CShellOpenServer;
class CTerminateWatcher;
class QApplication;
class QTranslator;

class CKQ820App {
public:
    // Makes the Qt application object unless one exists (a test's).
    CKQ820App(int& argc, char** argv);
    ~CKQ820App();
    CKQ820App(const CKQ820App&) = delete;
    CKQ820App& operator=(const CKQ820App&) = delete;

    // Start-up, in this order: settings (the recent-file list of 4 under
    // the program's name), the translation, the desktop's hand-over when
    // asked for, the document with the main frame and the view, taking the
    // desktop's later opens, the command line's project, showing the
    // window. False when the program is to end at once (ExitCode says
    // with what status).
    bool InitInstance();
    // A project the desktop hands to the running editor: checked now, then
    // opened through the main frame's road (which asks to save the open
    // one first). The document, or null when the open is refused.
    CKQ820Doc* OpenDocumentFile(const CString& path);
    // Lets go of the window, the hand-over, the seams and the language set;
    // the exit status.
    int ExitInstance();
    // InitInstance, the event loop, ExitInstance: the program's status.
    int Run();

    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    int ExitCode() const { return m_exitCode; }
    // The start-up steps done, in order (a test aid): "settings",
    // "translation", "hand-over", "template", "shell-open", "command-line",
    // "show".
    const std::vector<std::string>& Steps() const { return m_steps; }

private:
    struct CommandLine {
        CString path;
        bool shellOpen = false;
        CString screenshot;
        QString error;
    };
    static CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
    class CStderrMessageSink;
    class CSeams;

    std::unique_ptr<QApplication> m_pOwnApp;
    // The English set when it was found; null for the built-in Chinese.
    std::unique_ptr<QTranslator> m_languageSet;
    std::vector<std::string> m_arguments;
    CommandLine m_line;
    std::unique_ptr<CSeams> m_pSeams;
    std::unique_ptr<CTerminateWatcher> m_pWatcher;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CShellOpenServer> m_pServer;
    std::vector<std::string> m_steps;
    int m_exitCode = 0;
};
