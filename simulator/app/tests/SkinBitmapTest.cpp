// The skin reader against files built byte by byte, the shipped skins, the
// LCD copied into the skin and the window's outline.
#include "LcdDevice.h"
#include "Runtime.h"
#include "SkinBitmap.h"
#include "SimulatorArgs.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds small bitmap files in memory and feeds them to the skin reader, checking that a good file
// keeps its stored bytes and a bad one leaves an empty skin and an error text. The two byte
// writers store values low byte first and serve MakeBmp, whose result goes to LoadBytes. On skins
// loaded that way the later tests copy in an LCD picture and trace the window's outline. Pixel
// rows are counted as stored, bottom row first, while screen points are counted from the top, so
// several tests convert between the two. The file lookup at the end works in a temporary home
// folder set through the environment.
void PutU16(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The low half goes first, so 54 (0x36) is stored as 36 00 00 00.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

// A bitmap file: the 14-byte file header and the 40-byte information
// header with the given fields, then `gap` bytes, then `data`.
struct BmpFields {
    // The default fields describe exactly the 24 bytes of ThreeByTwoPixels, so a test that changes
    // one field gets a file that is wrong in that respect alone.
    int32_t width = 3;
    int32_t height = 2;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t gap = 0;
    // When set, it goes into the header as given, while the data still starts at 54 + gap; this is
    // how a header that points to the wrong place is made.
    std::optional<uint32_t> dataOffset; // default: 54 + gap
};

// Nothing checks the fields against the data, so contradictory files can be built. Header bytes
// that are not written stay 0.
std::vector<uint8_t> MakeBmp(const BmpFields& f, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes(54 + f.gap, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The total is taken before the data is appended: 54 + 24 = 78 for the default file. After the
    // insert below, data.size() would be counted twice.
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size() + data.size()));
    PutU32(bytes, 10, f.dataOffset.value_or(54 + f.gap));
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<uint32_t>(f.width));
    // The cast keeps the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE.
    PutU32(bytes, 22, static_cast<uint32_t>(f.height));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, f.bitCount);
    PutU32(bytes, 30, f.compression);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Width 3: 9 bytes of pixels and 3 of padding per row.
std::vector<uint8_t> ThreeByTwoPixels()
{
    // The second row starts at byte 12, after the padding. 0xEE occurs only as padding, so a
    // reader that ignored the row stride would show it as a colour.
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE};
}

TEST(SkinBitmap, ReadsPixelsAsStoredFromTheDataOffset)
{
    CSkinBitmap skin;
    std::string error;
    BmpFields fields;
    fields.gap = 6; // data further on than 54: the offset in the header counts
    ASSERT_TRUE(skin.LoadBytes(MakeBmp(fields, ThreeByTwoPixels()), error)) << error;
    EXPECT_EQ(skin.GetWidth(), 3);
    EXPECT_EQ(skin.GetHeight(), 2);
    EXPECT_EQ(skin.GetStride(), 12);
    // The stored bytes are kept whole, padding included.
    EXPECT_EQ(skin.GetPixels(), ThreeByTwoPixels());
    EXPECT_EQ(skin.PixelAt(0, 0)[0], 1);
    EXPECT_EQ(skin.PixelAt(2, 0)[2], 9);
    // Row 1 starts at byte 12 and pixel 1 lies 3 bytes further, so this is byte 15, which holds
    // 14.
    EXPECT_EQ(skin.PixelAt(1, 1)[0], 14);
    // A column equal to the width or a row equal to the height is already outside and gives null.
    EXPECT_EQ(skin.PixelAt(3, 0), nullptr);
    EXPECT_EQ(skin.PixelAt(0, 2), nullptr);
    // Three bytes per pixel, rounded up to a multiple of 4: 3 becomes 4, while 12 and 2160 stay as
    // they are.
    EXPECT_EQ(CSkinBitmap::StrideOf(1), 4);
    EXPECT_EQ(CSkinBitmap::StrideOf(4), 12);
    EXPECT_EQ(CSkinBitmap::StrideOf(720), 2160);
}

