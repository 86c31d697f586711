// ScaleToPixels, the bar graph and the trend graph.
#include "KindsTestRuntime.h"

#include "BarWidget.h"
#include "PanelMemory.h"
#include "ScaleRecord.h"
#include "TrendWidget.h"

#include <bit>
#include <cmath>
#include <limits>

using namespace widgettest;
using screentest::Block;
using screentest::Builder;

namespace {

// A scale record's 12 bytes as the editor compiles them.
std::vector<uint8_t> ScaleBytes(uint32_t word, uint32_t maximum, uint32_t minimum)
{
    // The maximum comes before the minimum in the record, each as four little-endian bytes.
    std::vector<uint8_t> bytes;
    AppendLe(bytes, word, 4);
    AppendLe(bytes, maximum, 4);
    AppendLe(bytes, minimum, 4);
    return bytes;
}

// Scale limits are stored as 32-bit words whatever the value type, so a float limit goes in by its
// bit pattern: 1.0f becomes 0x3F800000.
uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Makes the integer types four bytes wide instead of two; float and double values keep their size.
constexpr uint32_t kWide = 1u << 18;

// The value type sits from bit 8 upwards, so type 4 gives 0x403; extra adds further bits such as
// kWide.
uint32_t TypeWord(int type, uint32_t extra = 0)
{
    return 3u | static_cast<uint32_t>(type) << 8 | extra;
}

} // namespace

