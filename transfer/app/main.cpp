// KQconfigLoader: sends a download package to the panel. One instance per
// user; the dialog's life is the program's life.
#include "FileDialogs.h"
#include "QtMessageSink.h"
#include "QtText.h"
#include "QtTranslation.h"
#include "SingleInstance.h"
#include "TransferCommandLine.h"
#include "TransferDlg.h"
#include "TransferIcon.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The arguments as the system gives them: a package path keeps its
    // bytes, even those that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ToQString(CString::FromFileName(argv[i]));
    if (const QString unknown = ParseTransferCommandLine(arguments).unknownOption; !unknown.isEmpty()) {
        std::fprintf(stderr, "KQconfigLoader: unknown option %s\n%s\n", qPrintable(unknown), kTransferUsage);
        return 2;
    }
    QApplication::setWindowIcon(MakeTransferIcon());
    InstallInterfaceLanguage(app, nullptr);
    CQtMessageSink messages;
    SetMessageSink(&messages);
    CQtFileDialogs fileDialogs;
    ScopedFileDialogs installedFileDialogs(fileDialogs);

    QString noInstanceFolder;
    CSingleInstance instance(CSingleInstance::DefaultServerPath(&noInstanceFolder));
    if (!noInstanceFolder.isEmpty())
        std::fprintf(stderr, "KQconfigLoader: no private folder for the one-instance check (%s); it is off\n",
                     qPrintable(noInstanceFolder));
    if (RefuseSecondInstance(instance)) {
        SetMessageSink(nullptr);
        return 0;
    }
    instance.Listen();

    CTransferDlg dialog(arguments);
    messages.SetParent(&dialog);
    QObject::connect(&instance, &CSingleInstance::raiseRequested, &dialog, [&dialog] {
        dialog.showNormal();
        dialog.raise();
        dialog.activateWindow();
    });
    dialog.exec();
    SetMessageSink(nullptr);
    return 0;
}
