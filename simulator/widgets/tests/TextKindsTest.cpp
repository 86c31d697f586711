// Dynamic text and ASCII string elements.
#include "KindsTestRuntime.h"

#include "AsciiWidget.h"
#include "DynamicTextWidget.h"
#include "PanelMemory.h"

using namespace widgettest;
using screentest::Block;
using screentest::Builder;
using screentest::Word;

namespace {

// A dynamic text payload: the word record and the value list.
std::vector<uint8_t> StateValues(uint32_t flags, const std::vector<uint16_t>& values)
{
    std::vector<uint8_t> payload = Word(flags);
    AppendLe(payload, static_cast<uint32_t>(values.size()), 2);
    for (uint16_t value : values)
        AppendLe(payload, value, 2);
    return payload;
}

// Texts of 1, 2, 3 and 4 glyphs of one 2 x 2 block each (4 lit pixels per
// glyph), so the text shown can be told from its lit pixels.
uint32_t CountedTexts(Builder& builder)
{
    const uint32_t block = builder.AddGlyph(2, 2, {0x03, 0x03});
    std::vector<uint32_t> texts;
    for (size_t n = 1; n <= 4; ++n)
        texts.push_back(builder.AddText(std::vector<uint32_t>(n, block)));
    return builder.AddTable(texts);
}

} // namespace

TEST_F(KindsTest, ADynamicTextShowsTheTextOfTheMatchingStateValue)
{
    Builder builder;
    const uint32_t texts = CountedTexts(builder);
    builder.AddScreen(1, {{3, Block(0, 0, 19, 1, {LwWord(0)}, 1, 0, texts, StateValues(0, {3, 7, 9, 65535}))}});
    Start(builder);
    struct Case {
        uint16_t value;
        int32_t state;
    };
    // 0xFFFF is -1 in the register and 65535 in the list: the same 16 bits.
    const Case cases[] = {{7, 1}, {3, 0}, {9, 2}, {8, -1}, {0, -1}, {0xFFFF, 3}};
    for (const Case& c : cases) {
        GetPanelMemory().SetRegister(0, c.value);
        Pass();
        ASSERT_NE(WidgetAt(0), nullptr);
        EXPECT_EQ(WidgetAt(0)->GetStateValue(), c.state) << c.value;
        EXPECT_EQ(LitCount({0, 0, 19, 1}), c.state < 0 ? 0 : 4 * (c.state + 1)) << c.value;
    }
}

TEST_F(KindsTest, ADynamicTextAlignsItsTextAndDrawsItInverted)
{
    Builder builder;
    const uint32_t texts = CountedTexts(builder);
    constexpr uint32_t kCentre = 1u << 13;
    constexpr uint32_t kRight = 2u << 13;
    // Text 2 (three glyphs, 6 pixels wide) in elements 11 pixels wide.
    const auto element = [&](uint8_t top, uint32_t flags) {
        const auto bottom = static_cast<uint8_t>(top + 1);
        return screentest::Element{3, Block(0, top, 10, bottom, {LwWord(0)}, 1, 0, texts, StateValues(flags, {0, 1, 2}))};
    };
    builder.AddScreen(1, {element(0, 0), element(4, kCentre), element(8, kRight), element(12, kRight | 0x1000),
                          {3, Block(0, 16, 10, 17, {LwWord(0)}, 1, 0, texts, StateValues(kCentre, {}))}});
    Start(builder);
    GetPanelMemory().SetRegister(0, 2);
    Pass();
    EXPECT_EQ(Row(0, 0, 11), "######.....");
    EXPECT_EQ(Row(0, 4, 11), "..######..."); // (11 - 6) / 2 = 2
    EXPECT_EQ(Row(0, 8, 11), ".....######");
    EXPECT_EQ(Row(0, 12, 11), "...........");  // inverted glyph cells
    EXPECT_EQ(Row(0, 16, 11), "...........");  // no value list: nothing
    auto* centred = dynamic_cast<CDynamicTextWidget*>(WidgetAt(1));
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->GetAlignment(), CDynamicTextWidget::kCentre);
    EXPECT_EQ(centred->GetValueCount(), 3);
}

