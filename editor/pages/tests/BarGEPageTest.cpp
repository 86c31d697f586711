// The bar graph page on a 192 x 64 display: type and width with the
// "4WORD" item, the scale values and their ranges, the direction that turns
// the bar, and what reaches the compiled bar.
#include "AddrPage.h"
#include "BarGEPage.h"
#include "ControlDriving.h"
#include "ElementBytes.h"
#include "SizePage.h"
#include "DecimalValue.h"
#include "GraphScaleRules.h"
#include "QtText.h"
#include "ViewMessages.h"

#include <QtTest>

namespace {

// The fixture owns the bar, and `bar` is only a plain pointer to it. Members are destroyed in
// reverse order, so the page goes first, while the document still holds the element the page
// points at. Keep `page` declared after `fixture`.
struct BarFixture {
    PageTestFixture fixture;
    CBarGE* bar = nullptr;
    CBarGEPage page;

    // `setup` writes straight to the new bar before it enters the document, so its values are the
    // starting state and not edits. With the default empty function the bar stays as constructed.
    // The page is not attached here: each test calls SetElement itself, so that it can also
    // measure what attaching does.
    explicit BarFixture(const std::function<void(CBarGE&)>& setup = {})
    {
        auto made = std::make_unique<CBarGE>();
        if (setup)
            setup(*made);
        // 16 wide and 32 high with its corner at 10, 10. The direction test relies on these
        // numbers. `made` is empty after the move, so only the returned pointer may be used.
        bar = fixture.AddElement(std::move(made), {10, 10, 26, 42});
    }
    QComboBox& Type() { return Item<QComboBox>(page, CBarGEPage::IDC_TYPE); }
    QComboBox& Width() { return Item<QComboBox>(page, CBarGEPage::IDC_WIDTH); }
    QComboBox& Direction() { return Item<QComboBox>(page, CBarGEPage::IDC_DIRECTION); }
    CRegisterEdit& Zero() { return Item<CRegisterEdit>(page, CBarGEPage::IDC_ZERO_SCALE); }
    CRegisterEdit& Full() { return Item<CRegisterEdit>(page, CBarGEPage::IDC_FULL_SCALE); }
};

} // namespace

