// The new-project wizard and the communication settings, driven offscreen as
// a user drives them: the name page, the model page, the port panes and the
// advanced settings, and both finish roads down to the saved project that
// kqtool compiles.
#include "CommAdvancedDlg.h"
#include "ControlDriving.h"
#include "DocumentTestSupport.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "HardwareCatalogue.h"
#include "HardwareInfo.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LedGE.h"
#include "NewProjectHmi.h"
#include "NewProjectName.h"
#include "NewProjectPlc.h"
#include "NewProjectRules.h"
#include "NewProjectWizard.h"
#include "PortPlcDlg.h"
#include "ScopedEnv.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "ScopedFileSizeLimit.h"
#include "StringTable.h"
#include "TempFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The program folder for one test: the repository's catalogues, or a copy
// holding only the first panel model.
class ProgramFolderScope {
public:
    // Scopes must not overlap out of order. Each puts back the value it found, so one that ended
    // after its successor had started would undo the successor's folder.
    explicit ProgramFolderScope(const std::string& folder)
    {
        // The value is copied before setenv runs, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* previous = std::getenv("KQCONFIG_HOME"))
            m_previous = previous;
        setenv("KQCONFIG_HOME", folder.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left empty, since getenv tells the
    // two apart. The optional keeps that difference.
    ~ProgramFolderScope()
    {
        if (m_previous)
            setenv("KQCONFIG_HOME", m_previous->c_str(), 1);
        else
            unsetenv("KQCONFIG_HOME");
    }

private:
    std::optional<std::string> m_previous;
};

QString Q(const char16_t* text)
{
    return QString::fromStdU16String(text);
}

// Takes the path's native bytes instead of converting from UTF-8, so the folders named in GBK
// further down compare equal to what the wizard reports.
CString C(const fs::path& path)
{
    return CString::FromFileName(path.native());
}

// Sends the event straight to the field, so its handling of being left runs before this returns
// and needs no active window. The trimming of the name and the filling of empty number fields are
// tested through it.
void LeaveField(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(field, &out);
}

// Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is emitted
// by hand. It goes out even when the entry was already the current one.
void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

// init() and cleanup() run around each test function and each data row. QVERIFY and QCOMPARE
// return only from the function they stand in, so by default a failure inside a helper such as
// MakeOpenProject() marks the test as failed while the calling test runs on.
class NewProjectWizardTest : public QObject {
    Q_OBJECT

    // Each case builds these fresh.
    std::unique_ptr<CEditorContext> m_context;
    // Records message boxes and file choosers and answers them from queues, so an answer has to be
    // queued before the click that leads to the question.
    std::unique_ptr<CShellTestSeams> m_seams;
    std::unique_ptr<TempFolder> m_temp;
    std::unique_ptr<ProgramFolderScope> m_program;
    // The document is given this object's address. It is therefore declared before the document,
    // to be destroyed after it, and is cleared by assignment, which leaves the address as it was.
    RecordingHost m_host;
    std::unique_ptr<CKQ820Doc> m_document;

    fs::path Projects() const { return m_temp->Path() / "projects"; }

    // A new project gets the test's own folder instead of the default one, so nothing lands in the
    // real documents folder. The final '/' matters: the name replaces what follows the last '/',
    // so without it "abc" would replace "projects". The communication settings work on the open
    // project and need no folder.
    std::unique_ptr<CNewProjectWizard> MakeWizard(CNewProjectWizard::Mode mode = CNewProjectWizard::Mode::NewProject)
    {
        auto wizard = std::make_unique<CNewProjectWizard>(*m_document, mode);
        if (mode == CNewProjectWizard::Mode::NewProject)
            wizard->namePage()->folderEdit()->setText(ToQString(C(Projects()) + u"/"));
        wizard->show();
        return wizard;
    }

    // The click runs the whole finish, questions included, before it returns. The button is
    // checked first because click() does nothing on a disabled button, and a test that expects a
    // refusal would then pass without any finish.
    void Finish(CNewProjectWizard& wizard)
    {
        QAbstractButton* finish = wizard.button(QWizard::FinishButton);
        QVERIFY(finish->isEnabled());
        finish->click();
    }

    // A saved project of the first model with COM0 on the sample protocol
    // and an LED on COM0 register 5, published as the open project.
    void MakeOpenProject()
    {
        fs::create_directories(Projects());
        const CString path = C(Projects() / "p" / "p.ZVX");
        CString error;
        QVERIFY(NewProjectFromModel(*m_document, GetHardwareCatalogue().at(0).m_nId, path, error));
        QVERIFY(PublishProject(*m_document->GetProject()));
        // Protocol 1 and serial type 1, which the pane shows as RS485, are the values the tests of
        // the communication settings look for later.
        m_document->ChangePorts([](std::array<CPortCom, kComPortCount>& com, CPortCan&) {
            com[0].m_bEnable = 1;
            com[0].m_nPlcId = 1;
            com[0].m_nSerialType = 1;
        });
        auto led = std::make_unique<CLedGE>();
        led->m_Addr.m_nPort = 0;
        led->m_Addr.m_nAddress = 5;
        // AddElement is given no frame, so the current one is set first, to frame 1, where
        // FirstLed() looks for the LED.
        m_document->m_pCurFrame = m_document->FindFrame(1);
        QVERIFY(m_document->AddElement(std::move(led)));
        // Saved last, so the file holds the ports and the LED, and the document counts as
        // unmodified for the tests that check this afterwards. The changes the host recorded up to
        // here are dropped, so a test sees only its own.
        QVERIFY(m_document->OnSaveDocument(path));
        m_host.m_Changes.clear();
    }

    // The program folder becomes a copy of the shipped catalogues with only
    // the first panel model; the editor state and the document start again
    // on it. Gives the copy's folder.
    fs::path UseOneModelProgramFolder()
    {
        const fs::path program = m_temp->Path() / "program";
        fs::create_directories(program / "lib" / "hardware");
        const fs::path source = SourceDir().toStdString();
        // All protocols are copied but only one model, so the port panes still have makers to
        // offer while the model page has a single entry.
        fs::copy(source / "lib" / "plc", program / "lib" / "plc", fs::copy_options::recursive);
        fs::copy_file(source / "lib" / "hardware" / "jr5043.CFG", program / "lib" / "hardware" / "jr5043.CFG");
        // The document goes before the editor state it works on, as in cleanup(), and the new ones
        // are built in the opposite order.
        m_document.reset();
        m_context.reset();
        m_program.reset(); // before the next scope, which must not be undone
        m_program = std::make_unique<ProgramFolderScope>(program.string());
        m_context = std::make_unique<CEditorContext>(); // the catalogues again
        m_document = std::make_unique<CKQ820Doc>(&m_host);
        return program;
    }

    // The program folder becomes a copy of the shipped catalogues without
    // the file `missing` (a path under lib/); the editor state and the
    // document start again on it, and the project at `path` is opened as the
    // editor opens it: it comes in, though what is missing did not load.
    void ReopenWithout(const fs::path& missing, const CString& path)
    {
        const fs::path program = m_temp->Path() / "program";
        fs::create_directories(program);
        fs::copy(fs::path(SourceDir().toStdString()) / "lib", program / "lib", fs::copy_options::recursive);
        // remove() gives false when there was no such file, so a mistyped `missing` fails here
        // instead of letting the test run on complete catalogues.
        QVERIFY(fs::remove(program / "lib" / missing));
        m_document.reset();
        m_context.reset();
        m_program.reset();
        m_program = std::make_unique<ProgramFolderScope>(program.string());
        m_context = std::make_unique<CEditorContext>();
        m_document = std::make_unique<CKQ820Doc>(&m_host);
        CString error;
        // The call gives null and a reason although the project has come in, so GetProject(), not
        // the result, shows whether there is one to work on.
        QVERIFY(!OpenAndPublish(*m_document, path, error));
        QVERIFY(!error.IsEmpty());
        QVERIFY(m_document->GetProject());
        QVERIFY(!m_document->IsModified());
        // The tests that follow require that the settings show no message, so whatever opening
        // showed must not count.
        m_seams->messages.Clear();
    }

    // Looked up afresh on each call, because reopening the project replaces its elements and a
    // kept pointer would dangle. Null if frame 1 holds no LED; frame 1 itself must exist.
    CLedGE* FirstLed() const
    {
        for (const auto& element : m_document->FindFrame(1)->GetElementList())
            if (auto* led = dynamic_cast<CLedGE*>(element.get()))
                return led;
        return nullptr;
    }

private slots:
    void init()
    {
        m_context = std::make_unique<CEditorContext>();
        m_seams = std::make_unique<CShellTestSeams>();
        m_temp = std::make_unique<TempFolder>();
        m_program = std::make_unique<ProgramFolderScope>(SourceDir().toStdString());
        // Unlike the other members the host is not built anew, so the records of the test before
        // have to be cleared here.
        m_host = RecordingHost();
        m_document = std::make_unique<CKQ820Doc>(&m_host);
        fs::create_directories(Projects());
    }

    // Qt Test calls this after a failed test as well, so the tests need not undo their set-up. The
    // document goes first and the editor state last. A test's own wizard is a local variable and
    // is already gone, before the document it was made on.
    void cleanup()
    {
        m_document.reset();
        m_program.reset();
        m_temp.reset();
        m_seams.reset();
        m_context.reset();
    }

    void nameMovesTheFolderAndIsTrimmed()
    {
        auto wizard = MakeWizard();
        CNewProjectName* page = wizard->namePage();
        QVERIFY(!wizard->button(QWizard::FinishButton)->isEnabled());
        QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());
        // keyClicks types one character at a time and each one emits textEdited, so the folder's
        // last part goes through "a" and "ab" to "abc".
        QTest::keyClicks(page->nameEdit(), "abc");
        QCOMPARE(page->folderEdit()->text(), QString::fromStdString((Projects() / "abc").string()));
        QCOMPARE(page->GetProjectPath(), C(Projects() / "abc" / "abc.ZVX"));
        QVERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
        QVERIFY(wizard->button(QWizard::NextButton)->isEnabled());
        QVERIFY(!wizard->button(QWizard::BackButton)->isEnabled());

        // setText does not emit textEdited, so the signal is sent by hand to make the folder
        // follow. Leaving the field then has to show the trimmed name in the field itself.
        page->nameEdit()->setText(Q(u"\u3000 xyz\u3000"));
        emit page->nameEdit()->textEdited(page->nameEdit()->text());
        LeaveField(page->nameEdit());
        QCOMPARE(page->nameEdit()->text(), QStringLiteral("xyz"));
        QCOMPARE(page->folderEdit()->text(), QString::fromStdString((Projects() / "xyz").string()));

        // Two ideographic spaces trim to nothing, so Finish must be disabled already while the
        // field still has the focus.
        page->nameEdit()->setText(Q(u"\u3000\u3000"));
        emit page->nameEdit()->textEdited(page->nameEdit()->text());
        QVERIFY(!wizard->button(QWizard::FinishButton)->isEnabled());
        QVERIFY(!SaveScreenshot(*wizard, "NewProjectWizardNamePage").isEmpty());
    }

    void browseTakesTheChosenFolderAndCancelKeepsIt()
    {
        auto wizard = MakeWizard();
        CNewProjectName* page = wizard->namePage();
        QTest::keyClicks(page->nameEdit(), "abc");
        // The chooser gives the parent folder, and the page puts the name already typed behind it.
        // The cancel that follows must leave this result alone, not return to the folder before
        // it.
        m_seams->files.QueueAnswer(C(m_temp->Path()));
        page->browseButton()->click();
        QCOMPARE(page->GetFolder(), C(m_temp->Path()) + u"/abc");
        QCOMPARE(m_seams->files.Requests().at(0).caption, LoadStringId(61229));
        m_seams->files.QueueCancel();
        page->browseButton()->click();
        QCOMPARE(page->GetFolder(), C(m_temp->Path()) + u"/abc");
    }

    void refusedFinishesKeepTheWizardOpen()
    {
        fs::create_directories(Projects() / "old");
        // The answers stand in the order of the questions: the model warning first, then, for a
        // folder that exists, whether to overwrite it. An empty message leaves the text unchecked
        // here; the next test compares the refusal of such names in full.
        const struct {
            const char* name;
            std::vector<MessageAnswer> answers;
            CString message; // the last message shown
        } cases[] = {
            {"a/b", {MessageAnswer::Yes}, CString()},
            {"..", {MessageAnswer::Yes}, CString()},
            {"old", {MessageAnswer::Yes, MessageAnswer::No}, CString::Format(LoadStringId(255), C(Projects() / "old"))},
            {"new", {MessageAnswer::No}, LoadStringId(61272)},
        };
        for (const auto& c : cases) {
            auto wizard = MakeWizard();
            m_seams->messages.Clear();
            QTest::keyClicks(wizard->namePage()->nameEdit(), c.name);
            for (MessageAnswer answer : c.answers)
                m_seams->messages.QueueAnswer(answer);
            Finish(*wizard);
            QVERIFY2(wizard->isVisible(), c.name);
            QVERIFY(wizard->CreatedProjectPath().IsEmpty());
            QVERIFY(!m_document->GetProject());
            const auto texts = m_seams->messages.Texts();
            QVERIFY(!texts.empty());
            if (!c.message.IsEmpty())
                QCOMPARE(texts.back(), c.message);
        }
        // A refusal leaves nothing on the disk: "a/b" made no folder "a", and No to the model
        // warning came before "new" was made.
        QVERIFY(!fs::exists(Projects() / "a"));
        QVERIFY(!fs::exists(Projects() / "new"));
        // The overwrite question defaults to No.
        auto wizard = MakeWizard();
        m_seams->messages.Clear();
        QTest::keyClicks(wizard->namePage()->nameEdit(), "old");
        m_seams->messages.QueueAnswer(MessageAnswer::Yes);
        Finish(*wizard);
        // Record 0 is the model warning, so record 1 is the question about overwriting.
        QCOMPARE(m_seams->messages.Records().at(1).defaultButton, MessageAnswer::No);
    }

    // A name with a separator or ".." never moves the folder, while typed,
    // after, or into a folder browsed for, and is refused on the name page,
    // by Next and by Finish, before any other question.
    void namesThatWouldLeaveTheFolderAreRefusedOnTheirPage()
    {
        for (const char* name : {"a/b", "../x", "..", "x/"}) {
            auto wizard = MakeWizard();
            CNewProjectName* page = wizard->namePage();
            const CString folder = page->GetFolder();
            // Checked after each key, because a bad name can begin as a good one: "a/b" passes
            // through "a", when the folder may end in "a", and must fall back to the bare folder
            // at "a/".
            for (const char typed : std::string(name)) {
                QTest::keyClick(page->nameEdit(), typed);
                const CString now = page->GetFolder();
                QVERIFY2(now.Left(folder.GetLength()) == folder, name);
                QVERIFY2(IsValidProjectName(now.Mid(folder.GetLength())) || now == folder, name);
            }
            QCOMPARE(page->GetFolder(), folder);
            m_seams->files.QueueAnswer(C(m_temp->Path()));
            page->browseButton()->click();
            // The chosen folder stays bare with its final '/', since the refused name may not be
            // put behind it either.
            QCOMPARE(page->GetFolder(), C(m_temp->Path()) + u"/");
            const std::vector<CString> refused{FromQString(QStringLiteral("工程名称(%1)无效，请重新输入！").arg(QLatin1String(name)))};
            m_seams->messages.Clear();
            wizard->button(QWizard::NextButton)->click();
            QCOMPARE(wizard->currentPage(), page);
            QCOMPARE(m_seams->messages.Texts(), refused);
            m_seams->messages.Clear();
            // Finish is pressed with the name page still showing. The exact list of messages
            // proves that neither the model warning nor the overwrite question came before the
            // refusal.
            Finish(*wizard);
            QVERIFY(wizard->isVisible());
            QCOMPARE(m_seams->messages.Texts(), refused);
            QVERIFY(!m_document->GetProject());
        }
        // Projects() must still be empty. The folder "x" checked next is where "../x" would lead
        // from Projects(), and "x/" from the folder browsed for.
        QCOMPARE(std::distance(fs::directory_iterator(Projects()), fs::directory_iterator()), 0);
        QVERIFY(!fs::exists(m_temp->Path() / "x"));
    }

    void missingParentFolderIsRefused()
    {
        auto wizard = MakeWizard();
        // Typing the name replaces "x", so the project would go to none/abc. The folder "none"
        // does not exist, and the message names this parent, not the project's own folder.
        wizard->namePage()->folderEdit()->setText(ToQString(C(m_temp->Path() / "none" / "x")));
        QTest::keyClicks(wizard->namePage()->nameEdit(), "abc");
        m_seams->messages.QueueAnswer(MessageAnswer::Yes);
        Finish(*wizard);
        QVERIFY(wizard->isVisible());
        QCOMPARE(m_seams->messages.Texts().back(),
                 CString::Format(LoadStringId(256), C(m_temp->Path() / "none") + u"/"));
    }

    // Names as bytes: a home or documents folder named in another encoding
    // than UTF-8 (here GBK) is used as it is named.
    void freshHomeGetsTheDefaultProjectsFolderMadeUnasked_data()
    {
        QTest::addColumn<QByteArray>("homeName");
        QTest::addColumn<QByteArray>("userDirs"); // the XDG user-dirs file, if any
        QTest::addColumn<QByteArray>("documents");
        // A row without user-dirs text writes no such file, and the documents folder is then
        // expected as "Documents" below the home folder.
        QTest::newRow("home") << QByteArray("home") << QByteArray() << QByteArray("Documents");
        QTest::newRow("home named in GBK") << QByteArray("\xBC\xD2") << QByteArray() << QByteArray("Documents");
        QTest::newRow("documents named in GBK by user-dirs")
            << QByteArray("home") << QByteArray("# user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/\xCE\xC4\xB5\xB5\"\n")
            << QByteArray("\xCE\xC4\xB5\xB5");
    }
    void freshHomeGetsTheDefaultProjectsFolderMadeUnasked()
    {
        QFETCH(QByteArray, homeName);
        QFETCH(QByteArray, userDirs);
        QFETCH(QByteArray, documents);
        // A first run: nothing below the home folder yet.
        const fs::path home = m_temp->Path() / homeName.toStdString();
        fs::create_directories(home);
        if (!userDirs.isEmpty()) {
            fs::create_directories(home / ".config");
            std::ofstream(home / ".config" / "user-dirs.dirs", std::ios::binary) << userDirs.toStdString();
        }
        // Both variables are set before the wizard is made, because its name page starts with the
        // default folder. XDG_CONFIG_HOME is removed so that the user-dirs file is looked for in
        // .config below the new home, not in the settings of whoever runs the test.
        ScopedEnv homeVariable("HOME", QByteArray::fromStdString(home.string()));
        ScopedEnv configVariable("XDG_CONFIG_HOME", std::nullopt);
        // Made directly, since MakeWizard() would replace the default folder under test.
        auto wizard = std::make_unique<CNewProjectWizard>(*m_document, CNewProjectWizard::Mode::NewProject);
        wizard->show();
        CNewProjectName* page = wizard->namePage();
        const fs::path projects = home / documents.toStdString() / "KQconfig";
        QCOMPARE(page->GetFolder(), C(projects) + u"/");
        QTest::keyClicks(page->nameEdit(), "first");
        QCOMPARE(page->GetFolder(), C(projects / "first"));
        // Not made yet: the chooser starts at the nearest folder there is.
        m_seams->files.QueueCancel();
        page->browseButton()->click();
        QCOMPARE(m_seams->files.Requests().back().initialPath, C(home) + u"/");
        QCOMPARE(page->GetFolder(), C(projects / "first"));
        m_seams->messages.QueueAnswer(MessageAnswer::Yes); // the model warning
        Finish(*wizard);
        QVERIFY(!wizard->isVisible());
        // The exact list matters: the model warning is the only message, so the documents folder,
        // "KQconfig" and "first" were all made without a question.
        QCOMPARE(m_seams->messages.Texts(), std::vector<CString>{LoadStringId(61272)});
        QVERIFY(fs::is_regular_file(projects / "first" / "first.ZVX"));

        // A folder the user chose is never made unasked.
        auto second = MakeWizard();
        second->namePage()->folderEdit()->setText(ToQString(C(home / "Mine" / "x")));
        QTest::keyClicks(second->namePage()->nameEdit(), "abc");
        m_seams->messages.Clear();
        m_seams->messages.QueueAnswer(MessageAnswer::Yes);
        Finish(*second);
        QVERIFY(second->isVisible());
        QCOMPARE(m_seams->messages.Texts().back(), CString::Format(LoadStringId(256), C(home / "Mine") + u"/"));
        QVERIFY(!fs::exists(home / "Mine"));
    }

    void modelPageDescribesTheChosenModel()
    {
        auto wizard = MakeWizard();
        CNewProjectHmi* page = wizard->modelPage();
        QCOMPARE(page->modelCombo()->count(), int(GetHardwareCatalogue().size()));
        QVERIFY(page->modelCombo()->count() > 1);
        // The record loaded by the same index has to match, which holds the combo's order to the
        // catalogue's.
        for (int i = 0; i < page->modelCombo()->count(); ++i) {
            Choose(page->modelCombo(), i);
            CHardwareInfo hardware;
            QVERIFY(hardware.LoadByIndex(i));
            const ModelTexts texts = DescribeModel(hardware);
            QCOMPARE(page->text(0)->text(), ToQString(texts.name));
            QCOMPARE(page->text(2)->text(), ToQString(texts.resolution));
            QCOMPARE(page->text(7)->text(), ToQString(texts.ports[0]));
            // Both sides of the comparisons above come from DescribeModel, so a literal start is
            // checked as well, in case that function gives nothing. The labels are numbered in the
            // order of the texts, with the first port at 7 after name, size, resolution, colours,
            // keys, touch and encoder.
            QVERIFY(page->text(0)->text().startsWith(Q(u"型号名称: ")));
            QCOMPARE(page->GetHardware().m_nId, hardware.m_nId);
        }
        Choose(page->modelCombo(), 0);
        wizard->next();
        QVERIFY(wizard->button(QWizard::BackButton)->isEnabled());
        QVERIFY(wizard->button(QWizard::NextButton)->isEnabled());
        QVERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
        QVERIFY(!SaveScreenshot(*wizard, "NewProjectWizardModelPage").isEmpty());
    }

    void portPaneFollowsTheMakerAndProtocol()
    {
        CPortPlcDlg pane(0);
        // The flags 1, 1, 0, 0 offer RS232 and RS485, hence the two entries expected in the type
        // list, which is filled even while the port is unused.
        HardwarePortEntry record{0, u"serial", u"COM0", 1, 1, 0, 0};
        pane.TakePortRecord(record);
        QVERIFY(!pane.IsInUse());
        QVERIFY(!pane.modelCombo()->isEnabled());
        QVERIFY(!pane.advancedButton()->isEnabled());
        QCOMPARE(pane.makerCombo()->itemText(0), Q(u"(未使用)"));
        QCOMPARE(pane.CurrentRecord(), InitialAdvancedRecord());
        QCOMPARE(pane.typeCombo()->count(), 2);
        QCOMPARE(pane.typeCombo()->itemText(1), QStringLiteral("RS485"));

        // Choosing a maker selects its protocol at once, here the one with id 1, and takes over
        // that protocol's defaults, such as RS485 and station 1.
        Choose(pane.makerCombo(), 1);
        QVERIFY(pane.IsInUse());
        QVERIFY(pane.modelCombo()->isEnabled());
        QCOMPARE(pane.GetConfig().m_nId, 1);
        QCOMPARE(pane.typeCombo()->currentText(), QStringLiteral("RS485"));
        QCOMPARE(pane.stationEdit()->text(), QStringLiteral("1"));
        QVERIFY(!pane.compatibleLabel(0)->text().isEmpty());
        QVERIFY(pane.compatibleLabel(1)->text().isEmpty());
        QCOMPARE(pane.DefaultRecord(), DefaultAdvancedRecord(pane.GetConfig()));
        QCOMPARE(pane.CurrentRecord()[9], 10);

        // A station left empty becomes 1.
        pane.stationEdit()->clear();
        LeaveField(pane.stationEdit());
        QCOMPARE(pane.stationEdit()->text(), QStringLiteral("1"));

        // Write, then read back through a project.
        pane.stationEdit()->setText(QStringLiteral("17"));
        pane.baudCombo()->setCurrentIndex(3);
        CKQ820Project project;
        pane.ApplyToPort(*project.GetComPort(0));
        const CPortCom& port = *project.GetComPort(0);
        QCOMPARE(port.m_bEnable, 1);
        QCOMPARE(port.m_nPlcId, 1);
        QCOMPARE(port.m_nSerialType, 1);
        QCOMPARE(port.m_nBaudRate, 3);
        QCOMPARE(port.m_nStation, 17);
        QCOMPARE(AdvancedRecordOf(port), pane.CurrentRecord());

        // A fresh pane, so the values found can only have come from the project and not from what
        // the first pane still shows.
        CPortPlcDlg loaded(0);
        loaded.TakePortRecord(record);
        loaded.LoadPort(project);
        QCOMPARE(loaded.makerCombo()->currentIndex(), 1);
        QCOMPARE(loaded.baudCombo()->currentIndex(), 3);
        QCOMPARE(loaded.stationEdit()->text(), QStringLiteral("17"));

        // A protocol missing from the catalogue: the port is shown as
        // stored, under an entry naming the protocol, and applied as stored.
        project.GetComPort(0)->m_nPlcId = 999;
        project.GetComPort(0)->m_nTimeout = 4321;
        loaded.LoadPort(project);
        QCOMPARE(loaded.makerCombo()->currentText(), Q(u"协议 999 未载入"));
        QCOMPARE(loaded.makerCombo()->count(), pane.makerCombo()->count() + 1);
        QVERIFY(loaded.ShowsKeptPort());
        QVERIFY(loaded.IsInUse());
        // With no protocol loaded there are no defaults to restore, so the fields are locked, but
        // they go on showing the stored values: baud entry 3, station 17 and the timeout 4321,
        // which is record index 0.
        QVERIFY(!loaded.baudCombo()->isEnabled());
        QVERIFY(!loaded.defaultsButton()->isEnabled());
        QCOMPARE(loaded.baudCombo()->currentIndex(), 3);
        QCOMPARE(loaded.stationEdit()->text(), QStringLiteral("17"));
        QCOMPARE(loaded.CurrentRecord()[0], 4321);
        CKQ820Project applied;
        loaded.ApplyToPort(*applied.GetComPort(0));
        // Applied to an empty project, the port must store the same as the original, id 999
        // included. Otherwise finishing the settings would rewrite a port merely because its
        // protocol is not loaded.
        QVERIFY(applied.GetComPort(0)->StoresSameAs(*project.GetComPort(0)));
        // "(未使用)" and back: the kept entry stays to be chosen again.
        Choose(loaded.makerCombo(), 0);
        QVERIFY(!loaded.IsInUse());
        // The kept entry comes after the makers, so the last index finds it.
        Choose(loaded.makerCombo(), loaded.makerCombo()->count() - 1);
        QVERIFY(loaded.IsInUse());
        loaded.ApplyToPort(*applied.GetComPort(0));
        QVERIFY(applied.GetComPort(0)->StoresSameAs(*project.GetComPort(0)));
        // Loaded again, the pane holds one such entry.
        loaded.LoadPort(project);
        QCOMPARE(loaded.makerCombo()->count(), pane.makerCombo()->count() + 1);
        // A port the catalogue has drops it.
        project.GetComPort(0)->m_nPlcId = 1;
        loaded.LoadPort(project);
        QCOMPARE(loaded.makerCombo()->count(), pane.makerCombo()->count());
        QCOMPARE(loaded.makerCombo()->currentIndex(), 1);

        Choose(pane.makerCombo(), 0);
        QVERIFY(!pane.IsInUse());
        QVERIFY(pane.compatibleLabel(0)->text().isEmpty());
    }

    void advancedSettingsFieldsAndLimits()
    {
        AdvancedRecord current{500, 2, 3, 64, 128, 5, 6, 7, 0, 10, 1};
        const AdvancedRecord defaults{300, 1, 1, 1, 1, 1, 1, 0, 0, 10, 1};
        // The dialog works on `current` itself: accept() writes the fields into it, and reject()
        // leaves it as it was.
        CCommAdvancedDlg dialog(current, defaults);
        dialog.show();
        QCOMPARE(dialog.field(0)->text(), QStringLiteral("500"));
        QVERIFY(dialog.retryButton()->isChecked());

        for (int i : {0, 5}) { // a plain and a numeric field
            dialog.field(i)->clear();
            LeaveField(dialog.field(i));
            QCOMPARE(dialog.field(i)->text(), QStringLiteral("0"));
        }
        // The numeric fields refuse values above 255.
        dialog.field(9)->clear();
        // The keys 2 and 5 give 25; the 6 would make 256, above 255, so it is refused with a
        // message and 25 stays.
        QTest::keyClicks(dialog.field(9), "256");
        QCOMPARE(dialog.field(9)->text(), QStringLiteral("25"));
        QVERIFY(!m_seams->messages.Texts().empty());

        dialog.cutOffButton()->setChecked(true);
        QVERIFY(!SaveScreenshot(dialog, "CommAdvancedDlg").isEmpty());
        dialog.accept();
        // Against the start values, indexes 0 and 5 are 0 from the cleared fields, index 9 is the
        // 25 left after the refused key, and the last one is 0 because cutting off was chosen in
        // place of retrying.
        const AdvancedRecord stored{0, 2, 3, 64, 128, 0, 6, 7, 0, 25, 0};
        QCOMPARE(current, stored);

        CCommAdvancedDlg again(current, defaults);
        // Restoring the defaults only fills the fields, so cancelling afterwards still keeps the
        // stored record.
        again.OnRestoreDefaults();
        QCOMPARE(again.field(0)->text(), QStringLiteral("300"));
        again.reject();
        QCOMPARE(current, stored);
    }

    void newProjectIsSavedWithItsPortsAndCompiles()
    {
        auto wizard = MakeWizard();
        QTest::keyClicks(wizard->namePage()->nameEdit(), "abc");
        wizard->next();
        // The second model, not the first, so that the model id in the saved project shows the
        // choice was really used. This needs a catalogue with at least two models.
        Choose(wizard->modelPage()->modelCombo(), 1);
        const int modelId = wizard->modelPage()->GetHardware().m_nId;
        wizard->next();
        QCOMPARE(wizard->currentId(), wizard->protocolPageId());
        QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());
        CNewProjectPlc* page = wizard->protocolPage();
        QCOMPARE(page->tabBar()->count(), int(wizard->modelPage()->GetHardware().m_Ports.size()));
        CPortPlcDlg* pane = page->serialPane(0);
        Choose(pane->makerCombo(), 1);
        // Emptied without LeaveField(), yet the reopened project below must have station 1: an
        // empty station has to be filled in on the way to the file too.
        pane->stationEdit()->clear();
        QVERIFY(!SaveScreenshot(*wizard, "NewProjectWizardProtocolPage").isEmpty());

        // Each page writes its part into a project: the path, the model, the
        // ports in use.
        {
            CKQ820Project applied;
            QVERIFY(wizard->namePage()->ApplyToProject(applied));
            QCOMPARE(applied.GetFilePath(), C(Projects() / "abc" / "abc.ZVX"));
            wizard->modelPage()->ApplyToProject(applied);
            QCOMPARE(applied.m_nHardwareId, modelId);
            wizard->protocolPage()->ApplyToProject(applied);
            QCOMPARE(applied.GetComPort(0)->m_bEnable, 1);
            QCOMPARE(applied.GetComPort(0)->m_nPlcId, 1);
            QCOMPARE(applied.GetComPort(1)->m_bEnable, 0);
            QVERIFY(!applied.IsPortEnabled(3));
        }

        // Attached before the finish, because a spy counts only signals emitted after it was made.
        // One finish must announce the project once.
        QSignalSpy created(wizard.get(), &CNewProjectWizard::projectCreated);
        m_seams->messages.QueueAnswer(MessageAnswer::Yes); // the model warning
        Finish(*wizard);
        QVERIFY(!wizard->isVisible());
        const fs::path file = Projects() / "abc" / "abc.ZVX";
        QCOMPARE(wizard->CreatedProjectPath(), C(file));
        QCOMPARE(created.count(), 1);
        QVERIFY(fs::exists(file));
        QVERIFY(!m_document->IsModified());

        // Opened as the editor opens it: model and ports as chosen.
        CKQ820Doc reopened(&m_host);
        CString error;
        CKQ820Project* project = OpenAndPublish(reopened, C(file), error);
        QVERIFY2(project, error.ToUtf8().c_str());
        QCOMPARE(project->m_nHardwareId, modelId);
        QCOMPARE(project->GetComPort(0)->m_bEnable, 1);
        QCOMPARE(project->GetComPort(0)->m_nPlcId, 1);
        QCOMPARE(project->GetComPort(0)->m_nStation, 1);
        QCOMPARE(project->GetComPort(1)->m_bEnable, 0);
        QVERIFY(!project->IsPortEnabled(3));

        // The command runs the kqtool built under BuildDir(), so that has to exist before the test
        // runs. The paths stand in single quotes for the shell and must not contain one. A result
        // of 0 means that kqtool exited with 0.
        const std::string command = "KQCONFIG_HOME='" + SourceDir().toStdString() + "' '" +
                                    BuildDir().toStdString() + "/bin/kqtool' compile '" + file.string() +
                                    "' >/dev/null 2>&1";
        QCOMPARE(std::system(command.c_str()), 0);
    }