TEST(SkinBitmap, RefusesWhatIsNotAnUncompressed24BitBottomUpBitmap)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Each call starts from fresh default fields, so changes do not add up from case to case. The
    // parameter is auto because every lambda passed in has its own type.
    auto with = [&](const char* what, auto change) {
        BmpFields fields;
        change(fields);
        cases.push_back({what, MakeBmp(fields, ThreeByTwoPixels())});
    };
    with("8 bits per pixel", [](BmpFields& f) { f.bitCount = 8; });
    with("32 bits per pixel", [](BmpFields& f) { f.bitCount = 32; });
    with("compressed", [](BmpFields& f) { f.compression = 1; });
    with("top-down", [](BmpFields& f) { f.height = -2; });
    with("no width", [](BmpFields& f) { f.width = 0; });
    with("huge width", [](BmpFields& f) { f.width = 100000; });
    with("huge height", [](BmpFields& f) { f.height = 0x7FFFFFFF; });
    // In 32 bits this offset plus the 24 data bytes wraps round to 8, so a bounds check on such a
    // sum would let it pass.
    with("data offset past the end", [](BmpFields& f) { f.dataOffset = 0xFFFFFFF0u; });
    with("data offset inside the header", [](BmpFields& f) { f.dataOffset = 20; });
    std::vector<uint8_t> truncated = MakeBmp(BmpFields{}, ThreeByTwoPixels());
    // The byte removed is padding of the last row. The file is refused all the same: the data has
    // to cover full strides, not just the visible pixels.
    truncated.pop_back();
    cases.push_back({"pixel data one byte short", truncated});
    std::vector<uint8_t> notBm = MakeBmp(BmpFields{}, ThreeByTwoPixels());
    notBm[0] = 'X';
    cases.push_back({"no BM", notBm});
    cases.push_back({"headers cut short", std::vector<uint8_t>(notBm.begin() + 0, notBm.begin() + 40)});
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        CSkinBitmap skin;
        std::string error;
        EXPECT_FALSE(skin.LoadBytes(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(skin.IsEmpty()) << c.what;
        EXPECT_TRUE(skin.GetPixels().empty()) << c.what;
    }
}

TEST(SkinBitmap, RefusesMissingAndOversizedFiles)
{
    TempFolder folder;
    CSkinBitmap skin;
    std::string error;
    EXPECT_FALSE(skin.Load((folder.Path() / "none.bmp").string(), error));
    EXPECT_FALSE(error.empty());
    // A file beyond the limit is not read at all (a sparse file: no real bytes).
    const std::filesystem::path big = folder.Path() / "big.bmp";
    // The temporary stream is closed at the end of this statement, so the two bytes are on disk
    // before the file is resized.
    std::ofstream(big, std::ios::binary) << "BM";
    std::filesystem::resize_file(big, CSkinBitmap::kMaxFileBytes + 1);
    error.clear();
    EXPECT_FALSE(skin.Load(big.string(), error));
    // The text says that the file is too large. Matching it tells this refusal from that of a file
    // which was read and found malformed.
    EXPECT_NE(error.find("文件太大"), std::string::npos) << error;
    EXPECT_TRUE(skin.IsEmpty());
}

std::string SourceLib()
{
    return std::string(std::getenv("KQ_SOURCE_DIR")) + "/lib/";
}

TEST(SkinBitmap, TheShippedSkinsHoldTheirModelsLcdAndKeys)
{
    for (int model : {1, 2}) {
        const SkinModel& record = GetBuiltinModel(model);
        CSkinBitmap skin;
        std::string error;
        ASSERT_TRUE(skin.Load(SourceLib() + record.skinName, error)) << error;
        EXPECT_EQ(skin.GetWidth(), 720);
        EXPECT_EQ(skin.GetHeight(), 372);
        EXPECT_TRUE(skin.HoldsLcd(record.lcd));
        for (int i = 0; i < kSkinKeyCount; ++i) {
            const SkinRect& key = record.keys[static_cast<size_t>(i)];
            // A key of zero width has no place on this skin, so there is nothing to check.
            if (key.cx == 0)
                continue;
            EXPECT_GE(key.x, 0);
            EXPECT_LE(key.x + key.cx, skin.GetWidth()) << "key " << i;
            EXPECT_LE(key.y + key.cy, skin.GetHeight()) << "key " << i;
        }
        // The outline reaches into the left half of every row, so the
        // window's shape has no stray points at the corner.
        const std::vector<SkinPoint> outline = ComputeSkinOutline(skin);
        // The first GetHeight() entries are the left edge, from the bottom row up. The entry (0,
        // 0) marks a row where no dark pixel was found.
        for (int i = 0; i < skin.GetHeight(); ++i)
            EXPECT_NE(outline[static_cast<size_t>(i)], (SkinPoint{0, 0})) << "row " << i;
    }
}