namespace {

// The character set of an ASCII element: 95 glyphs 3 x 3, glyph i showing
// i in its rows (row r = bits 3r..3r+2 of i), so glyph 0, the blank, is
// unlit.
uint32_t CharacterSet(Builder& builder)
{
    std::vector<uint32_t> glyphs;
    for (int i = 0; i < 95; ++i)
        glyphs.push_back(builder.AddGlyph(
            3, 3, {static_cast<uint8_t>(i & 7), static_cast<uint8_t>(i >> 3 & 7), static_cast<uint8_t>(i >> 6 & 7)}));
    return builder.AddTable({builder.AddText(glyphs)});
}

// The glyph number drawn in the 3 x 3 cell at (x, y).
int GlyphAt(int x, int y)
{
    int value = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (LitAt(x + column, y + row))
                value |= 1 << (3 * row + column);
    return value;
}

} // namespace

TEST_F(KindsTest, AnAsciiStringDrawsItsBytesFromTheCharacterSet)
{
    Builder builder;
    const uint32_t set = CharacterSet(builder);
    builder.AddScreen(1, {{9, Block(0, 0, 35, 2, {LwWord(0, 3)}, 1, 0, set, Word(6u << 16))},
                          {9, Block(0, 8, 35, 10, {LwWord(0, 3)}, 1, 0, set, Word((2u << 16) | 0x1000))}});
    Start(builder);
    // Bytes 'A', 'b', 5, 127, 200, '~'.
    GetPanelMemory().SetRegister(0, 'A' | 'b' << 8);
    GetPanelMemory().SetRegister(1, 5 | 127 << 8);
    GetPanelMemory().SetRegister(2, 200 | '~' << 8);
    Pass();
    auto* ascii = dynamic_cast<CAsciiWidget*>(WidgetAt(0));
    ASSERT_NE(ascii, nullptr);
    EXPECT_EQ(ascii->GetIndexText(), std::string("\x22\x43\x01\x60\xA9\x5F"));
    EXPECT_EQ(GlyphAt(0, 0), 'A' - 32);
    EXPECT_EQ(GlyphAt(3, 0), 'b' - 32);
    EXPECT_EQ(GlyphAt(6, 0), 0);         // a byte below 32: the blank
    EXPECT_EQ(GlyphAt(9, 0), '~' - 32);  // 127 and 200 have no glyph and take no room
    EXPECT_EQ(LitCount({12, 0, 35, 2}), 0);

    // Two characters of the same bytes, inverted: glyph cells turned round.
    EXPECT_EQ(GlyphAt(0, 8), ('A' - 32) ^ 0x1FF);
    EXPECT_EQ(GlyphAt(3, 8), ('b' - 32) ^ 0x1FF);
    EXPECT_EQ(LitCount({6, 8, 35, 10}), 0);
}

TEST_F(KindsTest, AnAsciiStringShowsAtMostThirtyTwoCharactersAndNoMoreThanItsRegisterHolds)
{
    Builder builder;
    const uint32_t set = CharacterSet(builder);
    builder.AddScreen(1, {{9, Block(0, 0, 191, 2, {LwWord(0, 20)}, 1, 0, set, Word(40u << 16))},
                          {9, Block(0, 8, 191, 10, {LwWord(0, 2)}, 1, 0, set, Word(10u << 16))}});
    Start(builder);
    for (int n = 0; n < 20; ++n)
        GetPanelMemory().SetRegister(n, '!' | '!' << 8); // glyph 1: one lit pixel
    Pass();
    EXPECT_EQ(LitCount({0, 0, 191, 2}), 32);
    EXPECT_EQ(LitCount({0, 8, 191, 10}), 4); // two words: four bytes
    auto* capped = dynamic_cast<CAsciiWidget*>(WidgetAt(0));
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->GetCharCount(), 40);
    EXPECT_EQ(capped->GetIndexText().size(), 32u);
}
