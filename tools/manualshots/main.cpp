// manualshots: the pictures of the user manual, taken from the programs' own
// windows as a user sees them (offscreen, in Chinese):
//     manualshots PROGRAM-FOLDER SAMPLE.ZVX OUT-FOLDER
// writes editor.png (the main window with the sample open and an element
// selected), wizard.png (the new-project wizard), simulator.png (the sample
// running in the simulator) and transfer.png (the transfer tool with the
// sample's package). PROGRAM-FOLDER holds lib/ with the catalogues and skins.
// Everything the windows write goes to a folder of its own that is removed
// afterwards; paths that show in a picture are a user's, never the build's.
// The texts each picture shows are listed in shown.txt ("<picture>: <text>",
// with the editor's count of toolbar commands and tree items without a
// picture); a picture that would show a path of this machine, or an editor
// with a command or tree item drawn without its picture, is not written.
#include "CommandIds.h"
#include "EditorContext.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "MainFrame.h"
#include "Messages.h"
#include "NewProjectName.h"
#include "NewProjectWizard.h"
#include "Platform.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "QtTranslation.h"
#include "Runtime.h"
#include "SimulatorDlg.h"
#include "TransferDlg.h"
#include "TreeCtrlEx.h"
#include "WrapToolBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Where the pictures show a project: a user's documents folder.
const QString kShownFolder = QStringLiteral("/home/user/Documents/KQconfig/");

// Lets the window lay itself out and paint, for `ms` milliseconds.
void Settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Fail(const char* what, const RecordingMessageSink* messages = nullptr)
{
    std::fprintf(stderr, "manualshots: %s\n", what);
    if (messages)
        for (const CString& text : messages->Texts())
            std::fprintf(stderr, "  %s\n", text.ToUtf8().c_str());
    return false;
}