    void singleModelAsksNothingAndUnvisitedProtocolPageUsesNoPort()
    {
        UseOneModelProgramFolder();
        auto wizard = MakeWizard();
        QCOMPARE(GetHardwareCatalogue().size(), size_t{1});
        QTest::keyClicks(wizard->namePage()->nameEdit(), "one");
        // Finished from the name page. With one model there is nothing to choose, so the model
        // warning that other tests answer with Yes must not come.
        Finish(*wizard);
        QVERIFY(!wizard->isVisible());
        QVERIFY(m_seams->messages.Texts().empty());
        QVERIFY(m_document->GetProject());
        for (int port = 0; port < 4; ++port)
            QVERIFY(!m_document->GetProject()->IsPortEnabled(port));
    }

    // A finish whose save fails (a folder holds the project file's place; the
    // disk is full) shows the reason and keeps the wizard open with nothing
    // put into the document: no project, no change told, no recent file.
    // A folder made for the project goes again.
    void failedSaveLeavesTheEditorWithoutAProject()
    {
        // A folder in the place of the project file makes the write fail for root too, which
        // taking away permissions would not.
        fs::create_directories(Projects() / "taken" / "taken.ZVX");
        for (const bool full : {false, true}) {
            const char* name = full ? "full" : "taken";
            auto wizard = MakeWizard();
            QSignalSpy created(wizard.get(), &CNewProjectWizard::projectCreated);
            m_seams->messages.Clear();
            // Cleared for each pass, so the empty lists checked below speak for this finish alone.
            m_host = RecordingHost();
            QTest::keyClicks(wizard->namePage()->nameEdit(), name);
            m_seams->messages.QueueAnswer(MessageAnswer::Yes); // the model warning
            if (!full)
                m_seams->messages.QueueAnswer(MessageAnswer::Yes); // overwrite the folder "taken"
            {
                // The limit applies to the whole process, so it is held only for the finish and
                // lifted at the end of the block, before the checks and the screen output that may
                // follow them.
                std::optional<ScopedFileSizeLimit> disk;
                if (full)
                    disk.emplace(16);
                Finish(*wizard);
            }
            QVERIFY2(wizard->isVisible(), name);
            QCOMPARE(created.count(), 0);
            QVERIFY(wizard->CreatedProjectPath().IsEmpty());
            QVERIFY2(!m_document->GetProject(), name);
            QVERIFY(!m_document->IsModified());
            QVERIFY(m_document->GetPathName().IsEmpty());
            QVERIFY(m_host.m_Changes.empty());
            QVERIFY(m_host.m_RecentFiles.empty());
            QVERIFY(m_host.m_CurrentFolders.empty());
            const CString file = C(Projects() / name / (std::string(name) + ".ZVX"));
            const CString reason = m_seams->messages.Texts().back();
            // Only the start is compared, as the rest is the reason for the failure, which differs
            // between the two passes. Find() giving 0 means the message begins with this text.
            QVERIFY2(reason.Find((CString(u"无法写入文件“") + file + u"”：").Str()) == 0, reason.ToUtf8().c_str());
            wizard->reject();
            QVERIFY(!m_document->GetProject());
        }
        // Only what the finish itself made may be removed: "taken" was there before and stays with
        // its contents, while "full" must be gone.
        QVERIFY(fs::is_directory(Projects() / "taken" / "taken.ZVX"));
        QVERIFY(!fs::exists(Projects() / "full"));
    }