// Qt Test runs each private slot as a test, initTestCase once before the others, and a slot ending
// in _data supplies the rows for the slot of the same name. Because the class is declared in a
// .cpp file, its moc output has to be included at the end.
class BarGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void AttachAndLoadChangeNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("full");
        QTest::addColumn<double>("zero");
        QTest::addColumn<QStringList>("widths");
        QTest::addColumn<bool>("widthEnabled");
        QTest::newRow("new bar") << 0 << 0 << 999.0 << 0.0 << QStringList{"单字", "双字"} << true;
        QTest::newRow("unsigned double") << 1 << 1 << 4294967295.0 << 7.0 << QStringList{"单字", "双字"} << true;
        QTest::newRow("single float") << 3 << 1 << 12.5 << -0.25 << QStringList{"单字", "双字"} << false;
        // The largest finite float in both directions, held as doubles: the widest scales a bar
        // can load must survive the trip through the text fields.
        QTest::newRow("double float") << 4 << 2 << 3.4028234663852886e38 << -3.4028234663852886e38
                                      << QStringList{"单字", "双字", "4WORD"} << false;
    }
    void AttachAndLoadChangeNothing()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(double, full);
        QFETCH(double, zero);
        QFETCH(QStringList, widths);
        QFETCH(bool, widthEnabled);
        BarFixture f([&](CBarGE& bar) {
            bar.m_DataType = type;
            bar.m_DataWidth = width;
            bar.m_FullScale = full;
            bar.m_ZeroScale = zero;
            // Width index 0 takes 1 word, 1 takes 2 and 2 takes 4. The length has to agree with
            // the width beforehand, since the test expects attaching to write nothing.
            bar.m_Addr.m_nLength = width == 2 ? 4 : width + 1;
        });
        QCOMPARE(f.fixture.ChangesMadeBy([&] { f.page.SetElement(f.bar); }), QString());
        QCOMPARE(f.Type().currentIndex(), type);
        QCOMPARE(Items(f.Width()), widths);
        QCOMPARE(f.Width().currentIndex(), width);
        QCOMPARE(f.Width().isEnabled(), widthEnabled);
        // Written with a point whatever the locale, and read back the same.
        QCOMPARE(ParseDecimal(FromQString(f.Full().text())), full);
        QCOMPARE(ParseDecimal(FromQString(f.Zero().text())), zero);
        QCOMPARE(f.page.GetScaleRange(), GraphScaleRange(type, width));
        // The view attaches through the base page the same way.
        QCOMPARE(f.fixture.ChangesMadeBy([&] { static_cast<CPropPage&>(f.page).AttachElement(f.bar); }), QString());
        // The size pane keeps the bar at least 4 x 8.
        QCOMPARE(f.page.GetSizePane()->GetWidthRange().minimum, 4);
        QCOMPARE(f.page.GetSizePane()->GetHeightRange().minimum, 8);
    }

    void TypeAndWidthKeepTheScalesInRange()
    {
        BarFixture f;
        f.page.SetElement(f.bar);
        // Unsigned: 999 and 0 fit.
        Choose(f.Type(), 1);
        QCOMPARE(f.bar->m_DataType, 1);
        QCOMPARE(f.bar->m_FullScale, 999.0);
        QCOMPARE(f.bar->m_ZeroScale, 0.0);
        QVERIFY(f.fixture.Document().IsModified());

        // A zero scale of -50 goes to the unsigned minimum.
        Choose(f.Type(), 0);
        // The type is signed again at this point, so -50 is accepted. The switch to unsigned that
        // follows is then what has to move it.
        TypeAndLeave(f.Zero(), QStringLiteral("-50"));
        QCOMPARE(f.bar->m_ZeroScale, -50.0);
        Choose(f.Type(), 1);
        QCOMPARE(f.bar->m_ZeroScale, 0.0);
        QCOMPARE(f.Zero().text(), QStringLiteral("0"));

        // A double word takes a larger full scale; one word pulls it back.
        Choose(f.Width(), 1);
        TypeAndLeave(f.Full(), QStringLiteral("100000"));
        QCOMPARE(f.bar->m_FullScale, 100000.0);
        // The type is still unsigned, so the one-word limit is 65535 and not the signed 32767:
        // 100000 becomes 65535 in the bar and in the field.
        Choose(f.Width(), 0);
        QCOMPARE(f.bar->m_FullScale, 65535.0);
        QCOMPARE(f.Full().text(), QStringLiteral("65535"));
    }

    void DoubleFloatShowsFourWordsAndTheAddressFollows()
    {
        BarFixture f;
        f.page.SetElement(f.bar);
        // Reads the length afresh at each call, so every check sees what the last choice stored.
        const auto words = [&] { return f.bar->m_Addr.m_nLength; };
        QCOMPARE(words(), 1);
        Choose(f.Type(), 4);
        QCOMPARE(Items(f.Width()), (QStringList{"单字", "双字", "4WORD"}));
        QCOMPARE(f.Width().currentIndex(), 2);
        QVERIFY(!f.Width().isEnabled());
        QCOMPARE(f.bar->m_DataWidth, 2);
        QCOMPARE(words(), 4);

        Choose(f.Type(), 3);
        QCOMPARE(Items(f.Width()), (QStringList{"单字", "双字"}));
        QCOMPARE(f.Width().currentIndex(), 1);
        QVERIFY(!f.Width().isEnabled());
        QCOMPARE(words(), 2);

        // Leaving the single float keeps its width index 1, which whole numbers also offer, and
        // only unlocks the box.
        Choose(f.Type(), 0);
        QCOMPARE(f.Width().currentIndex(), 1);
        QVERIFY(f.Width().isEnabled());
        // Coming from the double float, index 2 no longer exists in the two-item list, so the
        // width falls back to 0 and the address to one word.
        Choose(f.Type(), 4);
        Choose(f.Type(), 0);
        QCOMPARE(Items(f.Width()), (QStringList{"单字", "双字"}));
        QCOMPARE(f.Width().currentIndex(), 0);
        QCOMPARE(f.bar->m_DataWidth, 0);
        QCOMPARE(words(), 1);
    }

    // A scale is taken when its field is left or Enter is pressed in it.
    void ScaleEntriesOutsideTheirBoundsAreRefused_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("zeroScale");
        QTest::addColumn<double>("fullScale");
        // Every row starts from zero scale 100 and full scale 999 on a signed one-word bar, range
        // -32768 to 32767. A refused entry puts the stored value back in the field.
        QTest::newRow("full below zero") << true << "50" << false << "999" << 100.0 << 999.0;
        QTest::newRow("full equal to zero") << true << "100" << false << "100" << 100.0 << 100.0;
        QTest::newRow("full above the range") << true << "32768" << false << "999" << 100.0 << 999.0;
        QTest::newRow("full at the range") << true << "32767" << false << "32767" << 100.0 << 32767.0;
        QTest::newRow("zero above full") << false << "1000" << false << "100" << 100.0 << 999.0;
        QTest::newRow("zero below the range") << false << "-32769" << false << "100" << 100.0 << 999.0;
        QTest::newRow("zero at the range") << false << "-32768" << false << "-32768" << -32768.0 << 999.0;
        // An emptied zero field is stored as 0, and so is a lone minus. An emptied full field
        // keeps 999; a 0 there would lie below the zero scale of 100.
        QTest::newRow("zero emptied") << false << "" << false << "0" << 0.0 << 999.0;
        QTest::newRow("full emptied") << true << "" << false << "999" << 100.0 << 999.0;
        QTest::newRow("a minus alone") << false << "-" << false << "0" << 0.0 << 999.0;
        QTest::newRow("full by Enter") << true << "500" << true << "500" << 100.0 << 500.0;
        QTest::newRow("zero by Enter") << false << "-20" << true << "-20" << -20.0 << 999.0;
        QTest::newRow("full below zero by Enter") << true << "50" << true << "999" << 100.0 << 999.0;
    }
    void ScaleEntriesOutsideTheirBoundsAreRefused()
    {
        QFETCH(bool, full);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(double, zeroScale);
        QFETCH(double, fullScale);
        // Raising the zero scale to 100 gives the full scale a lower bound inside the type's
        // range, so 50 is refused for its order and not for its range.
        BarFixture f([](CBarGE& bar) { bar.m_ZeroScale = 100; });
        f.page.SetElement(f.bar);
        CRegisterEdit& field = full ? f.Full() : f.Zero();
        if (enter)
            TypeAndEnter(field, typed);
        else
            TypeAndLeave(field, typed);
        QCOMPARE(field.text(), shown);
        QCOMPARE(f.bar->m_ZeroScale, zeroScale);
        QCOMPARE(f.bar->m_FullScale, fullScale);
    }

    void ScaleFieldsTakeWholeNumbersOnly()
    {
        BarFixture f([](CBarGE& bar) { bar.m_DataType = 3; bar.m_DataWidth = 1; });
        f.page.SetElement(f.bar);
        // Selecting everything makes the first key replace the old text. The point is then dropped
        // as it is typed, even for a float bar, although a loaded 12.5 is shown with its fraction.
        f.Full().selectAll();
        QTest::keyClicks(&f.Full(), QStringLiteral("12.5"));
        QCOMPARE(f.Full().text(), QStringLiteral("125"));
    }

    void DirectionTurnsTheBarBetweenVerticalAndHorizontal_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("turned");
        QTest::newRow("up to down") << 1 << false;
        QTest::newRow("up to left") << 2 << true;
        QTest::newRow("up to right") << 3 << true;
    }
    void DirectionTurnsTheBarBetweenVerticalAndHorizontal()
    {
        QFETCH(int, direction);
        QFETCH(bool, turned);
        BarFixture f;
        f.page.SetElement(f.bar);
        // Drops whatever attaching recorded, so the single change found below is the one from the
        // direction.
        f.fixture.ClearRecords();
        Choose(f.Direction(), direction);
        QCOMPARE(f.bar->GetDirection(), direction);
        // Turning swaps the sides about the fixed top left corner: {10, 10, 26, 42} becomes {10,
        // 10, 42, 26}. Up to down keeps the rectangle.
        QCOMPARE(f.bar->GetWidth(), turned ? 32 : 16);
        QCOMPARE(f.bar->GetHeight(), turned ? 16 : 32);
        QCOMPARE(ChangeKinds(f.fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
        // The page sends the view nothing itself: the document's change damages
        // the bar's upright place and the turned one.
        QVERIFY(f.fixture.View().m_Messages.empty());
        QCOMPARE(WrongElementChange(f.fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED, &f.fixture.Screen(), f.bar,
                                    {10, 10, 26, 42}, f.bar->GetRect()),
                 QString());
        QCOMPARE(f.bar->GetRect().left, 10);
        QCOMPARE(f.bar->GetRect().top, 10);
        // The size pane shows the turned bar.
        QCOMPARE(Item<QLineEdit>(f.page, CSizePage::IDC_WIDTH).text(), QString::number(f.bar->GetWidth()));
    }

    void EditsReachTheCompiledBar()
    {
        BarFixture f;
        f.page.SetElement(f.bar);
        // Type and width come first because 70000 does not fit one word; entered earlier it would
        // be refused.
        Choose(f.Type(), 1);
        Choose(f.Width(), 1);
        TypeAndLeave(f.Full(), QStringLiteral("70000"));
        TypeAndLeave(f.Zero(), QStringLiteral("20"));
        Choose(f.Direction(), 1);
        // The scales are the last 12 bytes' second and third 32-bit values, low byte first: 70000
        // is 0x00011170, stored as 70 11 01 00, and 20 is 14 00 00 00. In the format word, 0x11 is
        // 1 plus 1 << 4, and 0x04 in the third byte is bit 18.
        const CByteArray block = Compiled(*f.bar);
        // Format word: record length 3, unsigned (1) growing down (1 << 4),
        // bit 18 for the double word; then 70000 and 20.
        QCOMPARE(Slice(block, block.size() - 12, 12),
                 (CByteArray{0x03, 0x11, 0x04, 0x00, 0x70, 0x11, 0x01, 0x00, 0x14, 0x00, 0x00, 0x00}));
    }

    void Screenshot()
    {
        BarFixture f;
        f.page.resize(556, 377);
        f.page.SetElement(f.bar);
        QVERIFY(!ShowAndScreenshot(f.page, QStringLiteral("BarGEPage")).isEmpty());
    }
};

QTEST_MAIN(BarGEPageTest)
#include "BarGEPageTest.moc"