// Integers are rounded to the nearest pixel by adding half the span before dividing, floats by
// adding 0.5 before truncating. Results stay within 0 and length - 1, so a full value on 40 pixels
// gives 39. A maximum not above the minimum counts as a span of 1: with both at 5, the value 5
// gives 0 and 6 gives 40, clamped to 39.
TEST(ScaleToPixelsTest, ScalesEveryValueTypeIntoTheLength)
{
    struct Case {
        const char* what;
        uint32_t word;
        uint32_t maximum, minimum;
        std::vector<uint8_t> value;
        int length;
        int pixels;
    };
    // The record's limits are unsigned words, so a negative minimum is kept as its two's
    // complement.
    const uint32_t m100 = static_cast<uint32_t>(-100000);
    // The 32-bit extremes need wider arithmetic: the span is 0xFFFFFFFF, and times 1000 it no
    // longer fits 32 bits. Double values still take their limits as floats.
    const Case cases[] = {
        {"half", TypeWord(0), 100, 0, BytesOf<int16_t>(50), 40, 20}, // (40 x 50 + 50) / 100
        {"full is clamped", TypeWord(0), 100, 0, BytesOf<int16_t>(100), 40, 39},
        {"below the minimum", TypeWord(0), 100, 0, BytesOf<int16_t>(-5), 40, 0},
        {"rounded up", TypeWord(0), 100, 0, BytesOf<int16_t>(2), 40, 1}, // (80 + 50) / 100
        {"rounded down", TypeWord(0), 100, 0, BytesOf<int16_t>(1), 40, 0},
        {"signed 16 bits", TypeWord(0), 0, static_cast<uint32_t>(-200), BytesOf<int16_t>(-100), 40, 20},
        {"max = min: span 1", TypeWord(0), 5, 5, BytesOf<int16_t>(5), 40, 0},
        {"max = min, above", TypeWord(0), 5, 5, BytesOf<int16_t>(6), 40, 39},
        {"max below min: span 1", TypeWord(0), 0, 100, BytesOf<int16_t>(100), 40, 0},
        {"32-bit signed", TypeWord(0, kWide), 100000, m100, BytesOf<int32_t>(0), 40, 20},
        {"32-bit extremes do not overflow", TypeWord(0, kWide), 0x7FFFFFFF, 0x80000000,
         BytesOf<int32_t>(0x7FFFFFFF), 1000, 999},
        {"unsigned 16 bits", TypeWord(1), 65535, 0, BytesOf<uint16_t>(65535), 40, 39},
        {"unsigned half", TypeWord(1), 60000, 0, BytesOf<uint16_t>(30000), 40, 20},
        {"unsigned below the minimum stays empty", TypeWord(1), 100, 10, BytesOf<uint16_t>(5), 40, 0},
        {"unsigned 32 bits", TypeWord(1, kWide), 0xFFFFFFFF, 0, BytesOf<uint32_t>(0x80000000), 40, 20},
        {"hexadecimal as unsigned", TypeWord(2), 0xFFFF, 0, BytesOf<uint16_t>(0x8000), 40, 20},
        {"float", TypeWord(3), FloatBits(1.0f), FloatBits(0.0f), BytesOf<float>(0.5f), 40, 20}, // 20.5
        {"float truncates", TypeWord(3), FloatBits(1.0f), FloatBits(0.0f), BytesOf<float>(0.45f), 40, 18}, // 18.5
        {"float below", TypeWord(3), FloatBits(1.0f), FloatBits(0.0f), BytesOf<float>(-0.5f), 40, 0},
        {"float not a number", TypeWord(3), FloatBits(1.0f), FloatBits(0.0f),
         BytesOf<float>(std::numeric_limits<float>::quiet_NaN()), 40, 0},
        {"float infinite", TypeWord(3), FloatBits(1.0f), FloatBits(0.0f),
         BytesOf<float>(std::numeric_limits<float>::infinity()), 40, 39},
        {"float max = min", TypeWord(3), FloatBits(2.0f), FloatBits(2.0f), BytesOf<float>(2.0f), 40, 0},
        {"double", TypeWord(4), FloatBits(1.0f), FloatBits(0.0f), BytesOf<double>(0.25), 40, 10},
        {"double huge", TypeWord(4), FloatBits(1.0f), FloatBits(0.0f), BytesOf<double>(1e308), 40, 39},
        {"unknown type", TypeWord(5), 100, 0, BytesOf<uint64_t>(50), 40, 0},
        {"no length", TypeWord(0), 100, 0, BytesOf<int16_t>(50), 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> record = ScaleBytes(c.word, c.maximum, c.minimum);
        std::vector<uint8_t> value = c.value;
        // Padded to eight bytes, the size of the largest type, so that reading a value never runs
        // past the vector.
        value.resize(8, 0);
        EXPECT_EQ(ScaleToPixels(value.data(), c.length, ScaleRecord::FromBytes(record.data())), c.pixels) << c.what;
    }
}

// An unknown type has size 0, with which it adds no bytes of its own to a sample.
TEST(ScaleToPixelsTest, ValueSizesFollowTheTypeAndTheWideBit)
{
    const std::pair<uint32_t, size_t> cases[] = {
        {TypeWord(0), 2}, {TypeWord(1), 2}, {TypeWord(2), 2}, {TypeWord(0, kWide), 4},
        {TypeWord(2, kWide), 4}, {TypeWord(3), 4}, {TypeWord(4), 8}, {TypeWord(4, kWide), 8},
        {TypeWord(5), 0}, {TypeWord(15), 0},
    };
    for (const auto& [word, size] : cases) {
        ScaleRecord record;
        record.word = word;
        EXPECT_EQ(record.GetValueSize(), size) << std::hex << word;
    }
}

namespace {

// A bar over 0..100 on LW0 growing in `direction`.
screentest::Element Bar(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, int direction)
{
    // The direction shares the scale word with the type, from bit 12 upwards: direction 3 adds
    // 0x3000.
    return {5, Block(left, top, right, bottom, {LwWord(0)}, 1, 0, 0,
                     ScaleBytes(TypeWord(0) | static_cast<uint32_t>(direction) << 12, 100, 0))};
}

} // namespace

// Value 50 over 0..100 fills half of 40 pixels from the bar's own edge,
// across its whole other side; the frame is always there.
TEST_F(KindsTest, ABarFillsFromTheEdgeOfItsDirection)
{
    Builder builder;
    // All four bars read LW0, so one register write tests each direction. Each is 40 pixels along
    // its direction and 10 across.
    builder.AddScreen(1, {Bar(0, 0, 9, 39, 0), Bar(20, 0, 29, 39, 1), Bar(40, 0, 79, 9, 2), Bar(100, 0, 139, 9, 3)});
    Start(builder);
    GetPanelMemory().SetRegister(0, 50);
    Pass();
    // Up: rows 20..39 lit; the upper part only its frame.
    EXPECT_EQ(LitCount({0, 20, 9, 39}), 200);
    // Leaves out column 0, column 9 and row 0, which belong to the frame and are lit at any value.
    EXPECT_EQ(LitCount({1, 1, 8, 19}), 0);
    EXPECT_TRUE(Lit(0, 0) && Lit(9, 0) && Lit(5, 0));
    // Down: rows 0..19.
    EXPECT_EQ(LitCount({20, 0, 29, 19}), 200);
    EXPECT_EQ(LitCount({21, 20, 28, 38}), 0);
    // Left: columns 60..79 of the element at 40.
    EXPECT_EQ(LitCount({60, 0, 79, 9}), 200);
    EXPECT_EQ(LitCount({41, 1, 59, 8}), 0);
    // Right: columns 100..119.
    EXPECT_EQ(LitCount({100, 0, 119, 9}), 200);
    EXPECT_EQ(LitCount({120, 1, 138, 8}), 0);
    auto* bar = dynamic_cast<CBarWidget*>(WidgetAt(2));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDirection(), CBarWidget::kLeft);

    // 100 fills 39 of 40; -5 only the frame.
    GetPanelMemory().SetRegister(0, 100);
    Pass();
    // Bar 0 fills rows 1 to 39 and row 0 is the frame's, so the inside is lit completely although
    // the scaled length is only 39.
    EXPECT_EQ(LitCount({1, 1, 8, 38}), 8 * 38);
    EXPECT_EQ(LitCount({21, 1, 28, 38}), 8 * 38);
    // Stored as 0xFFFB and read back as signed, which puts it below the minimum and not far above
    // the maximum.
    GetPanelMemory().SetRegister(0, static_cast<uint16_t>(-5));
    Pass();
    // Two rows of 10 pixels and two columns of the 38 between them, 96 in all.
    EXPECT_EQ(LitCount({0, 0, 9, 39}), 2 * 10 + 2 * 38); // the frame
    EXPECT_EQ(LitCount({101, 1, 138, 8}), 0);
}