    // The template road applies the protocol page to the copy of the
    // template and nothing else: a register of the template on a port the
    // page puts in use keeps its address.
    void templateRoadKeepsTheTemplatesAddresses()
    {
        const fs::path program = UseOneModelProgramFolder();
        {
            // Built from project and frame directly, so that m_document still has no project when
            // the wizard starts.
            auto project = std::make_unique<CKQ820Project>();
            project->m_nHardwareId = GetHardwareCatalogue().at(0).m_nId;
            project->m_Com[0].m_bEnable = 1;
            project->m_Com[0].m_nPlcId = 1;
            auto screen = std::make_unique<CHMIFrame>();
            screen->SetNumber(1);
            auto led = std::make_unique<CLedGE>();
            led->m_Addr.m_nPort = 0;
            led->m_Addr.m_nAddress = 5;
            screen->AddElement(std::move(led));
            project->AddFrame(std::move(screen));
            CByteArray bytes;
            CString error;
            QVERIFY(StoreProjectBytes(*project, bytes, error));
            // The template lies beside the model's own catalogue file, with the same name and the
            // ending QVT; the wizard finds it by this place.
            PutFileBytes(C(program / "lib" / "hardware" / "jr5043.QVT"), bytes);
        }
        auto wizard = MakeWizard();
        QTest::keyClicks(wizard->namePage()->nameEdit(), "copy");
        // Two steps lead past the model page to the protocol page, which has to be visited for its
        // ports to be used.
        wizard->next();
        wizard->next();
        Choose(wizard->protocolPage()->serialPane(0)->makerCombo(), 1);
        Finish(*wizard);
        QVERIFY(!wizard->isVisible());
        QVERIFY(m_seams->messages.Texts().empty());
        const CKQ820Project* project = m_document->GetProject();
        QVERIFY(project);
        QVERIFY(!m_document->IsModified());
        QCOMPARE(project->GetFilePath(), C(Projects() / "copy" / "copy.ZVX"));
        QVERIFY(project->IsPortEnabled(0));
        QCOMPARE(project->GetPortPlcId(0), 1);
        QVERIFY(FirstLed());
        QCOMPARE(FirstLed()->m_Addr.m_nPort, 0);
        QCOMPARE(FirstLed()->m_Addr.m_nAddress, 5);
        // No flag may be set. A reset of port 0 would turn the LED's address into a panel
        // register, as the last test shows, and the template's register 5 would be lost.
        QCOMPARE(GetEditorState().g_bPortReset, (decltype(GetEditorState().g_bPortReset){}));
    }

