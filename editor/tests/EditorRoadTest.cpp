// The whole road through the editor as a user takes it, in one process:
// a new project from the wizard (model 1, Modbus RTU on COM0), three
// screens, an element of every kind inserted from the element toolbar and
// set through its page, the project settings, copy and paste between
// screens, save, close, reopen (saving again gives the same bytes),
// simulate and download with stub programs, and the saved project compiled
// by kqtool and run by qwrun, one LCD picture per screen.
//
// The steps are the test's slots, run in order on one editor; each writes a
// screenshot under <build>/screenshots/EditorRoad-NN-*.png. The saved
// project stays as <build>/screenshots/gui-made.ZVX (its compile file and
// the LCD pictures beside it) for a person to look at.
#include "AddrPage.h"
#include "AlarmListDlg.h"
#include "AsciiGE.h"
#include "BarGE.h"
#include "CommandActions.h"
#include "CommandIds.h"
#include "DrawWnd.h"
#include "DataTransferDlg.h"
#include "DynamicText.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "ElementClipboard.h"
#include "FunckeyGE.h"
#include "FunckeyGEPage.h"
#include "GraphElement.h"
#include "JumpFramePage.h"
#include "LedGE.h"
#include "HMIFrame.h"
#include "GlobalSettingDlg.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "LangSetDlg.h"
#include "AlarmItemDlg.h"
#include "DataTransferListDlg.h"
#include "PanelSetting.h"
#include "MainFrame.h"
#include "NewFrameDlg.h"
#include "NewProjectHmi.h"
#include "NewProjectName.h"
#include "NewProjectPlc.h"
#include "NewProjectWizard.h"
#include "PageTestSupport.h"
#include "PortPlcDlg.h"
#include "RegisterGE.h"
#include "StaticText.h"
#include "StaticTextPage.h"
#include "SubDialogs.h"
#include "TrendGE.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "StubProgramFolder.h"
#include "TreeCtrlEx.h"
#include "TreeItemRegistry.h"
#include "WindowHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QtTest>

#include <algorithm>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace {

QString Q(const CString& text)
{
    return ToQString(text);
}

CString C(const QString& text)
{
    return FromQString(text);
}

// The canvas point in the middle of a panel pixel (the canvas shows the
// panel at twice its size). Never (0, 0), which QTest takes for "the
// widget's centre".
QPoint At(int x, int y)
{
    return {2 * x + 1, 2 * y + 1};
}

// The user picks an item of a combo box.
void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The user picks the entry that begins with `text`; false when there is
// none.
bool ChooseText(QComboBox* combo, const QString& text)
{
    const int index = combo ? combo->findText(text, Qt::MatchStartsWith) : -1;
    if (index < 0)
        return false;
    Choose(combo, index);
    return true;
}

// The user sets an address pane: port, register type, address.
bool SetAddressPane(CAddrPage* pane, const QString& port, const QString& type, const QString& address)
{
    if (!pane)
        return false;
    if (!ChooseText(qobject_cast<QComboBox*>(GetDlgItem(pane, CAddrPage::IDC_PORT)), port) ||
        !ChooseText(qobject_cast<QComboBox*>(GetDlgItem(pane, CAddrPage::IDC_TYPE)), type))
        return false;
    auto* field = qobject_cast<QLineEdit*>(GetDlgItem(pane, CAddrPage::IDC_ADDRESS));
    if (!field)
        return false;
    RetypeField(*field, address);
    LeaveField(*field);
    return true;
}

// The user sets the (only) address pane of a page.
bool SetAddress(QWidget& page, const QString& port, const QString& type, const QString& address)
{
    return SetAddressPane(page.findChild<CAddrPage*>(), port, type, address);
}

// The user types over the field's text with an input method (how Chinese
// text arrives): the whole text selected, the method commits `typed`.
void TypeThroughInputMethod(QLineEdit& field, const QString& typed)
{
    field.setFocus();
    field.selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QApplication::sendEvent(&field, &commit);
}

// The user presses the dialog's OK button (control 1, else its default
// button). A dialog that refuses to close is cancelled, so that the test
// goes on to report what is missing instead of waiting.
void PressOk(QDialog& dialog)
{
    auto* ok = qobject_cast<QAbstractButton*>(GetDlgItem(&dialog, 1));
    if (!ok)
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault())
                ok = button;
    if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    if (dialog.isVisible() && dialog.isModal())
        dialog.reject();
}

