#include "GlyphString.h"
#include "MonoBitmap.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "Surface.h"
#include "TestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testimage;

namespace {

// Records after the header and directory (offset 52), byte by byte.
const uint8_t kRecords[] = {
    // 52: bitmap, 10 x 3, rows of 2 bytes; the padding bits of row 0 are set.
    0x01, 10, 0, 3, 0,
    0x01, 0xFE, // pixels 0 and 9
    0xFF, 0x00, // pixels 0..7
    0x00, 0x03, // pixels 8 and 9
    // 63: glyph 3 x 2 with a high nibble in its tag
    0x17, 3, 2, 0x05, 0x02,
    // 68: glyph 2 x 2
    0x07, 2, 2, 0x03, 0x01,
    // 73: tag 2: not a picture
    0x02, 1, 0, 1, 0, 0,
    // 79: text record, its list at 84
    0x06, 84, 0, 0, 0,
    // 84: list of 3: the glyph at 63, an empty slot, the glyph at 68
    3, 63, 0, 0, 0, 0, 0, 0, 0, 68, 0, 0, 0,
    // 97: text record whose list lies past the image
    0x06, 0xFF, 0xFF, 0, 0,
    // 102: text record whose list (at 107) claims 200 slots
    0x06, 107, 0, 0, 0,
    200,
    // 108: bitmap 40000 pixels wide and 0 high, no rows
    0x01, 0x40, 0x9C, 0, 0,
    // 113: text record, list at 118 with the wide bitmap twice
    0x06, 118, 0, 0, 0,
    2, 108, 0, 0, 0, 108, 0, 0, 0,
    // 127: bitmap 5 x 20 whose rows run past the end of the image
    0x01, 5, 0, 20, 0, 0xFF, 0xFF, 0xFF,
};
constexpr uint32_t kImageLength = 135;

class ImageGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CByteArray bytes = Start();
        ASSERT_EQ(bytes.size(), kFirstSection);
        AppendBytes(bytes, kRecords, sizeof kRecords);
        ASSERT_EQ(bytes.size(), kImageLength);
        Finish(bytes);
        m_folder.WriteFile("hmi.bin", Bytes(bytes));
        GetProjectImage().SetPath((m_folder.Path() / "hmi.bin").string());
        ASSERT_TRUE(GetProjectImage().Load());
    }
    const CProjectImage& Image() { return GetProjectImage(); }

    std::vector<uint8_t> SurfaceBytes(const CSurface& surface)
    {
        return std::vector<uint8_t>(surface.GetBits(), surface.GetBits() + surface.GetStride() * surface.GetHeight());
    }

    CRuntime m_runtime;
    TempFolder m_folder;
};

TEST_F(ImageGraphicsTest, BitmapRecordDrawnWithItsSizeIgnoringPadding)
{
    const auto bitmap = GetBitmap(Image(), 52);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 10);
    EXPECT_EQ(bitmap->height, 3);
    EXPECT_EQ(bitmap->Size(), 6u);
    EXPECT_EQ(bitmap->bits, Image().At(57, 6));

    CSurface surface(16, 5);
    bitmap->Draw(surface, {3, 1}, false);
    EXPECT_EQ(SurfaceBytes(surface),
              (std::vector<uint8_t>{0x00, 0x00, 0x08, 0x10, 0xF8, 0x07, 0x00, 0x18, 0x00, 0x00}));
}

TEST_F(ImageGraphicsTest, RecordsThatGiveNoBitmap)
{
    const auto glyph = GetBitmap(Image(), 63);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->width, 3);
    EXPECT_EQ(glyph->height, 2);
    EXPECT_EQ(glyph->bits, Image().At(66, 2));

    const std::vector<std::pair<std::string, uint32_t>> none = {
        {"offset 0", 0},           {"tag 2", 73},         {"text tag", 79},
        {"rows past the end", 127}, {"at the end", kImageLength}, {"far outside", 0xFFFFFFFF},
    };
    for (const auto& [name, offset] : none)
        EXPECT_FALSE(GetBitmap(Image(), offset)) << name;
}

TEST_F(ImageGraphicsTest, GlyphStringSlotsAndSizes)
{
    const auto text = GetGlyphString(Image(), 79);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetCount(), 3);
    EXPECT_EQ(text->GetListOffset(), 84u);
    EXPECT_TRUE(text->GetGlyph(0));
    EXPECT_FALSE(text->GetGlyph(1)); // empty slot
    ASSERT_TRUE(text->GetGlyph(2));
    EXPECT_EQ(text->GetGlyph(2)->width, 2);
    EXPECT_FALSE(text->GetGlyph(3));
    EXPECT_FALSE(text->GetGlyph(-1));
    EXPECT_EQ(text->GetSize().cx, 3);
    EXPECT_EQ(text->GetSize().cy, 2);
    EXPECT_EQ(text->GetTotalSize().cx, 5);
    EXPECT_EQ(text->GetTotalSize().cy, 2);

    // Widths add up in 16 bits: 2 x 40000 = 14464 (mod 65536).
    const auto wide = GetGlyphString(Image(), 113);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetTotalSize().cx, 14464);
    EXPECT_EQ(wide->GetTotalSize().cy, 0);
}

TEST_F(ImageGraphicsTest, TextRecordsThatGiveNoGlyphString)
{
    const std::vector<std::pair<std::string, uint32_t>> none = {
        {"offset 0", 0},         {"bitmap tag", 52},        {"list past the image", 97},
        {"too many slots", 102}, {"no text tag near the end", 134},
    };
    for (const auto& [name, offset] : none)
        EXPECT_FALSE(GetGlyphString(Image(), offset)) << name;
}

TEST_F(ImageGraphicsTest, GlyphStringDrawsInListOrderOrByIndexText)
{
    const auto text = GetGlyphString(79); // through the current runtime's image
    ASSERT_TRUE(text);
    // In list order: glyph 0 at x 1, the empty slot takes no room, glyph 2 at x 4.
    CSurface inOrder(16, 2);
    EXPECT_EQ(text->Draw(inOrder, {1, 0}, false), 3);
    EXPECT_EQ(SurfaceBytes(inOrder), (std::vector<uint8_t>{0x0A | 0x30, 0x00, 0x04 | 0x10, 0x00}));

    // Index text 3, 1, 9, 2, 1: glyph 2, glyph 0, nothing (no slot 8),
    // nothing (empty slot 1), glyph 0; a zero byte ends it.
    CSurface byIndex(16, 2);
    EXPECT_EQ(text->Draw(byIndex, {0, 0}, false, std::string("\x03\x01\x09\x02\x01\x00\x03", 7)), 3);
    EXPECT_EQ(SurfaceBytes(byIndex), (std::vector<uint8_t>{0xB7, 0x00, 0x49, 0x00}));

    CSurface inverted(8, 2);
    text->Draw(inverted, {0, 0}, true, "\x01");
    EXPECT_EQ(SurfaceBytes(inverted), (std::vector<uint8_t>{0x02, 0x05}));
}

} // namespace
