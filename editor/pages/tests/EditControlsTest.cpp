// The page base and the shared edit controls driven as a user drives them:
// keystrokes into the numeric and decimal edits, the spin's arrows, leaving a
// field, the keys of the combo with disabled items, and Enter and Escape in a
// page inside a dialog and outside one.
#include "CheckedEdit.h"
#include "DecimalTextRules.h"
#include "DisabledItemCombo.h"
#include "EditorTestSupport.h"
#include "Messages.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "PageTestSupport.h"
#include "PropPage.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "ValueText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace {

// The numeric tests compare the whole message with this text, down to the spaces inside the
// brackets, so a change of wording in the edit must be made here as well. The bounds are written
// in the notation of the edit's mode: the hexadecimal row spells its own message with 0-FFFF.
const QString kRange0To255 = QStringLiteral("输入越界,可输入范围 ( 0-255 )");

// Turning the recorded texts into a QStringList lets a single QCOMPARE check number, order and
// wording together; an empty list means that nothing was reported.
QStringList MessageTexts(const RecordingMessageSink& sink)
{
    QStringList texts;
    for (const CString& text : sink.Texts())
        texts << ToQString(text);
    return texts;
}

// The rows below show what the modes take: 0 is octal, 1 decimal, 2 hexadecimal shown in capitals,
// 3 decimal with a minus. The text goes in last, under the final mode and range, and may lie
// outside that range: LeavingTheField starts from 3 in 5..100 to see it corrected later.
void SetUpEdit(CNumEdit& edit, int mode, qint64 minimum, qint64 maximum, const QString& text)
{
    edit.SetMode(mode);
    edit.SetMin(minimum);
    edit.SetMax(maximum);
    edit.setText(text);
}

// The ways the user changes the text of an edit.
enum Change { Typed, Paste, MiddlePaste, Backspace, Delete, CutKey, MenuCut, MenuDelete, MenuPaste };

// The selection from `start`, or the caret there when `length` is 0.
void Select(QLineEdit& edit, int start, int length)
{
    // A selection made here leaves the caret at its end. setCursorPosition drops a selection, so
    // with length 0 the next key acts at the caret alone.
    if (length > 0)
        edit.setSelection(start, length);
    else
        edit.setCursorPosition(start);
}

// The action of the edit's context menu that Qt names `name` and captions
// `text`, chosen as the user would after a right click.
void ChooseFromContextMenu(QLineEdit& edit, const char* name, const char* text)
{
    // The event carries the same point twice, in the edit's coordinates and on the screen, because
    // the menu opens at the global one.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &click);
    // sendEvent comes back while the menu is still open, and the menu is a child of the edit, so
    // it can be looked up there.
    auto* menu = edit.findChild<QMenu*>();
    // QVERIFY in a helper returns from the helper alone: the test is marked as failed, but the
    // caller carries on with its own comparisons.
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // The entry is looked up by what it is rather than by its position, so added or reordered
    // entries do not matter.
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [=](const QAction* a) { return IsLineEditMenuAction(*a, name, text); });
    QVERIFY2(action != actions.end(), name);
    // Cut and Delete are greyed without a selection and Paste with an empty clipboard, so rows
    // that go through the menu select at least one character, and MakeChange fills the clipboard
    // before a menu paste.
    QVERIFY((*action)->isEnabled());
    (*action)->trigger();
    menu->close();
    // The menu is deleted at once, so a later findChild on the same edit cannot come back with
    // this one.
    delete menu;
}

// `change` made as the user makes it; `input` is what is typed or pasted.
void MakeChange(QLineEdit& edit, Change change, const QString& input)
{
    // Backspace, Delete, both cuts and the menu's Delete ignore `input` and do not touch the
    // clipboard beforehand; the cut checks rely on finding there what the test put in. A new
    // enumerator needs a case here, since there is no default.
    switch (change) {
    // The characters arrive one by one and are judged one by one, so some may be taken and others
    // refused. A paste is judged as a whole.
    case Typed: QTest::keyClicks(&edit, input); break;
    case Paste:
        QApplication::clipboard()->setText(input);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case MiddlePaste: PasteWithMiddleButton(edit, input); break;
    case Backspace: QTest::keyClick(&edit, Qt::Key_Backspace); break;
    case Delete: QTest::keyClick(&edit, Qt::Key_Delete); break;
    case CutKey: QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier); break;
    case MenuCut: ChooseFromContextMenu(edit, "edit-cut", "Cu&t"); break;
    case MenuDelete: ChooseFromContextMenu(edit, "edit-delete", "Delete"); break;
    case MenuPaste:
        QApplication::clipboard()->setText(input);
        ChooseFromContextMenu(edit, "edit-paste", "&Paste");
        break;
    }
}

// Counts the key presses that reach the object it watches.
class KeyRecorder : public QObject {
public:
    // Presses are added up over all keys and are not told apart.
    int keys = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // keyClick sends a press and a release; counting presses makes one click count once.
        if (event->type() == QEvent::KeyPress)
            ++keys;
        // The base class returns false, so the event goes on to the watched object and recording
        // does not alter what the test observes.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table for the slot named before that ending, which then runs once per row. The controls are
// created inside the test functions, so from row to row only the recorded messages and the
// clipboard carry over; init() empties the former, and tests that use the clipboard set it first.
class EditControlsTest : public QObject {
    Q_OBJECT

private:
    // Must stay declared before m_Scope, which is built from a reference to it: members are
    // constructed in order of declaration and destroyed in reverse, so the sink outlives the
    // scope.
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};

private slots:
    void initTestCase()
    {
        ApplyTestLocale();
    }
    // Runs before each test function and again before each data row, so a row compares just the
    // messages it caused itself.
    void init() { m_Messages.Clear(); }