namespace {

// A trend record on source `source` showing `shown` samples with one
// channel record per scale, placed after the element's block.
struct Trend {
    uint16_t source = 0;
    uint16_t shown = 20;
    std::vector<std::vector<uint8_t>> channels;
};

screentest::Element TrendElement(Builder& builder, uint8_t right, uint8_t bottom, const Trend& trend)
{
    // The channel records are added first, because the trend record refers to them by their
    // offsets.
    std::vector<uint32_t> offsets;
    for (const std::vector<uint8_t>& channel : trend.channels)
        offsets.push_back(builder.AddBytes(channel));
    std::vector<uint8_t> record;
    // Counts the record in 32-bit words: 12 bytes of head and one 4-byte offset make 4, and each
    // further channel adds 1. Without a channel it stays 4.
    AppendLe(record, 4u + static_cast<uint32_t>(trend.channels.size() > 1 ? trend.channels.size() - 1 : 0), 4);
    AppendLe(record, trend.source, 2);
    AppendLe(record, trend.shown, 2);
    AppendLe(record, 0, 2);
    AppendLe(record, static_cast<uint32_t>(trend.channels.size()), 2);
    for (uint32_t offset : offsets)
        AppendLe(record, offset, 4);
    return {6, Block(0, 0, right, bottom, {}, 0, 0, 0, record)};
}

std::vector<uint8_t> Percent()
{
    return ScaleBytes(TypeWord(0), 100, 0);
}

} // namespace

