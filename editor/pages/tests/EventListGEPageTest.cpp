// The alarm/event list page driven as a user does: the date order entries,
// which controls each option enables, one document edit per change, and
// the marquee ranges.
#include "EventListGE.h"
#include "EventListGEPage.h"
#include "EventListPageRules.h"
#include "NumEditRules.h"
#include "EditorTestSupport.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "QtText.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// Picks an entry as a user would. setCurrentIndex alone never emits activated, which Qt keeps for
// user interaction, so the helper emits it by hand after the index is set.
void Choose(QWidget& page, int id, int index)
{
    QComboBox* combo = OwnItem<QComboBox>(page, id);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Reads the entries in index order, so a comparison with a list checks their order as well as
// their texts.
QStringList Items(QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

// Converts to a QStringList so that QCOMPARE can name the first entry that differs.
QStringList Texts(const std::vector<CString>& texts)
{
    QStringList list;
    for (const CString& text : texts)
        list.append(ToQString(text));
    return list;
}

// Which of the page's date, time and marquee controls are enabled, in id
// order 1204, 1205, 1206, 1207, 1171, 1172, 1208, 1176, 1177.
QString Enabled(QWidget& page)
{
    QString flags;
    // The position in this list is the position in the string: "000000100" means that 1208 alone
    // is enabled. Adding or moving an id shifts the expected strings in the tests below.
    for (const int id : {1204, 1205, 1206, 1207, 1171, 1172, 1208, 1176, 1177})
        flags += GetOwnDlgItem(&page, id)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// A shown page on a newly made list. The element belongs to the fixture, and list is a borrowed
// pointer to it.
struct PageFixture {
    PageFixture()
    {
        list = fixture.AddElement(std::make_unique<CEventListGE>(), {0, 0, 192, 64});
        page.SetElement(list);
        page.show();
        // Drops what adding and loading recorded, so that a test counts only its own edits.
        fixture.ClearRecords();
    }
    // Declared before the page, so it is destroyed after it and the list outlives the page that
    // points at it.
    PageTestFixture fixture;
    CEventListGE* list = nullptr;
    CEventListGEPage page;
};

} // namespace

// Qt Test runs each private slot as a test, with rows from the slot of the same name ending in
// _data. Each test builds its own fixture, so no test depends on the edits of another.
class EventListGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    // Separator 0 is a dot, 1 a slash and 2 a dash; any other value, here 7, gives the dash. The
    // fourth entry has no year, so the year length leaves it alone.
    void DateOrderItems_data()
    {
        QTest::addColumn<int>("separator");
        QTest::addColumn<bool>("fourDigitYear");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("/ YYYY") << 1 << true << QStringList{"DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD", "MM/DD"};
        QTest::newRow(". YY") << 0 << false << QStringList{"DD.MM.YY", "MM.DD.YY", "YY.MM.DD", "MM.DD"};
        QTest::newRow("- YY") << 2 << false << QStringList{"DD-MM-YY", "MM-DD-YY", "YY-MM-DD", "MM-DD"};
        QTest::newRow("unknown separator") << 7 << true << QStringList{"DD-MM-YYYY", "MM-DD-YYYY", "YYYY-MM-DD", "MM-DD"};
    }
    void DateOrderItems()
    {
        QFETCH(int, separator);
        QFETCH(bool, fourDigitYear);
        QFETCH(QStringList, items);
        QCOMPARE(Texts(EventDateOrderItems(separator, fourDigitYear)), items);
    }

    void LoadingWritesNothing()
    {
        PageTestFixture fixture;
        auto made = std::make_unique<CEventListGE>();
        // The options are set before the list joins the document, so they are no edits themselves.
        // The later checks can then tell loaded values from the state of an empty page.
        made->m_ShowDate = 1;
        made->m_DateSeparator = 1;
        made->m_FourDigitYear = 1;
        made->m_DateOrder = kDateMonthDayYear;
        made->m_TimeFormat = kTimeHourMinuteSecond;
        made->m_Marquee = 1;
        made->m_MarqueeStep = 200;
        made->m_MarqueeSpeed = 900;
        CEventListGE* list = fixture.AddElement(std::move(made), {10, 8, 150, 60});
        CEventListGEPage page;
        // An empty string means no change was recorded. Filling combos, boxes and fields emits
        // signals, and none of them may come back as a document edit.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(list); }), QString());
        QComboBox& order = *OwnItem<QComboBox>(page, CEventListGEPage::IDC_DATE_ORDER);
        QCOMPARE(Items(order), (QStringList{"DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD", "MM/DD"}));
        QCOMPARE(order.currentText(), QStringLiteral("MM/DD/YYYY"));
        QVERIFY(OwnItem<QRadioButton>(page, CEventListGEPage::IDC_SEPARATOR_SLASH)->isChecked());
        QCOMPARE(OwnItem<QComboBox>(page, CEventListGEPage::IDC_TIME_FORMAT)->currentText(), QStringLiteral("HH:MM:SS"));
        QCOMPARE(OwnItem<QLineEdit>(page, CEventListGEPage::IDC_MARQUEE_STEP)->text(), QStringLiteral("200"));
        QCOMPARE(OwnItem<QLineEdit>(page, CEventListGEPage::IDC_MARQUEE_SPEED)->text(), QStringLiteral("900"));
        // All nine are on because the date is shown, its order has a year, a new list shows the
        // time, and the marquee is on.
        QCOMPARE(Enabled(page), QStringLiteral("111111111"));
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("EventListGEPage")).isEmpty());
        QCOMPARE(fixture.ChangesMadeBy([&] { page.LoadFromElement(); }), QString());
    }

    // Each control writes its option in one document edit, and the page
    // sends no element-changed message of its own.
    void EachControlIsOneEdit()
    {
        // The order of the clicks matters: the date goes on first because the separators, the
        // year, the order and the zero suppression are disabled without it.
        PageFixture f;
        ClickOwnItem(f.page, CEventListGEPage::IDC_SERIAL);
        // A new list shows the serial number, so the click clears the option; the time below
        // likewise goes from 1 to 0.
        QCOMPARE(f.list->m_ShowSerial, 0);
        ClickOwnItem(f.page, CEventListGEPage::IDC_DATE);
        QCOMPARE(f.list->m_ShowDate, 1);
        ClickOwnItem(f.page, CEventListGEPage::IDC_SEPARATOR_SLASH);
        QCOMPARE(f.list->m_DateSeparator, 1);
        ClickOwnItem(f.page, CEventListGEPage::IDC_FOUR_DIGIT_YEAR);
        QCOMPARE(f.list->m_FourDigitYear, 1);
        // The separator and year clicks have rebuilt the entries. That rebuild must add no edit,
        // or the count at the end would exceed ten.
        QCOMPARE(Items(*OwnItem<QComboBox>(f.page, CEventListGEPage::IDC_DATE_ORDER)),
                 (QStringList{"DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD", "MM/DD"}));
        Choose(f.page, CEventListGEPage::IDC_DATE_ORDER, 0);
        QCOMPARE(f.list->m_DateOrder, int(kDateDayMonthYear));
        ClickOwnItem(f.page, CEventListGEPage::IDC_NO_LEADING_ZERO);
        QCOMPARE(f.list->m_NoLeadingZero, 1);
        // Chosen while the time is still shown, since switching the time off disables the format
        // combo.
        Choose(f.page, CEventListGEPage::IDC_TIME_FORMAT, 0);
        QCOMPARE(f.list->m_TimeFormat, int(kTimeHourMinuteSecond));
        ClickOwnItem(f.page, CEventListGEPage::IDC_TIME);
        QCOMPARE(f.list->m_ShowTime, 0);
        ClickOwnItem(f.page, CEventListGEPage::IDC_HISTORY);
        QCOMPARE(f.list->m_ShowHistory, 1);
        ClickOwnItem(f.page, CEventListGEPage::IDC_MARQUEE);
        QCOMPARE(f.list->m_Marquee, 1);
        // Eight clicks and two combo choices make ten edits. A control that wrote twice, or one
        // that wrote nothing, changes the count.
        QCOMPARE(f.fixture.Host().m_Changes.size(), size_t{10});
        for (const DocumentChange& change : f.fixture.Host().m_Changes)
            QCOMPARE(change.kind, WM_ELEMENT_CHANGED);
        QVERIFY(f.fixture.View().m_Messages.empty());
        QVERIFY(!SaveScreenshot(f.page, QStringLiteral("EventListGEPage-edited")).isEmpty());
    }

    // Date off disables the order, the separators, the year and the zero
    // suppression; the order without a year disables the year box; a
    // reload of another list follows that list.
    void EnablingFollowsTheOptions()
    {
        PageFixture f;
        // The new list: serial and time on, no date, no marquee.
        QCOMPARE(Enabled(f.page), QStringLiteral("000000100"));
        ClickOwnItem(f.page, CEventListGEPage::IDC_DATE);
        QCOMPARE(Enabled(f.page), QStringLiteral("111111100"));
        // The order constant serves as the row index here. Month and day have no year, so only the
        // fifth flag, 1171, drops.
        Choose(f.page, CEventListGEPage::IDC_DATE_ORDER, kDateMonthDay);
        QCOMPARE(Enabled(f.page), QStringLiteral("111101100"));
        ClickOwnItem(f.page, CEventListGEPage::IDC_DATE);
        QCOMPARE(Enabled(f.page), QStringLiteral("000000100"));
        // The time was on, so this click turns it off and 1208 drops; the marquee click then
        // raises 1176 and 1177.
        ClickOwnItem(f.page, CEventListGEPage::IDC_TIME);
        ClickOwnItem(f.page, CEventListGEPage::IDC_MARQUEE);
        QCOMPARE(Enabled(f.page), QStringLiteral("000000011"));

        // Another list shown on the same page.
        auto other = std::make_unique<CEventListGE>();
        other->m_ShowDate = 1;
        CEventListGE* second = f.fixture.AddElement(std::move(other), {0, 0, 100, 40});
        // The second list has the date and time on, a year in its order and no marquee. Flags left
        // over from the first list would show up as a wrong digit.
        f.page.SetElement(second);
        QCOMPARE(Enabled(f.page), QStringLiteral("111111100"));
    }

    // The marquee step takes 0..255 and the speed 0..1000, each written as
    // it is typed; a character that would leave the range is refused with
    // the range message.
    void MarqueeRanges()
    {
        PageFixture f;
        // Step and speed are disabled until the marquee is on, so this click has to come before
        // any typing.
        ClickOwnItem(f.page, CEventListGEPage::IDC_MARQUEE);
        QLineEdit* step = OwnItem<QLineEdit>(f.page, CEventListGEPage::IDC_MARQUEE_STEP);
        QLineEdit* speed = OwnItem<QLineEdit>(f.page, CEventListGEPage::IDC_MARQUEE_SPEED);
        RetypeField(*step, QStringLiteral("255"));
        QCOMPARE(f.list->m_MarqueeStep, uint8_t{255});
        // The field takes 2, then 25, and refuses the 6 because 256 exceeds 255. Both the text and
        // the stored step stay at 25.
        RetypeField(*step, QStringLiteral("256"));
        QCOMPARE(step->text(), QStringLiteral("25"));
        QCOMPARE(f.list->m_MarqueeStep, uint8_t{25});
        QCOMPARE(f.fixture.Messages().Texts().back(), NumEditRangeMessage(1, 0, 255));
        // Here 1, 10 and 100 are accepted and the last digit is refused, as 1001 exceeds 1000.
        RetypeField(*speed, QStringLiteral("1001"));
        QCOMPARE(speed->text(), QStringLiteral("100"));
        QCOMPARE(f.list->m_MarqueeSpeed, uint16_t{100});
        QCOMPARE(f.fixture.Messages().Texts().back(), NumEditRangeMessage(1, 0, 1000));
        // The upper bound itself is allowed.
        RetypeField(*speed, QStringLiteral("1000"));
        QCOMPARE(f.list->m_MarqueeSpeed, uint16_t{1000});
    }

    // In the main view: selecting a list shows this page with it; showing
    // the date repaints the list's lines on the canvas.
    void InTheView()
    {
        PageInView fixture(std::make_unique<CEventListGE>(), {0, 0, 192, 64});
        auto* page = fixture.ShowPage<CEventListGEPage>();
        QVERIFY(page);
        QCOMPARE(static_cast<CGraphElement*>(page->GetElement()), fixture.Element());
        // Selecting the element and showing its page must leave the document unmodified, or merely
        // looking at a list would ask for a save.
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.StoredChange(), QString());
        const QImage before = fixture.Canvas();
        ClickOwnItem(*page, CEventListGEPage::IDC_DATE);
        QVERIFY(fixture.Document().IsModified());
        QVERIFY(fixture.Canvas() != before);
        // The second click hides the date again, and the canvas must match the first image pixel
        // for pixel, with nothing left of the date.
        ClickOwnItem(*page, CEventListGEPage::IDC_DATE);
        QCOMPARE(fixture.Canvas(), before);
    }
};

// Generates main with a QApplication, which the widgets need. The moc include below it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(EventListGEPageTest)
#include "EventListGEPageTest.moc"
