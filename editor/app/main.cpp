// KQconfig: the editor of the panel's projects.
#include "MainFrame.h"
#include "QtMessageSink.h"
#include "TerminateWatcher.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CQtMessageSink messages;
    SetMessageSink(&messages);
    int result = 0;
    {
        CMainFrame frame;
        messages.SetParent(&frame);
        CTerminateWatcher watcher(&frame);
        frame.show();
        result = QApplication::exec();
    }
    SetMessageSink(nullptr);
    return result;
}
