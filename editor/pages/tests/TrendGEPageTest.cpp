// The trend graph page on a 192 x 64 display: the shared type and scale
// controls, the points and the period with their fields and arrows, the
// points following a narrower trend, and what reaches the compiled trend.
#include "ControlDriving.h"
#include "DecimalValue.h"
#include "ElementBytes.h"
#include "QtText.h"
#include "ResizeHandles.h"
#include "SizePage.h"
#include "TrendGEPage.h"
#include "ViewMessages.h"

#include <QScrollBar>
#include <QtTest>

namespace {

// Puts a trend on a fixture and loads it into a page. Members are destroyed in reverse order, so
// the page goes before the fixture that owns the trend it points to. Do not move the page up.
struct TrendFixture {
    PageTestFixture fixture;
    CTrendGE* trend = nullptr;
    CTrendGEPage page;

    // The defaults matter to the tests: a trend 96 pixels wide takes at most 96 - 3 = 93 points,
    // and 20 is the previous value that a refused entry has to bring back.
    explicit TrendFixture(int width = 96, int points = 20)
    {
        auto made = std::make_unique<CTrendGE>();
        made->m_PointCount = points;
        trend = fixture.AddElement(std::move(made), {0, 0, width, 48});
        page.SetElement(trend);
        // Forgets what the setup recorded, so that a test sees only its own changes.
        fixture.ClearRecords();
    }
    QComboBox& Type() { return Item<QComboBox>(page, CTrendGEPage::IDC_TYPE); }
    QComboBox& Width() { return Item<QComboBox>(page, CTrendGEPage::IDC_WIDTH); }
    CRegisterEdit& Points() { return Item<CRegisterEdit>(page, CTrendGEPage::IDC_POINTS); }
    CRegisterEdit& Zero() { return Item<CRegisterEdit>(page, CTrendGEPage::IDC_ZERO_SCALE); }
    CRegisterEdit& Full() { return Item<CRegisterEdit>(page, CTrendGEPage::IDC_FULL_SCALE); }
    CRegisterEdit& Period() { return Item<CRegisterEdit>(page, CTrendGEPage::IDC_PERIOD); }
    // True gives the arrows beside the points, false those beside the period.
    QScrollBar& Arrows(bool points)
    {
        return Item<QScrollBar>(page, points ? CTrendGEPage::IDC_POINTS_ARROWS : CTrendGEPage::IDC_PERIOD_ARROWS);
    }
};

} // namespace

