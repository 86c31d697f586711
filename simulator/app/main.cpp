// QWGui: runs the panel's runtime on a compiled project image and shows the
// panel in a window. Arguments: MODEL-ID IMAGE-PATH LAYOUT SKIN (all
// optional from the end).
#include "Platform.h"
#include "QtMessageSink.h"
#include "QtTranslation.h"
#include "Runtime.h"
#include "SimulatorDlg.h"
#include "SimulatorIcon.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(MakeSimulatorIcon());
    InstallInterfaceLanguage(app, nullptr);
    // The arguments Qt left, as the bytes they are (paths in any encoding).
    const std::vector<std::string> args(argv + 1, argv + argc);

    CRuntime runtime;
    CQtMessageSink messages;
    messages.SetDefaultCaption(CString(u"QWGui"));
    SetMessageSink(&messages);
    GetPlatform().SetThreaded(true);
    {
        CSimulatorDlg dialog(args);
        messages.SetParent(&dialog);
        if (dialog.OnInitDialog())
            dialog.exec();
    } // the ports have stopped with the window
    SetMessageSink(nullptr);
    return 0;
}