// Runs a tool and gives its exit code (-1 when it did not finish); its
// output goes to the test's output.
int RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

class EditorRoadTest : public QObject {
    Q_OBJECT

    // First: the editor-wide objects, fresh, alive for the whole road.
    std::unique_ptr<CEditorContext> m_context;
    std::unique_ptr<ScopedRuntimeFolder> m_runtime;
    std::unique_ptr<CStubProgramFolder> m_programs;
    QTemporaryDir m_work;
    std::unique_ptr<CShellTestSeams> m_seams;
    std::unique_ptr<CMainFrame> m_frame;
    // How the next modal dialogs (of the frame or the view) are answered;
    // an unscripted dialog is cancelled.
    std::deque<std::function<int(QDialog&)>> m_answers;
    QStringList m_dialogs;
    std::vector<QDialog*> m_answering;
    QTimer m_modalDriver;

    CKQ820Doc& Doc() const { return m_frame->Document(); }
    CKQ820View& View() const { return m_frame->View(); }
    CDrawWnd& Canvas() const { return m_frame->View().Canvas(); }
    static QString OutputFolder() { return BuildDir() + QStringLiteral("/screenshots"); }
    static QString SavedProject() { return OutputFolder() + QStringLiteral("/gui-made.ZVX"); }
    static QString SavedImage() { return OutputFolder() + QStringLiteral("/gui-made.bin~"); }

    int AnswerDialog(QDialog& dialog)
    {
        m_dialogs << QString::fromLatin1(dialog.metaObject()->className());
        if (m_answers.empty())
            return int(QDialog::Rejected);
        auto answer = std::move(m_answers.front());
        m_answers.pop_front();
        m_answering.push_back(&dialog);
        // As its modal run would, the dialog shows before it is answered.
        dialog.show();
        const int result = answer(dialog);
        m_answering.erase(std::find(m_answering.begin(), m_answering.end(), &dialog));
        return result;
    }