    void TypingIntoNumericEdit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Whether the whole text ends up selected. This tells a refused result, which selects the
        // text so that the next key replaces it, from a dropped character, which leaves the caret
        // alone.
        QTest::addColumn<bool>("allSelected");
        QTest::addColumn<QString>("message");

        // 2 and 25 pass; the 6 would make 256, above 255, so 25 stays, selected, and the message
        // comes once.
        QTest::newRow("256 in 0..255") << 1 << 0LL << 255LL << "256" << "25" << true << kRange0To255;
        QTest::newRow("255 in 0..255") << 1 << 0LL << 255LL << "255" << "255" << false << "";
        // 0 passes, but 05 is refused for its leading zero. Its value is in range, so there is no
        // message.
        QTest::newRow("leading zero") << 1 << 0LL << 255LL << "05" << "0" << true << "";
        // The a and the minus are dropped without selecting anything. Had either selected the 1,
        // the 2 typed last would have replaced it and left 2 instead of 12.
        QTest::newRow("letters dropped") << 1 << 0LL << 255LL << "1a-2" << "12" << false << "";
        QTest::newRow("octal 07") << 0 << 0LL << 0777LL << "07" << "07" << false << "";
        // Octal allows one leading zero, as in 07. Here 0 and 00 pass on the way, and 007 is
        // refused with 00 left selected.
        QTest::newRow("octal 007") << 0 << 0LL << 0777LL << "007" << "00" << true << "";
        QTest::newRow("octal 8 dropped") << 0 << 0LL << 0777LL << "18" << "1" << false << "";
        // The minus alone passes as the start of a number; -0 is then refused without a message.
        QTest::newRow("signed -0") << 3 << -100LL << 100LL << "-0" << "-" << true << "";
        // In the signed mode a minus is a legal character, so in the wrong place it counts as a
        // refused result and selects the 5, whereas mode 1 just drops it.
        QTest::newRow("signed 5-") << 3 << -100LL << 100LL << "5-" << "5" << true << "";
        QTest::newRow("signed -5") << 3 << -100LL << 100LL << "-5" << "-5" << false << "";
        QTest::newRow("hex a") << 2 << 0LL << 0xFFFFLL << "a" << "A" << false << "";
        // 1FFF is 8191 and passes; one more F gives 1FFFF, which is 131071 and above 65535. The
        // range in the message is in hexadecimal too.
        QTest::newRow("hex 1ffff") << 2 << 0LL << 0xFFFFLL << "1ffff" << "1FFF" << true
                                   << QStringLiteral("输入越界,可输入范围 ( 0-FFFF )");
    }
    void TypingIntoNumericEdit()
    {
        QFETCH(int, mode);
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, allSelected);
        QFETCH(QString, message);

        CNumEdit edit;
        SetUpEdit(edit, mode, minimum, maximum, QString());
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        // A selection of just a part of the text counts as false here, the same as no selection.
        QCOMPARE(edit.hasSelectedText() && edit.selectedText() == shown, allSelected);
        QCOMPARE(MessageTexts(m_Messages), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(ToQString(m_Messages.Records().front().caption), QStringLiteral("输入越界"));
    }

    // Removing characters goes through the same check as typing them: a
    // refused result keeps the text, selected, with the range message when
    // it is out of range.
    void RemovingIsCheckedToo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // The data columns are declared as int, and Qt Test wants the streamed type to match the
        // column exactly, hence the int copies of the key codes.
        const int backspace = Qt::Key_Backspace;
        const int del = Qt::Key_Delete;
        // Taking away the 1 would leave 05, a leading zero but no range error: the text stays and
        // no message comes.
        QTest::newRow("backspace to a leading zero") << 1 << 0LL << 255LL << "105" << 1 << backspace << "105" << "";
        QTest::newRow("backspace at the end") << 1 << 0LL << 255LL << "105" << 3 << backspace << "10" << "";
        QTest::newRow("delete to a leading zero") << 1 << 0LL << 255LL << "105" << 0 << del << "105" << "";
        // Nothing stands behind the caret, so nothing is refused either; the selection check in
        // the test skips this row.
        QTest::newRow("delete at the end") << 1 << 0LL << 255LL << "105" << 3 << del << "105" << "";
        QTest::newRow("delete a digit") << 1 << 0LL << 255LL << "105" << 2 << del << "10" << "";
        // Without its minus -100 becomes 100, above the maximum of 50, so removing a character can
        // raise the range message just as adding one can.
        QTest::newRow("delete the minus past the maximum")
            << 3 << -200LL << 50LL << "-100" << 0 << del << "-100"
            << QStringLiteral("输入越界,可输入范围 ( -200-50 )");
        QTest::newRow("delete the minus in range") << 3 << -200LL << 50LL << "-10" << 0 << del << "10" << "";
    }
    void RemovingIsCheckedToo()
    {
        QFETCH(int, mode);
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        CNumEdit edit;
        SetUpEdit(edit, mode, minimum, maximum, text);
        edit.setCursorPosition(caret);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.text(), shown);
        // An unchanged text means a refusal, which selects it, except with the caret at the end,
        // where Delete had nothing to remove.
        if (shown == text && caret != text.size())
            QCOMPARE(edit.selectedText(), text);
        QCOMPARE(MessageTexts(m_Messages), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void PastedTextIsCheckedAsTyped_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        // 12 pasted behind the 1 gives 112. Pasted in front it would give 121, so the row also
        // fixes where the paste lands.
        QTest::newRow("in range") << "12" << "112" << QStringList();
        QTest::newRow("out of range") << "999" << "1" << QStringList{kRange0To255};
        // The pasted text is refused as a whole. The x is not dropped as it would be when typed,
        // which would have left 11.
        QTest::newRow("not a number") << "1x" << "1" << QStringList();
    }
    void PastedTextIsCheckedAsTyped()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        CNumEdit edit;
        SetUpEdit(edit, 1, 0, 255, QStringLiteral("1"));
        // Created after the edit got its first text, so that setting it up is not counted.
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        QApplication::clipboard()->setText(clipboard);
        // Moving to the start and then to the end without marking leaves a bare caret behind the
        // 1, so the paste adds to the text instead of replacing it.
        edit.setCursorPosition(0);
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(MessageTexts(m_Messages), messages);
        // A refused paste tells nobody: the text never changed.
        QCOMPARE(changes.size(), shown == QStringLiteral("1") ? 0 : 1);
    }

    // 25 followed by 6 would be 256. The refusal may select the text but must not emit
    // textChanged, or listeners would act on a change that did not happen.
    void RefusedKeyTellsNoChange()
    {
        CNumEdit edit;
        SetUpEdit(edit, 1, 0, 255, QStringLiteral("25"));
        edit.end(false);
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        QTest::keyClick(&edit, Qt::Key_6);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(edit.selectedText(), QStringLiteral("25"));
        // Drops the selection left by the refused key. Without this the Backspace would remove all
        // of 25 instead of the 5.
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.front().front().toString(), QStringLiteral("2"));
    }

    void SetValueShowsTheDefaultOutsideTheRange_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("defaultValue");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("300, default 0") << 300LL << 0LL << 1 << "0";
        // The default is itself above the range, so the maximum is shown rather than 500.
        QTest::newRow("300, default 500") << 300LL << 500LL << 1 << "255";
        QTest::newRow("-1, default 7") << -1LL << 7LL << 1 << "7";
        QTest::newRow("200") << 200LL << 0LL << 1 << "200";
        // 200 is 3*64 + 1*8 + 0, hence 310 in octal; in hexadecimal it is 12*16 + 8, hence C8.
        QTest::newRow("200 octal") << 200LL << 0LL << 0 << "310";
        QTest::newRow("200 hex") << 200LL << 0LL << 2 << "C8";
    }
    void SetValueShowsTheDefaultOutsideTheRange()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, defaultValue);
        QFETCH(int, mode);
        QFETCH(QString, shown);
        CNumEdit edit;
        SetUpEdit(edit, mode, 0, 255, QString());
        edit.SetDefault(defaultValue);
        // SetValue returns the value it ended up showing, not the one asked for: 300 with a
        // default of 500 returns 255. The expected number is read from the expected text in the
        // same mode, so 310 in mode 0 stands for 200.
        QCOMPARE(edit.SetValue(value), ParseByMode(FromQString(shown), mode));
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.GetValue(), ParseByMode(FromQString(shown), mode));
    }

    void SpinStepsItsBuddyInsideTheRange()
    {
        QWidget window;
        auto* edit = new CNumEdit;
        auto* spin = new CNumSpin;
        spin->SetBuddy(edit);
        // Edit and spin are created without a parent; adding them to this layout makes them
        // children of the window, which deletes them.
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(spin);
        SetupSpinEdit(edit, spin, 0, 255, true);
        edit->SetValue(254);
        // Kept to show later that the arrows move the number in the edit and leave the spin's own
        // value alone.
        const int spinValue = spin->value();

        struct Step {
            // A pointer to member, so that the table can name the arrow; stepUp and stepDown are
            // the slots that the arrows of a spin box stand for.
            void (QAbstractSpinBox::*arrow)();
            const char* shown;
        };
        // From 254 the first step up gives 255. The second would give 256 and is not made, and the
        // step down goes back to 254, so the refused step left nothing behind to be undone first.
        for (const Step& step : {Step{&QAbstractSpinBox::stepUp, "255"}, Step{&QAbstractSpinBox::stepUp, "255"},
                                 Step{&QAbstractSpinBox::stepDown, "254"}}) {
            (spin->*step.arrow)();
            QCOMPARE(edit->text(), QString::fromLatin1(step.shown));
        }
        QCOMPARE(spin->value(), spinValue);
        edit->setText(QString());
        spin->stepDown(); // "" counts as the minimum: 0 - 1 leaves the range
        QCOMPARE(edit->text(), QString());
        QVERIFY(!ShowAndScreenshot(window, QStringLiteral("NumEditWithSpin")).isEmpty());

        CNumSpin lonely;
        QLineEdit plain;
        // A plain QLineEdit is not a numeric edit: the spin takes it as a buddy but makes no step
        // and returns 0.
        lonely.SetBuddy(&plain);
        QCOMPARE(lonely.OnDeltaPos(1), 0);
        lonely.SetBuddy(edit);
        edit->SetValue(255);
        // The result for a step of -1 is 1, not -1, so its sign does not give the direction. The
        // text shows that the step went down, from 255 to 254.
        QCOMPARE(lonely.OnDeltaPos(-1), 1);
        QCOMPARE(edit->text(), QStringLiteral("254"));
    }

    void LeavingTheField_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << 1 << 0LL << 255LL << "" << "0";
        // With minimum and maximum equal, an empty field stays empty instead of being filled in.
        QTest::newRow("empty, minimum = maximum") << 1 << 5LL << 5LL << "" << "";
        // A minus without digits becomes 0, not the minimum of -10.
        QTest::newRow("minus alone") << 3 << -10LL << 10LL << "-" << "0";
        // 3 is raised to the minimum of 5 on leaving. Typing cannot insist on the minimum, since
        // the first digit of a larger number may well be below it.
        QTest::newRow("below the minimum") << 1 << 5LL << 100LL << "3" << "5";
        QTest::newRow("in range") << 1 << 5LL << 100LL << "50" << "50";
    }
    void LeavingTheField()
    {
        QFETCH(int, mode);
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        CNumEdit edit;
        SetUpEdit(edit, mode, minimum, maximum, text);
        QSignalSpy left(&edit, &CNumEdit::killFocus);
        LeaveField(edit);
        // The signal comes exactly once, also for the rows in which the text needs no correction.
        QCOMPARE(left.size(), 1);
        QCOMPARE(edit.text(), shown);
    }

    void TypingIntoDecimalEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // 12.345 would have three places where two are allowed.
        QTest::newRow("digit past two places") << "12.34" << 5 << 2 << false << "5" << "12.34";
        // The limit counts places behind the point, so a digit in front of it is still welcome:
        // 152.34.
        QTest::newRow("digit before the point") << "12.34" << 1 << 2 << false << "5" << "152.34";
        QTest::newRow("point at the start") << "12" << 0 << 2 << false << "." << "12";
        // A point needs a digit before it; a minus does not count as one, so -.12 is refused.
        QTest::newRow("point after a leading minus") << "-12" << 1 << 2 << false << "." << "-12";
        QTest::newRow("second point") << "12.3" << 2 << 2 << false << "." << "12.3";
        // The text passes through 12. on the way, so a point with nothing behind it yet has to be
        // accepted.
        QTest::newRow("point") << "12" << 2 << 2 << false << ".5" << "12.5";
        // With no places allowed the point is refused by itself and the 5 is then added to the 12.
        QTest::newRow("no places") << "12" << 2 << 0 << false << ".5" << "125";
        QTest::newRow("minus in front") << "12" << 0 << 2 << false << "-" << "-12";
        QTest::newRow("digit before the minus") << "-0.5" << 0 << 2 << false << "3" << "-0.5";
        QTest::newRow("digit after the minus") << "-0.5" << 1 << 2 << false << "3" << "-30.5";
        QTest::newRow("second minus") << "-12" << 0 << 2 << false << "-" << "-12";
        // The minus, the point and the a are refused one after the other, and the 3 is taken
        // between them.
        QTest::newRow("digits only") << "12" << 2 << 2 << true << "-.3a" << "123";
        QTest::newRow("letters") << "1" << 1 << 2 << false << "x e" << "1";
    }
    void TypingIntoDecimalEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, places);
        QFETCH(bool, digitsOnly);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CRegisterEdit edit;
        edit.SetDecimalPlaces(places);
        edit.SetDigitsOnly(digitsOnly);
        edit.setText(text);
        // Has to follow setText, which moves the caret to the end.
        edit.setCursorPosition(caret);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
    }

    // A character typed over a selection is checked against the text
    // without the selection, which it replaces.
    void TypingOverASelectionInDecimalEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digit over all") << "-12" << 0 << 3 << "3" << "3";
        // The old minus goes with the selection, so the new one is the first and may stand alone.
        QTest::newRow("minus over all") << "-12" << 0 << 3 << "-" << "-";
        // A digit in front of a minus is refused, but here the minus is what the digit replaces,
        // leaving 412.
        QTest::newRow("digit over the minus") << "-12" << 0 << 1 << "4" << "412";
        // 1.55 already has its two places. The last one makes room for the 7, so the limit is not
        // exceeded.
        QTest::newRow("digit over the last place") << "1.55" << 3 << 1 << "7" << "1.57";
    }
    void TypingOverASelectionInDecimalEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CRegisterEdit edit;
        edit.SetDecimalPlaces(2);
        edit.setText(text);
        edit.setSelection(start, length);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
    }

    // Backspace and Delete leave only a text that could have been typed;
    // otherwise nothing changes. A text that could not (put there whole)
    // may still be shortened.
    void RemovingInDecimalEditIsChecked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // the selection; 0: the caret at start
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        const int backspace = Qt::Key_Backspace;
        const int del = Qt::Key_Delete;
        // Removing the 1 would leave -.5, a point without a digit before it.
        QTest::newRow("delete the digit after the minus") << "-1.5" << 1 << 0 << 2 << del << "-1.5";
        QTest::newRow("backspace the digit after the minus") << "-1.5" << 2 << 0 << 2 << backspace << "-1.5";
        QTest::newRow("delete the digit before the point") << "1.5" << 0 << 0 << 2 << del << "1.5";
        QTest::newRow("backspace the digit before the point") << "1.5" << 1 << 0 << 2 << backspace << "1.5";
        QTest::newRow("delete a selection up to the point") << "-12.5" << 1 << 2 << 2 << del << "-12.5";
        // The 2 still stands between minus and point, so this removal passes and gives -2.5.
        QTest::newRow("delete one of two digits") << "-12.5" << 1 << 0 << 2 << del << "-2.5";
        QTest::newRow("delete the minus") << "-1.5" << 0 << 0 << 2 << del << "1.5";
        QTest::newRow("backspace the point") << "1.5" << 2 << 0 << 2 << backspace << "15";
        // -1. is accepted because it is a step on the way to typing -1.5.
        QTest::newRow("backspace the last place") << "-1.5" << 4 << 0 << 2 << backspace << "-1.";
        QTest::newRow("backspace a selection of all") << "-1.5" << 0 << 4 << 2 << backspace << "";
        // 1.255 has too many places for a limit of one, and so has 1.25. The removal is allowed
        // all the same, or a text set by the program could not be shortened step by step.
        QTest::newRow("places beyond those allowed") << "1.255" << 5 << 0 << 1 << backspace << "1.25";
    }
    void RemovingInDecimalEditIsChecked()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, places);
        QFETCH(int, key);
        QFETCH(QString, shown);
        CRegisterEdit edit;
        edit.SetDecimalPlaces(places);
        edit.setText(text);
        if (length > 0)
            edit.setSelection(start, length);
        else
            edit.setCursorPosition(start);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.text(), shown);
        // A refused key at a bare caret must not move the caret either. Rows with a selection are
        // left out, since their caret does not stand at `start`.
        if (shown == text && length == 0)
            QCOMPARE(edit.cursorPosition(), start);
    }

    // Every change of the decimal edit, whatever makes it, leaves a text
    // that could have been typed; a refused one leaves the text as it was
    // and tells nobody.
    void EveryChangeInDecimalEditLeavesATypableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // the selection; 0: the caret at start
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("input"); // typed or pasted
        QTest::addColumn<QString>("shown");
        // The column holds int and Qt Test compares types exactly, so the enumerators are copied
        // into int first.
        const int typed = Typed, paste = Paste, middle = MiddlePaste, backspace = Backspace, del = Delete;
        const int cutKey = CutKey, menuCut = MenuCut, menuDelete = MenuDelete, menuPaste = MenuPaste;
        QTest::newRow("minus typed over the 1 of 1.5") << "1.5" << 0 << 1 << typed << "-" << "1.5";
        QTest::newRow("digit typed over the 1 of 1.5") << "1.5" << 0 << 1 << typed << "2" << "2.5";
        QTest::newRow("minus typed over 12 of 12.5") << "12.5" << 0 << 2 << typed << "-" << "12.5";
        QTest::newRow("digit typed over 12 of -12.5") << "-12.5" << 1 << 2 << typed << "3" << "-3.5";
        // Replacing -1 with a point would give .2.5, with two points and none of them behind a
        // leading digit.
        QTest::newRow("point typed over the minus and a digit") << "-12.5" << 0 << 2 << typed << "." << "-12.5";
        QTest::newRow("point typed over 2.5 of 12.5") << "12.5" << 1 << 3 << typed << "." << "1.";
        // The limit of two places holds back a digit typed behind the point, not a point set among
        // digits that are already there. So 1.234 is expected, and the acceptance check in the
        // test must pass it with two places as well.
        QTest::newRow("point typed in front of three digits") << "1234" << 1 << 0 << typed << "." << "1.234";
        QTest::newRow("paste of -.5") << "" << 0 << 0 << paste << "-.5" << "";
        QTest::newRow("paste of - over the 1 of 1.5") << "1.5" << 0 << 1 << paste << "-" << "1.5";
        QTest::newRow("paste of 3 over 12 of -12.5") << "-12.5" << 1 << 2 << paste << "3" << "-3.5";
        // Together they would read -.5, which is refused; the next row has a digit behind the
        // minus and passes as -1.5.
        QTest::newRow("middle-button paste of .5 after a minus") << "-" << 1 << 0 << middle << ".5" << "-";
        QTest::newRow("middle-button paste of .5") << "-1" << 2 << 0 << middle << ".5" << "-1.5";
        QTest::newRow("backspace after the minus") << "-1.5" << 2 << 0 << backspace << "" << "-1.5";
        QTest::newRow("backspace over 12 of 12.5") << "12.5" << 0 << 2 << backspace << "" << "12.5";
        QTest::newRow("backspace the point") << "1.5" << 2 << 0 << backspace << "" << "15";
        QTest::newRow("delete after the minus") << "-1.5" << 1 << 0 << del << "" << "-1.5";
        QTest::newRow("delete the minus") << "-1.5" << 0 << 0 << del << "" << "1.5";
        QTest::newRow("Ctrl+X of the 1 of -1.5") << "-1.5" << 1 << 1 << cutKey << "" << "-1.5";
        // The selection covers the point and the 5, so -1 remains and .5 goes to the clipboard.
        QTest::newRow("Ctrl+X of the fraction") << "-1.5" << 2 << 2 << cutKey << "" << "-1";
        QTest::newRow("menu Cut of the 1 of -1.5") << "-1.5" << 1 << 1 << menuCut << "" << "-1.5";
        QTest::newRow("menu Cut of the fraction") << "-1.5" << 2 << 2 << menuCut << "" << "-1";
        QTest::newRow("menu Delete of the 1 of 1.5") << "1.5" << 0 << 1 << menuDelete << "" << "1.5";
        QTest::newRow("menu Delete of the point") << "1.5" << 1 << 1 << menuDelete << "" << "15";
        QTest::newRow("menu Paste of - over the 1 of 1.5") << "1.5" << 0 << 1 << menuPaste << "-" << "1.5";
        QTest::newRow("menu Paste of 7 over the 1 of 1.5") << "1.5" << 0 << 1 << menuPaste << "7" << "7.5";
    }
    void EveryChangeInDecimalEditLeavesATypableText()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, change);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QWidget window;
        auto* edit = new CRegisterEdit(&window);
        edit->SetDecimalPlaces(2);
        edit->setText(text);
        Select(*edit, start, length);
        // A known text on the clipboard shows whether a refused cut leaves it alone. The paste
        // rows overwrite it inside MakeChange.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        QSignalSpy changes(edit, &QLineEdit::textChanged);
        MakeChange(*edit, Change(change), input);
        QCOMPARE(edit->text(), shown);
        // Checks the result against the rule itself, with the same two places as the edit, so a
        // wrong expectation in the table would show up too.
        QVERIFY(RegisterEditTextAccepted(FromQString(edit->text()), 2, false));
        // Replacing a selection counts as one change: listeners hear of the final text, not of a
        // state with the selection gone and the new character still missing.
        QCOMPARE(changes.size(), shown == text ? 0 : 1);
        // A cut puts on the clipboard only what it removed.
        if (change == CutKey || change == MenuCut)
            QCOMPARE(QApplication::clipboard()->text(), shown != text ? text.mid(start, length) : "clip");
    }

    // Undo and redo go back and forth between the texts the user made, also
    // after a change the edit worked out on a copy (Backspace, Delete).
    void UndoGivesBackTheTextBeforeTheChange_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("changed");
        QTest::newRow("decimal, backspace") << true << "-1.5" << 4 << 0 << int(Backspace) << "" << "-1.";
        QTest::newRow("decimal, delete") << true << "12.5" << 0 << 0 << int(Delete) << "" << "2.5";
        QTest::newRow("decimal, digit over a selection") << true << "1.5" << 0 << 1 << int(Typed) << "2" << "2.5";
        QTest::newRow("decimal, paste") << true << "1.5" << 1 << 0 << int(Paste) << "23" << "123.5";
        QTest::newRow("decimal, Ctrl+X") << true << "-1.5" << 2 << 2 << int(CutKey) << "" << "-1";
        QTest::newRow("numeric, backspace") << false << "105" << 3 << 0 << int(Backspace) << "" << "10";
        QTest::newRow("numeric, delete") << false << "105" << 2 << 0 << int(Delete) << "" << "10";
        // The undo has to lead from 1A to 1 and the redo back to the capital A, not to the a that
        // was typed.
        QTest::newRow("numeric, hex letter typed") << false << "1" << 1 << 0 << int(Typed) << "a" << "1A";
    }
    void UndoGivesBackTheTextBeforeTheChange()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, change);
        QFETCH(QString, input);
        QFETCH(QString, changed);
        CRegisterEdit decimalEdit;
        decimalEdit.SetDecimalPlaces(2);
        CNumEdit numeric;
        // Hexadecimal with a wide range suits all the numeric rows: 105 is valid in it, and so is
        // the letter.
        SetUpEdit(numeric, 2, 0, 0xFFFF, QString());
        // The two edits are different classes, so one side is cast to the common base to give the
        // conditional expression a type. The numeric side then converts by itself.
        QLineEdit& edit = decimal ? static_cast<QLineEdit&>(decimalEdit) : numeric;
        edit.setText(text);
        Select(edit, start, length);
        MakeChange(edit, Change(change), input);
        QCOMPARE(edit.text(), changed);
        // Starts after the change under test, so that the undo and the redo account for the two
        // signals expected below.
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        // One undo has to take back the whole change. For 2 typed over the 1 of 1.5 it leads
        // straight from 2.5 to 1.5, without stopping at .5.
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit.text(), text);
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit.text(), changed);
        QCOMPARE(changes.size(), 2);
        // Going back and forth between texts that were already accepted must not raise a range
        // message.
        QVERIFY(m_Messages.Texts().empty());
    }

    void PasteIntoDecimalEditIsCheckedAsTyped()
    {
        CRegisterEdit edit;
        edit.SetDecimalPlaces(2);
        // Three places are one too many, and the paste is not cut down to 1.55: the edit stays
        // empty, which also gives the next paste an empty field.
        QApplication::clipboard()->setText(QStringLiteral("1.555"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("-1.55"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("-1.55"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("-1.5"));
    }

    // X11 pastes its primary selection where the middle button is released:
    // the same checks as Ctrl+V, in both edits. A refused paste leaves the
    // text as it was and tells nobody.
    void MiddleButtonPasteIsCheckedAsTyped_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("numeric in range") << false << "12" << "112" << QStringList();
        // Behind the 1 this would read 19999, far above 255.
        QTest::newRow("numeric 9999 in 0..255") << false << "9999" << "1" << QStringList{kRange0To255};
        QTest::newRow("numeric not a number") << false << "1x" << "1" << QStringList();
        // Without the line break this would be a valid 12. The break makes the whole paste
        // unacceptable.
        QTest::newRow("numeric line break") << false << "2\n" << "1" << QStringList();
        // The decimal edit starts empty, so the pasted text is judged on its own.
        QTest::newRow("decimal -1.5") << true << "-1.5" << "-1.5" << QStringList();
        QTest::newRow("decimal -1.5x") << true << "-1.5x" << "" << QStringList();
        QTest::newRow("decimal 1.555, two places") << true << "1.555" << "" << QStringList();
        QTest::newRow("decimal two points") << true << "1..5" << "" << QStringList();
    }
    void MiddleButtonPasteIsCheckedAsTyped()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, selection);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        CNumEdit numeric;
        SetUpEdit(numeric, 1, 0, 255, QStringLiteral("1"));
        CRegisterEdit decimalEdit;
        decimalEdit.SetDecimalPlaces(2);
        QLineEdit& edit = decimal ? static_cast<QLineEdit&>(decimalEdit) : numeric;
        // The two edits start from different texts, 1 and empty, so the starting text is read here
        // to decide whether a change was due.
        const QString before = edit.text();
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        PasteWithMiddleButton(edit, selection);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(MessageTexts(m_Messages), messages);
        QCOMPARE(changes.size(), shown == before ? 0 : 1);
    }

    void ComboSkipsDisabledItems_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        // Everything below item 2 is disabled, so there is nowhere to go and the selection stays.
        QTest::newRow("Down on 2") << 2 << int(Qt::Key_Down) << "" << 2;
        QTest::newRow("Right on 2") << 2 << int(Qt::Key_Right) << "" << 2;
        QTest::newRow("Down on 1") << 1 << int(Qt::Key_Down) << "" << 2;
        QTest::newRow("Up on 2") << 2 << int(Qt::Key_Up) << "" << 1;
        // End goes to the last enabled item, 2, not to the last item, 10.
        QTest::newRow("End") << 0 << int(Qt::Key_End) << "" << 2;
        QTest::newRow("Home") << 2 << int(Qt::Key_Home) << "" << 0;
        // The page keys do nothing, even though items 1 and 2 are enabled and could be reached.
        QTest::newRow("PageDown") << 0 << int(Qt::Key_PageDown) << "" << 0;
        QTest::newRow("PageUp") << 2 << int(Qt::Key_PageUp) << "" << 2;
        // The 5 matches a disabled item: the selection stays and does not move on to another one.
        QTest::newRow("typing a disabled item") << 0 << 0 << "5" << 0;
        QTest::newRow("typing an enabled item") << 0 << 0 << "2" << 2;
    }
    void ComboSkipsDisabledItems()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        CDisabledItemCombo combo;
        for (int i = 0; i <= 10; ++i) {
            combo.addItem(QString::number(i));
            // A flag of 0 disables an item and 1 enables it, so 0, 1 and 2 can be chosen and 3 to
            // 10 cannot.
            combo.SetItemFlags(i, i >= 3 ? 0 : 1);
        }
        combo.setCurrentIndex(start);
        // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the
        // start index set above would not count in any case.
        QSignalSpy activated(&combo, &QComboBox::activated);
        // A key of 0 marks the rows that type text instead.
        if (key)
            QTest::keyClick(&combo, Qt::Key(key));
        else
            QTest::keyClicks(&combo, typed);
        QCOMPARE(combo.currentIndex(), selected);
        // A move is told as the user's choice; no move tells nothing.
        QCOMPARE(activated.size(), selected == start ? 0 : 1);
    }

    void ComboHomeFindsTheFirstEnabledItem()
    {
        CDisabledItemCombo combo;
        // Here the second argument of addItem carries the flag: items 0 and 3 are disabled, 1 and
        // 2 enabled. With both ends disabled, Home and End have to search inwards.
        for (int i = 0; i < 4; ++i)
            combo.addItem(QString::number(i), i == 0 || i == 3 ? 0 : 1);
        combo.setCurrentIndex(2);
        QTest::keyClick(&combo, Qt::Key_Home);
        QCOMPARE(combo.currentIndex(), 1);
        QTest::keyClick(&combo, Qt::Key_End);
        QCOMPARE(combo.currentIndex(), 2);
        QVERIFY(!combo.IsItemEnabled(3));
        // An index outside the list counts as enabled, on either side: -1 as well as 4 in a list
        // of four.
        QVERIFY(combo.IsItemEnabled(-1));
        QVERIFY(combo.IsItemEnabled(4));
        combo.SetItemFlags(4, 1); // no such item: nothing
        combo.SetItemFlags(-1, 0);
        // Setting flags for items that do not exist must not create them.
        QCOMPARE(combo.count(), 4);
    }

    void ComboIgnoresClicksOnDisabledItems()
    {
        QWidget window;
        auto* combo = new CDisabledItemCombo(&window);
        for (int i = 0; i <= 10; ++i)
            combo->addItem(QString::number(i), i >= 3 ? 0 : 1);
        combo->setCurrentIndex(2);
        window.resize(120, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy activated(combo, &QComboBox::activated);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // visualRect answers in coordinates of the viewport, so the click is sent to the viewport
        // and not to the view.
        const QRect item5 = list->visualRect(combo->model()->index(5, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item5.center());
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(activated.size(), 0);
        // The list stays open after a click on a disabled item, so the user can pick another one,
        // as the second click below does.
        QVERIFY(list->isVisible());
        // The open list is a window of its own, so the picture is taken of that window and not of
        // the one holding the combo.
        QVERIFY(!SaveScreenshot(*list->window(), QStringLiteral("DisabledItemComboList")).isEmpty());
        const QRect item1 = list->visualRect(combo->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item1.center());
        // Waits for the new index, as the choice may need the event loop before it takes effect.
        QTRY_COMPARE(combo->currentIndex(), 1);
        QCOMPARE(activated.size(), 1);
    }

    // Enter and Escape that a page's number field does not use go on to the
    // dialog around the page: Enter is OK, after the field ended its edit as
    // leaving it does (once, also from a pane inside a page), so OK reads
    // the text put right; Escape is Cancel and ends no edit.
    void EnterAndEscapeGoOnToTheDialogAroundAPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("paneInPage");
        for (const bool nested : {false, true}) {
            const char* where = nested ? "pane in a page" : "page";
            QTest::addRow("Return, %s", where) << int(Qt::Key_Return) << nested;
            QTest::addRow("Enter, %s", where) << int(Qt::Key_Enter) << nested;
            QTest::addRow("Escape, %s", where) << int(Qt::Key_Escape) << nested;
        }
    }
    void EnterAndEscapeGoOnToTheDialogAroundAPage()
    {
        QFETCH(int, key);
        QFETCH(bool, paneInPage);
        QDialog dialog;
        auto* page = new CPropPage(0, &dialog);
        // In the plain case pane and page are the same object, so the edit has one page above it
        // instead of two.
        auto* pane = paneInPage ? new CPropPage(0, page) : page;
        auto* edit = new CNumEdit(pane);
        // 3 lies below the minimum of 5, which makes the end of the edit visible: once it has
        // ended, the text is 5.
        SetUpEdit(*edit, 1, 5, 100, QStringLiteral("3"));
        if (paneInPage)
            (new QVBoxLayout(pane))->addWidget(edit);
        (new QVBoxLayout(page))->addWidget(paneInPage ? static_cast<QWidget*>(pane) : edit);
        auto* ok = new QPushButton(QStringLiteral("OK"));
        // QDialog answers Enter by clicking its default button, so the key has to get up to the
        // dialog for this button to be pressed.
        ok->setDefault(true);
        QSignalSpy ended(edit, &CNumEdit::killFocus);
        QString read;
        // -1 means that OK was not clicked, which differs from a click before any edit had ended.
        qsizetype endedAtOk = -1;
        // Text and count are taken at the moment of the click, before accept() hides the dialog,
        // since the focus lost in closing could end the edit again and blur what OK really saw.
        QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
            read = edit->text();
            endedAtOk = ended.size();
            dialog.accept();
        });
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(page);
        layout->addWidget(ok);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key));
        QVERIFY(!dialog.isVisible());
        if (key == Qt::Key_Escape) {
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // Still null because the OK handler did not run; an empty text read from the edit
            // would not prove that as clearly.
            QVERIFY(read.isNull());
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(read, QStringLiteral("5"));
        // One end of the edit, no more, had happened when OK was clicked. With a pane inside a
        // page, both levels see the key pass, yet the edit must not end twice.
        QCOMPARE(endedAtOk, qsizetype{1});
        QVERIFY(!SaveScreenshot(dialog, QStringLiteral("PageInDialog")).isEmpty());
    }

    // Outside a dialog (a page in the view) the keys stop at the page and
    // end no edit: nothing above it sees them.
    void EnterAndEscapeStopAtAPageOutsideADialog()
    {
        // A plain widget instead of a QDialog is what sets this case apart from the one before;
        // page, edit and the 3 in 5..100 are the same.
        QWidget window;
        auto* page = new CPropPage(0, &window);
        auto* edit = new CNumEdit(page);
        SetUpEdit(*edit, 1, 5, 100, QStringLiteral("3"));
        (new QVBoxLayout(page))->addWidget(edit);
        (new QVBoxLayout(&window))->addWidget(page);
        KeyRecorder above;
        // A key press that a widget does not accept is passed on to its parent, and a filter on
        // the window sees it arrive there.
        window.installEventFilter(&above);
        QSignalSpy ended(edit, &CNumEdit::killFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(edit, key);
        QCOMPARE(above.keys, 0);
        QCOMPARE(ended.size(), 0);
        // Still below the minimum of 5: had one of the keys ended the edit, the text would now be
        // 5.
        QCOMPARE(edit->text(), QStringLiteral("3"));
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots of the class. The
// moc output is included afterwards because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(EditControlsTest)
#include "EditControlsTest.moc"
