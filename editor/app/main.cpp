// KQconfig: the editor of the panel's projects.
#include "FileDialogs.h"
#include "MainFrame.h"
#include "QtMessageSink.h"
#include "TerminateWatcher.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Message boxes and file choosers reach the user only through these.
    CQtMessageSink messages;
    messages.SetDefaultCaption(CString(u"KQconfig"));
    SetMessageSink(&messages);
    CQtFileDialogs fileDialogs;
    SetFileDialogs(&fileDialogs);
    int result = 0;
    {
        CMainFrame frame;
        messages.SetParent(&frame);
        CTerminateWatcher watcher(&frame);
        frame.show();
        result = QApplication::exec();
    }
    SetFileDialogs(nullptr);
    SetMessageSink(nullptr);
    return result;
}