    // Each pane lists each type its port offers once and the maker's
    // protocols once: when the settings open, after a maker change, and
    // after a visit to another port.
    void commSettingsListEachChoiceOnce()
    {
        MakeOpenProject();
        auto wizard = MakeWizard(CNewProjectWizard::Mode::CommSettings);
        CNewProjectPlc* page = wizard->protocolPage();
        CPortPlcDlg* com0 = page->serialPane(0);
        const QStringList allTypes{QStringLiteral("RS232"), QStringLiteral("RS485"), QStringLiteral("RS422")};
        // Run again after each step, because a list that is filled without being emptied first
        // looks right once and shows its entries twice only after the next filling.
        const auto checkCom0 = [&](const char* when) {
            QVERIFY2(Items(*com0->typeCombo()) == allTypes, when);
            QVERIFY2(com0->modelCombo()->count() == 1, when);
        };
        checkCom0("opened");
        Choose(com0->makerCombo(), 0);
        QCOMPARE(com0->modelCombo()->count(), 0);
        Choose(com0->makerCombo(), 1);
        checkCom0("maker changed");
        page->tabBar()->setCurrentIndex(1);
        // This port offers two types where COM0 offers three, so each pane must fill its list from
        // its own port.
        QCOMPARE(Items(*page->serialPane(1)->typeCombo()), (QStringList{QStringLiteral("RS232"), QStringLiteral("RS485")}));
        page->tabBar()->setCurrentIndex(0);
        checkCom0("another port visited");
    }

