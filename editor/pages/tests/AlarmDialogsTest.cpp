// The alarm list and alarm entry dialogs driven as a user does: what the
// entry dialog enables and refuses, what the list dialog's buttons, menu and
// options do to its working copy, what OK writes into the project (and when
// it writes nothing), Cancel's question, the project closing under the
// dialog, and an alarm made here raised by the simulator's runtime.
#include "AddrFixture.h"
#include "AddrPage.h"
#include "AddrPaneKeys.h"
#include "DocumentTestSupport.h"
#include "EditorContext.h"
#include "AlarmItemDlg.h"
#include "AlarmListDlg.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "EventListGE.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "NumEdit.h"
#include "NumEditRules.h"
#include "PageTestSupport.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "ScopedEnv.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <functional>
#include <optional>

// Lets a whole entry be a column of a data-driven test, since addColumn and QFETCH store the cells
// by their metatype. It stands before the anonymous namespace because the macro specialises a Qt
// template and has to be at global scope.
Q_DECLARE_METATYPE(CAlarmItem)

namespace {

// Returns the control by reference, so a wrong id or a control of another class ends the run here
// through qFatal and not later through a null pointer. QVERIFY could not do this: on failure it
// returns without a value, and this function has to return a control.
template <class Control>
Control& Item(QWidget& dialog, int id)
{
    auto* control = qobject_cast<Control*>(GetDlgItem(&dialog, id));
    if (!control)
        qFatal("no control %d of that kind", id);
    return *control;
}

// The user picks entry `index` of the combo.
void Choose(QComboBox& combo, int index)
{
    // setCurrentIndex alone emits currentIndexChanged, but not activated, which Qt keeps for a
    // pick by the user. The signal is therefore emitted by hand. It is sent even if `index` was
    // already the current one, as when a user picks the same entry again.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// Replaces the field's content by key presses and not by setText, so the field's own key handling
// and edit signals take part. With an empty `typed` the Backspace is the last key and the field
// stays empty, which the tests of an empty buzzer time need.
void Retype(QLineEdit& field, const QString& typed)
{
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    if (!typed.isEmpty())
        QTest::keyClicks(&field, typed);
}

// The entry dialog's value edit (the pane has a control of the same id).
QLineEdit& Value(CAlarmItemDlg& dialog)
{
    return *dialog.GetValueEdit();
}

// A double click as the window system delivers it: press, release, then the
// double-click event.
void DoubleClick(QWidget& widget, const QPoint& pos)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, pos);
    // `pos` is in the widget's own coordinates and is mapped to the screen for the global
    // position. The event may live on the stack because sendEvent delivers it before returning and
    // takes no ownership. So the handlers have run when this function ends.
    QMouseEvent event(QEvent::MouseButtonDblClick, pos, widget.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Types the characters one key press each (any character, not only ASCII).
void Type(QWidget& widget, const QString& text)
{
    // QTest::keyClicks converts its characters to Latin-1, which would lose a character such as 泵.
    // Here the key code is left unknown and the character travels as the event's text. The loop
    // goes by UTF-16 unit, so a character outside the basic plane would arrive as two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Presses a button through a real mouse click, so a disabled button does not react. For the entry
// dialog the tests pass 1 for OK and 2 for Cancel; for the list dialog they pass its named ids.
void Click(QWidget& dialog, int id)
{
    QTest::mouseClick(&Item<QPushButton>(dialog, id), Qt::LeftButton);
}

CString Message(unsigned id)
{
    return LoadStringId(id);
}

// The texts expected from the message sink, in order. The tests compare the whole vector, so an
// additional message fails as surely as a missing or different one. Texts come from the string
// table by id, which keeps the tests independent of the wording.
std::vector<CString> Messages(std::initializer_list<unsigned> ids)
{
    std::vector<CString> texts;
    for (unsigned id : ids)
        texts.push_back(Message(id));
    return texts;
}

// A cell without an item reads as an empty string, so an unfilled cell shows up as a failed
// comparison and not as a crash. The first column is the row number, then come port, address and
// text.
QStringList Row(QTableWidget& list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << (list.item(row, column) ? list.item(row, column)->text() : QString());
    return texts;
}

// An entry on the panel's own registers that passes the dialog's checks if `text` is not blank.
// Fields not set here keep the defaults of CAlarmItem, so two entries built with the same
// arguments are duplicates of each other.
CAlarmItem LocalEntry(int kind, int address, const char16_t* text, int bit = 0)
{
    CAlarmItem item;
    item.m_Addr.Init(kind, true);
    item.m_Addr.m_strRegName = kind == kAddrBit ? u"LW.B" : u"LW";
    item.m_Addr.m_nAddress = address;
    item.m_Addr.m_nBit = bit;
    // In the flags 0x01 marks a word entry, the comparison number sits from bit 1 up, 0x10 is the
    // trigger on ON and 0x20 the buzzer. A bit entry here thus triggers on ON without a buzzer,
    // and a word entry has comparison 0 and no buzzer.
    item.m_nFlags = kind == kAddrBit ? 0x10 : 0x01;
    item.m_strText = text;
    return item;
}

// What one run of the entry dialog does, given the shown dialog.
using EntryScript = std::function<void(CAlarmItemDlg&)>;

// Fills the entry dialog: word type, the register (on the port with the
// type when given), comparison, value and text, then OK.
EntryScript WordEntry(int address, int comparison, const QString& value, const QString& text,
                      const QString& port = QString(), const QString& type = QString())
{
    // The captures are by value because the script runs later, when the list dialog opens its
    // entry dialog and the arguments of this call may be gone.
    return [=](CAlarmItemDlg& dialog) {
        // The type has to be chosen first: a new entry starts as a bit entry, whose comparison and
        // value controls are disabled and would not take the input below.
        Choose(Item<QComboBox>(dialog, CAlarmItemDlg::IDC_ADDR_TYPE), 1);
        CAddrPage& pane = *dialog.GetAddrPane();
        if (!port.isEmpty()) {
            QComboBox& ports = Item<QComboBox>(pane, CAddrPage::IDC_PORT);
            Choose(ports, ports.findText(port));
            QComboBox& types = Item<QComboBox>(pane, CAddrPage::IDC_TYPE);
            Choose(types, types.findText(type));
        }
        Retype(Item<CNumEdit>(pane, CAddrPage::IDC_ADDRESS), QString::number(address));
        LeaveField(Item<CNumEdit>(pane, CAddrPage::IDC_ADDRESS));
        Choose(Item<QComboBox>(dialog, CAlarmItemDlg::IDC_COMPARISON), comparison);
        Retype(Value(dialog), value);
        // The text is typed without clearing the box first, so the script suits a new entry; on a
        // loaded one it would add to the text already there.
        QTest::keyClicks(&Item<QPlainTextEdit>(dialog, CAlarmItemDlg::IDC_TEXT), text);
        Click(dialog, 1);
    };
}

EntryScript CancelEntry()
{
    return [](CAlarmItemDlg& dialog) { Click(dialog, 2); };
}

// A document with one screen (an alarm list on it), its project current,
// and the list dialog over it whose entry dialogs run the queued scripts.
class ListFixture {
public:
    ListFixture()
    {
        // The fixture's project is also made the editor's current one. That is a separate global
        // pointer, so a test that replaces the document's project has to set it again.
        GetEditorState().g_pCurrentProject = m_Page.Document().GetProject();
        m_pList = m_Page.AddElement(std::make_unique<CEventListGE>(), {0, 0, 120, 40});
        m_Page.Document().m_pCurFrame = &m_Page.Screen();
        // Takes the place of the modal run of a sub-dialog: the entry dialog is shown, its script
        // runs to the end at once, and the result goes back to the list dialog. The cast relies on
        // the list dialog opening no other kind of sub-dialog in these tests.
        SetSubDialogRunner([this](QDialog& dialog) {
            auto& entry = static_cast<CAlarmItemDlg&>(dialog);
            entry.show();
            if (m_Scripts.empty())
                qFatal("entry dialog without a script");
            // The script leaves the queue before it runs, so the queue already shows the remaining
            // work while it runs, and one script serves exactly one opening of the dialog.
            EntryScript script = std::move(m_Scripts.front());
            m_Scripts.pop_front();
            script(entry);
            // A new QDialog holds Rejected until it is accepted. If the script's OK was refused,
            // the dialog is still open and this returns Rejected, so the list dialog treats the
            // run like a Cancel.
            return dialog.result();
        });
    }

    PageTestFixture& Page() { return m_Page; }
    // Looks the table up through the document at each call. A reference kept from it belongs to
    // the project of that moment and must not be used after the project is cleared or replaced.
    CAlarmTable& Table() { return m_Page.Document().GetProject()->m_AlarmTable; }
    CAlarmListDlg& Dialog() { return m_Dialog; }
    QTableWidget& List() { return *m_Dialog.GetList(); }
    CEventListGE* EventList() const { return m_pList; }
    void Queue(EntryScript script) { m_Scripts.push_back(std::move(script)); }
    // The Add button with the entry dialog run by `script`.
    void Add(EntryScript script)
    {
        Queue(std::move(script));
        QTest::mouseClick(&Item<QPushButton>(m_Dialog, CAlarmListDlg::IDC_ADD), Qt::LeftButton);
    }
    // True when each queued script was used up. The tests check it after a double click or a menu
    // action, because a script still waiting means that no entry dialog was opened.
    bool ScriptsDone() const { return m_Scripts.empty(); }

    // Shows the dialog as the frame does; the records are cleared after.
    void Show()
    {
        // Waits until the window is really exposed, since later steps send mouse and key events
        // and read cell positions. Clearing the records last means a test counts just the messages
        // and changes it causes itself.
        m_Dialog.ShowForDocument(m_Page.Document());
        if (!QTest::qWaitForWindowExposed(&m_Dialog))
            qFatal("the alarm list did not show");
        m_Page.ClearRecords();
    }

private:
    PageTestFixture m_Page;
    // Not owned: the element was moved into the page, which keeps it. The pointer is good as long
    // as the element stays on the screen.
    CEventListGE* m_pList = nullptr;
    // Built from the document of m_Page, so it has to be declared after it. Members are destroyed
    // in reverse order, which also lets the dialog go before the document it refers to.
    CAlarmListDlg m_Dialog{m_Page.Document()};
    std::deque<EntryScript> m_Scripts;
};

// Runs a program of the build with the shipped catalogues as its program
// folder; its output (both streams) when it failed, else empty.
QString RunTool(const QString& name, const QStringList& arguments)
{
    // The outcome is a string so that callers can compare it with an empty QString and see the
    // tool's own output in the failure. Merging the channels below puts error text and normal
    // output into that one string.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KQCONFIG_HOME"), SourceDir());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BuildDir() + QStringLiteral("/bin/") + name, arguments);
    // The wait is at most 60 seconds. waitForFinished also returns false when the program could
    // not be started, so \"did not finish\" covers that case too. A process still running is
    // killed when the QProcess object is destroyed.
    if (!process.waitForFinished(60000))
        return name + QStringLiteral(" did not finish");
    // The exit status is checked before the code because the exit code means nothing after a
    // crash.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return name + QStringLiteral(": ") + QString::fromUtf8(process.readAll());
    return QString();
}

// The LCD after `ticks` ticks of qwrun on the image, as PNG bytes.
QByteArray LcdAfter(const QString& image, int ticks)
{
    // The picture is written next to the image, under the image's name plus .png, so different
    // images in one folder do not overwrite each other's pictures.
    const QString png = image + QStringLiteral(".png");
    const QString failed =
        RunTool(QStringLiteral("qwrun"), {QStringLiteral("--ticks"), QString::number(ticks), QStringLiteral("--lcd"),
                                          png, image});
    // A failed run is just reported here. If it left no picture the result is empty, and the
    // caller has to check for that; otherwise two failed runs would compare as equal.
    if (!failed.isEmpty())
        qWarning("%s", qPrintable(failed));
    QFile file(png);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills the
// rows for the test of the same name, which then runs once per row. Each test builds its own
// fixture and dialogs, so what they share is the global editor state and the locale.
class AlarmDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The expected captions, such as 位地址 and 信息内容, are compared
    // as literal Chinese text, so the locale has to be in place before a dialog is built.
    void initTestCase() { ApplyTestLocale(); }

    // Runs after each test, also after one that failed halfway. The flag is global and a test may
    // end with it set, as the font size test does when it leaves the size at 8. The next test's
    // entry dialog would then refuse Chinese text.
    void cleanup() { GetEditorState().g_bEnglishOnlyAlarmText = 0; }

    // ---- the entry dialog ---------------------------------------------

    void EntryDialogStartsAsABitEntryTriggeredOnOne()
    {
        // No entry is loaded, so these are the values a user meets after pressing Add. WordEntry
        // relies on some of them, such as the empty text and the ON trigger that stays in the
        // flags of a word entry.
        PageTestFixture fixture;
        CAlarmItemDlg dialog;
        QCOMPARE(fixture.ChangesMadeBy([&] { dialog.show(); }), QString());
        QCOMPARE(Item<QComboBox>(dialog, CAlarmItemDlg::IDC_ADDR_TYPE).currentText(), QStringLiteral("位地址"));
        QVERIFY(Item<QRadioButton>(dialog, CAlarmItemDlg::IDC_TRIGGER_ON).isChecked());
        QCOMPARE(Item<QComboBox>(dialog, CAlarmItemDlg::IDC_COMPARISON).currentText(), QStringLiteral("<"));
        QCOMPARE(Value(dialog).text(), QStringLiteral("0"));
        QVERIFY(!Item<QCheckBox>(dialog, CAlarmItemDlg::IDC_RANGE).isChecked());
        QCOMPARE(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_LOWER).text(), QStringLiteral("0"));
        QCOMPARE(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_UPPER).text(), QStringLiteral("1"));
        QVERIFY(!Item<QCheckBox>(dialog, CAlarmItemDlg::IDC_BUZZER).isChecked());
        QCOMPARE(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_BUZZER_SECONDS).text(), QStringLiteral("0"));
        QVERIFY(!Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_BUZZER_SECONDS).isEnabled());
        QVERIFY(Item<QPlainTextEdit>(dialog, CAlarmItemDlg::IDC_TEXT).toPlainText().isEmpty());
        // A bit entry: the comparison controls are off, the radios on.
        QVERIFY(!Item<QComboBox>(dialog, CAlarmItemDlg::IDC_COMPARISON).isEnabled());
        QVERIFY(!Value(dialog).isEnabled());
        QVERIFY(Item<QRadioButton>(dialog, CAlarmItemDlg::IDC_TRIGGER_OFF).isEnabled());
        QCOMPARE(dialog.GetAddr().m_nDataKind, int(kAddrBit));
        QVERIFY(!ShowAndScreenshot(dialog, QStringLiteral("AlarmItemDlg")).isEmpty());
    }

    // Walks one dialog through the states that decide which fields are open. A bit entry opens the
    // radios, a word entry the comparison and value. The range box opens with \"==\", and ticking
    // it swaps the value for the limits. The result is then stored and loaded into a second dialog
    // to show that the choices survive.
    void EntryDialogEnablingFollowsTypeComparisonAndRange()
    {
        PageTestFixture fixture;
        CAlarmItemDlg dialog;
        dialog.show();
        QComboBox& type = Item<QComboBox>(dialog, CAlarmItemDlg::IDC_ADDR_TYPE);
        QComboBox& comparison = Item<QComboBox>(dialog, CAlarmItemDlg::IDC_COMPARISON);
        QCheckBox& range = Item<QCheckBox>(dialog, CAlarmItemDlg::IDC_RANGE);
        QLineEdit& value = Value(dialog);
        QLineEdit& lower = Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_LOWER);
        QRadioButton& on = Item<QRadioButton>(dialog, CAlarmItemDlg::IDC_TRIGGER_ON);

        Choose(type, 1); // word: the radios off, the comparison on
        QVERIFY(!on.isEnabled());
        QVERIFY(comparison.isEnabled());
        QVERIFY(value.isEnabled());
        QVERIFY(!range.isEnabled()); // "<" has no range
        QCOMPARE(dialog.GetAddr().m_nDataKind, int(kAddrWord));

        Choose(comparison, kAlarmEqual);
        QVERIFY(range.isEnabled());
        // click() toggles the box and emits its signals as a user's click does, which lets the
        // dialog react and open the limits.
        range.click();
        QVERIFY(range.isChecked());
        QVERIFY(lower.isEnabled());
        QVERIFY(!value.isEnabled());

        Choose(comparison, kAlarmGreater); // ">" clears the range
        QVERIFY(!range.isChecked());
        QVERIFY(!range.isEnabled());
        QVERIFY(!lower.isEnabled());
        QVERIFY(value.isEnabled());

        Item<QCheckBox>(dialog, CAlarmItemDlg::IDC_BUZZER).click();
        QVERIFY(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_BUZZER_SECONDS).isEnabled());
        Retype(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_BUZZER_SECONDS), QStringLiteral("7"));
        QTest::keyClicks(&Item<QPlainTextEdit>(dialog, CAlarmItemDlg::IDC_TEXT), QStringLiteral("Hot"));
        Click(dialog, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        CAlarmItem stored;
        // The flags add up as 0x01 for word, kAlarmGreater (1) shifted by one for 0x02, 0x10 for
        // the ON radio and 0x20 for the buzzer, 0x33 in all. The radio is disabled at this point,
        // yet its choice is stored.
        dialog.StoreToItem(stored);
        // word + 2 x ">" + ON (still chosen, unused) + buzzer
        QCOMPARE(stored.m_nFlags, 0x01u | 0x02u | 0x10u | 0x20u);
        QCOMPARE(stored.m_bRange, 0);
        QCOMPARE(stored.m_nBuzzerSeconds, 7);
        QCOMPARE(stored.m_strText, CString(u"Hot"));
        QCOMPARE(stored.m_Addr.m_nDataKind, int(kAddrWord));

        // Back to a bit: the address follows.
        CAlarmItemDlg again;
        again.LoadFromItem(stored);
        again.show();
        QCOMPARE(Item<QComboBox>(again, CAlarmItemDlg::IDC_ADDR_TYPE).currentIndex(), 1);
        QCOMPARE(Item<QComboBox>(again, CAlarmItemDlg::IDC_COMPARISON).currentIndex(), int(kAlarmGreater));
        QVERIFY(Item<QCheckBox>(again, CAlarmItemDlg::IDC_BUZZER).isChecked());
        Choose(Item<QComboBox>(again, CAlarmItemDlg::IDC_ADDR_TYPE), 0);
        QCOMPARE(again.GetAddr().m_nDataKind, int(kAddrBit));
        QVERIFY(!Item<QComboBox>(again, CAlarmItemDlg::IDC_COMPARISON).isEnabled());
    }

    // An entry opened and confirmed unchanged closes without a message
    // whatever its unused fields hold (a file may hold anything there): the
    // dialog checks only the fields the entry's choice uses, and keeps the
    // numbers that are not valid in the others.
    void EntryDialogChecksOnlyTheFieldsTheChoiceUses_data()
    {
        QTest::addColumn<CAlarmItem>("entry");
        // Address 3, bit 2, with flags 0x10: neither a word entry nor a buzzer. The limits 6 and 5
        // are the wrong way round and 20 seconds is above the limit of 10, so checking either
        // unused field would stop OK.
        CAlarmItem bit = LocalEntry(kAddrBit, 3, u"Pump", 2);
        bit.m_nLower = 6;
        bit.m_nUpper = 5;
        bit.m_nBuzzerSeconds = 20;
        QTest::newRow("bit: limits reversed, buzzer off at 20 s") << bit;
        CAlarmItem word = LocalEntry(kAddrWord, 3, u"Level");
        // \"==\" is a comparison that allows a range, but m_bRange stays 0. The reversed limits
        // are therefore in closed fields and must not be judged.
        word.m_nFlags = 0x01 | (kAlarmEqual << 1);
        word.m_nLower = 6;
        word.m_nUpper = 5;
        QTest::newRow("word without a range: limits reversed") << word;
        // The copy turns the range on and so needs limits in order, here -20 to 80. The invalid
        // part moves to the buzzer time: 11 is one above the limit, while the buzzer flag 0x20 is
        // off.
        CAlarmItem range = word;
        range.m_bRange = 1;
        range.m_nLower = -20;
        range.m_nUpper = 80;
        range.m_nBuzzerSeconds = 11;
        QTest::newRow("range: buzzer off at 11 s") << range;
    }
    void EntryDialogChecksOnlyTheFieldsTheChoiceUses()
    {
        QFETCH(CAlarmItem, entry);
        PageTestFixture fixture;
        CAlarmItemDlg dialog;
        dialog.LoadFromItem(entry);
        dialog.show();
        fixture.ClearRecords();
        Click(dialog, 1);
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        CAlarmItem stored;
        dialog.StoreToItem(stored);
        QVERIFY(stored.IsSameItem(entry));
        // The three numbers are compared on their own as well, so the test does not depend on
        // whether IsSameItem looks at fields the entry does not use.
        QCOMPARE(stored.m_nLower, entry.m_nLower);
        QCOMPARE(stored.m_nUpper, entry.m_nUpper);
        QCOMPARE(stored.m_nBuzzerSeconds, entry.m_nBuzzerSeconds);
    }

    // A field the choice no longer uses no longer stops OK: limits left
    // reversed when ">" clears the range, a buzzer time left empty when the
    // buzzer is turned off; the empty time keeps the entry's.
    void EntryDialogFieldsClosedAfterTypingAreNotChecked()
    {
        PageTestFixture fixture;
        CAlarmItem entry = LocalEntry(kAddrWord, 3, u"Level");
        // The entry starts with everything in use: \"==\" with a range and the buzzer on. Both
        // fields to be spoiled are therefore open when the dialog is shown.
        entry.m_nFlags = 0x01 | (kAlarmEqual << 1) | 0x20;
        entry.m_bRange = 1;
        entry.m_nBuzzerSeconds = 4;
        CAlarmItemDlg dialog;
        dialog.LoadFromItem(entry);
        dialog.show();
        // The fields have to be spoiled before they are closed, because a disabled field takes no
        // key presses. Choosing \">\" then closes the limits, and clicking the buzzer box closes
        // its time.
        Retype(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_LOWER), QStringLiteral("9"));
        Retype(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_BUZZER_SECONDS), QString());
        Choose(Item<QComboBox>(dialog, CAlarmItemDlg::IDC_COMPARISON), kAlarmGreater);
        Item<QCheckBox>(dialog, CAlarmItemDlg::IDC_BUZZER).click();
        fixture.ClearRecords();
        Click(dialog, 1);
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        CAlarmItem stored;
        dialog.StoreToItem(stored);
        QCOMPARE(stored.m_bRange, 0);
        // 9 is a valid number and is stored even though the range is off. The empty buzzer field
        // holds no number, so the time loaded from the entry, 4, stays.
        QCOMPARE(stored.m_nLower, 9);
        QCOMPARE(stored.m_nUpper, entry.m_nUpper);
        QCOMPARE(stored.m_nBuzzerSeconds, 4);
        QCOMPARE(stored.m_nFlags & 0x20u, 0u);
    }

    // Escape in any field of the address pane is Cancel, Return and Enter
    // are OK, as from the dialog's own fields: a bit entry for the bit after
    // the point, a word entry for the other fields.
    void EntryDialogClosesOnEnterAndEscapeFromEveryPaneField_data() { AddPaneKeyRows(); }
    void EntryDialogClosesOnEnterAndEscapeFromEveryPaneField()
    {
        QFETCH(int, field);
        QFETCH(int, key);
        QFETCH(bool, ok);
        AddrFixture fixture(false, {0});
        CAlarmItem entry;
        entry.m_Addr = AddrOpeningField(field);
        // The flags follow the address kind, so the dialog opens as a bit or a word entry to match
        // the pane field under test.
        entry.m_nFlags = entry.m_Addr.m_nDataKind == kAddrBit ? 0x10 : 0x01;
        // The text must not be empty: Enter would otherwise be refused with 61264 and the dialog
        // would stay open.
        entry.m_strText = u"Pump";
        CAlarmItemDlg dialog;
        const HiddenOnExit hidden(dialog);
        dialog.LoadFromItem(entry);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        PressInPaneField(*dialog.GetAddrPane(), field, Qt::Key(key));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(fixture.Page().Messages().Records().empty());
    }

    // On a port in use whose protocol did not load no register of the other
    // width can be picked: changing the type moves the address to a panel
    // register of the new width, as from a port no longer offered.
    void EntryDialogTypeMovesAnAddressOffAPortThatDidNotLoad()
    {
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        GetEditorState().g_pCurrentProject = &project;
        // The port is enabled and has a PLC, but its protocol is marked as missing. This is the
        // state in which the port is in use and yet offers no registers to choose from.
        project.m_Com[0].m_bEnable = 1;
        project.m_Com[0].m_nPlcId = 1;
        GetEditorState().protocolMissing[0] = true;
        CAlarmItem item = LocalEntry(kAddrBit, 12, u"Hot", 5);
        item.m_Addr.m_nPort = 0;
        item.m_Addr.m_strRegName = u"4X.B";
        CAlarmItemDlg dialog;
        dialog.LoadFromItem(item);
        dialog.show();
        // Loading and showing leave the address on port 0. It is the change of type further down
        // that moves it, so opening such an entry does not alter it.
        QCOMPARE(dialog.GetAddr().m_nPort, 0);
        Choose(Item<QComboBox>(dialog, CAlarmItemDlg::IDC_ADDR_TYPE), 1);
        QCOMPARE(dialog.GetAddr().m_nDataKind, int(kAddrWord));
        QCOMPARE(dialog.GetAddr().m_nPort, int(kInternalPort));
        QCOMPARE(ToQString(dialog.GetAddr().m_strRegName), QStringLiteral("LW"));
        // The move changes port and register name but keeps the number: 4X.B 12 becomes LW 12.
        QCOMPARE(dialog.GetAddr().m_nAddress, 12);
    }

    void EntryDialogOkChecksInOrder_data()
    {
        // With a range the limits are typed, else the value.
        QTest::addColumn<bool>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("buzzer");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The buzzer's message names its limits, 0 to 10, and is built by the same function that
        // the number edits use. The rows below try 10, which is accepted, and 11, which is not.
        const QString range = ToQString(NumEditRangeMessage(1, 0, 10));
        // Each refused row breaks one rule and keeps the other fields valid, so the expected
        // message points to that rule alone. A column that does not apply is left empty: the
        // limits without a range, the value with one.
        QTest::newRow("valid") << false << "Pump" << "-5" << "" << "" << "0" << "";
        QTest::newRow("equal limits") << true << "Pump" << "" << "5" << "5" << "10" << "";
        QTest::newRow("lower above upper") << true << "Pump" << "" << "6" << "5" << "0" << ToQString(Message(61270));
        QTest::newRow("empty text") << false << "" << "0" << "" << "" << "0" << ToQString(Message(61264));
        QTest::newRow("blank text") << false << "   " << "0" << "" << "" << "0" << ToQString(Message(61264));
        // One above the largest 32-bit number, 2147483647. The row after it goes one below the
        // smallest, -2147483648, this time through a limit field.
        QTest::newRow("value above int32") << false << "Pump" << "2147483648" << "" << "" << "0"
                                           << ToQString(Message(61265));
        QTest::newRow("lower below int32") << true << "Pump" << "" << "-2147483649" << "1" << "0"
                                           << ToQString(Message(61265));
        QTest::newRow("buzzer 11") << false << "Pump" << "0" << "" << "" << "11" << range;
        QTest::newRow("buzzer empty") << false << "Pump" << "0" << "" << "" << "" << range;
    }

    void EntryDialogOkChecksInOrder()
    {
        QFETCH(bool, range);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, buzzer);
        QFETCH(QString, message);
        PageTestFixture fixture;
        CAlarmItem entry = LocalEntry(kAddrWord, 3, u"");
        // \"==\" makes a range possible, and the buzzer is on so that its time is checked in each
        // row.
        entry.m_nFlags = 0x01 | (kAlarmEqual << 1) | 0x20;
        entry.m_bRange = range ? 1 : 0;
        // The starting numbers 4, -1 and 9 differ from those typed in the accepted rows. A number
        // that should have stayed, or one that should have been replaced, is therefore noticed
        // when the entry is stored.
        entry.m_nValue = 4;
        entry.m_nLower = -1;
        entry.m_nUpper = 9;
        entry.m_nBuzzerSeconds = 2;
        CAlarmItemDlg dialog;
        dialog.LoadFromItem(entry);
        dialog.show();
        if (range) {
            QVERIFY(!Value(dialog).isEnabled());
            Retype(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_LOWER), lower);
            Retype(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_UPPER), upper);
        } else {
            QVERIFY(!Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_LOWER).isEnabled());
            Retype(Value(dialog), value);
        }
        Retype(Item<QLineEdit>(dialog, CAlarmItemDlg::IDC_BUZZER_SECONDS), buzzer);
        QTest::keyClicks(&Item<QPlainTextEdit>(dialog, CAlarmItemDlg::IDC_TEXT), text);
        fixture.ClearRecords();
        Click(dialog, 1);
        if (message.isEmpty()) {
            QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{});
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            CAlarmItem stored;
            dialog.StoreToItem(stored);
            // With a range the value field was closed and keeps 4, and without one the limits keep
            // -1 and 9. For the row \"valid\" this gives value -5 and limits -1 and 9; for \"equal
            // limits\" it gives value 4 and limits 5 and 5.
            QCOMPARE(stored.m_nValue, range ? 4 : value.toInt());
            QCOMPARE(stored.m_nLower, range ? lower.toInt() : -1);
            QCOMPARE(stored.m_nUpper, range ? upper.toInt() : 9);
            QCOMPARE(stored.m_bRange, range ? 1 : 0);
            QCOMPARE(stored.m_nBuzzerSeconds, buzzer.toInt());
            QCOMPARE(stored.m_nFlags, entry.m_nFlags);
            QCOMPARE(stored.m_strText, FromQString(text));
            QVERIFY(stored.m_Addr.IsInternal());
            QCOMPARE(stored.m_Addr.m_nAddress, 3);
        } else {
            QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{FromQString(message)});
            // A refused OK leaves the dialog open so the user can correct the field. Its result is
            // still the Rejected that a new QDialog starts with.
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        // Cancel never touches the entry it was loaded from.
        const CAlarmItem before = entry;
        Click(dialog, 2);
        QVERIFY(entry.IsSameItem(before));
    }

    void EnglishOnlyTextRefusesOtherCharactersAndLongTextsStop()
    {
        PageTestFixture fixture;
        CAlarmItemDlg dialog;
        dialog.show();
        QPlainTextEdit& text = Item<QPlainTextEdit>(dialog, CAlarmItemDlg::IDC_TEXT);
        text.setFocus();
        // The flag is set after the dialog is shown and still takes effect, so it is looked at
        // when text is typed and not just when the dialog is built.
        GetEditorState().g_bEnglishOnlyAlarmText = 1;
        QTest::keyClicks(&text, QStringLiteral("ab"));
        Type(text, QStringLiteral("泵"));
        QTest::keyClicks(&text, QStringLiteral("c"));
        QCOMPARE(text.toPlainText(), QStringLiteral("abc"));
        // The refused character must not move the cursor either: after a, b and c it stands at 3,
        // so typing goes on in the right place.
        QCOMPARE(text.textCursor().position(), 3);
        // A selection replaced by a refused character comes back selected.
        QTextCursor cursor = text.textCursor();
        cursor.setPosition(0);
        // Selects the first two characters, \"ab\". Typing over a selection removes it first, so a
        // refused character has to bring back both the text and the selection.
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        text.setTextCursor(cursor);
        // é is a Latin-1 character but not an ASCII one, so this also shows that Latin-1 letters
        // are refused along with Chinese ones.
        Type(text, QStringLiteral("é"));
        QCOMPARE(text.toPlainText(), QStringLiteral("abc"));
        QCOMPARE(text.textCursor().selectedText(), QStringLiteral("ab"));

        GetEditorState().g_bEnglishOnlyAlarmText = 0;
        text.moveCursor(QTextCursor::End);
        Type(text, QStringLiteral("泵"));
        QCOMPARE(text.toPlainText(), QStringLiteral("abc泵"));

        // At most 1024 characters; a longer text may still shrink.
        text.selectAll();
        // Replaces the selected text by exactly the 1024 characters allowed. One more key leaves
        // the length at 1024, and Backspace takes it to 1023, so the limit does not block
        // shortening.
        text.insertPlainText(QString(1024, QLatin1Char('x')));
        QCOMPARE(text.toPlainText().size(), 1024);
        QTest::keyClicks(&text, QStringLiteral("y"));
        QCOMPARE(text.toPlainText().size(), 1024);
        QTest::keyClick(&text, Qt::Key_Backspace);
        QCOMPARE(text.toPlainText().size(), 1023);
    }

    // ---- the list dialog ------------------------------------------------

    void ShowingLoadsTheProjectWithoutWritingIt()
    {
        ListFixture fixture;
        CAlarmTable& table = fixture.Table();
        table.m_Items = {LocalEntry(kAddrWord, 10, u"Level high"), LocalEntry(kAddrBit, 3, u"泵停止", 15)};
        table.m_nAlarmScreen = 1;
        table.m_bPowerFailKeep = 1;
        table.m_nSaveAreaRW = 100;
        table.m_nHistoryCount = 20;
        CAlarmListDlg& dialog = fixture.Dialog();
        // Calls ShowForDocument directly and not fixture.Show(), which would clear the records and
        // is not what is measured here. Filling the controls could easily look like an edit, so no
        // recorded change is allowed.
        QCOMPARE(fixture.Page().ChangesMadeBy([&] { dialog.ShowForDocument(fixture.Page().Document()); }), QString());
        QCOMPARE(fixture.List().rowCount(), 2);
        QCOMPARE(Row(fixture.List(), 0), (QStringList{"0", "LOCAL", "LW10", "Level high"}));
        // The bit number is shown as one hexadecimal digit after a point: address 3 and bit 15
        // read as LW.B3.F.
        QCOMPARE(Row(fixture.List(), 1), (QStringList{"1", "LOCAL", "LW.B3.F", "泵停止"}));
        QCOMPARE(fixture.List().horizontalHeaderItem(3)->text(), QStringLiteral("信息内容"));
        QCOMPARE(Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT_SIZE).currentText(), QStringLiteral("12"));
        QCOMPARE(Item<QComboBox>(dialog, CAlarmListDlg::IDC_ALARM_SCREEN).currentText(), QStringLiteral("1"));
        QVERIFY(Item<QCheckBox>(dialog, CAlarmListDlg::IDC_AUTO_POPUP).isChecked());
        QVERIFY(Item<QCheckBox>(dialog, CAlarmListDlg::IDC_POWER_FAIL_KEEP).isChecked());
        QCOMPARE(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_SAVE_AREA).text(), QStringLiteral("100"));
        QCOMPARE(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_HISTORY_COUNT).text(), QStringLiteral("20"));
        QVERIFY(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_HISTORY_COUNT).isEnabled());
        QVERIFY(Item<QComboBox>(dialog, CAlarmListDlg::IDC_LANGUAGE).isEnabled());
        QVERIFY(!GetEditorState().g_bEnglishOnlyAlarmText);
        QVERIFY(!ShowAndScreenshot(dialog, QStringLiteral("AlarmListDlg")).isEmpty());

        // Unchecking the power-fail keeping disables the area fields.
        Item<QCheckBox>(dialog, CAlarmListDlg::IDC_POWER_FAIL_KEEP).click();
        QVERIFY(!Item<QLineEdit>(dialog, CAlarmListDlg::IDC_SAVE_AREA).isEnabled());
        QVERIFY(!fixture.Page().Document().IsModified());
    }

    void LanguageChoiceBringsItsFaceAndOkStoresBoth()
    {
        ListFixture fixture;
        CLangDefine& languages = fixture.Page().Document().GetProject()->m_Languages;
        // The project's own languages are dropped so the list holds exactly the two added below.
        // They differ in nothing but the font face, so the face shown tells which one was chosen.
        languages.m_Items.clear();
        for (const char16_t* face : {u"KQ Face Zero", u"KQ Face One"}) {
            auto item = std::make_unique<CLangDefineItem>();
            item->m_nLangId = 0x0409;
            item->m_strFontFace = face;
            languages.m_Items.push_back(std::move(item));
        }
        fixture.Table().m_nLanguage = 0;
        fixture.Table().m_strFontName = u"KQ Face Zero";
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        QComboBox& language = Item<QComboBox>(dialog, CAlarmListDlg::IDC_LANGUAGE);
        QComboBox& face = Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT);
        QCOMPARE(language.count(), 2);
        // The list numbers the languages from 1 while the table stores an index from 0. Entry 1 is
        // therefore shown as \"2 ...\", and OK stores 1.
        QVERIFY(language.itemText(1).startsWith(QStringLiteral("2 ")));
        QCOMPARE(face.currentText(), QStringLiteral("KQ Face Zero"));
        Choose(language, 1);
        QCOMPARE(face.currentText(), QStringLiteral("KQ Face One"));
        // Choosing a language changes the controls alone; the table gets both language and face
        // with OK.
        QVERIFY(!fixture.Page().Document().IsModified());
        Click(dialog, CAlarmListDlg::IDC_OK);
        QCOMPARE(fixture.Table().m_nLanguage, 1);
        QCOMPARE(fixture.Table().m_strFontName, CString(u"KQ Face One"));
    }

    void AddRefusesADuplicateAndDeleteAsksFirst()
    {
        ListFixture fixture;
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        // The new entry goes into the dialog's working copy. No port is given, so the address
        // stays on the panel's own registers and the row reads LOCAL, LW5.
        fixture.Add(WordEntry(5, kAlarmGreater, "100", "Pressure"));
        QCOMPARE(fixture.List().rowCount(), 1);
        QCOMPARE(Row(fixture.List(), 0), (QStringList{"0", "LOCAL", "LW5", "Pressure"}));
        QVERIFY(dialog.IsChanged());
        const CAlarmItem& added = dialog.GetWorkingItems().at(0);
        // 0x01 for word, kAlarmGreater as 0x02 and the ON radio's 0x10 give 0x13. The buzzer was
        // not ticked, so 0x20 is missing.
        QCOMPARE(added.m_nFlags, 0x01u | (kAlarmGreater << 1) | 0x10u);
        QCOMPARE(added.m_nValue, 100);

        // The same entry again: 61266, the list unchanged.
        fixture.Add(WordEntry(5, kAlarmGreater, "100", "Pressure"));
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({61266}));
        QCOMPARE(fixture.List().rowCount(), 1);
        // Cancelled: nothing added, no message.
        fixture.Page().ClearRecords();
        fixture.Add(CancelEntry());
        QCOMPARE(fixture.List().rowCount(), 1);
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{});
        // A second, different entry, so that the deletion below has a later row to move up. It
        // also shows that a negative value is accepted.
        fixture.Add(WordEntry(6, kAlarmLess, "-3", "Low"));
        QCOMPARE(fixture.List().rowCount(), 2);

        // Delete without a row: 61262.
        fixture.List().clearSelection();
        fixture.Page().ClearRecords();
        Click(dialog, CAlarmListDlg::IDC_DELETE);
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({61262}));
        // Modify without a row: 61262 as well.
        fixture.Page().ClearRecords();
        Click(dialog, CAlarmListDlg::IDC_MODIFY);
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({61262}));

        // Row 0, No: kept; Yes: gone, the later row moves up.
        fixture.List().selectRow(0);
        fixture.Page().ClearRecords();
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        fixture.Page().Messages().QueueAnswer(MessageAnswer::No);
        Click(dialog, CAlarmListDlg::IDC_DELETE);
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({61261}));
        const auto& question = fixture.Page().Messages().Records().at(0);
        QCOMPARE(question.caption, Message(61260));
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        // No is the default button, so a hasty Enter keeps the entry.
        QCOMPARE(question.defaultButton, MessageAnswer::No);
        QCOMPARE(fixture.List().rowCount(), 2);
        fixture.Page().Messages().QueueAnswer(MessageAnswer::Yes);
        Click(dialog, CAlarmListDlg::IDC_DELETE);
        QCOMPARE(fixture.List().rowCount(), 1);
        // The entry LW6 was row 1 and is now row 0. The number in the first column is its position
        // in the list, so it changes too.
        QCOMPARE(Row(fixture.List(), 0), (QStringList{"0", "LOCAL", "LW6", "Low"}));
        // Nothing reached the project.
        QVERIFY(fixture.Table().m_Items.empty());
        QVERIFY(!fixture.Page().Document().IsModified());
        QVERIFY(fixture.ScriptsDone());
    }

    void ModifyByButtonDoubleClickAndRowMenu()
    {
        ListFixture fixture;
        fixture.Table().m_Items = {LocalEntry(kAddrWord, 10, u"A"), LocalEntry(kAddrWord, 11, u"B")};
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        QTableWidget& list = fixture.List();

        // A double click on row 1 opens it; the new text shows.
        fixture.Queue([](CAlarmItemDlg& entry) {
            QPlainTextEdit& text = Item<QPlainTextEdit>(entry, CAlarmItemDlg::IDC_TEXT);
            // Proves that the double click loaded row 1. A failed QCOMPARE here returns from the
            // script alone: OK is then not pressed, the dialog counts as cancelled, and the test
            // goes on.
            QCOMPARE(text.toPlainText(), QStringLiteral("B"));
            text.moveCursor(QTextCursor::End);
            QTest::keyClicks(&text, QStringLiteral("2"));
            Click(entry, 1);
        });
        // visualItemRect gives coordinates of the table's viewport, so the click is sent to the
        // viewport and not to the table itself.
        const QRect cell = list.visualItemRect(list.item(1, 3));
        DoubleClick(*list.viewport(), cell.center());
        QVERIFY(fixture.ScriptsDone());
        QCOMPARE(Row(list, 1).at(3), QStringLiteral("B2"));
        QVERIFY(dialog.IsChanged());

        // The row menu on row 0: Modify opens row 0; made equal to row 1 it
        // is refused with 61266 and stays as it was.
        dialog.OnListRClick(list.visualItemRect(list.item(0, 0)).center());
        // The right click also makes the row under the mouse the current one; the menu's actions
        // then work on that row.
        QCOMPARE(list.currentRow(), 0);
        QVERIFY(dialog.GetRowMenu()->isVisible());
        dialog.GetRowMenu()->hide();
        fixture.Queue([](CAlarmItemDlg& entry) {
            // Row 0 gets address 11 and the text \"B2\", which is what row 1 holds since the
            // double click. Both entries were built with the same flags and value, so they are now
            // equal.
            CAddrPage& pane = *entry.GetAddrPane();
            Retype(Item<CNumEdit>(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("11"));
            LeaveField(Item<CNumEdit>(pane, CAddrPage::IDC_ADDRESS));
            QPlainTextEdit& text = Item<QPlainTextEdit>(entry, CAlarmItemDlg::IDC_TEXT);
            text.selectAll();
            QTest::keyClicks(&text, QStringLiteral("B2"));
            Click(entry, 1);
        });
        fixture.Page().ClearRecords();
        // The menu's actions are Modify at 0 and Delete at 1. They are triggered directly, with
        // the menu hidden, which runs the same slots without a popup in the way.
        dialog.GetRowMenu()->actions().at(0)->trigger();
        QVERIFY(fixture.ScriptsDone());
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({61266}));
        QCOMPARE(Row(list, 0), (QStringList{"0", "LOCAL", "LW10", "A"}));

        // The menu's Delete is the button's.
        fixture.Page().Messages().QueueAnswer(MessageAnswer::Yes);
        list.selectRow(0);
        dialog.GetRowMenu()->actions().at(1)->trigger();
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(Row(list, 0).at(2), QStringLiteral("LW11"));

        // Off the rows: neither a double click nor a right click does anything.
        dialog.OnListDblClk(-1);
        // With one row left, a point two pixels above the viewport's bottom edge lies below the
        // rows. The -1 passed before stands for a double click that hit no row.
        dialog.OnListRClick(QPoint(5, list.viewport()->height() - 2));
        QVERIFY(!dialog.GetRowMenu()->isVisible());
    }

    void OkWritesEntriesAndOptionsOnceAndRepaintsAlarmLists()
    {
        ListFixture fixture;
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        fixture.Add(WordEntry(7, kAlarmLessEqual, "9", "Cold"));
        Choose(Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT_SIZE), 3);
        Item<QCheckBox>(dialog, CAlarmListDlg::IDC_AUTO_POPUP).click();
        // Ticking the power-fail box opens the area and count fields, so it has to come before the
        // two numbers are typed.
        Item<QCheckBox>(dialog, CAlarmListDlg::IDC_POWER_FAIL_KEEP).click();
        Retype(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_SAVE_AREA), QStringLiteral("0"));
        Retype(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_HISTORY_COUNT), QStringLiteral("60"));
        fixture.Page().ClearRecords();
        Click(dialog, CAlarmListDlg::IDC_OK);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{});
        QVERIFY(fixture.Page().Document().IsModified());
        // Exactly one change for the entries and all the options together. A change per field
        // would make the document reload its pages several times.
        QCOMPARE(fixture.Page().Host().m_Changes.size(), size_t{1});
        const CAlarmTable& table = fixture.Table();
        QCOMPARE(table.m_Items.size(), size_t{1});
        QCOMPARE(table.m_Items[0].m_strText, CString(u"Cold"));
        QCOMPARE(table.m_nFontSizeIndex, 3);
        QCOMPARE(table.m_bAutoPopup, 0);
        QCOMPARE(table.m_bPowerFailKeep, 1);
        QCOMPARE(int(table.m_nSaveAreaRW), 0);
        QCOMPARE(int(table.m_nHistoryCount), 60);
        // The dialog repaints nothing itself: the alarms are project-wide, so
        // the document's one change reloads the pages and repaints the whole
        // screen (the event list shows the alarms).
        QVERIFY(fixture.Page().View().m_Messages.empty());
        const DocumentChange& change = fixture.Page().Host().m_Changes.front();
        QCOMPARE(change.kind, unsigned{WM_RELOAD_PAGES});
        QVERIFY(change.wholeScreen);
        // No single screen is named, because the alarms belong to the whole project.
        QCOMPARE(change.screen, nullptr);
        // Hidden: the working copy is gone.
        QVERIFY(dialog.GetWorkingItems().empty());
        QCOMPARE(fixture.List().rowCount(), 0);
    }

    void HistoryThatDoesNotFitIsRefusedAndNothingIsWritten()
    {
        ListFixture fixture;
        fixture.Table().m_Items = {LocalEntry(kAddrWord, 1, u"Old")};
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        fixture.Add(WordEntry(2, kAlarmLess, "1", "New"));
        Item<QCheckBox>(dialog, CAlarmListDlg::IDC_POWER_FAIL_KEEP).click();
        // Whether the history fits depends on where its area starts and not just on the count: 10
        // records from 500 are refused, while 60 records from 0 are accepted further down.
        Retype(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_SAVE_AREA), QStringLiteral("500"));
        Retype(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_HISTORY_COUNT), QStringLiteral("10"));
        fixture.Page().ClearRecords();
        Click(dialog, CAlarmListDlg::IDC_OK);
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({105}));
        QVERIFY(dialog.isVisible());
        QVERIFY(!fixture.Page().Document().IsModified());
        QVERIFY(fixture.Page().Host().m_Changes.empty());
        // The new entry must not be written either, although nothing is wrong with it. The check
        // therefore has to come before the first write, or a refused OK would leave the project
        // half changed.
        QCOMPARE(fixture.Table().m_Items.size(), size_t{1});
        QCOMPARE(fixture.Table().m_bPowerFailKeep, 0);
        // The working copy still has both rows, so the user can correct the numbers and press OK
        // again without losing the added entry.
        QCOMPARE(fixture.List().rowCount(), 2);

        // 0 and 60 fit.
        Retype(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_SAVE_AREA), QStringLiteral("0"));
        Retype(Item<QLineEdit>(dialog, CAlarmListDlg::IDC_HISTORY_COUNT), QStringLiteral("60"));
        fixture.Page().ClearRecords();
        Click(dialog, CAlarmListDlg::IDC_OK);
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{});
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.Table().m_Items.size(), size_t{2});
    }

    void FontSizeEightWithChineseTextsAsksBeforeStripping()
    {
        ListFixture fixture;
        fixture.Table().m_Items = {LocalEntry(kAddrWord, 1, u"Pump 泵"), LocalEntry(kAddrWord, 2, u"Tank")};
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        QComboBox& size = Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT_SIZE);
        QComboBox& language = Item<QComboBox>(dialog, CAlarmListDlg::IDC_LANGUAGE);

        // No: back to 12, texts kept.
        fixture.Page().Messages().QueueAnswer(MessageAnswer::No);
        // Entry 0 is size 8, entry 1 is 12 and entry 2 is 16. The question is asked during this
        // call and takes the answer queued above.
        Choose(size, 0);
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({263}));
        QCOMPARE(size.currentIndex(), 1);
        QVERIFY(language.isEnabled());
        QCOMPARE(Row(fixture.List(), 0).at(3), QStringLiteral("Pump 泵"));
        // Answering No leaves no trace: the size is back, the texts are as they were, and the
        // dialog does not count as changed.
        QVERIFY(!dialog.IsChanged());
        QVERIFY(!GetEditorState().g_bEnglishOnlyAlarmText);

        // Yes: stripped, the language and font off, English only from now on.
        fixture.Page().ClearRecords();
        fixture.Page().Messages().QueueAnswer(MessageAnswer::Yes);
        Choose(size, 0);
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({263}));
        // Just the character 泵 goes. The space before it is plain ASCII and stays, so the text
        // ends in a space.
        QCOMPARE(Row(fixture.List(), 0).at(3), QStringLiteral("Pump "));
        QCOMPARE(Row(fixture.List(), 1).at(3), QStringLiteral("Tank"));
        // Stripping changes the entries themselves, so it counts as a change, unlike the choice of
        // a size.
        QVERIFY(dialog.IsChanged());
        QVERIFY(!language.isEnabled());
        QVERIFY(!Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT).isEnabled());
        QVERIFY(GetEditorState().g_bEnglishOnlyAlarmText);
        // The project keeps its texts until OK.
        QCOMPARE(fixture.Table().m_Items[0].m_strText, CString(u"Pump 泵"));

        // Back to 16 and to 8 again: nothing left to ask about.
        Choose(size, 2);
        QVERIFY(language.isEnabled());
        QVERIFY(!GetEditorState().g_bEnglishOnlyAlarmText);
        fixture.Page().ClearRecords();
        Choose(size, 0);
        // The question depends on the texts of the working copy, which were stripped above. The
        // project's table still holds \"Pump 泵\" at this point and must not cause it.
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{});
    }

    void CancelAsksOnlyAfterEntryChangesAndTheNextShowingReloads()
    {
        ListFixture fixture;
        fixture.Table().m_Items = {LocalEntry(kAddrWord, 1, u"Old")};
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        // Options only: hidden at once, nothing asked, nothing written.
        Choose(Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT_SIZE), 4);
        Item<QCheckBox>(dialog, CAlarmListDlg::IDC_AUTO_POPUP).click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{});
        QVERIFY(!fixture.Page().Document().IsModified());
        fixture.Show();
        // The size index 4 chosen before Escape is gone: the dialog reads the project again at
        // each showing and does not keep its last state.
        QCOMPARE(Item<QComboBox>(dialog, CAlarmListDlg::IDC_FONT_SIZE).currentIndex(), 1);
        QVERIFY(Item<QCheckBox>(dialog, CAlarmListDlg::IDC_AUTO_POPUP).isChecked());

        // After an add: 61267 under 61260, No keeps it open, Yes drops it.
        fixture.Add(WordEntry(2, kAlarmLess, "1", "New"));
        fixture.Page().ClearRecords();
        fixture.Page().Messages().QueueAnswer(MessageAnswer::No);
        // Closing the window asks the same question as Cancel and Escape. With No the close is
        // refused and the dialog stays visible with its changes.
        dialog.close();
        QVERIFY(dialog.isVisible());
        QCOMPARE(fixture.Page().Messages().Texts(), Messages({61267}));
        QCOMPARE(fixture.Page().Messages().Records().at(0).caption, Message(61260));
        QCOMPARE(fixture.Page().Messages().Records().at(0).defaultButton, MessageAnswer::No);
        fixture.Page().Messages().QueueAnswer(MessageAnswer::Yes);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.Table().m_Items.size(), size_t{1});
        QVERIFY(!fixture.Page().Document().IsModified());
        fixture.Show();
        QCOMPARE(fixture.List().rowCount(), 1);
        QVERIFY(!dialog.IsChanged());
    }

    void ClosingTheProjectHidesTheDialogAndDropsItsCopy()
    {
        ListFixture fixture;
        fixture.Table().m_Items = {LocalEntry(kAddrWord, 1, u"Old")};
        fixture.Show();
        CAlarmListDlg& dialog = fixture.Dialog();
        fixture.Add(WordEntry(2, kAlarmLess, "1", "New"));
        fixture.Page().ClearRecords();
        // Nothing is asked although an entry was added: with the project closing there is nothing
        // left to save it into, and No could not be honoured.
        dialog.OnProjectClosed();
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.GetWorkingItems().empty());
        QVERIFY(!dialog.IsChanged());
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{});
        QCOMPARE(fixture.Table().m_Items.size(), size_t{1});
        QVERIFY(!fixture.Page().Document().IsModified());
        // Shown for the next project: it starts from that project.
        fixture.Page().Document().ClearProject();
        auto project = std::make_unique<CKQ820Project>();
        fixture.Page().Document().SetProject(std::move(project));
        // The document has a new project, so the global pointer that the fixture set to the
        // earlier one is moved along with it.
        GetEditorState().g_pCurrentProject = fixture.Page().Document().GetProject();
        fixture.Show();
        QCOMPARE(fixture.List().rowCount(), 0);
        QCOMPARE(Item<QComboBox>(dialog, CAlarmListDlg::IDC_ALARM_SCREEN).currentText(), QStringLiteral("0"));
        // OK without a project changes nothing and hides.
        fixture.Page().Document().ClearProject();
        // Both places have to be empty, the document and the global pointer, to give the state
        // without a project.
        GetEditorState().g_pCurrentProject = nullptr;
        Click(dialog, CAlarmListDlg::IDC_OK);
        QVERIFY(!dialog.isVisible());
    }

    // ---- end to end -------------------------------------------------------

    // The sample project gets one more alarm through the dialogs: PLC word
    // 4X 200 on COM0 "==" a value. Saved, compiled by kqtool and run by
    // qwrun over the simulated PLC (all registers 0): with the value 0 the
    // alarm holds and the panel pops up its alarm screen; with 7 it does not
    // and the panel shows what the sample shows without it.
    void AnAlarmAddedHereIsRaisedByTheSimulatedPlc()
    {
        // This test runs programs of the build and not just the dialogs. Without them it is
        // skipped, so a build of the editor alone does not count as failed.
        if (!QFile::exists(BuildDir() + QStringLiteral("/bin/kqtool"))
            || !QFile::exists(BuildDir() + QStringLiteral("/bin/qwrun")))
            QSKIP("kqtool and qwrun are not built");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sample = SourceDir() + QStringLiteral("/samples/demo.ZVX");
        const QString baseImage = folder.filePath(QStringLiteral("base.bin"));
        QCOMPARE(RunTool(QStringLiteral("kqtool"), {QStringLiteral("compile"), sample, baseImage}), QString());
        // All three images run for the same number of ticks. The pictures can then be compared
        // byte by byte, with the added alarm as the intended difference.
        constexpr int kTicks = 12;
        // The picture of the unchanged sample is the yardstick: the alarm that holds has to differ
        // from it, the one that does not has to match it.
        const QByteArray quiet = LcdAfter(baseImage, kTicks);
        QVERIFY(!quiet.isEmpty());

        QByteArray lcds[2];
        for (int value : {0, 7}) {
            const QString project = folder.filePath(QStringLiteral("alarm%1.ZVX").arg(value));
            // Works on a copy in the temporary folder, so the sample itself is not written. Each
            // value has its own file name because QFile::copy does not overwrite an existing file.
            QVERIFY(QFile::copy(sample, project));
            {
                // The block limits the life of the editor part. The environment variable, context,
                // document and dialog are gone before the tools run on the saved file, and RunTool
                // sets the variable for its own processes.
                const ScopedEnv home("KQCONFIG_HOME", SourceDir().toUtf8());
                CEditorContext context;
                RecordingMessageSink messages;
                const ScopedMessageSink scope(messages);
                RecordingHost host;
                CKQ820Doc document(&host);
                QVERIFY(document.OnOpenDocument(FromQString(project)));
                QVERIFY(PublishProject(*document.GetProject()));
                // The sample may already have alarms, so the new one is looked for in the row
                // after the last existing one and not at row 0.
                const size_t before = document.GetProject()->m_AlarmTable.m_Items.size();

                CAlarmListDlg dialog(document);
                bool ran = false;
                // The runner refers to `ran` on the stack, so it has to be a scoped one that ends
                // with this block. Checking `ran` afterwards shows that Add did open the entry
                // dialog.
                const ScopedSubDialogRunner runner([&](QDialog& shown) {
                    auto& entry = static_cast<CAlarmItemDlg&>(shown);
                    entry.show();
                    // Makes the script and runs it at once on this dialog. Port and type are given
                    // because the alarm has to watch a PLC register; without them it would stay on
                    // the panel's own LW registers.
                    WordEntry(200, kAlarmEqual, QString::number(value), QStringLiteral("PUMP HOT"),
                              QStringLiteral("COM0"), QStringLiteral("4X"))(entry);
                    ran = true;
                    return shown.result();
                });
                dialog.ShowForDocument(document);
                Click(dialog, CAlarmListDlg::IDC_ADD);
                QVERIFY(ran);
                QCOMPARE(dialog.GetList()->rowCount(), int(before) + 1);
                // mid(1) leaves out the row number, which depends on how many alarms the sample
                // has.
                QCOMPARE(Row(*dialog.GetList(), int(before)).mid(1),
                         (QStringList{"COM0", "4X200", "PUMP HOT"}));
                Click(dialog, CAlarmListDlg::IDC_OK);
                QVERIFY(!dialog.isVisible());
                QCOMPARE(messages.Texts(), std::vector<CString>{});
                QVERIFY(document.SaveToFile(FromQString(project), true));
            }
            const QString image = folder.filePath(QStringLiteral("alarm%1.bin").arg(value));
            QCOMPARE(RunTool(QStringLiteral("kqtool"), {QStringLiteral("compile"), project, image}), QString());
            // Value 0 goes to the first picture and 7 to the second. The simulated register holds
            // 0, so \"== 0\" is met and \"== 7\" is not.
            lcds[value == 0 ? 0 : 1] = LcdAfter(image, kTicks);
            QVERIFY(!lcds[value == 0 ? 0 : 1].isEmpty());
        }
        // The two checks need each other. The first shows that the alarm is raised, the second
        // that this is due to the comparison and not to the mere presence of one more alarm in the
        // project.
        QVERIFY2(lcds[0] != quiet, "the alarm that holds did not change the panel");
        QVERIFY2(lcds[1] == quiet, "an alarm that does not hold changed the panel");
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc file is included at the end
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AlarmDialogsTest)
#include "AlarmDialogsTest.moc"
