// KQconfigLoader: sends a download package to the panel. One instance per
// user; the dialog's life is the program's life.
#include "FileDialogs.h"
#include "QtMessageSink.h"
#include "QtTranslation.h"
#include "SingleInstance.h"
#include "TransferDlg.h"
#include "TransferIcon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(MakeTransferIcon());
    InstallQtTranslation(app);
    CQtMessageSink messages;
    SetMessageSink(&messages);
    CQtFileDialogs fileDialogs;
    ScopedFileDialogs installedFileDialogs(fileDialogs);

    CSingleInstance instance(CSingleInstance::DefaultServerPath());
    if (RefuseSecondInstance(instance)) {
        SetMessageSink(nullptr);
        return 0;
    }
    instance.Listen();

    CTransferDlg dialog(QApplication::arguments());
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
