// The dynamic text page on a 192 x 64 display, driven as a user does: the
// state table's edits (ranges, refusal that keeps the cell in edit, cutting
// to the display width), the address kind and the size questions. Widths
// are checked at the dot-font sizes, so the cases hold on any computer.
#include "AddrFixture.h"
#include "AddrPage.h"
#include "DynamicText.h"
#include "DynamicTextPage.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "KQ820Project.h"
#include "MessageTexts.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "StringTable.h"
#include "TextPageQuestions.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>
#include <QtTest>

namespace {

// Looks the control up by its id in the page. The cast gives null when the id belongs to a control
// that is not a combo box. The kind switch test also passes CAddrPage::IDC_TYPE here, so ids are
// not limited to those of CDynamicTextPage.
QComboBox* Combo(CDynamicTextPage& page, int id)
{
    return qobject_cast<QComboBox*>(GetDlgItem(&page, id));
}

// The state table. Its rows count from 0 while state keys count from 1, so row r shows state r +
// 1: the state with key 7 is in row 6. Column 0 holds the value, column 1 the text.
QTableWidget* Grid(CDynamicTextPage& page)
{
    return qobject_cast<QTableWidget*>(GetDlgItem(&page, CDynamicTextPage::IDC_GRID));
}

// Opens the cell's editor, types `typed` over its text and presses Enter;
// the editor (still open when the edit was refused).
QLineEdit* EditCell(QTableWidget* grid, int row, int column, const QString& typed)
{
    // Focus and current cell are set before the editor opens, so that the editor opened by
    // editItem is the one that takes the focus and is found below.
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    // The viewport remembers which of its children last took the focus, so it is asked first. The
    // application's focus widget is the second choice, and a search among the viewport's children
    // the last.
    auto* editor = qobject_cast<QLineEdit*>(grid->viewport()->focusWidget() ? grid->viewport()->focusWidget()
                                                                              : QApplication::focusWidget());
    if (!editor)
        editor = grid->viewport()->findChild<QLineEdit*>();
    // The QtTest check macros return without a value, which a function returning a pointer cannot
    // do, so a missing editor ends the run here.
    if (!editor)
        qFatal("no cell editor");
    // The old text is selected so that the first key replaces it. An empty `typed` needs the
    // Backspace, because keyClicks with an empty string sends no key and the old text would stay.
    editor->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // An accepted edit is written into the table from the event queue.
    QCoreApplication::processEvents();
    // Use the result only after a refused edit. An accepted edit closes the editor, so the callers
    // that expect success ignore the pointer.
    return editor;
}

// One state to put into a test element: its key, counted from 1, the value it stands for and the
// text displayed for it. The pointers refer to string literals, so nothing is freed.
struct State {
    int key;
    const char16_t* value;
    const char16_t* text;
};

// Builds an element with the given address kind and states and hands it to the fixture's document.
// The returned pointer does not own the element, so it must not be used after the fixture is gone.
// The default size index 0 is size 8, where a narrow character takes 6 pixels.
CDynamicText* AddText(PageTestFixture& fixture, int dataKind, const std::vector<State>& states, int sizeIndex = 0)
{
    auto element = std::make_unique<CDynamicText>();
    element->m_Addr.Init(dataKind, true);
    element->m_SizeIndex = sizeIndex;
    // The load test reads this name back from both the element and the font box, so a page that
    // swapped the face for one from its own list would be noticed.
    element->m_FontName = u"Face Of Elsewhere";
    for (const State& state : states) {
        element->GetState(state.key)->SetValueText(state.value);
        element->GetState(state.key)->SetDisplayText(state.text);
    }
    // Every test has a document of its own, so the global project pointer is moved to this one
    // before the element is added and a page is opened on it.
    GetEditorState().g_pCurrentProject = fixture.Document().GetProject();
    // The starting width of 60 differs from the 18 and 192 that the tests expect later, so a
    // matching width shows that the page really resized the element.
    return fixture.AddElement(std::move(element), {0, 0, 60, 8});
}

// A state that does not exist and one with an empty value both compare equal to QString(), so a
// test for emptiness does not tell the two apart.
QString ValueOf(const CDynamicText& element, int key)
{
    const CTextItem* state = element.GetState(key);
    return state ? ToQString(state->GetValueText()) : QString();
}

QString TextOf(const CDynamicText& element, int key)
{
    const CTextItem* state = element.GetState(key);
    return state ? ToQString(state->GetDisplayText()) : QString();
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests share no fixture. Where there is a fixture it is declared before
// the page, so the page is destroyed first, while the element it shows still exists.
class DynamicTextPageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, several of which compare exact Chinese headings and messages.
    void initTestCase() { ApplyTestLocale(); }

    void LoadWritesNothingAndShowsTheStates()
    {
        PageTestFixture fixture;
        // The keys have a gap on purpose: 1, 2 and 7 must land in rows 0, 1 and 6, and row 3,
        // whose key 4 was not given, must be blank.
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"停止"}, {2, u"1", u"运行"}, {7, u"300", u"故障"}}, 2);
        text->SetAlignment(kDynamicTextCentre);
        CDynamicTextPage page;
        // An empty string means that nothing changed. Filling the controls can set off their
        // change signals, and none of these may reach the element.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(text); }), QString());
        QCOMPARE(ToQString(text->GetFontName()), QStringLiteral("Face Of Elsewhere"));
        QTableWidget* grid = Grid(page);
        QCOMPARE(grid->rowCount(), 256);
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("数值"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("内容"));
        QCOMPARE(grid->columnWidth(0), 42);
        QCOMPARE(grid->columnWidth(1), 142);
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("运行"));
        QCOMPARE(grid->item(6, 0)->text(), QStringLiteral("300"));
        QCOMPARE(grid->item(3, 0)->text(), QString());
        QCOMPARE(Combo(page, CDynamicTextPage::IDC_ADDR_KIND)->currentIndex(), 1);
        QCOMPARE(Combo(page, CDynamicTextPage::IDC_ALIGNMENT)->currentText(), QStringLiteral("居中"));
        QCOMPARE(Combo(page, CDynamicTextPage::IDC_FONT)->currentText(), QStringLiteral("Face Of Elsewhere"));
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("DynamicTextPage")).isEmpty());
    }

    void ValueOutsideTheRangeKeepsTheCellInEdit_data()
    {
        QTest::addColumn<int>("dataKind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("range");
        QTest::newRow("2 on a bit address") << int(kAddrBit) << QStringLiteral("2") << QStringLiteral("( 0-1 )");
        // 65536 is one more than 16 bits hold. Cut to 16 bits it would become 0 and pass, so the
        // check has to be made on the full number.
        QTest::newRow("65536 on a word address") << int(kAddrWord) << QStringLiteral("65536")
                                                 << QStringLiteral("( 0-65535 )");
        // This number has more digits than a 64-bit integer can hold. A conversion that overflows
        // must also end in the range message.
        QTest::newRow("many digits") << int(kAddrWord) << QStringLiteral("99999999999999999999999")
                                     << QStringLiteral("( 0-65535 )");
    }
    void ValueOutsideTheRangeKeepsTheCellInEdit()
    {
        QFETCH(int, dataKind);
        QFETCH(QString, typed);
        QFETCH(QString, range);
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, dataKind, {{1, u"0", u"A"}});
        CDynamicTextPage page;
        page.SetElement(text);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Cleared after the page is shown, so that the messages counted below come from the edit
        // alone.
        fixture.ClearRecords();
        QTableWidget* grid = Grid(page);
        QLineEdit* editor = EditCell(grid, 0, 0, typed);
        // The list must hold exactly one message. A second check of the same text, for instance
        // when the focus moves, would add another.
        QCOMPARE(Shown(fixture.Messages()), QStringList{QStringLiteral("输入越界,可输入范围 ") + range});
        QCOMPARE(ToQString(fixture.Messages().Records().at(0).caption), QStringLiteral("输入越界"));
        // indexWidget gives the open editor of a cell and null once it is closed. Comparing with
        // the pointer from EditCell shows that the same editor stayed, not that a new one was
        // opened.
        QCOMPARE(grid->indexWidget(grid->model()->index(0, 0)), editor);
        QCOMPARE(editor->text(), typed);
        // Only the editor holds the refused text. The element, the table item and the document's
        // modified flag must all be as before.
        QCOMPARE(ValueOf(*text, 1), QStringLiteral("0"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("0"));
        QVERIFY(!fixture.Document().IsModified());

        // Put right, the same edit ends.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid->indexWidget(grid->model()->index(0, 0)), nullptr);
        QCOMPARE(ValueOf(*text, 1), QStringLiteral("1"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1"));
        // The one record is the earlier refusal; the corrected value added no message.
        QCOMPARE(fixture.Messages().Records().size(), size_t{1});
    }

    // A state value stored in hexadecimal ("1F", format 2) is not the
    // cell's number: opened and left with Enter or Tab untouched, the cell
    // lets go silently and the value stays; retyped, it is checked.
    void AValueInAnotherFormatLeftUntouchedStays()
    {
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"A"}});
        text->GetState(2)->m_Format = 2;
        text->GetState(2)->SetValueText(u"1F");
        text->GetState(2)->SetDisplayText(u"HEX");
        CDynamicTextPage page;
        page.SetElement(text);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        fixture.ClearRecords();
        QTableWidget* grid = Grid(page);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("1F"));
        // The whole stored project is kept for comparison, because the value text alone would not
        // reveal a change of m_Format from 2 to something else.
        const CByteArray stored = StoredProject(fixture.Document());
        // Enter and Tab both commit an edit in Qt's item views, so each must pass an untouched
        // value. EditCell cannot be used here, since it always types over the text.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            grid->setFocus();
            grid->setCurrentCell(1, 0);
            grid->editItem(grid->item(1, 0));
            auto* editor = qobject_cast<QLineEdit*>(grid->viewport()->focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->text(), QStringLiteral("1F"));
            QTest::keyClick(editor, key);
            QCoreApplication::processEvents();
            QCOMPARE(grid->indexWidget(grid->model()->index(1, 0)), nullptr);
        }
        QVERIFY(fixture.Messages().Records().empty());
        QCOMPARE(ValueOf(*text, 2), QStringLiteral("1F"));
        QCOMPARE(StoredProjectChange(stored, fixture.Document()), QString());
        QVERIFY(!fixture.Document().IsModified());
        // Retyped as another value the user did not leave alone: checked.
        EditCell(grid, 1, 0, QStringLiteral("70000"));
        QCOMPARE(Shown(fixture.Messages()), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-65535 )")});
        QCOMPARE(ValueOf(*text, 2), QStringLiteral("1F"));
        // The page goes with the refused edit still open: the edit is
        // dropped without a check on a page half gone.
    }

    // The upper limit belongs to the range: 65535 is accepted where 65536 is refused. The element
    // starts without given states, and row 4 must end up as state 5.
    void WordMaximumIsAccepted()
    {
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, kAddrWord, {});
        CDynamicTextPage page;
        page.SetElement(text);
        page.show();
        EditCell(Grid(page), 4, 0, QStringLiteral("65535"));
        QCOMPARE(Shown(fixture.Messages()), QStringList());
        QCOMPARE(ValueOf(*text, 5), QStringLiteral("65535"));
        // The records are not cleared in this test, so the single change is counted over loading,
        // showing and editing together.
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
    }

    void EmptyValueClearsTheRow()
    {
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"Off"}, {3, u"3", u"Three"}});
        CDynamicTextPage page;
        page.SetElement(text);
        page.show();
        QTableWidget* grid = Grid(page);
        // Row 2 is state 3. Emptying its value must also drop the text "Three" from the element
        // and from the table, and leave state 1 alone.
        EditCell(grid, 2, 0, QString());
        QCOMPARE(ValueOf(*text, 3), QString());
        QCOMPARE(TextOf(*text, 3), QString());
        QCOMPARE(grid->item(2, 1)->text(), QString());
        QCOMPARE(TextOf(*text, 1), QStringLiteral("Off"));
        // Only "Off" is left to size the element: 3 characters at size 8.
        QCOMPARE(text->GetWidth(), 18);
    }

    void TooWideTextIsCutWhenTyped()
    {
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"A"}});
        CDynamicTextPage page;
        page.SetElement(text);
        page.show();
        QTableWidget* grid = Grid(page);
        // Forty characters of 6 pixels need 240, which is 48 more than the display has, so the
        // last eight must go.
        const QString forty = QStringLiteral("0123456789").repeated(4);
        EditCell(grid, 0, 1, forty);
        // Size 8: 32 characters of 6 pixels fill 192.
        QCOMPARE(TextOf(*text, 1), forty.left(32));
        QCOMPARE(grid->item(0, 1)->text(), forty.left(32));
        QCOMPARE(text->GetWidth(), 192);
        QCOMPARE(Shown(fixture.Messages()), QStringList());
    }

    void WordToBitAsks262_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no keeps the word address") << false;
        QTest::newRow("yes empties the state valued 5") << true;
    }
    void WordToBitAsks262()
    {
        QFETCH(bool, yes);
        PageTestFixture fixture;
        // Of the values 0, 1 and 5 only 5 lies outside a bit's range of 0 to 1, so only state 3 is
        // at stake.
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"zero"}, {2, u"1", u"one"}, {3, u"5", u"five"}});
        CDynamicTextPage page;
        page.SetElement(text);
        fixture.ClearRecords();
        // The answer is queued before the choice, because the question is asked and answered while
        // ChooseEntry is still running.
        fixture.Messages().QueueAnswer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        QComboBox* kind = Combo(page, CDynamicTextPage::IDC_ADDR_KIND);
        ChooseEntry(kind, 0);
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(262)});
        if (yes) {
            QCOMPARE(text->m_Addr.m_nDataKind, int(kAddrBit));
            QCOMPARE(ValueOf(*text, 3), QString());
            QCOMPARE(TextOf(*text, 3), QString());
            QCOMPARE(Grid(page)->item(2, 0)->text(), QString());
            QCOMPARE(ValueOf(*text, 1), QStringLiteral("0"));
            QCOMPARE(TextOf(*text, 2), QStringLiteral("one"));
        } else {
            // The box already stood on entry 0 when the question came, so after a No the page has
            // to set it back to the word entry as well as leave the address alone.
            QCOMPARE(kind->currentIndex(), 1);
            QCOMPARE(text->m_Addr.m_nDataKind, int(kAddrWord));
            QCOMPARE(ValueOf(*text, 3), QStringLiteral("5"));
            QVERIFY(!fixture.Document().IsModified());
        }
    }

    // With only 0 and 1 in use no state would be lost, so the kind changes without a question. No
    // answer is queued for this reason.
    void WordToBitWithSmallValuesAsksNothing()
    {
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"zero"}, {2, u"1", u"one"}});
        CDynamicTextPage page;
        page.SetElement(text);
        ChooseEntry(Combo(page, CDynamicTextPage::IDC_ADDR_KIND), 0);
        QCOMPARE(Shown(fixture.Messages()), QStringList());
        QCOMPARE(text->m_Addr.m_nDataKind, int(kAddrBit));
        QCOMPARE(TextOf(*text, 2), QStringLiteral("one"));
    }

    // Choosing the other kind changes only the kind: port, station, the
    // register's area and the address stay and the bit becomes 0, by the
    // pane's rules (a PLC register of a name the protocol lacks for the new
    // kind becomes the protocol's first of that kind). One edit of the
    // document, each way.
    void KindSwitchKeepsPortStationRegisterAndAddress_data()
    {
        // The columns give the address before the switch, except newName, the register expected
        // after it. The bit is a plain number, so the F in LW.B 255.F is 15. Port -1 goes with the
        // LW and RW registers, port 0 with those on COM0.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("newName");
        QTest::newRow("RW 300 -> RW.B 300.0") << int(kAddrWord) << -1 << "RW" << 300 << 0 << "RW.B";
        QTest::newRow("LW 5 -> LW.B 5.0") << int(kAddrWord) << -1 << "LW" << 5 << 0 << "LW.B";
        QTest::newRow("RW.B 300.7 -> RW 300") << int(kAddrBit) << -1 << "RW.B" << 300 << 7 << "RW";
        QTest::newRow("LW.B 255.F -> LW 255") << int(kAddrBit) << -1 << "LW.B" << 255 << 15 << "LW";
        QTest::newRow("COM0 station 5 D 100 -> X 100") << int(kAddrWord) << 0 << "D" << 100 << 0 << "X";
        QTest::newRow("COM0 station 5 D.B 100.3 -> D 100") << int(kAddrBit) << 0 << "D.B" << 100 << 3 << "D";
    }
    void KindSwitchKeepsPortStationRegisterAndAddress()
    {
        QFETCH(int, kind);
        QFETCH(int, port);
        QFETCH(QString, name);
        QFETCH(int, address);
        QFETCH(int, bit);
        QFETCH(QString, newName);
        // The test catalogue: model 2 with COM0, protocol 40 (station 1..31).
        AddrFixture addrFixture(false, {0});
        PageTestFixture& fixture = addrFixture.Page();

        CDynamicText* text = AddText(fixture, kind, {{1, u"0", u"off"}, {2, u"1", u"on"}});
        CAddr& addr = text->m_Addr;
        addr.m_nPort = port;
        // A negative port has no station to keep and gets 0. On COM0 the station is 5, inside the
        // protocol's 1 to 31, so the page has no cause to correct it.
        addr.m_nStation = port < 0 ? 0 : 5;
        addr.m_strRegName = FromQString(name);
        addr.m_nAddress = address;
        addr.m_bBitInWord = kind == kAddrBit ? 1 : 0;
        addr.m_nBit = bit;
        CDynamicTextPage page;
        // The address was written straight into the element, past the page's own controls. Loading
        // must leave it alone, or the comparisons below would start from other values.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(text); }), QString());

        fixture.ClearRecords();
        // In the kind box entry 0 is the bit address and entry 1 the word address.
        const int newKind = kind == kAddrBit ? kAddrWord : kAddrBit;
        ChooseEntry(Combo(page, CDynamicTextPage::IDC_ADDR_KIND), newKind == kAddrBit ? 0 : 1);
        QCOMPARE(Shown(fixture.Messages()), QStringList());
        QCOMPARE(addr.m_nDataKind, newKind);
        QCOMPARE(addr.m_nPort, port);
        QCOMPARE(addr.m_nStation, uint32_t(port < 0 ? 0 : 5));
        QCOMPARE(ToQString(addr.m_strRegName), newName);
        QCOMPARE(addr.m_nAddress, address);
        // Compared only for a negative port, where the bit register is the .B form of the same
        // word register. On COM0 the bit kind may be a different register, as when D becomes X.
        if (port < 0)
            QCOMPARE(addr.m_bBitInWord, newKind == kAddrBit ? 1 : 0);
        QCOMPARE(addr.m_nBit, 0);
        QCOMPARE(addr.m_nLength, 1);
        QCOMPARE(Combo(page, CAddrPage::IDC_TYPE)->currentText(), newName);
        // The switch touches kind, name and bit, yet the host must hear of one change, not one for
        // each field.
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
        QCOMPARE(fixture.Host().m_Changes[0].kind, unsigned{WM_ELEMENT_CHANGED});
        // The states fit either kind: none is lost.
        QCOMPARE(TextOf(*text, 2), QStringLiteral("on"));

        // And back: the address the user had.
        fixture.ClearRecords();
        ChooseEntry(Combo(page, CDynamicTextPage::IDC_ADDR_KIND), kind == kAddrBit ? 0 : 1);
        QCOMPARE(addr.m_nDataKind, kind);
        QCOMPARE(addr.m_nPort, port);
        QCOMPARE(addr.m_nAddress, address);
        // On COM0 the first switch may have replaced the name, as D by X, and the old one is not
        // asked for again. The bit is not compared on the way back either, because each switch
        // sets it to 0.
        if (port < 0)
            QCOMPARE(ToQString(addr.m_strRegName), name);
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
    }

    // 0xE0FFFF is a colour reference (0x00BBGGRR): red and green full, blue
    // 0xE0, a light yellow.
    void GridDefaultBackgroundIsLightYellow()
    {
        CDynamicTextPage page;
        // Base is the palette colour that item views paint behind their cells. No element is set,
        // so this is the page's own default.
        const QColor background = Grid(page)->palette().color(QPalette::Base);
        QCOMPARE(background, QColor(0xFF, 0xFF, 0xE0));
    }

    void SizeEightWithChineseAsks264_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no keeps the size") << false;
        QTest::newRow("yes strips") << true;
    }
    void SizeEightWithChineseAsks264()
    {
        QFETCH(bool, yes);
        PageTestFixture fixture;
        // Size index 2 allows Chinese characters and index 0, size 8, does not. State 1 mixes both
        // kinds, so stripping must leave "AB", while state 2 has nothing to lose.
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"AB停止"}, {2, u"1", u"Run"}}, 2);
        CDynamicTextPage page;
        page.SetElement(text);
        fixture.ClearRecords();
        fixture.Messages().QueueAnswer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        QComboBox* size = Combo(page, CDynamicTextPage::IDC_SIZE);
        ChooseEntry(size, 0);
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(kIdsDropWideCharsStates)});
        if (yes) {
            QCOMPARE(text->GetSizeIndex(), 0);
            QCOMPARE(TextOf(*text, 1), QStringLiteral("AB"));
            QCOMPARE(Grid(page)->item(0, 1)->text(), QStringLiteral("AB"));
            // The width now comes from "Run", the longest text left: 3 characters of 6 pixels make
            // 18, against 12 for "AB".
            QCOMPARE(text->GetWidth(), 18);
        } else {
            // After a No the box must return from entry 0 to entry 2, and the text keep its
            // Chinese characters.
            QCOMPARE(size->currentIndex(), 2);
            QCOMPARE(text->GetSizeIndex(), 2);
            QCOMPARE(TextOf(*text, 1), QStringLiteral("AB停止"));
            QVERIFY(!fixture.Document().IsModified());
        }
    }

    void SizeThatNoLongerFitsAsks61273()
    {
        PageTestFixture fixture;
        // 30 characters: 180 pixels at 12 with the dot font, 240 at 16.
        const QString thirty = QStringLiteral("abcde").repeated(6);
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"x"}}, 1);
        // The long text is added by hand so that state 1 stays short: only the state that no
        // longer fits may be cut.
        text->GetState(2)->SetValueText(u"1");
        text->GetState(2)->SetDisplayText(FromQString(thirty));
        // Set before the page loads the element. With the dot font the widths are fixed, so the
        // limit does not depend on the fonts installed.
        text->m_UseDotFont = 1;
        CDynamicTextPage page;
        page.SetElement(text);
        fixture.ClearRecords();
        fixture.Messages().QueueAnswer(MessageAnswer::Yes);
        ChooseEntry(Combo(page, CDynamicTextPage::IDC_SIZE), 2);
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(kIdsCutTooWideText)});
        // At size 16 a character takes 8 pixels, so 24 of them fill the 192 of the display and the
        // last six are cut.
        QCOMPARE(TextOf(*text, 2), thirty.left(24));
        QCOMPARE(TextOf(*text, 1), QStringLiteral("x"));
        QCOMPARE(text->GetWidth(), 192);
    }

    void TheViewShowsThePageForTheSelectedText()
    {
        auto element = std::make_unique<CDynamicText>();
        element->m_SizeIndex = 0;
        element->GetState(1)->SetValueText(u"0");
        element->GetState(1)->SetDisplayText(u"Off");
        // The rectangle is given by its edges: from 10 to 28 is 18 pixels, just the width of "Off"
        // at size 8. Opening the page therefore has no reason to resize the element, and the
        // stored project must stay the same.
        PageInView fixture(std::move(element), {10, 10, 28, 18});
        auto* page = fixture.ShowPage<CDynamicTextPage>();
        QVERIFY(page);
        QCOMPARE(page->GetElement(), fixture.Element());
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.StoredChange(), QString());
        QCOMPARE(Grid(*page)->item(0, 1)->text(), QStringLiteral("Off"));
        // Taken before the click, so the comparison shows that the view repaints as soon as the
        // box is ticked, with no further step by the user.
        const QImage before = fixture.Canvas();
        qobject_cast<QCheckBox*>(GetDlgItem(page, CDynamicTextPage::IDC_REVERSE))->click();
        QVERIFY(fixture.Element()->IsReverse());
        QVERIFY(fixture.Canvas() != before);
    }

    void AlignmentAndReverseAreWrittenAtOnce()
    {
        PageTestFixture fixture;
        CDynamicText* text = AddText(fixture, kAddrWord, {{1, u"0", u"A"}});
        CDynamicTextPage page;
        page.SetElement(text);
        page.show();
        fixture.ClearRecords();
        ChooseEntry(Combo(page, CDynamicTextPage::IDC_ALIGNMENT), 1);
        qobject_cast<QCheckBox*>(GetDlgItem(&page, CDynamicTextPage::IDC_REVERSE))->click();
        QCOMPARE(text->GetAlignment(), int(kDynamicTextRight));
        QVERIFY(text->IsReverse());
        // One change for the alignment and one for the box: each control writes by itself, without
        // waiting for the page to close.
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{2});
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DynamicTextPageTest)
#include "DynamicTextPageTest.moc"