// The texts a user reads in `window`: its title, labels, buttons, line
// edits, combo boxes and tree items.
QStringList ShownTexts(QWidget& window)
{
    QStringList texts{window.windowTitle()};
    const auto shown = [&window](const QWidget* widget) { return widget->isVisibleTo(&window); };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (shown(label))
            texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (shown(button))
            texts << button->text();
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (shown(edit))
            texts << edit->text();
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        if (shown(combo))
            texts << combo->currentText();
    for (QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (shown(tree) && !(*it)->isHidden())
                texts << (*it)->text(0);
    texts.removeAll(QString());
    return texts;
}

class CPictures {
public:
    CPictures(const QString& out, QStringList machinePaths) : m_out(out), m_machinePaths(std::move(machinePaths)) {}

    // Writes `window` as <name>.png, its texts into the listing.
    bool Save(QWidget& window, const QString& name)
    {
        window.show();
        Settle(300);
        for (const QString& text : ShownTexts(window)) {
            for (const QString& path : m_machinePaths)
                if (text.contains(path)) {
                    std::fprintf(stderr, "manualshots: %s would show '%s'\n", qPrintable(name), qPrintable(text));
                    return false;
                }
            m_listing << name + QStringLiteral(": ") + text;
        }
        const QString file = m_out + QLatin1Char('/') + name + QStringLiteral(".png");
        if (window.grab().save(file, "PNG"))
            return true;
        std::fprintf(stderr, "manualshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    void Note(const QString& name, const QString& text) { m_listing << name + QStringLiteral(": ") + text; }
    bool WriteListing() const
    {
        QSaveFile file(m_out + QStringLiteral("/shown.txt"));
        return file.open(QIODevice::WriteOnly) &&
               file.write((m_listing.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0 && file.commit();
    }

private:
    QString m_out;
    QStringList m_machinePaths;
    QStringList m_listing;
};

// The editor's toolbar commands and element keys, and its tree items, that
// show no picture.
int MissingPictures(CMainFrame& frame, CPictures& pictures)
{
    int toolbarCommands = 0;
    int toolbarMissing = 0;
    for (const QToolBar* bar : frame.findChildren<QToolBar*>())
        for (const QAction* action : bar->actions())
            if (!action->isSeparator() && action->isVisible()) {
                ++toolbarCommands;
                toolbarMissing += action->icon().isNull() ? 1 : 0;
            }
    CWrapToolBar& keys = frame.View().ElementToolBar();
    for (int i = 0; i < keys.EntryCount(); ++i)
        if (const QToolButton* button = keys.Button(i)) {
            ++toolbarCommands;
            toolbarMissing += button->icon().isNull() ? 1 : 0;
        }
    int treeItems = 0;
    int treeMissing = 0;
    for (QTreeWidgetItemIterator it(&frame.View().Tree()); *it; ++it) {
        ++treeItems;
        treeMissing += (*it)->icon(0).isNull() ? 1 : 0;
    }
    pictures.Note(QStringLiteral("editor"), QStringLiteral("toolbar commands without a picture: %1 of %2")
                                                .arg(toolbarMissing)
                                                .arg(toolbarCommands));
    pictures.Note(QStringLiteral("editor"),
                  QStringLiteral("tree items without a picture: %1 of %2").arg(treeMissing).arg(treeItems));
    return toolbarCommands == 0 || treeItems == 0 ? 1 : toolbarMissing + treeMissing;
}

// Selects the first element labelled `label` with a click on its tree item,
// as a user does.
void ClickTreeItem(CMainFrame& frame, const QString& label)
{
    CTreeCtrlEx& tree = frame.View().Tree();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->text(0) != label)
            continue;
        for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree.scrollToItem(*it);
        Settle(50);
        const QPointF at = tree.visualItemRect(*it).center();
        const QPointF global = tree.viewport()->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &click);
        }
        return;
    }
}

bool TakePictures(const QString& sample, const QString& work, CPictures& pictures)
{
    CEditorContext context;
    RecordingMessageSink messages;
    const ScopedMessageSink scopedMessages(messages);

    // The sample and its picture, copied: opening, compiling and packing
    // write beside the project.
    const QString folder = work + QStringLiteral("/demo");
    QDir().mkpath(folder);
    const QString project = folder + QStringLiteral("/demo.ZVX");
    const QString sampleFolder = QFileInfo(sample).absolutePath();
    if (!QFile::copy(sample, project) ||
        !QFile::copy(sampleFolder + QStringLiteral("/logo.bmp"), folder + QStringLiteral("/logo.bmp")))
        return Fail("cannot copy the sample project");

    CMainFrame frame(nullptr, work + QStringLiteral("/config/KQconfig.conf"));
    frame.OpenProject(FromQString(project));
    CKQ820Project* opened = frame.Document().GetProject();
    // Any message is a fault of the picture: the sample opens, publishes
    // and compiles cleanly.
    if (!opened || !messages.Records().empty())
        return Fail("the sample project does not open cleanly", &messages);
    frame.resize(840, 680);
    frame.show();
    Settle(200);
    ClickTreeItem(frame, QStringLiteral("FK0"));
    if (MissingPictures(frame, pictures) != 0)
        return Fail("the editor shows commands or tree items without their pictures");
    if (!pictures.Save(frame, QStringLiteral("editor")))
        return false;

    {
        CNewProjectWizard wizard(frame.Document(), CNewProjectWizard::Mode::NewProject, &frame);
        wizard.setWindowTitle(QString());
        wizard.namePage()->folderEdit()->setText(kShownFolder);
        wizard.namePage()->nameEdit()->setText(QStringLiteral("plant"));
        wizard.show();
        wizard.namePage()->nameEdit()->deselect();
        if (!pictures.Save(wizard, QStringLiteral("wizard")))
            return false;
    }

    // The sample compiled and packed as simulate and download do.
    std::vector<CString> warnings;
    CString error;
    if (!CompileToFile(frame.Document(), opened->GetCompileFilePath(), warnings, error) ||
        !MakeDownloadPackage(*opened) || !warnings.empty())
        return Fail("the sample does not compile cleanly", &messages);

    {
        CRuntime runtime;
        GetPlatform().SetThreaded(true);
        CSimulatorDlg simulator({"1", ToQString(opened->GetCompileFilePath()).toStdString(), "0", "jr5043.bmp"});
        if (!simulator.OnInitDialog())
            return Fail("the simulator does not start");
        simulator.show();
        Settle(1500); // the start screen and its first values
        const bool saved = pictures.Save(simulator, QStringLiteral("simulator"));
        simulator.OnClose();
        if (!saved)
            return false;
    }

    CTransferDlg transfer({QStringLiteral("KQconfigLoader"), QStringLiteral("-D"), QStringLiteral("-f"),
                           ToQString(GetPackageFilePath(*opened))});
    if (QLineEdit* path = transfer.findChild<QLineEdit*>()) {
        path->setText(kShownFolder + QStringLiteral("demo/demo.qw"));
        path->setCursorPosition(0);
    }
    return pictures.Save(transfer, QStringLiteral("transfer"));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: manualshots PROGRAM-FOLDER SAMPLE.ZVX OUT-FOLDER\n");
        return 2;
    }
    // The windows' settings, recent files, locks and caches go to a folder
    // of this run, never the user's.
    QTemporaryDir work;
    if (!work.isValid()) {
        Fail("no temporary folder");
        return 1;
    }
    const QByteArray home = QFile::encodeName(work.path());
    QDir().mkpath(work.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(work.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("HOME", home.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/cache").constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    // Absolute: opening a project makes its folder the current one.
    ::setenv("KQCONFIG_HOME", QFile::encodeName(QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath()).constData(),
             1);

    QApplication app(argc, argv);
    // The interface as shipped: Chinese, with Qt's own texts in Chinese.
    InstallInterfaceLanguage(app, nullptr);
    const QString out = QFile::decodeName(argv[3]);
    QDir().mkpath(out);
    // No path of this machine shows: not this run's folder, not the build's
    // or the sources', nothing under /tmp.
    CPictures pictures(out, {work.path(), QFileInfo(QFile::decodeName(argv[1])).absolutePath(),
                             QFileInfo(QFileInfo(QFile::decodeName(argv[2])).absolutePath()).absolutePath(),
                             QStringLiteral("/tmp/")});
    return TakePictures(QFile::decodeName(argv[2]), work.path(), pictures) && pictures.WriteListing() ? 0 : 1;
}