// Each test builds its own fixture, so no edit carries over to the next one. Typed values count
// only once the field is left or Enter is pressed, which is what the typing helpers take care of.
class TrendGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    // The trend carries values at the edge of what the fields take: the largest float, the largest
    // 32-bit period and the most points for its width. Loading must neither clamp nor round them
    // into the element.
    void AttachAndLoadChangeNothing()
    {
        PageTestFixture fixture;
        auto made = std::make_unique<CTrendGE>();
        made->m_DataType = 4;
        made->m_DataWidth = 2;
        made->m_Addr.m_nLength = 4;
        made->m_FullScale = 3.4028234663852886e38;
        made->m_ZeroScale = -1.5;
        made->m_PointCount = 93;
        made->m_SampleInterval = 2147483647;
        CTrendGE* trend = fixture.AddElement(std::move(made), {0, 0, 96, 48});
        CTrendGEPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(trend); }), QString());
        QCOMPARE(Item<CRegisterEdit>(page, CTrendGEPage::IDC_POINTS).text(), QStringLiteral("93"));
        QCOMPARE(Item<CRegisterEdit>(page, CTrendGEPage::IDC_PERIOD).text(), QStringLiteral("2147483647"));
        QCOMPARE(Item<CRegisterEdit>(page, CTrendGEPage::IDC_ZERO_SCALE).text(), QStringLiteral("-1.5"));
        // The number is compared instead of its text. The digits shown have to read back as the
        // stored value, whereas the short values above can be compared as written.
        QCOMPARE(ParseDecimal(FromQString(Item<CRegisterEdit>(page, CTrendGEPage::IDC_FULL_SCALE).text())),
                 3.4028234663852886e38);
        QCOMPARE(Items(Item<QComboBox>(page, CTrendGEPage::IDC_WIDTH)), (QStringList{"单字", "双字", "4WORD"}));
        // Attaching the same element a second time, through the base class, must be as silent as
        // the first time.
        QCOMPARE(fixture.ChangesMadeBy([&] { static_cast<CPropPage&>(page).AttachElement(trend); }), QString());
        // The size pane keeps the trend at least 16 x 16.
        QCOMPARE(page.GetSizePane()->GetWidthRange().minimum, 16);
        QCOMPARE(page.GetSizePane()->GetHeightRange().minimum, 16);
    }

    // Type 4 allows only the four-word width, so the page selects it, locks the combo and sets the
    // address length to 4 words along with it.
    void DoubleFloatShowsFourWords()
    {
        TrendFixture f;
        Choose(f.Type(), 4);
        QCOMPARE(f.Width().currentIndex(), 2);
        QVERIFY(!f.Width().isEnabled());
        QCOMPARE(f.trend->m_DataWidth, 2);
        QCOMPARE(f.trend->m_Addr.m_nLength, 4);
        Choose(f.Type(), 1);
        QCOMPARE(Items(f.Width()), (QStringList{"单字", "双字"}));
        // Type 1 offers only the first two widths. The old index 2 is no longer valid and falls to
        // 0, not to the nearest index 1.
        QCOMPARE(f.trend->m_DataWidth, 0);
        QVERIFY(f.Width().isEnabled());
    }

    // An entry outside 2 to 93 brings back the previous 20, while an empty field means the minimum
    // of 2. The 24-digit row checks that a number far beyond an int is refused and does not wrap
    // round to something valid.
    void PointsFromTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("points");
        QTest::newRow("largest for 96 pixels") << "93" << 93;
        QTest::newRow("one too many") << "94" << 20;
        QTest::newRow("emptied") << "" << 2;
        QTest::newRow("one") << "1" << 20;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("very long") << "123456789012345678901234" << 20;
    }
    void PointsFromTheField()
    {
        QFETCH(QString, typed);
        QFETCH(int, points);
        TrendFixture f;
        TypeAndLeave(f.Points(), typed);
        QCOMPARE(f.trend->m_PointCount, points);
        QCOMPARE(f.Points().text(), QString::number(points));
        // A refused entry must leave the document unmodified. The rows that end at 20 are exactly
        // the refused ones.
        QCOMPARE(f.fixture.Document().IsModified(), points != 20);
    }

    // The period runs from 1 to 2147483647. An empty field gives 10, while 0 and anything beyond
    // the range keep the previous 50.
    void PeriodFromTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("period");
        QTest::newRow("emptied") << "" << 10;
        QTest::newRow("zero") << "0" << 50;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("beyond 32 bits") << "3000000000" << 50;
    }
    void PeriodFromTheField()
    {
        QFETCH(QString, typed);
        QFETCH(int, period);
        TrendFixture f;
        // Sets a previous value that differs from the 10 of an emptied field, so the rows can tell
        // "kept" from "reset".
        TypeAndLeave(f.Period(), QStringLiteral("50"));
        TypeAndLeave(f.Period(), typed);
        QCOMPARE(f.trend->m_SampleInterval, period);
        QCOMPARE(f.Period().text(), QString::number(period));
    }

    // Enter takes each number field's value as leaving the field does.
    void EnterTakesEveryField_data()
    {
        // The ids are cast to int in the rows because a row's values must have exactly the type of
        // their column.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero scale") << int(CTrendGEPage::IDC_ZERO_SCALE) << "-40" << "-40";
        QTest::newRow("full scale") << int(CTrendGEPage::IDC_FULL_SCALE) << "400" << "400";
        QTest::newRow("points") << int(CTrendGEPage::IDC_POINTS) << "93" << "93";
        QTest::newRow("too many points") << int(CTrendGEPage::IDC_POINTS) << "94" << "20";
        QTest::newRow("period") << int(CTrendGEPage::IDC_PERIOD) << "3" << "3";
        QTest::newRow("period emptied") << int(CTrendGEPage::IDC_PERIOD) << "" << "10";
    }
    void EnterTakesEveryField()
    {
        QFETCH(int, id);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TrendFixture f;
        // Writing to the trend directly does not reach the page, so the page is loaded again
        // before the typing starts.
        f.trend->m_SampleInterval = 50;
        f.page.LoadFromElement();
        TypeAndEnter(Item<CRegisterEdit>(f.page, id), typed);
        QCOMPARE(Item<CRegisterEdit>(f.page, id).text(), shown);
        const CTrendGE& trend = *f.trend;
        // The id picks the member that belongs to the field. The int members become double here,
        // so one comparison serves the four fields.
        const double stored = id == CTrendGEPage::IDC_ZERO_SCALE   ? trend.m_ZeroScale
                              : id == CTrendGEPage::IDC_FULL_SCALE ? trend.m_FullScale
                              : id == CTrendGEPage::IDC_POINTS     ? trend.m_PointCount
                                                                   : trend.m_SampleInterval;
        QCOMPARE(stored, shown.toDouble());
    }

    // The minus sign and the point are dropped key by key, and the digits around them stay: "-1.5"
    // leaves "15". Selecting the old text first makes the typing replace it.
    void FieldsTakeDigitsOnly()
    {
        TrendFixture f;
        f.Period().selectAll();
        QTest::keyClicks(&f.Period(), QStringLiteral("-1.5"));
        QCOMPARE(f.Period().text(), QStringLiteral("15"));
    }

    // The bars are vertical, so the upper arrow is Qt's "Sub" step, yet it has to raise the
    // number. The page turns the direction round.
    void ArrowsStepWithinTheBounds()
    {
        TrendFixture f(96, 92);
        QScrollBar& points = f.Arrows(true);
        QScrollBar& period = f.Arrows(false);
        // The upper arrow counts up; the points stop at 93.
        for (int i = 0; i < 3; ++i)
            points.triggerAction(QAbstractSlider::SliderSingleStepSub);
        // From 92 the first step gives 93, and the other two change nothing.
        QCOMPARE(f.trend->m_PointCount, 93);
        QCOMPARE(f.Points().text(), QStringLiteral("93"));
        points.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.trend->m_PointCount, 92);
        // The period steps down to 1, never to 0.
        TypeAndLeave(f.Period(), QStringLiteral("3"));
        for (int i = 0; i < 4; ++i)
            period.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Four steps down from 3 give 2, 1, 1, 1.
        QCOMPARE(f.trend->m_SampleInterval, 1);
        QCOMPARE(f.Period().text(), QStringLiteral("1"));
        period.triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(f.trend->m_SampleInterval, 2);
        // The bar stays in the middle, ready for both arrows.
        QCOMPARE(points.value(), 1);
        QCOMPARE(period.value(), 1);
        // A click on the lower arrow steps down as the user sees it.
        QTest::mouseClick(&period, Qt::LeftButton, {}, QPoint(period.width() / 2, period.height() - 2));
        QCOMPARE(f.trend->m_SampleInterval, 1);
    }

    // A trend takes at most its width less 3 points. When it gets narrower, a count above the new
    // limit is cut to that limit, both in the trend and in the field.
    void NarrowerTrendTakesFewerPoints()
    {
        TrendFixture f(96, 50);
        // The right handle drags the trend to 40 pixels.
        QVERIFY(f.fixture.Document().ResizeElementByHandle(*f.trend, kHandleRight, -56, 0));
        QCOMPARE(f.trend->GetWidth(), 40);
        // The resize above changes only the element. This message, carrying the new width, is what
        // tells the page, which then cuts 50 points to 40 - 3 = 37.
        SendMessage(&f.page, WM_ELEMENT_SIZE_DRAGGED, 40, 0);
        QCOMPARE(f.trend->m_PointCount, 37);
        QCOMPARE(f.Points().text(), QStringLiteral("37"));
        // The size pane's width field tells the page the same way.
        QLineEdit& width = Item<QLineEdit>(f.page, CSizePage::IDC_WIDTH);
        width.selectAll();
        QTest::keyClicks(&width, QStringLiteral("20"));
        // The typed width counts only on leaving the field. The points then go from 37 to 20 - 3 =
        // 17.
        LeaveField(width);
        QCOMPARE(f.trend->GetWidth(), 20);
        QCOMPARE(f.trend->m_PointCount, 17);
    }

    // Follows edits made on the page into the compiled bytes. Positions are counted from the end
    // of the block, so they hold only while these records come last.
    void EditsReachTheCompiledTrend()
    {
        TrendFixture f;
        Choose(f.Type(), 1);
        TypeAndLeave(f.Full(), QStringLiteral("500"));
        TypeAndLeave(f.Points(), QStringLiteral("40"));
        const CByteArray block = Compiled(*f.trend);
        // The channel record ends with the format word (unsigned in byte 1)
        // and the full and zero scale.
        QCOMPARE(Slice(block, block.size() - 12, 12),
                 (CByteArray{0x03, 0x01, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
        // The source record before it: ..., the point count, 0, one channel,
        // the channel's offset.
        QCOMPARE(Slice(block, block.size() - 22, 6), (CByteArray{40, 0, 0, 0, 1, 0}));
        // The zero scale: the record's last four bytes.
        TypeAndLeave(f.Zero(), QStringLiteral("20"));
        // The first block is a finished copy, so the trend has to be compiled again to see the new
        // zero scale, 20 or 0x14.
        const CByteArray again = Compiled(*f.trend);
        QCOMPARE(Slice(again, again.size() - 4, 4), (CByteArray{0x14, 0x00, 0x00, 0x00}));
    }

    // Only checks that a picture was made. What it looks like is not compared with anything.
    void Screenshot()
    {
        TrendFixture f;
        f.page.resize(556, 377);
        QVERIFY(!ShowAndScreenshot(f.page, QStringLiteral("TrendGEPage")).isEmpty());
    }
};

QTEST_MAIN(TrendGEPageTest)
#include "TrendGEPageTest.moc"
