// The Qt helpers of pages and dialogs: combo fillers and selectors, the
// serial-setting combos, window helpers, the spin-edit limits and the cursor
// confinement.
#include "ComboHelpers.h"
#include "CommuCombos.h"
#include "CursorClip.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "PropPage.h"
#include "Languages.h"
#include "QtText.h"
#include "SystemFonts.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Reads the entries' texts from top to bottom, so that one comparison against a list checks count,
// order and wording together.
QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// An entry without data also reads as 0, because toInt() of an empty QVariant yields 0; a 0 in the
// result therefore does not prove that data was set.
QList<int> ItemData(const QComboBox& combo)
{
    QList<int> data;
    for (int i = 0; i < combo.count(); ++i)
        data << combo.itemData(i).toInt();
    return data;
}

// The project takes over ownership through the moved unique_ptr. The number has to be set before
// the move, since frame is null afterwards.
void AddScreen(CKQ820Project& project, uint16_t number)
{
    auto frame = std::make_unique<CHMIFrame>();
    frame->SetNumber(number);
    project.AddFrame(std::move(frame));
}

} // namespace

// Qt Test runs the private slots as cases, apart from init(), cleanup() and those ending in _data.
// A _data slot fills a table, and the slot of the same name runs once per row, with init() before
// and cleanup() after each run, so no row sees the editor state another row left.
class ShellHelpersTest : public QObject {
    Q_OBJECT

    // A fresh editor context for each case.
    std::unique_ptr<CEditorContext> m_pContext;

private slots:
    void init()
    {
        m_pContext = std::make_unique<CEditorContext>();
    }
    // Runs after a failed case too. Dropping the context here, rather than leaving it to the next
    // init(), keeps two contexts from existing together: an assignment of make_unique would build
    // the new one before destroying the old.
    void cleanup() { m_pContext.reset(); }

    // Up to three windows shown or hidden at once; a missing one is passed
    // over.
    void ShowAndHideWindows()
    {
        QWidget parent;
        auto* a = new QWidget(&parent);
        auto* b = new QWidget(&parent);
        // Children created before their parent is shown become visible with it, so both start
        // visible and the hide below has something to change.
        parent.show();
        // The null stands between the two windows on purpose: passing over it must not end the
        // work before b is reached.
        HideWindows(a, nullptr, b);
        QVERIFY(!IsWndVisible(a) && !IsWndVisible(b));
        ShowWindows(a);
        QVERIFY(IsWndVisible(a) && !IsWndVisible(b));
        // Only b is named here; a stays visible from the call before, so showing one window leaves
        // the others as they were.
        ShowWindows(nullptr, b);
        QVERIFY(IsWndVisible(a) && IsWndVisible(b));
    }