TEST(SkinBitmap, OneLitLcdPixelLandsOnExactlyItsFourSkinPixels)
{
    CRuntime runtime;
    CLcdDevice& lcd = GetLcdDevice();
    ASSERT_TRUE(lcd.Init(192, 64));
    lcd.GetFrameBuffer()[0] = 0x01; // LCD pixel (0, 0): the top-left one
    const uint8_t* picture = lcd.Render();
    ASSERT_NE(picture, nullptr);

    const int width = 720, height = 372;
    const int stride = CSkinBitmap::StrideOf(width);
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    CSkinBitmap skin;
    std::string error;
    // The fill value 0xAA differs from every colour the LCD copy writes, so any byte changed
    // outside the LCD shows up.
    ASSERT_TRUE(skin.LoadBytes(MakeBmp(fields, std::vector<uint8_t>(static_cast<size_t>(stride * height), 0xAA)),
                               error));
    const SkinRect place = GetLcdRect(0);
    ASSERT_TRUE(skin.CopyLcd(place, picture, lcd.GetRenderedWidth(), lcd.GetRenderedHeight(), lcd.GetRenderedStride()));

    // As seen top-down: x 93..94, y height-266..height-265.
    int lit = 0;
    for (int row = 0; row < height; ++row) {
        // Stored row 0 is the bottom one. The lit rows 265 and 264 become y 106 and 107, the top
        // two lines of the LCD area.
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = skin.PixelAt(x, row);
            // The 192 x 64 LCD is drawn at double size, 384 x 128, and fills stored rows 138 to
            // 265.
            const bool inLcd = x >= 93 && x < 93 + 384 && row >= 138 && row < 138 + 128;
            const bool litHere = x >= 93 && x <= 94 && y >= height - 266 && y <= height - 265;
            if (litHere) {
                ++lit;
                EXPECT_EQ(p[0], 32);
                EXPECT_EQ(p[1], 32);
                EXPECT_EQ(p[2], 32);
            } else if (inLcd) {
                ASSERT_EQ(p[0], 13) << x << ',' << y; // unlit: blue 13, green 188, red 84
                ASSERT_EQ(p[1], 188);
                ASSERT_EQ(p[2], 84);
            } else {
                // ASSERT ends the test at the first wrong pixel; a shifted picture would otherwise
                // report thousands of them.
                ASSERT_EQ(p[0], 0xAA) << x << ',' << y;
                ASSERT_EQ(p[1], 0xAA);
                ASSERT_EQ(p[2], 0xAA);
            }
        }
    }
    EXPECT_EQ(lit, 4);
    // The padding of the rows stays untouched.
    EXPECT_EQ(skin.GetPixels()[static_cast<size_t>(stride) - 1], 0xAA);
}

TEST(SkinBitmap, AnLcdThatDoesNotFitIsNotCopied)
{
    CSkinBitmap skin;
    std::string error;
    BmpFields fields;
    fields.width = 476; // one pixel too narrow for 93 + 384
    fields.height = 300;
    const std::vector<uint8_t> data(static_cast<size_t>(CSkinBitmap::StrideOf(476) * 300), 7);
    ASSERT_TRUE(skin.LoadBytes(MakeBmp(fields, data), error));
    const SkinRect place = GetLcdRect(0);
    EXPECT_FALSE(skin.HoldsLcd(place));
    const std::vector<uint8_t> picture(384 * 3 * 128, 0);
    EXPECT_FALSE(skin.CopyLcd(place, picture.data(), 384, 128, 384 * 3));
    // A refused copy must leave the skin unchanged, with no partly drawn rows.
    EXPECT_EQ(skin.GetPixels(), data);
    EXPECT_FALSE(skin.HoldsLcd({-1, 0, 10, 10}));
    EXPECT_FALSE(skin.HoldsLcd({0, 0, 0, 10}));
    // The rectangle's size is in LCD pixels and counts double on the skin: 238 x 150 needs exactly
    // 476 x 300, while 151 rows would need 302.
    EXPECT_TRUE(skin.HoldsLcd({0, 0, 238, 150}));
    EXPECT_FALSE(skin.HoldsLcd({0, 0, 238, 151}));
    // A picture of another size than the rectangle's doubled size is refused.
    EXPECT_FALSE(skin.CopyLcd({0, 0, 10, 10}, picture.data(), 22, 20, 66));
}