    // Enter and Escape in a port pane close nothing: neither Finish nor
    // Cancel, in either mode, from any field of the pane; the project stays
    // as it was.
    void portPanesCloseNothingOnEnterOrEscape()
    {
        MakeOpenProject();
        for (const auto mode : {CNewProjectWizard::Mode::CommSettings, CNewProjectWizard::Mode::NewProject}) {
            auto wizard = MakeWizard(mode);
            if (mode == CNewProjectWizard::Mode::NewProject) {
                QTest::keyClicks(wizard->namePage()->nameEdit(), "keys");
                wizard->next();
                wizard->next();
            }
            QCOMPARE(wizard->currentId(), wizard->protocolPageId());
            // A field can have the keyboard focus only in an active window, so the test waits for
            // that before it sends keys.
            wizard->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
            CPortPlcDlg* pane = wizard->protocolPage()->serialPane(0);
            // A maker is chosen so that the fields are enabled: in an unused port the model list
            // is not, and a disabled field cannot take the focus.
            Choose(pane->makerCombo(), 1);
            QWidget* const fields[] = {pane->makerCombo(),   pane->modelCombo(),  pane->typeCombo(),
                                       pane->baudCombo(),    pane->dataBitCombo(), pane->parityCombo(),
                                       pane->stopBitCombo(), pane->stationEdit()};
            for (QWidget* field : fields) {
                field->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(field->hasFocus());
                for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                    QTest::keyClick(field, key);
                QVERIFY2(wizard->isVisible(), qPrintable(field->objectName()));
                // Both checks are needed. A result of 0 rules out Finish, but Cancel gives 0 as
                // well, and only the wizard still being visible rules that out.
                QCOMPARE(wizard->result(), 0);
            }
        }
        QVERIFY(m_seams->messages.Texts().empty());
        QVERIFY(!m_document->IsModified());
        QCOMPARE(FirstLed()->m_Addr.m_nPort, 0);
    }