    void ComboSelectStringTakesThePrefixElseEntryZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("exact") << QStringLiteral("9600") << 1;
        QTest::newRow("prefix") << QStringLiteral("192") << 2;
        QTest::newRow("case-insensitive") << QStringLiteral("rs485") << 4;
        // Both 19200 at index 2 and 115200 at index 3 begin with "1"; the lower index is taken.
        QTest::newRow("first of two matches") << QStringLiteral("1") << 2;
        // No entry begins with 300, so the selection falls to entry 0 instead of staying where it
        // was or being cleared.
        QTest::newRow("not there") << QStringLiteral("300") << 0;
        QTest::newRow("empty text: first entry") << QString() << 0;
    }
    void ComboSelectStringTakesThePrefixElseEntryZero()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QComboBox combo;
        combo.addItems({QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                        QStringLiteral("115200"), QStringLiteral("RS485")});
        // Index 3 is the expected result of no row, so a selector that did nothing would fail
        // every one of them. It is set before the spy exists and so is not counted.
        combo.setCurrentIndex(3);
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        ComboSelectString(&combo, FromQString(text));
        QCOMPARE(combo.currentIndex(), index);
        // The index has moved away from 3, yet no signal may be seen: slots connected to
        // currentIndexChanged must not run when code makes the selection.
        QCOMPARE(changed.count(), 0);
    }

    void ComboSelectorsFallBackToEntryZero()
    {
        QComboBox combo;
        // Adding to an empty combo makes its first entry current, so the selection already stands
        // at 0 when the spy is attached.
        combo.addItem(QStringLiteral("a"), 10);
        combo.addItem(QStringLiteral("b"), 20);
        combo.addItem(QStringLiteral("c"), 20);
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        // Valid indices are 0 to 2, so 7 is out of range and ends at entry 0.
        ComboSelectIndex(&combo, 7);
        QCOMPARE(combo.currentIndex(), 0);
        ComboSelectIndex(&combo, 2);
        QCOMPARE(combo.currentIndex(), 2);
        // QComboBox itself would take -1 as "nothing selected"; the helper turns it into entry 0.
        // Starting from index 2 makes the move visible.
        ComboSelectIndex(&combo, -1);
        QCOMPARE(combo.currentIndex(), 0);
        // Entries 1 and 2 both carry 20; the first match is taken.
        ComboSelectByData(&combo, 20);
        QCOMPARE(combo.currentIndex(), 1);
        ComboSelectByData(&combo, 30);
        QCOMPARE(combo.currentIndex(), 0);
        // The -5 is the default for a combo without a selection. Entry 0 is selected here, so its
        // own data, 10, comes back.
        QCOMPARE(ComboGetSelData(&combo, -5), 10);
        QCOMPARE(ToQString(ComboGetSelText(&combo)), QStringLiteral("a"));
        // The order of the candidates decides, not the order of the entries: "x" is not found,
        // then "C" matches "c" at index 2 regardless of case, before "b" at index 1 is considered.
        QCOMPARE(ComboFindFirstOf(&combo, {CString(u"x"), CString(u"C"), CString(u"b")}), 2);
        // Unlike the selectors, the search reports a miss as -1 and does not fall back to entry 0.
        QCOMPARE(ComboFindFirstOf(&combo, {CString(u"x")}), -1);
        QCOMPARE(changed.count(), 0);

        QComboBox empty;
        // With no entries there is no entry 0 to fall back on: the index stays -1, the data query
        // returns its default and the text is empty.
        ComboSelectIndex(&empty, 0);
        QCOMPARE(empty.currentIndex(), -1);
        QCOMPARE(ComboGetSelData(&empty, -5), -5);
        QCOMPARE(ToQString(ComboGetSelText(&empty)), QString());
    }

    void ComboFillFromListKeepsOrderOrSorts()
    {
        const std::vector<CString> list = {CString(u"b"), CString(u"C"), CString(u"a")};
        QComboBox plain;
        ComboFillFromList(&plain, list, true);
        QCOMPARE(Items(plain), QStringList({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")}));
        QComboBox sorted;
        // The sorting flag belongs to the combo and is set before the fill; the false passed to
        // the fill lets it take effect.
        SetComboSorted(&sorted, true);
        // The order ignores case: a, b, C. A comparison by character code would put the capital C
        // first.
        ComboFillFromList(&sorted, list, false);
        QCOMPARE(Items(sorted), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
        // Keeping the order wins over the sorting flag.
        QComboBox keep;
        SetComboSorted(&keep, true);
        ComboFillFromList(&keep, list, true);
        QCOMPARE(Items(keep), QStringList({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")}));
    }

    void FillFrameComboListsTheScreensInProjectOrder()
    {
        CKQ820Project project;
        // The numbers go in unsorted, and the list is expected in ascending numeric order. Sorted
        // as text, 12 would come before 3.
        for (uint16_t number : {12, 3, 65534, 1})
            AddScreen(project, number);
        QComboBox combo;
        // A leftover entry shows that the fill empties the combo even when there is no project to
        // list.
        combo.addItem(QStringLiteral("stale"));
        FillFrameCombo(&combo);
        QCOMPARE(combo.count(), 0); // no open project
        // The state is given only the address; the project remains a local of this case.
        GetEditorState().g_pCurrentProject = &project;
        // Refilling an empty combo would normally move its index from -1 to 0 and emit the signal.
        // The fill has to do this silently.
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        FillFrameCombo(&combo);
        QCOMPARE(Items(combo), QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("12"),
                                            QStringLiteral("65534")}));
        QCOMPARE(changed.count(), 0);
    }

    void FillComboFromGlobalListCarriesKeyIds()
    {
        auto& keys = GetEditorState().HardwareInfo().m_Keys;
        // One key has id 0, and the ids are not in ascending order, so the checks below tell list
        // order from id order.
        keys = {{5, CString(u"F1")}, {0, CString(u"无")}, {17, CString(u"ENTER")}, {3, CString(u"F2")}};
        QComboBox all;
        FillComboFromGlobalList(&all, false);
        QCOMPARE(Items(all), QStringList({QStringLiteral("F1"), QStringLiteral("无"), QStringLiteral("ENTER"),
                                          QStringLiteral("F2")}));
        QCOMPARE(ItemData(all), QList<int>({5, 0, 17, 3}));
        QComboBox withId;
        // With true, the entry with id 0 is left out and the others keep their order; with false
        // above, it is listed like the rest.
        FillComboFromGlobalList(&withId, true);
        QCOMPARE(Items(withId), QStringList({QStringLiteral("F1"), QStringLiteral("ENTER"), QStringLiteral("F2")}));
        QCOMPARE(ItemData(withId), QList<int>({5, 17, 3}));
    }

    void FillLanguageComboNumbersTheLanguages()
    {
        CKQ820Project project;
        // Emptied first, so that the list holds just the three languages added below, whatever a
        // new project starts with.
        project.m_Languages.m_Items.clear();
        for (uint16_t langId : {uint16_t(0x0804), uint16_t(0x0409), uint16_t(0x0411)}) {
            auto item = std::make_unique<CLangDefineItem>();
            item->m_nLangId = langId;
            project.m_Languages.m_Items.push_back(std::move(item));
        }
        GetEditorState().g_pCurrentProject = &project;
        QComboBox combo;
        // The argument is a zero-based index while the labels count from 1: index 1 selects the
        // entry labelled "2 ".
        FillLanguageCombo(&combo, 1);
        // The names come from GetLanguageName(), so the case checks numbering and order without
        // fixing the wording of the names.
        QCOMPARE(Items(combo), QStringList({QStringLiteral("1 ") + ToQString(GetLanguageName(0x0804)),
                                            QStringLiteral("2 ") + ToQString(GetLanguageName(0x0409)),
                                            QStringLiteral("3 ") + ToQString(GetLanguageName(0x0411))}));
        QCOMPARE(combo.currentIndex(), 1);
        // Index 9 lies beyond the three languages and falls back to the first.
        FillLanguageCombo(&combo, 9);
        QCOMPARE(combo.currentIndex(), 0);
    }

    void FontCombosOfferTheLanguagesFonts()
    {
        QComboBox combo;
        FillFontCombo(&combo, 0x0804);
        std::vector<CString> fonts;
        // Installed fonts differ between machines, so the expected list is enumerated here for the
        // same charset rather than written out.
        EnumFontsOfCharset(LangIdToCharset(0x0804), fonts, false);
        QCOMPARE(combo.count(), int(fonts.size()));
        // A machine may have no font for this charset. Then fonts[0] does not exist and the combo
        // has no entry to select.
        if (combo.count() > 0) {
            QCOMPARE(combo.itemText(0), ToQString(fonts[0]));
            QCOMPARE(combo.currentIndex(), 0);
        }
    }

    void SelectFontInComboTakesFaceThenFallbackThenZero_data()
    {
        // An empty fallback column also tells the case below which function to call:
        // SelectFontInCombo() for those rows, SelectFontInComboOrFallback() for the others.
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<int>("index");
        QTest::newRow("face") << QStringLiteral("宋体") << QString() << 2;
        // "Liberation" is only the beginning of entry 1, "Liberation Sans", and still selects it.
        QTest::newRow("face prefix of an entry") << QStringLiteral("Liberation") << QString() << 1;
        QTest::newRow("unknown face") << QStringLiteral("Nowhere Sans") << QString() << 0;
        // The same unknown face gives 0 in the row above; here the fallback is found at index 2
        // and goes before entry 0.
        QTest::newRow("unknown face, fallback") << QStringLiteral("Nowhere Sans") << QStringLiteral("宋体") << 2;
        // Both names are in the list, so a result of 2 would mean that the fallback had been tried
        // first.
        QTest::newRow("face wins over fallback") << QStringLiteral("Liberation Sans") << QStringLiteral("宋体") << 1;
    }
    void SelectFontInComboTakesFaceThenFallbackThenZero()
    {
        QFETCH(QString, face);
        QFETCH(QString, fallback);
        QFETCH(int, index);
        QComboBox combo;
        combo.addItems({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("宋体")});
        combo.setCurrentIndex(1);
        if (fallback.isEmpty()) {
            // Starts away from the expected index: at 2 when 0 is expected, otherwise at 0. A call
            // that left the selection alone would fail.
            combo.setCurrentIndex(index == 0 ? 2 : 0);
            SelectFontInCombo(&combo, FromQString(face));
        } else {
            SelectFontInComboOrFallback(&combo, FromQString(face), FromQString(fallback));
        }
        QCOMPARE(combo.currentIndex(), index);
    }

    void SerialCombosListTheirTablesInIndexOrder()
    {
        QComboBox baud, data, stop, parity;
        // The leftover entry must be gone after the fill, which the full comparison of the baud
        // rates proves. It is added before the spy so that its own index change is not counted.
        baud.addItem(QStringLiteral("stale"));
        QSignalSpy changed(&baud, &QComboBox::currentIndexChanged);
        CommuUtils::FillBaudRateCombo(&baud);
        CommuUtils::FillDataBitCombo(&data);
        CommuUtils::FillStopBitCombo(&stop);
        CommuUtils::FillVerifyBitCombo(&parity);
        // The whole list is compared because the position matters as well as the text: 9600 has
        // index 3, and an entry inserted before it would shift it.
        QCOMPARE(Items(baud), QStringList({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                                           "187500"}));
        QCOMPARE(Items(data), QStringList({"7", "8"}));
        QCOMPARE(Items(stop), QStringList({"1", "2"}));
        QCOMPARE(Items(parity), QStringList({QStringLiteral("无校验"), QStringLiteral("奇校验"),
                                             QStringLiteral("偶校验")}));
        for (QComboBox* combo : {&baud, &data, &stop, &parity})
            QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(changed.count(), 0);
    }

    void SpinEditLimits_data()
    {
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<qint64>("newMinimum");
        QTest::addColumn<qint64>("newMaximum");
        QTest::addColumn<int>("base");
        QTest::newRow("plain decimal") << qint64(0) << qint64(255) << true << qint64(0) << qint64(255) << 10;
        // The literal 07777 is octal, 4095 in decimal. Turning decimal off changes the base to 8
        // and leaves the limits alone.
        QTest::newRow("octal") << qint64(0) << qint64(07777) << false << qint64(0) << qint64(07777) << 8;
        // The lowest 32-bit int is raised by one, to -2147483647. The next row shows that this
        // value itself is not raised again.
        QTest::newRow("lowest int") << qint64(-2147483648LL) << qint64(0) << true << qint64(-2147483647LL)
                                    << qint64(0) << 10;
        QTest::newRow("above lowest kept") << qint64(-2147483647LL) << qint64(0) << true << qint64(-2147483647LL)
                                           << qint64(0) << 10;
        // The highest unsigned 32-bit value is lowered by one, to 4294967294. The next row shows
        // that the highest signed value stays as it is.
        QTest::newRow("highest u32") << qint64(0) << qint64(4294967295LL) << true << qint64(0)
                                     << qint64(4294967294LL) << 10;
        QTest::newRow("highest i32 kept") << qint64(0) << qint64(2147483647LL) << true << qint64(0)
                                          << qint64(2147483647LL) << 10;
    }
    void SpinEditLimits()
    {
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(bool, decimal);
        QFETCH(qint64, newMinimum);
        QFETCH(qint64, newMaximum);
        QFETCH(int, base);
        // The leading :: is needed: inside the class the plain name means this slot, which hides
        // the free function.
        const SpinEditSetup setup = ::SpinEditLimits(minimum, maximum, decimal);
        // QCOMPARE wants the same type on both sides, hence the cast to the qint64 of the table
        // columns.
        QCOMPARE(qint64(setup.minimum), newMinimum);
        QCOMPARE(qint64(setup.maximum), newMaximum);
        QCOMPARE(setup.base, base);
    }

    void SetupSpinEditReachesBothControls()
    {
        // Stands in for an edit control and keeps what SetNumberMode() receives, so the limits can
        // be read back unchanged by any widget.
        struct CRecordingEdit : INumEditSetup {
            void SetNumberMode(bool d, int64_t lo, int64_t hi) override
            {
                decimal = d;
                minimum = lo;
                maximum = hi;
            }
            bool decimal = false;
            int64_t minimum = 0, maximum = 0;
        } edit;
        QSpinBox spin;
        // The shifts are done in int64_t because 1 << 32 does not fit a 32-bit int. The limits
        // passed are -2147483648 and 4294967295, the two values that get adjusted.
        SetupSpinEdit(&edit, &spin, -(int64_t(1) << 31), (int64_t(1) << 32) - 1, false);
        QVERIFY(!edit.decimal);
        QCOMPARE(qint64(edit.minimum), qint64(-2147483647LL));
        // The edit takes 64-bit limits and so receives 4294967294 in full.
        QCOMPARE(qint64(edit.maximum), qint64(4294967294LL));
        QCOMPARE(spin.displayIntegerBase(), 8);
        QCOMPARE(spin.minimum(), -2147483647);
        // QSpinBox holds its limits as int, so the upper one is capped at 2147483647 instead of
        // wrapping to a negative number.
        QCOMPARE(spin.maximum(), 2147483647);
    }

    void WindowIntReadsALeadingDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Empty text and text without digits both give 0, so a caller cannot tell them from a
        // typed 0.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("number") << QStringLiteral("42") << 42;
        QTest::newRow("blanks and sign") << QStringLiteral("  -17") << -17;
        QTest::newRow("plus") << QStringLiteral("+8") << 8;
        // Reading stops at the first character that is not a digit: "12ab" gives 12.
        QTest::newRow("trailing text") << QStringLiteral("12ab") << 12;
        QTest::newRow("no digits") << QStringLiteral("abc") << 0;
        // Numbers outside the int range stop at its nearest end and do not wrap around.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest int
        // cannot be written as one negated int literal.
        QTest::newRow("too small") << QStringLiteral("-99999999999") << int(-2147483647 - 1);
    }
    void WindowIntReadsALeadingDecimal()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QLineEdit edit;
        SetWindowText(&edit, FromQString(text));
        QCOMPARE(GetWindowInt(&edit), value);
    }

    void WindowHelpersShowFindAndPlace()
    {
        QWidget dialog;
        dialog.resize(300, 200);
        auto* label = new QLabel(&dialog);
        auto* edit = new QLineEdit(&dialog);
        SetDlgItemId(label, 1023);
        SetDlgItemId(edit, 1024);
        // The cast gives both sides the type QWidget*, which QCOMPARE needs.
        QCOMPARE(GetDlgItem(&dialog, 1024), static_cast<QWidget*>(edit));
        QCOMPARE(GetDlgItem(&dialog, 9), static_cast<QWidget*>(nullptr));
        // A pane embedded before the dialog's own control may reuse its id:
        // the dialog's own comes first, the pane's are still found.
        auto* pane = new CPropPage(0, &dialog);
        auto* paneEdit = new QLineEdit(pane);
        auto* paneOnly = new QLabel(pane);
        SetDlgItemId(paneEdit, 1025);
        SetDlgItemId(paneOnly, 1026);
        // Created after the pane, so it comes later among the dialog's children. A plain
        // depth-first search would meet the pane's 1025 first.
        auto* own = new QLineEdit(&dialog);
        SetDlgItemId(own, 1025);
        QCOMPARE(GetDlgItem(&dialog, 1025), static_cast<QWidget*>(own));
        QCOMPARE(GetDlgItem(&dialog, 1026), static_cast<QWidget*>(paneOnly));
        // A search started at the pane finds the pane's own control, although the dialog has one
        // with the same id.
        QCOMPARE(GetDlgItem(pane, 1025), static_cast<QWidget*>(paneEdit));
        HideDlgItem(&dialog, 1023);
        QVERIFY(!IsWndVisible(label));
        ShowDlgItem(&dialog, 1023);
        QVERIFY(IsWndVisible(label)); // shown itself though the dialog is not
        QVERIFY(!IsWndVisible(nullptr));

        QSignalSpy edited(edit, &QLineEdit::textChanged);
        SetTextFromResource(label, 61277);
        QCOMPARE(label->text(), QStringLiteral("画面"));
        // The first call fills the empty edit with "0"; the second finds text there and leaves it.
        SetTextIfEmpty(edit, CString(u"0"));
        SetTextIfEmpty(edit, CString(u"1"));
        QCOMPARE(edit->text(), QStringLiteral("0"));
        // The text went from empty to "0" without textChanged, so slots connected to the edit do
        // not take the preset for typing.
        QCOMPARE(edited.count(), 0);

        EnableChildWindows(&dialog, false);
        QVERIFY(!label->isEnabled() && !edit->isEnabled());
        EnableChildWindows(&dialog, true);
        QVERIFY(label->isEnabled() && edit->isEnabled());

        // Made without a parent; the call below puts it under the dialog, which then deletes it
        // along with its other children.
        auto* child = new QWidget;
        // QRect built from two points includes both corners. In a parent 300 wide the last column
        // is 299, so a right edge of 298 leaves one pixel free; the child measures 298 x 179.
        CreateChildDialogBelow(child, &dialog);
        QCOMPARE(child->parentWidget(), &dialog);
        // Left 1, top 20, right and bottom 1 pixel inside the 300 x 200 parent.
        QCOMPARE(child->geometry(), QRect(QPoint(1, 20), QPoint(298, 198)));

        const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // The release of Enter must not count, or one keystroke would be taken twice.
        const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QVERIFY(IsEnterOrEscKey(&enter));
        QVERIFY(IsEnterOrEscKey(&escape));
        QVERIFY(!IsEnterOrEscKey(&letter));
        QVERIFY(!IsEnterOrEscKey(&release));
        dialog.show();
        // The window has to be on the screen before its picture is taken; an empty result from
        // SaveScreenshot() fails the case.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!SaveScreenshot(dialog, QStringLiteral("ShellHelpers-ChildBelow")).isEmpty());
    }

    void PointsAreClampedIntoTheClip_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("clamped");
        QTest::newRow("inside") << QPoint(150, 80) << QPoint(150, 80);
        QTest::newRow("left of it") << QPoint(10, 80) << QPoint(100, 80);
        // The clip starts at 100 and is 200 wide, so its columns run from 100 to 299; 400 is
        // brought back to 299, not 300.
        QTest::newRow("right edge is the last pixel") << QPoint(400, 80) << QPoint(299, 80);
        // Each axis is clamped by itself: x goes from 0 to 100 and y from 0 to 50.
        QTest::newRow("above and left") << QPoint(0, 0) << QPoint(100, 50);
        // The rows run from 50 to 149, and x = 150 is already inside and stays.
        QTest::newRow("below") << QPoint(150, 1000) << QPoint(150, 149);
    }
    void PointsAreClampedIntoTheClip()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, clamped);
        QCOMPARE(ClampPointToRect(point, QRect(100, 50, 200, 100)), clamped);
    }

    void ConfinementIsReleased()
    {
        QWidget canvas;
        canvas.resize(120, 80);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        ClipCursorToWindow(&canvas);
        QVERIFY(IsCursorClipped());
        QCOMPARE(CursorClipRect().size(), QSize(120, 80));
        // The clip is kept in screen coordinates, so the canvas corner has to be mapped before it
        // can be compared.
        const QPoint origin = canvas.mapToGlobal(QPoint(0, 0));
        // A point 5 pixels left of and above the canvas is brought back to its top left pixel.
        QCOMPARE(KeepCursorInClip(origin - QPoint(5, 5)), origin);
        ReleaseCursorClip();
        QVERIFY(!IsCursorClipped());
        // Without a clip, points pass through unchanged, even negative ones.
        QCOMPARE(KeepCursorInClip(QPoint(-5, -5)), QPoint(-5, -5));
        QCOMPARE(QWidget::mouseGrabber(), static_cast<QWidget*>(nullptr));
        ReleaseCursorClip(); // a second release is harmless
    }

    // The hold of a waiting insert: the grabber has the mouse and the
    // pointer stays on its window; a press on the grabber keeps the hold, a
    // press anywhere else gives it up once and then reaches the control
    // under the pointer.
    void HoldGivesWayToAPressElsewhere()
    {
        QWidget window;
        window.resize(300, 120);
        auto* canvas = new QWidget(&window);
        canvas->setGeometry(10, 10, 120, 80);
        auto* button = new QPushButton(QStringLiteral("key"), &window);
        button->setGeometry(200, 10, 80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int givenUp = 0;
        HoldPointerFor(canvas, [&givenUp] { ++givenUp; });
        QCOMPARE(QWidget::mouseGrabber(), canvas);
        // The clip covers the whole window and not just the canvas, so the pointer can still reach
        // the button.
        QCOMPARE(CursorClipRect(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));

        // The events go to the native window, not to a widget, so that Qt routes them through the
        // mouse grabber as it does real input. The point (50, 50) lies on the canvas, which covers
        // x 10 to 129 and y 10 to 89.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(givenUp, 0);
        QCOMPARE(QWidget::mouseGrabber(), canvas);

        QSignalSpy clicked(button, &QPushButton::clicked);
        // The point (240, 25) lies on the button, which covers x 200 to 279 and y 10 to 39. The
        // checks before the release show that the press alone ends the hold.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(240, 25));
        QCOMPARE(givenUp, 1);
        QVERIFY(!QWidget::mouseGrabber());
        QVERIFY(!IsCursorClipped());
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(240, 25));
        // The press that ended the hold also reached the button: with the release it makes a full
        // click, so the user need not press twice.
        QCOMPARE(clicked.count(), 1);
        // Given up once: later presses are the controls' alone.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(givenUp, 1);

        // A grabber gone without giving its hold up: the next press frees
        // the pointer and runs nothing the grabber left.
        HoldPointerFor(canvas, [&givenUp] { ++givenUp; });
        // Deleting a child takes it off its parent's list, so the window does not delete it again.
        delete canvas;
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(240, 25));
        // Still 1 from the first hold: the second callback was dropped without being run, while
        // the click itself reached the button and raised its count to 2.
        QCOMPARE(givenUp, 1);
        QVERIFY(!IsCursorClipped());
        QCOMPARE(clicked.count(), 2);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ShellHelpersTest)
#include "ShellHelpersTest.moc"
