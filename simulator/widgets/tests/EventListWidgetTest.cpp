#include "KindsTestRuntime.h"

#include "EventListWidget.h"

using namespace widgettest;
using screentest::Block;
using screentest::Builder;

namespace {

// 2024-03-05 07:08:09.
AlarmStamp Stamp(int year = 2024)
{
    AlarmStamp stamp;
    const uint8_t bytes[6] = {9, 8, 7, 5, 3, static_cast<uint8_t>(year - 1900)};
    std::copy(std::begin(bytes), std::end(bytes), stamp.bytes);
    return stamp;
}

constexpr uint32_t kNumbered = CEventListWidget::kNumbered;
constexpr uint32_t kFourDigits = CEventListWidget::kFourDigitYear;
constexpr uint32_t kNoZero = CEventListWidget::kNoLeadingZero;

uint32_t Date(uint32_t form)
{
    return form << 9;
}

uint32_t Time(uint32_t form)
{
    return form << 12;
}

} // namespace

TEST(EventListPrefixTest, BuildsNumberDateAndTimeAsTheFlagsSay)
{
    struct Case {
        uint32_t flags;
        char separator;
        int number;
        int year;
        std::string prefix;
    };
    const Case cases[] = {
        {0, '-', 0, 2024, ""},
        {kNumbered, '-', 0, 2024, "1 "},
        {kNumbered, '-', 2, 2024, "3 "},
        {kNumbered, '-', 99, 2024, "100 "},
        {Date(1), '-', 0, 2024, "05-03-24 "},
        {Date(2), '/', 0, 2024, "03/05/24 "},
        {Date(3), '.', 0, 2024, "24.03.05 "},
        {Date(4), '-', 0, 2024, "03-05 "},
        {Date(3) | kFourDigits, '.', 0, 2024, "2024.03.05 "},
        {Date(1) | kNoZero, '/', 0, 2024, "5/3/24 "},
        {Date(4) | kNoZero | kFourDigits, '-', 0, 2024, "3-5 "},
        {Date(3), '-', 0, 2005, "05-03-05 "},            // the two-digit year keeps its zero
        {Date(3) | kFourDigits, '-', 0, 2155, "2155-03-05 "}, // the last year the stamp holds
        {Date(0), '-', 0, 2024, ""},
        {Date(5), '-', 0, 2024, ""},
        {Date(7), '-', 0, 2024, ""},
        {Time(1), '-', 0, 2024, "07:08:09 "},
        {Time(2), '-', 0, 2024, "07:08 "},
        {Time(3), '-', 0, 2024, ""},
        {kNumbered | Date(3) | Time(2), '-', 1, 2024, "2 24-03-05 07:08 "},
        {kNumbered | Date(1) | kFourDigits | kNoZero | Time(1), '.', 0, 2024, "1 5.3.2024 07:08:09 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEventListWidget::BuildPrefix(c.flags, c.separator, c.number, Stamp(c.year)), c.prefix)
            << std::hex << c.flags;
    // A zero separator stays one character of the prefix.
    EXPECT_EQ(CEventListWidget::BuildPrefix(Date(4), '\0', 0, Stamp()), std::string("03\0" "05 ", 6));
}

TEST(EventListPrefixTest, TurnsThePrefixIntoTimeStampGlyphNumbers)
{
    EXPECT_EQ(CEventListWidget::ToStampIndex("0123456789:.-/ "),
              std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"));
    EXPECT_EQ(CEventListWidget::ToStampIndex(std::string("x\0_", 3)), "\xFF\xFF\xFF");
    EXPECT_EQ(CEventListWidget::ToStampIndex(""), "");
}

namespace {

// Time-stamp glyphs 3 x 2, glyph i showing i in its two rows; alarm texts
// of one 4 x 4 block followed by `marks` 1 x 4 bars.
struct Records {
    uint32_t stamps;
    std::vector<uint32_t> texts;
};

Records AddRecords(Builder& builder, int texts)
{
    Records r{};
    std::vector<uint32_t> glyphs;
    for (int i = 0; i < 15; ++i)
        glyphs.push_back(builder.AddGlyph(3, 2, {static_cast<uint8_t>(i & 7), static_cast<uint8_t>(i >> 3)}));
    r.stamps = builder.AddText(glyphs);
    const uint32_t block = builder.AddGlyph(4, 4, {0x0F, 0x0F, 0x0F, 0x0F});
    const uint32_t bar = builder.AddGlyph(2, 4, {0x01, 0x01, 0x01, 0x01});
    for (int n = 0; n < texts; ++n) {
        std::vector<uint32_t> text{block};
        text.insert(text.end(), static_cast<size_t>(n), bar);
        r.texts.push_back(builder.AddText(text));
    }
    return r;
}

// The time-stamp glyph number drawn in the 3 x 2 cell at (x, y).
int StampAt(int x, int y)
{
    int value = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            if (LitAt(x + column, y + row))
                value |= 1 << (3 * row + column);
    return value;
}

// An event list payload: the two words.
std::vector<uint8_t> Words(uint32_t flags, uint8_t separator)
{
    std::vector<uint8_t> payload;
    AppendLe(payload, 2 | flags, 4);
    AppendLe(payload, separator | 0x040C00u, 4);
    return payload;
}

} // namespace

TEST_F(KindsTest, AnEventListWithoutAlarmsSaysNoAlarm)
{
    FakeAlarmLines alarms;
    Builder builder;
    builder.AddScreen(1, {{10, Block(10, 20, 99, 39, {}, 0, 0, 0, Words(kNumbered, '-'))}});
    Start(builder);
    Pass();
    CSurface expected(90, 20);
    expected.DrawText("No Alarm", {0, 0, 89, 19}, false);
    const auto same = [&] {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 90; ++x)
                if (Lit(10 + x, 20 + y) != expected.GetPixel(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(same()); // no alarm source at all
    EXPECT_GT(LitCount({10, 20, 99, 27}), 20);

    GetWidgetSources().SetAlarmLines(&alarms); // a source with an empty list
    alarms.changed = true;
    Pass();
    EXPECT_TRUE(same());
    auto* list = dynamic_cast<CEventListWidget*>(WidgetAt(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetScrollPosition(), 0); // kept at 0, not -1
    EXPECT_EQ(list->OnScroll(2), 0);
    EXPECT_EQ(list->OnScroll(3), 0);
    EXPECT_EQ(list->GetSeparator(), '-');
}

TEST_F(KindsTest, AnEventListDrawsItsLinesFromTheScrollPosition)
{
    FakeAlarmLines alarms;
    GetWidgetSources().SetAlarmLines(&alarms);
    Builder builder;
    const Records r = AddRecords(builder, 4);
    alarms.stampText = r.stamps;
    for (int n = 0; n < 4; ++n)
        alarms.lines.push_back({r.texts[n], Stamp()});
    // Numbered lines in an element 11 pixels high: lines at 0, 4 and 8.
    builder.AddScreen(1, {{10, Block(0, 0, 63, 10, {}, 0, 0, 0, Words(kNumbered, '-'))}});
    Start(builder);
    Pass();
    // "1 " then the text at 3 x 2 = 6: the block of text 0.
    EXPECT_EQ(StampAt(0, 0), 1);  // '1'
    EXPECT_EQ(StampAt(3, 0), 14); // ' ', the last of the glyphs
    EXPECT_EQ(Row(0, 2, 14), "......####....");
    EXPECT_EQ(StampAt(0, 4), 2);         // line "2 "
    EXPECT_EQ(Row(6, 6, 8), "#####..."); // text 1: the block and one bar
    EXPECT_EQ(StampAt(0, 8), 3);         // line "3 ", cut at the element's bottom
    EXPECT_EQ(LitCount({0, 11, 63, 20}), 0);

    auto* list = dynamic_cast<CEventListWidget*>(WidgetAt(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->OnScroll(2), 1);
    EXPECT_EQ(list->OnScroll(2), 1);
    Pass();
    EXPECT_EQ(list->GetScrollPosition(), 2);
    EXPECT_EQ(StampAt(0, 0), 3); // "3 " before the first line shown
    EXPECT_EQ(Row(6, 2, 10), "#####.#...");
    EXPECT_EQ(StampAt(0, 4), 4); // "4 ", the last alarm
    EXPECT_EQ(LitCount({0, 8, 63, 10}), 0);
    EXPECT_EQ(list->OnScroll(2), 1);
    EXPECT_EQ(list->OnScroll(2), 0); // at the last alarm
    EXPECT_EQ(list->OnScroll(3), 1);

    // The list shrinks to two: the position is brought back to its end.
    alarms.lines.resize(2);
    alarms.changed = true;
    Pass();
    EXPECT_EQ(list->GetScrollPosition(), 1);
    EXPECT_EQ(StampAt(0, 0), 2);
}

TEST_F(KindsTest, AnEventLinePrefixIsDrawnInTheTimeStampGlyphs)
{
    FakeAlarmLines alarms;
    GetWidgetSources().SetAlarmLines(&alarms);
    Builder builder;
    const Records r = AddRecords(builder, 1);
    alarms.stampText = r.stamps;
    alarms.lines.push_back({r.texts[0], Stamp()});
    builder.AddScreen(1, {{10, Block(0, 0, 191, 7, {}, 0, 0, 0, Words(Date(4) | Time(2), '/'))}});
    Start(builder);
    Pass();
    // "03/05 07:08 ": 12 characters, glyph numbers + 1.
    const std::string expected = CEventListWidget::ToStampIndex("03/05 07:08 ");
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(StampAt(3 * static_cast<int>(i), 0), static_cast<uint8_t>(expected[i]) - 1) << i;
    EXPECT_EQ(Row(36, 0, 5), "####.");
}