    // A dialog that runs its own modal loop (exec) is answered from the
    // queue as soon as it is the active modal window. The answer runs from
    // a timer of its own, so that a dialog it opens in turn is answered too
    // (a timer does not fire again inside its own handler).
    void AnswerModalDialog()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_answers.empty() ||
            std::find(m_answering.begin(), m_answering.end(), dialog) != m_answering.end())
            return;
        m_answering.push_back(dialog);
        QTimer::singleShot(0, this, [this, dialog, guard = QPointer<QDialog>(dialog)] {
            if (guard)
                AnswerDialog(*guard);
            m_answering.erase(std::find(m_answering.begin(), m_answering.end(), dialog));
        });
    }

    // Runs a command as the user does from its menu item or toolbar key.
    bool Trigger(unsigned id)
    {
        QAction* action = m_frame->Actions().Action(id);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    // A settings command from its menu; the dialog is answered from the
    // queue. True when the command ran and every answer was used.
    bool OpenSettings(unsigned id)
    {
        if (!Trigger(id))
            return false;
        return m_answers.empty();
    }

    // The button of the view's element toolbar for an insert command.
    QToolButton* ToolbarButton(unsigned id) const
    {
        for (QToolButton* button : View().findChildren<QToolButton*>())
            if (button->property("kqCommand").toUInt() == id)
                return button;
        return nullptr;
    }

    // The element toolbar's key, then a click on the canvas at the panel
    // point: the element the canvas selected.
    CGraphElement* InsertAt(unsigned id, int x, int y)
    {
        QToolButton* button = ToolbarButton(id);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // The pointer comes onto the canvas and stops there (a move to
        // where the pointer already is tells nobody).
        QTest::mouseMove(&Canvas(), At(x, y) + QPoint(4, 4));
        QTest::mouseMove(&Canvas(), At(x, y));
        QTest::mousePress(&Canvas(), Qt::LeftButton, {}, At(x, y));
        QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, At(x, y));
        const auto& selection = Canvas().Model().GetSelection();
        return selection.size() == 1 ? selection.front() : nullptr;
    }

    // Clicks the element at the panel point on the current screen; the page
    // the view then shows (null when the click selected nothing).
    CPropPage* PickElement(int x, int y)
    {
        QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(x, y));
        if (Canvas().Model().GetSelection().size() != 1)
            return nullptr;
        return View().CurrentElementPage();
    }

    template <class Element>
    Element* FirstOf(int screen) const
    {
        for (CGraphElement* element : ElementsOf(screen))
            if (auto* found = dynamic_cast<Element*>(element))
                return found;
        return nullptr;
    }

    // The function key's page: the panel key and a jump to `screen`.
    bool SetKeyJump(CPropPage& page, int keyCode, int screen)
    {
        auto* key = qobject_cast<QComboBox*>(GetDlgItem(&page, CFunckeyGEPage::IDC_KEY));
        auto* function = qobject_cast<QComboBox*>(GetDlgItem(&page, CFunckeyGEPage::IDC_FUNCTION));
        auto* jump = page.findChild<CJumpFramePage*>();
        if (!key || !function || !jump || key->findData(keyCode) < 0)
            return false;
        Choose(key, key->findData(keyCode));
        Choose(function, 0);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(GetDlgItem(jump, CJumpFramePage::IDC_TO_SCREEN)),
                          Qt::LeftButton);
        return ChooseText(qobject_cast<QComboBox*>(GetDlgItem(jump, CJumpFramePage::IDC_SCREEN)),
                          QString::number(screen));
    }

    // Clicks a tree item as the user does.
    void ClickTreeItem(QTreeWidgetItem* item)
    {
        CTreeCtrlEx& tree = View().Tree();
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    }

    // Shows screen `number` on the canvas by clicking its tree item.
    bool OpenScreen(int number)
    {
        // The main window is the active one again after the dialogs (once
        // the activations they left behind have come: a dialog shown and
        // gone before its activation came leaves no window active).
        QCoreApplication::processEvents();
        if (!m_frame->isActiveWindow()) {
            m_frame->activateWindow();
            if (!QTest::qWaitForWindowActive(m_frame.get()))
                return false;
        }
        QTreeWidgetItem* item = View().Registry().FindScreenItem(static_cast<uint16_t>(number));
        if (!item)
            return false;
        ClickTreeItem(item);
        return Doc().m_pCurFrame && Doc().m_pCurFrame->GetNumber() == number;
    }

    // Writes the main window as the step's screenshot EditorRoad-NAME.
    void Screenshot(const char* name)
    {
        const QString file = QStringLiteral("EditorRoad-") + QLatin1String(name);
        QVERIFY2(!SaveScreenshot(*m_frame, file).isEmpty(), qPrintable(file));
    }

    // The messages shown so far, for a failure report.
    QString MessagesShown() const
    {
        QStringList texts;
        for (const CString& text : m_seams->messages.Texts())
            texts << Q(text);
        return texts.join(QStringLiteral(" | "));
    }

    std::vector<CGraphElement*> ElementsOf(int screen) const
    {
        std::vector<CGraphElement*> elements;
        if (CHMIFrame* frame = Doc().FindFrame(static_cast<uint16_t>(screen)))
            for (const auto& element : frame->GetElementList())
                elements.push_back(element.get());
        return elements;
    }