TEST(SkinOutline, IsTheRightWayUpAndKeepsRowsWithoutADarkPixelAtTheOrigin)
{
    // 8 x 4, all light; stored row 0 (the bottom) dark from x 1, stored row
    // 3 (the top) dark from x 3; row 1 dark only in its right half.
    const int width = 8, height = 4, stride = CSkinBitmap::StrideOf(width);
    std::vector<uint8_t> data(static_cast<size_t>(stride * height), 200);
    // Darkens all three channels to 127, against a background of 200.
    auto dark = [&](int x, int row) {
        uint8_t* p = &data[static_cast<size_t>(row * stride + x * 3)];
        p[0] = p[1] = p[2] = 127;
    };
    dark(1, 0);
    dark(5, 0);
    dark(3, 3);
    dark(5, 1);
    // A pixel dark in two channels only is not dark.
    data[static_cast<size_t>(2 * stride + 0)] = 0;
    // The third channel of this pixel stays at 200, so row 2 counts as having no dark pixel.
    data[static_cast<size_t>(2 * stride + 1)] = 0;
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    CSkinBitmap skin;
    std::string error;
    ASSERT_TRUE(skin.LoadBytes(MakeBmp(fields, data), error));
    // Two entries per row: up the left edge, then back down the right. The right edge lies one
    // past the last dark pixel, so x 5 in the bottom row gives 6. Row 1 is dark at x 5 but not in
    // its left half, so both its entries stay at the origin.
    const std::vector<SkinPoint> expected = {
        {1, 3}, {0, 0}, {0, 0}, {3, 0}, // down the left edge, from the bottom row
        {4, 0}, {0, 0}, {0, 0}, {6, 3}, // back along the right edge
    };
    EXPECT_EQ(ComputeSkinOutline(skin), expected);
}

class SkinHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied into a string, since the setenv below may invalidate the pointer
        // from getenv.
        if (const char* home = std::getenv("KQCONFIG_HOME"))
            m_previous = home;
        setenv("KQCONFIG_HOME", m_folder.Path().c_str(), 1);
        m_folder.WriteFile("lib/Panel.BMP", "x");
        // This file really exists beside lib, so refusing "../outside.bmp" cannot be put down to a
        // missing file.
        m_folder.WriteFile("outside.bmp", "x");
    }
    void TearDown() override
    {
        // An empty optional means the variable was not set before; it is then removed again rather
        // than left as an empty string.
        if (m_previous)
            setenv("KQCONFIG_HOME", m_previous->c_str(), 1);
        else
            unsetenv("KQCONFIG_HOME");
    }
    TempFolder m_folder;
    std::optional<std::string> m_previous;
};

TEST_F(SkinHome, SkinsAreFoundByPlainNameInTheLibFolder)
{
    std::string error;
    // Letter case is ignored in the search, but the path returned has the spelling found on disk.
    EXPECT_EQ(FindSkinFile("panel.bmp", error), (m_folder.Path() / "lib/Panel.BMP").string());
    EXPECT_EQ(FindSkinFile("Panel.BMP", error), (m_folder.Path() / "lib/Panel.BMP").string());
    // Apart from the last, these are not plain file names: empty, a dot name, or holding a
    // separator of either kind. The last is plain but names no file in lib.
    for (const char* name : {"", ".", "..", "../outside.bmp", "/etc/passwd", "sub/panel.bmp", "..\\outside.bmp",
                             "missing.bmp"}) {
        // Cleared for each name, so every refusal has to supply its own message.
        error.clear();
        EXPECT_EQ(FindSkinFile(name, error), "") << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

} // namespace