    // With a catalogue file missing, the settings finished unchanged ask
    // nothing and change nothing: the project saves to the bytes it was
    // opened from and its address on COM0 stays. Without the protocol the
    // port is shown as stored; without the model the settings may not open
    // (they cannot know the ports), and a sheet made anyway applies nothing.
    void commSettingsWithACatalogueFileMissingChangeNothingUnasked_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("opens");
        QTest::newRow("protocol") << QStringLiteral("plc/modbus/ModbusRTU.CFG") << true;
        // The model's file name is left empty here, and the test takes it from the catalogue.
        QTest::newRow("model") << QString() << false;
    }

    void commSettingsWithACatalogueFileMissingChangeNothingUnasked()
    {
        QFETCH(QString, missing);
        QFETCH(bool, opens);
        MakeOpenProject();
        const fs::path path = Projects() / "p" / "p.ZVX";
        // Read before the reopening, as the measure for the save at the end.
        const QByteArray bytes = ReadAll(QString::fromStdString(path.string()));
        QVERIFY(!bytes.isEmpty());
        fs::path file = missing.toStdString();
        if (!opens) {
            file = fs::path("hardware") / fs::path(GetHardwareCatalogue().at(0).m_strPath.ToUtf8()).filename();
            // The file to be removed must belong to the project's own model, or its absence would
            // prove nothing.
            QCOMPARE(GetHardwareCatalogue().at(0).m_nId, m_document->GetProject()->m_nHardwareId);
        }
        ReopenWithout(file, C(path));
        const CString refusal = WhyCommSettingsCannotOpen(*m_document->GetProject());
        QCOMPARE(refusal.IsEmpty(), opens);
        if (!opens)
            QVERIFY(refusal.Find(ModelNotLoadedText(m_document->GetProject()->m_nHardwareId)) >= 0);

        // The first pass finishes at once, the second after leaving the kept entry and returning
        // to it. In the model row, where the settings may not open, the sheet is made anyway, and
        // both passes show that its finish applies nothing.
        for (int pass = 0; pass < 2; ++pass) {
            auto wizard = MakeWizard(CNewProjectWizard::Mode::CommSettings);
            CPortPlcDlg* com0 = wizard->protocolPage()->serialPane(0);
            if (opens) {
                QCOMPARE(com0->makerCombo()->currentText(), Q(u"协议 1 未载入"));
                QCOMPARE(com0->typeCombo()->currentText(), QStringLiteral("RS485"));
                // Away and back again is no change either.
                if (pass == 1) {
                    Choose(com0->makerCombo(), 0);
                    Choose(com0->makerCombo(), com0->makerCombo()->count() - 1);
                }
            }
            Finish(*wizard);
            QVERIFY(!wizard->isVisible());
            QVERIFY(m_seams->messages.Texts().empty());
            QVERIFY(!m_document->IsModified());
            QCOMPARE(FirstLed()->m_Addr.m_nPort, 0);
            QCOMPARE(FirstLed()->m_Addr.m_nAddress, 5);
        }
        // Saved although nothing changed, so that the stored bytes can be compared: a port or
        // model the catalogues do not know must be written exactly as it was read.
        QVERIFY(m_document->OnSaveDocument(C(path)));
        QCOMPARE(ReadAll(QString::fromStdString(path.string())), bytes);

        if (opens) {
            // Leaving the port unused still asks first.
            auto wizard = MakeWizard(CNewProjectWizard::Mode::CommSettings);
            Choose(wizard->protocolPage()->serialPane(0)->makerCombo(), 0);
            m_seams->messages.QueueAnswer(MessageAnswer::No);
            Finish(*wizard);
            QCOMPARE(m_seams->messages.Texts(), (std::vector<CString>{LoadStringId(61268)}));
            QVERIFY(m_document->GetProject()->IsPortEnabled(0));
        }
    }

    void commSettingsResetOnlyChangedPortsAfterAsking()
    {
        MakeOpenProject();
        QVERIFY(FirstLed());
        // The same protocols: no question, nothing rebound.
        {
            auto wizard = MakeWizard(CNewProjectWizard::Mode::CommSettings);
            QCOMPARE(wizard->currentId(), wizard->protocolPageId());
            QCOMPARE(wizard->windowTitle(), ToQString(LoadStringId(61269)));
            QCOMPARE(wizard->protocolPage()->serialPane(0)->makerCombo()->currentIndex(), 1);
            // Finish is pressed with the port as loaded, so saved and edited use agree, and
            // PrepareCommSettingsFinish has nothing to ask.
            Finish(*wizard);
            QVERIFY(!wizard->isVisible());
            QVERIFY(m_seams->messages.Texts().empty());
            QCOMPARE(FirstLed()->m_Addr.m_nPort, 0);
            QCOMPARE(FirstLed()->m_Addr.m_nAddress, 5);
        }
        // COM0 left unused: asked; No changes nothing.
        {
            auto wizard = MakeWizard(CNewProjectWizard::Mode::CommSettings);
            Choose(wizard->protocolPage()->serialPane(0)->makerCombo(), 0);
            m_seams->messages.QueueAnswer(MessageAnswer::No);
            Finish(*wizard);
            QVERIFY(wizard->isVisible());
            QCOMPARE(m_seams->messages.Texts().back(), LoadStringId(61268));
            QCOMPARE(m_seams->messages.Records().back().defaultButton, MessageAnswer::No);
            QCOMPARE(m_seams->messages.Records().back().caption, LoadStringId(61260));
            QVERIFY(m_document->GetProject()->IsPortEnabled(0));
            QCOMPARE(FirstLed()->m_Addr.m_nPort, 0);
            // Yes: the port is unused and its addresses become panel registers.
            m_seams->messages.QueueAnswer(MessageAnswer::Yes);
            // The same sheet is finished again: No kept it open with COM0 still set to unused, so
            // only the answer differs this time.
            Finish(*wizard);
            QVERIFY(!wizard->isVisible());
            QVERIFY(!m_document->GetProject()->IsPortEnabled(0));
            // Port -1 marks a register of the panel. The old register number 5 is not carried over
            // but becomes 0.
            QCOMPARE(FirstLed()->m_Addr.m_nPort, -1);
            QCOMPARE(FirstLed()->m_Addr.m_nAddress, 0);
            QVERIFY(m_document->IsModified());
        }
    }
};

// QTEST_MAIN provides the application object that widgets need. The .moc file is included at the
// end because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(NewProjectWizardTest)
#include "NewProjectWizardTest.moc"