private slots:
    void initTestCase()
    {
        // The project lock goes to a runtime folder of this run.
        m_runtime = std::make_unique<ScopedRuntimeFolder>();
        QVERIFY(m_runtime->IsValid());
        m_context = std::make_unique<CEditorContext>();
        // A program folder with stubs for the simulator and the loader and
        // the catalogues of the source tree.
        m_programs = std::make_unique<CStubProgramFolder>();
        QVERIFY(m_programs->IsValid());
        for (const char* name : {"QWGui", "KQconfigLoader"})
            QVERIFY(m_programs->Install(QString::fromLatin1(name)));
        QVERIFY(QFile::link(SourceDir() + QStringLiteral("/lib"), m_programs->Path() + QStringLiteral("/lib")));
        m_seams = std::make_unique<CShellTestSeams>();
        QVERIFY(QDir().mkpath(OutputFolder()));
        for (const QString& old : {SavedProject(), SavedImage()})
            QFile::remove(old);

        m_frame = std::make_unique<CMainFrame>(nullptr, m_work.path() + QStringLiteral("/config/KQconfig.conf"));
        SetSubDialogRunner([this](QDialog& dialog) { return AnswerDialog(dialog); });
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        connect(&m_modalDriver, &QTimer::timeout, this, [this] { AnswerModalDialog(); });
        m_modalDriver.start(20);
    }

    void cleanupTestCase()
    {
        m_modalDriver.stop();
        m_frame.reset();
        m_seams.reset();
        m_programs.reset();
        m_context.reset();
        m_runtime.reset();
    }

    void newProjectFromTheWizard()
    {
        const QString projects = m_work.path() + QStringLiteral("/projects");
        QVERIFY(QDir().mkpath(projects));
        // What the wizard showed, checked once it has closed.
        bool finished = false;
        int model = 0;
        bool com0InUse = false;
        QString protocol;
        m_answers.push_back([&](QDialog& dialog) -> int {
            auto& wizard = dynamic_cast<CNewProjectWizard&>(dialog);
            wizard.show();
            wizard.namePage()->folderEdit()->setText(projects + QLatin1Char('/'));
            QTest::keyClicks(wizard.namePage()->nameEdit(), "gui-made");
            // The panel model: the first of the catalogue.
            wizard.next();
            model = wizard.modelPage()->GetHardware().m_nId;
            // COM0 on Modbus RTU.
            wizard.next();
            CPortPlcDlg* com0 = wizard.protocolPage()->serialPane(0);
            Choose(com0->makerCombo(), 1);
            com0InUse = com0->IsInUse();
            protocol = com0->modelCombo()->currentText();
            SaveScreenshot(wizard, QStringLiteral("EditorRoad-00-wizard"));
            m_seams->messages.QueueAnswer(MessageAnswer::Yes); // the model question, when asked
            wizard.button(QWizard::FinishButton)->click();
            finished = true;
            return wizard.result();
        });
        QVERIFY(Trigger(ID_FILE_NEW_PROJECT));
        QVERIFY(finished);
        QCOMPARE(model, 1);
        QVERIFY(com0InUse);
        QCOMPARE(protocol, QStringLiteral("Modbus RTU"));
        // The one question on the way: the model cannot change later.
        QCOMPARE(m_seams->messages.Records().size(), size_t(1));
        QCOMPARE(m_seams->messages.Records().front().buttons, MessageButtons::YesNo);
        m_seams->messages.Clear();
        QCOMPARE(Q(Doc().GetPathName()), projects + QStringLiteral("/gui-made/gui-made.ZVX"));
        CKQ820Project* project = Doc().GetProject();
        QVERIFY(project);
        QCOMPARE(project->GetComPort(0)->m_bEnable, 1);
        QCOMPARE(project->GetComPort(0)->m_nPlcId, 1);
        QVERIFY(!Doc().IsModified());
        Screenshot("01-new-project");
    }

    void threeScreens()
    {
        // Screens 2 and 3 from the screen menu's new-screen command, each
        // with a description typed into its dialog.
        for (const int number : {2, 3}) {
            if (Doc().FindFrame(static_cast<uint16_t>(number)))
                continue;
            m_answers.push_back([number](QDialog& dialog) {
                auto& numberDialog = dynamic_cast<CNewFrameDlg&>(dialog);
                dialog.open();
                auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(&dialog, 1143));
                edit->selectAll();
                QTest::keyClicks(edit, QString::number(number));
                QTest::keyClicks(&numberDialog.DescriptionEdit(), QStringLiteral("screen %1").arg(number));
                QTest::mouseClick(GetDlgItem(&dialog, 1013), Qt::LeftButton);
                return dialog.result();
            });
            QVERIFY(Trigger(ID_NEW_FRAME));
        }
        for (const int number : {1, 2, 3})
            QVERIFY2(Doc().FindFrame(static_cast<uint16_t>(number)), qPrintable(QString::number(number)));
        QVERIFY(OpenScreen(1));
        Screenshot("02-three-screens");
    }

    void everyElementKindFromTheToolbar()
    {
        QVERIFY(OpenScreen(1));
        struct Row {
            unsigned command;
            int screen;
            int x, y;
            int kind;
        };
        const Row rows[] = {
            {ID_INSERT_LAMP, 1, 0, 0, kKindLed},
            {ID_INSERT_FUNCKEY, 1, 0, 24, kKindFunckey},
            {ID_INSERT_STATIC_TEXT, 1, 24, 0, kKindStaticText},
            {ID_INSERT_DYNAMIC_TEXT, 1, 24, 20, kKindDynamicText},
            {ID_INSERT_REGISTER, 1, 24, 44, kKindRegister},
            {ID_INSERT_BAR, 1, 176, 0, kKindBar},
            {ID_INSERT_TREND, 2, 0, 0, kKindTrend},
            {ID_INSERT_ASCII, 2, 100, 48, kKindAscii},
            {ID_INSERT_EVENT_LIST, 3, 0, 0, kKindEventList},
        };
        for (const Row& row : rows) {
            QVERIFY(OpenScreen(row.screen));
            CGraphElement* element = InsertAt(row.command, row.x, row.y);
            QVERIFY2(element, qPrintable(QString::number(row.command)));
            QCOMPARE(element->GetKind(), row.kind);
            QCOMPARE(element->GetRect().left, row.x);
            QCOMPARE(element->GetRect().top, row.y);
        }
        // The picture: a 1-bit BMP chosen in the file chooser, then placed.
        QVERIFY(OpenScreen(2));
        m_seams->files.QueueAnswer(C(SourceDir() + QStringLiteral("/samples/logo.bmp")));
        CGraphElement* picture = InsertAt(ID_INSERT_PICTURE, 100, 0);
        QVERIFY(picture);
        QCOMPARE(picture->GetKind(), int(kKindPicture));
        QVERIFY2(m_seams->messages.Records().empty(), qPrintable(MessagesShown()));
        QVERIFY(Doc().IsModified());
        Screenshot("03-elements-screen2");
        QVERIFY(OpenScreen(1));
        Screenshot("03-elements-screen1");
        QVERIFY(OpenScreen(3));
        Screenshot("03-elements-screen3");
    }

    void elementPropertiesThroughTheirPages()
    {
        QVERIFY(OpenScreen(1));
        // The lamp on COM0 bit 0X 5.
        CPropPage* page = PickElement(2, 2);
        QVERIFY(page);
        QVERIFY(SetAddress(*page, QStringLiteral("COM0"), QStringLiteral("0X"), QStringLiteral("5")));
        CLedGE* lamp = FirstOf<CLedGE>(1);
        QCOMPARE(lamp->m_Addr.m_nPort, 0);
        QCOMPARE(Q(lamp->m_Addr.m_strRegName), QStringLiteral("0X"));
        QCOMPARE(lamp->m_Addr.m_nAddress, 5);

        // The register field on the panel's own register LW 10.
        page = PickElement(26, 46);
        QVERIFY(page);
        QVERIFY(SetAddress(*page, QStringLiteral("LOCAL"), QStringLiteral("LW"), QStringLiteral("10")));
        CRegisterGE* field = FirstOf<CRegisterGE>(1);
        QCOMPARE(field->m_Addr.m_nPort, int(kInternalPort));
        QCOMPARE(Q(field->m_Addr.m_strRegName), QStringLiteral("LW"));
        QCOMPARE(field->m_Addr.m_nAddress, 10);

        // The static text in Chinese, in a system face.
        page = PickElement(26, 2);
        QVERIFY(page);
        auto* text = qobject_cast<QLineEdit*>(GetDlgItem(page, CStaticTextPage::IDC_TEXT));
        QVERIFY(text);
        TypeThroughInputMethod(*text, QStringLiteral("温度"));
        LeaveField(*text);
        auto* dotFont = qobject_cast<QAbstractButton*>(GetDlgItem(page, CStaticTextPage::IDC_DOT_FONT));
        if (dotFont && dotFont->isChecked())
            QTest::mouseClick(dotFont, Qt::LeftButton);
        CStaticText* label = FirstOf<CStaticText>(1);
        QCOMPARE(Q(label->GetText()), QStringLiteral("温度"));
        QCOMPARE(label->m_UseDotFont, 0);
        QVERIFY(!label->m_FontName.IsEmpty());

        // The function key: RIGHT jumps to screen 2.
        page = PickElement(2, 26);
        QVERIFY(page);
        QVERIFY(SetKeyJump(*page, 5, 2));
        CFunckeyGE* key = FirstOf<CFunckeyGE>(1);
        QCOMPARE(key->GetKeyCode(), 5);
        QCOMPARE(key->m_JumpFrame.m_Screen, int16_t(2));

        // The other kinds with an address: the page's address pane.
        struct Row {
            int screen;
            int x, y; // a point of the element
            const char* port;
            const char* type;
            int address;
            std::function<CAddr*()> addr;
        };
        const Row rows[] = {
            {1, 26, 22, "COM0", "4X", 1, [this] { return &FirstOf<CDynamicText>(1)->m_Addr; }},
            {1, 178, 2, "LOCAL", "LW", 12, [this] { return &FirstOf<CBarGE>(1)->m_Addr; }},
            {2, 2, 2, "COM0", "4X", 20, [this] { return &FirstOf<CTrendGE>(2)->m_Addr; }},
            {2, 102, 50, "COM0", "4X", 30, [this] { return &FirstOf<CAsciiGE>(2)->m_Addr; }},
        };
        for (const Row& row : rows) {
            QVERIFY(OpenScreen(row.screen));
            page = PickElement(row.x, row.y);
            QVERIFY(page);
            QVERIFY(SetAddress(*page, QLatin1String(row.port), QLatin1String(row.type), QString::number(row.address)));
            const CAddr* addr = row.addr();
            QCOMPARE(Q(addr->m_strRegName), QLatin1String(row.type));
            QCOMPARE(addr->m_nAddress, row.address);
        }
        QVERIFY2(m_seams->messages.Records().empty(), qPrintable(MessagesShown()));
        QVERIFY(OpenScreen(1));
        QVERIFY(PickElement(2, 26));
        Screenshot("04-properties");
    }

    void projectSettings()
    {
        CKQ820Project& project = *Doc().GetProject();
        // Panel settings: the buzzer muted.
        bool muted = false;
        m_answers.push_back([&muted](QDialog& dialog) -> int {
            auto* buzzer = qobject_cast<QAbstractButton*>(GetDlgItem(&dialog, CGlobalSettingDlg::IDC_BUZZER_MUTED));
            if (buzzer) {
                QTest::mouseClick(buzzer, Qt::LeftButton);
                muted = buzzer->isChecked();
            }
            SaveScreenshot(dialog, QStringLiteral("EditorRoad-04-panel-settings"));
            PressOk(dialog);
            return dialog.result();
        });
        QVERIFY(OpenSettings(ID_GLOBAL_SETTINGS));
        QVERIFY(muted);
        QVERIFY(project.m_PanelSetting.m_nFlags & kPanelBuzzerMuted);

        // Languages: two.
        m_answers.push_back([](QDialog& dialog) -> int {
            ChooseText(qobject_cast<QComboBox*>(GetDlgItem(&dialog, CLangSetDlg::IDC_COUNT)), QStringLiteral("2"));
            SaveScreenshot(dialog, QStringLiteral("EditorRoad-04-languages"));
            PressOk(dialog);
            return dialog.result();
        });
        QVERIFY(OpenSettings(ID_LANGUAGE_SETTINGS));
        QCOMPARE(project.m_Languages.m_Items.size(), size_t(2));

        // One data transfer: COM0 4X 100 into the panel's LW 20, periodical.
        m_answers.push_back([this](QDialog& list) -> int {
            m_answers.push_front([](QDialog& dialog) -> int {
                auto& task = dynamic_cast<CDataTransferDlg&>(dialog);
                SetAddressPane(task.SourcePane(), QStringLiteral("COM0"), QStringLiteral("4X"), QStringLiteral("100"));
                SetAddressPane(task.DestPane(), QStringLiteral("LOCAL"), QStringLiteral("LW"), QStringLiteral("20"));
                SaveScreenshot(dialog, QStringLiteral("EditorRoad-04-data-transfer"));
                PressOk(dialog);
                return dialog.result();
            });
            QTest::mouseClick(GetDlgItem(&list, CDataTransferListDlg::IDC_ADD), Qt::LeftButton);
            PressOk(list);
            return list.result();
        });
        QVERIFY(OpenSettings(ID_DATA_TRANSFER_SETTINGS));
        QCOMPARE(project.m_DataTransfers.m_Items.size(), size_t(1));

        // Two alarms in the modeless alarm list.
        QVERIFY(Trigger(ID_ALARM_SETTINGS));
        auto* alarms = qobject_cast<CAlarmListDlg*>(m_frame->AlarmListDialog());
        QVERIFY(alarms);
        for (const char* address : {"10", "11"}) {
            const QString text = QStringLiteral("ALARM %1").arg(QLatin1String(address));
            m_answers.push_back([address, text](QDialog& dialog) -> int {
                SetAddressPane(dialog.findChild<CAddrPage*>(), QStringLiteral("COM0"), QStringLiteral("0X"),
                               QLatin1String(address));
                if (auto* field = qobject_cast<QPlainTextEdit*>(GetDlgItem(&dialog, CAlarmItemDlg::IDC_TEXT))) {
                    field->setFocus();
                    QTest::keyClicks(field, text);
                }
                PressOk(dialog);
                return dialog.result();
            });
            QTest::mouseClick(GetDlgItem(alarms, CAlarmListDlg::IDC_ADD), Qt::LeftButton);
        }
        QVERIFY(!SaveScreenshot(*alarms, QStringLiteral("EditorRoad-04-alarms")).isEmpty());
        QTest::mouseClick(GetDlgItem(alarms, CAlarmListDlg::IDC_OK), Qt::LeftButton);
        QCOMPARE(project.m_AlarmTable.m_Items.size(), size_t(2));
        QVERIFY(m_answers.empty());
        QVERIFY2(m_seams->messages.Records().empty(), qPrintable(MessagesShown()));
        QVERIFY(Doc().IsModified());
    }

    void copyAndPasteBetweenScreens()
    {
        // The function key and the lamp of screen 1 picked with the mouse
        // (the second with Ctrl), copied with Ctrl+C, pasted into screen 2
        // with Ctrl+V; there the pasted key's jump goes on to screen 3.
        QVERIFY(OpenScreen(1));
        const size_t firstCount = ElementsOf(1).size();
        QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(2, 26));
        QTest::mouseClick(&Canvas(), Qt::LeftButton, Qt::ControlModifier, At(2, 2));
        QCOMPARE(Canvas().Model().GetSelection().size(), size_t(2));
        QTest::keyClick(&Canvas(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(ClipboardHasElements());
        QVERIFY(OpenScreen(2));
        const size_t before = ElementsOf(2).size();
        QTest::keyClick(&Canvas(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ElementsOf(2).size(), before + 2);
        QCOMPARE(ElementsOf(1).size(), firstCount);
        CFunckeyGE* pasted = FirstOf<CFunckeyGE>(2);
        QVERIFY(pasted);
        QCOMPARE(pasted->m_JumpFrame.m_Screen, int16_t(2));
        QVERIFY(FirstOf<CLedGE>(2));
        // A click on empty ground drops the pasted pair, then the key alone.
        QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(186, 60));
        QVERIFY(Canvas().Model().GetSelection().empty());
        CPropPage* page = PickElement(pasted->GetRect().left + 2, pasted->GetRect().top + 2);
        QVERIFY(page);
        QCOMPARE(View().PageElement(kKindFunckey), static_cast<CGraphElement*>(pasted));
        QVERIFY(SetKeyJump(*page, 5, 3));
        QCOMPARE(pasted->m_JumpFrame.m_Screen, int16_t(3));
        QCOMPARE(FirstOf<CFunckeyGE>(1)->m_JumpFrame.m_Screen, int16_t(2));
        Screenshot("05-pasted");
    }

    void saveCloseAndReopen()
    {
        // Save as gui-made.ZVX in the build folder, through the chooser.
        m_seams->files.QueueAnswer(C(SavedProject()));
        QVERIFY(Trigger(ID_FILE_SAVE_PROJECT_AS));
        QCOMPARE(Q(Doc().GetPathName()), SavedProject());
        QVERIFY(!Doc().IsModified());
        const QByteArray saved = ReadAll(SavedProject());
        QVERIFY(!saved.isEmpty());
        std::map<int, size_t> counts;
        for (const int screen : {1, 2, 3})
            counts[screen] = ElementsOf(screen).size();

        QVERIFY(Trigger(ID_FILE_CLOSE_PROJECT));
        QVERIFY(!Doc().GetProject());
        Screenshot("06-closed");

        // Reopen through the open command's chooser: the same screens and
        // elements; saving again writes the same bytes.
        m_seams->files.QueueAnswer(C(SavedProject()));
        QVERIFY(Trigger(ID_FILE_OPEN_PROJECT));
        QVERIFY(Doc().GetProject());
        QCOMPARE(Q(Doc().GetPathName()), SavedProject());
        for (const int screen : {1, 2, 3})
            QCOMPARE(ElementsOf(screen).size(), counts[screen]);
        QVERIFY(!Doc().IsModified());
        QVERIFY(Doc().OnSaveDocument(C(SavedProject())));
        QCOMPARE(ReadAll(SavedProject()), saved);
        QVERIFY2(m_seams->messages.Records().empty(), qPrintable(MessagesShown()));
        View().Tree().expandAll();
        Screenshot("07-reopened");
    }

    void simulateAndDownload()
    {
        // Simulate: compiled beside the project, the simulator on the image.
        m_programs->ClearRuns();
        QVERIFY(Trigger(ID_SIMULATE));
        QVERIFY(m_programs->WaitForRuns(1));
        std::vector<CStubProgramFolder::Run> runs = m_programs->Runs();
        QVERIFY(runs[0].program.endsWith(QStringLiteral("/QWGui")));
        QCOMPARE(runs[0].arguments.value(1), SavedImage());
        QVERIFY(QFile::exists(SavedImage()));

        // Download: the package beside the project, then the loader.
        m_programs->ClearRuns();
        QVERIFY(Trigger(ID_DOWNLOAD));
        QVERIFY(m_programs->WaitForRuns(1));
        runs = m_programs->Runs();
        const QString package = OutputFolder() + QStringLiteral("/gui-made.qw");
        QVERIFY(runs[0].program.endsWith(QStringLiteral("/KQconfigLoader")));
        QCOMPARE(runs[0].arguments, (QStringList{QStringLiteral("-D"), QStringLiteral("-f"), package}));
        QVERIFY(QFile::exists(package));
        QVERIFY2(m_seams->messages.Records().empty(), qPrintable(MessagesShown()));
        Screenshot("08-simulated");
    }

    void toolsAcceptTheSavedProject()
    {
        // kqtool compiles the saved project into the same image the editor
        // wrote; qwrun runs it and writes the LCD of each screen.
        const QString tools = BuildDir() + QStringLiteral("/bin/");
        const QString image = m_work.path() + QStringLiteral("/kqtool.bin~");
        QCOMPARE(RunTool(tools + QStringLiteral("kqtool"), {QStringLiteral("compile"), SavedProject(), image}), 0);
        QCOMPARE(ReadAll(image), ReadAll(SavedImage()));
        // Screen 1 as the panel starts; RIGHT on screen 1 jumps to 2, on
        // screen 2 to 3. Each LCD differs from the others.
        const struct {
            int screen;
            QStringList presses;
        } runs[] = {
            {1, {}},
            {2, {QStringLiteral("--press"), QStringLiteral("5@2")}},
            {3, {QStringLiteral("--press"), QStringLiteral("5@2"), QStringLiteral("--press"), QStringLiteral("5@5")}},
        };
        QList<QByteArray> pictures;
        for (const auto& run : runs) {
            const QString lcd = OutputFolder() + QStringLiteral("/gui-made-screen%1.png").arg(run.screen);
            QFile::remove(lcd);
            QStringList arguments{QStringLiteral("--ticks"), QStringLiteral("8")};
            arguments << run.presses << QStringLiteral("--lcd") << lcd << SavedImage();
            QCOMPARE(RunTool(tools + QStringLiteral("qwrun"), arguments), 0);
            const QImage picture(lcd);
            QVERIFY2(!picture.isNull(), qPrintable(lcd));
            pictures << QByteArray(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()));
        }
        QVERIFY(pictures[0] != pictures[1]);
        QVERIFY(pictures[1] != pictures[2]);
        QVERIFY(pictures[0] != pictures[2]);
    }
};

QTEST_MAIN(EditorRoadTest)
#include "EditorRoadTest.moc"