// Twenty samples shown, two held: one line from x = 0 to x = width / 19,
// from the older sample to the newer.
TEST_F(KindsTest, ATrendDrawsTheSamplesItHoldsFromTheLeft)
{
    // The element reads its samples through this fake, so a test moves the graph on by calling Add
    // and then Pass.
    FakeTrendSamples samples;
    GetWidgetSources().SetTrendSamples(&samples);
    Builder builder;
    builder.AddScreen(1, {TrendElement(builder, 38, 19, {3, 20, {Percent()}})});
    Start(builder);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 38, 19}), 0);

    samples.Add(3, BytesOf<int16_t>(0));
    Pass();
    // A line needs two samples as its ends.
    EXPECT_EQ(LitCount({0, 0, 38, 19}), 0); // one sample: no line yet
    samples.Add(3, BytesOf<int16_t>(100));
    Pass();
    // Width 39: x from 0 to 39 / 19 = 2; y from 19 - 0 to 19 - 19.
    EXPECT_TRUE(Lit(0, 19));
    EXPECT_TRUE(Lit(2, 0));
    EXPECT_EQ(LitCount({3, 0, 38, 19}), 0);
    // Steeper than wide, 20 rows over 3 columns, so the line has exactly one pixel in each row.
    EXPECT_EQ(LitCount({0, 0, 2, 19}), 20); // one pixel per row

    samples.Add(3, BytesOf<int16_t>(50)); // the next sample is drawn at once
    Pass();
    // The value 50 scales to (20 x 50 + 50) / 100 = 10 pixels above the bottom row 19, which is
    // row 9.
    EXPECT_TRUE(Lit(4, 9)); // x = 39 x 2 / 19, y = 19 - 10
    EXPECT_EQ(LitCount({5, 0, 38, 19}), 0);
    auto* trend = dynamic_cast<CTrendWidget*>(WidgetAt(0));
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->GetSourceIndex(), 3);
    EXPECT_EQ(trend->GetSamplesShown(), 20);
    ASSERT_EQ(trend->GetChannels().size(), 1u);
}

// Four samples are held, so an empty graph comes from the shown count and not from missing data.
// Neighbouring points lie width / (shown - 1) apart, which has no value for one sample shown; 0
// and 1 must both end without a line.
TEST_F(KindsTest, ATrendOfOneOrNoSampleShownDrawsNothing)
{
    FakeTrendSamples samples;
    GetWidgetSources().SetTrendSamples(&samples);
    for (int n = 0; n < 4; ++n)
        samples.Add(0, BytesOf<int16_t>(static_cast<int16_t>(n * 30)));
    Builder builder;
    builder.AddScreen(1, {TrendElement(builder, 38, 19, {0, 1, {Percent()}})});
    builder.AddScreen(2, {TrendElement(builder, 38, 19, {0, 0, {Percent()}})});
    builder.AddScreen(3, {TrendElement(builder, 38, 19, {0, 2, {Percent()}})});
    Start(builder);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 191, 63}), 0);
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 191, 63}), 0);
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 3);
    Pass();
    // Two shown: one line across the whole width, from sample 1 (60) to 0 (90).
    EXPECT_TRUE(Lit(0, 19 - 12));
    // The left end is sample 1: 60 scales to (20 x 60 + 50) / 100 = 12 pixels, so row 7.
    EXPECT_GT(LitCount({0, 0, 38, 19}), 0);
}

// Two channels: the second value follows the first in the sample (two
// bytes of a 16-bit channel, then a float).
TEST_F(KindsTest, ATrendDrawsEachChannelFromItsPartOfTheSample)
{
    FakeTrendSamples samples;
    GetWidgetSources().SetTrendSamples(&samples);
    // Joins the two values without a gap, six bytes in all; a struct of the same members would put
    // padding before the float.
    const auto sample = [](int16_t first, float second) {
        std::vector<uint8_t> bytes = BytesOf(first);
        const std::vector<uint8_t> tail = BytesOf(second);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    // Two equal samples make each channel a level line, so each can be checked as one full row.
    samples.Add(0, sample(0, 1.0f));
    samples.Add(0, sample(0, 1.0f));
    Builder builder;
    // The float channel's minimum is a plain 0, which is also the bit pattern of 0.0f.
    builder.AddScreen(1, {TrendElement(builder, 20, 19,
                                       {0, 2, {Percent(), ScaleBytes(TypeWord(3), FloatBits(1.0f), 0)}})});
    Start(builder);
    Pass();
    // Channel 0 at the bottom row, channel 1 at the top: two lines.
    EXPECT_EQ(Row(0, 19, 21), std::string(21, '#'));
    // Shows that channel 1 starts at byte 2. Read from byte 0, its four bytes would be the zero of
    // channel 0 and the two low zero bytes of 1.0f, which is 0.0, and its line would fall on row
    // 19 with the other.
    EXPECT_EQ(Row(0, 0, 21), std::string(21, '#'));
    EXPECT_EQ(LitCount({0, 1, 20, 18}), 0);
}
