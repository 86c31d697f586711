/*
 * Tests how BMP files with one bit per pixel become picture rows for the compiled image: top row
 * first, bit 0 leftmost, each row in whole bytes. DecodeMonoBmp() mirrors and inverts the file's
 * bits whatever the palette says and notes apart from them which pixel value is lit;
 * ShowMonoBmpAsPainted() then applies that note to the rows. LoadMonoBmpFile() and
 * LoadSingleColorBitmap() start from a path, and the latter reports a failure as a message.
 * MakeTestBmp() builds files from text pictures, MakeFieldBmp() from given header fields, palette
 * and raw rows.
 */
#include "GraphElement.h"
#include "Messages.h"
#include "MonoBmp.h"
#include "TempFolder.h"
#include "TestBmp.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels need two bytes a row and leave six bits of padding. The first and last rows differ,
// so a wrong row order or a missing mirror step shows.
const std::vector<std::string> kTenByThree = {
    "#.........",
    "##########",
    ".........#",
};
// The rows worked out by hand: file bytes (bit 7 leftmost, lit = 0, zero
// padding) mirrored and inverted. Row 0: 7F C0 -> 01 FC; row 1: 00 00 ->
// FF FF; row 2: FF 80 -> 00 FE.
const CByteArray kTenByThreeRows = {0x01, 0xFC, 0xFF, 0xFF, 0x00, 0xFE};

// Overwrites a header field, low byte first as BMP stores its numbers. The caller keeps all four
// bytes inside the buffer.
void PutU32(CByteArray& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(MonoBmp, DecodesRowsIntoTheRecordLayout)
{
    struct Case {
        const char* name;
        TestBmpOptions options;
    };
    // A BMP marks top-down rows by a negative height; the decoded height must still be 3 and the
    // rows the same.
    TestBmpOptions topDown;
    topDown.topDown = true;
    // BMP allows an image size of 0 for uncompressed pixels, so the field cannot be relied on for
    // the row length.
    TestBmpOptions zeroSize;
    zeroSize.zeroImageSize = true;
    for (const Case& c : {Case{"bottom-up", {}}, Case{"top-down", topDown}, Case{"image size 0", zeroSize}}) {
        SCOPED_TRACE(c.name);
        CMonoBmp bitmap;
        ASSERT_EQ(DecodeMonoBmp(MakeTestBmp(kTenByThree, c.options), bitmap), MonoBmpStatus::Ok);
        EXPECT_EQ(bitmap.m_Width, 10);
        EXPECT_EQ(bitmap.m_Height, 3);
        EXPECT_EQ(bitmap.m_Rows, kTenByThreeRows);
    }
}

TEST(MonoBmp, TheStrideComesFromTheWidthNotTheImageSizeField)
{
    // 33 pixels wide: 5 bytes of pixels, rows of 8 bytes in the file.
    const std::vector<std::string> picture = {std::string(32, '.') + "#", "#" + std::string(32, '.')};
    CByteArray file = MakeTestBmp(picture);
    // Offset 34 is the image size field. The two rows really take 2 * 8 = 16 bytes, so a stride
    // worked out from 7 would misplace the second row.
    PutU32(file, 34, 7); // a wrong image size
    CMonoBmp bitmap;
    ASSERT_EQ(DecodeMonoBmp(file, bitmap), MonoBmpStatus::Ok);
    // The last byte of each row holds pixel 32 in bit 0 and the file's zero
    // padding, inverted, above it.
    EXPECT_EQ(bitmap.m_Rows, (CByteArray{0x00, 0x00, 0x00, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x00, 0xFE}));
}

// Each palette entry is four bytes: blue, green, red and one unused.
const CByteArray kBlackWhite = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00};
const CByteArray kWhiteBlack = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST(MonoBmp, ThePaletteSaysWhichValueIsLit)
{
    struct Case {
        const char* name;
        uint32_t infoSize;
        uint32_t coloursUsed;
        CByteArray palette;
        // Whether a pixel of value 0 is shown lit, which is so when its palette colour is dark;
        // lit1 says the same for value 1.
        bool lit0;
        bool lit1;
    };
    // Each entry is judged by itself, so two white ones leave neither value lit. A value without
    // an entry keeps its usual meaning: with a single white entry value 1 is lit, and with no
    // palette at all value 0 is lit and 1 is not.
    const Case cases[] = {
        {"black, white", 40, 2, kBlackWhite, true, false},
        {"white, black", 40, 2, kWhiteBlack, false, true},
        {"white, black; 0 colours used means 2", 40, 0, kWhiteBlack, false, true},
        {"white, black after a 124-byte header", 124, 2, kWhiteBlack, false, true},
        {"dark blue, light yellow", 40, 2, {0x80, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x00}, true, false},
        {"grey just below half is dark", 40, 2, {0x7F, 0x80, 0x7F, 0x00, 0x80, 0x80, 0x80, 0x00}, true, false},
        {"one entry, white", 40, 1, {0xFF, 0xFF, 0xFF, 0x00}, false, true},
        {"white, white", 40, 2, {0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00}, false, false},
        {"no room for a palette: the usual order", 40, 2, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonoBmp bitmap;
        ASSERT_EQ(DecodeMonoBmp(MakeFieldBmp(c.infoSize, 4, 1, c.coloursUsed, c.palette, {0x00, 0, 0, 0}), bitmap),
                  MonoBmpStatus::Ok);
        // The palette does not touch the rows at this stage: 0x00 becomes 0xFF in every case, the
        // four padding bits included.
        EXPECT_EQ(bitmap.m_Rows, CByteArray{0xFF}) << "the rows are read as before";
        EXPECT_EQ(bitmap.m_ValueLit[0], c.lit0);
        EXPECT_EQ(bitmap.m_ValueLit[1], c.lit1);
    }
}

TEST(MonoBmp, ShownAsPaintedFollowsThePaletteAndClearsThePadding)
{
    // 3 x 2, "#.#" over ".#.", worked out by hand. With black at 0 a lit
    // pixel is 0: rows 0x5F (010, padding 11111) and 0xBF. With white at 0
    // a lit pixel is 1: rows 0xA0 and 0x40 with zero padding. Either way the
    // picture's rows are bits 0 and 2 (0x05) over bit 1 (0x02).
    struct Case {
        const char* name;
        CByteArray palette;
        CByteArray rows; // bottom row first
    };
    // In the file a row takes four bytes though three pixels fill only part of the first, so the
    // 0xEE and 0x11 bytes must have no effect. In the last case the bottom row 0x5F starts with
    // bits 010, and with 1 as lit that is ".#.", or 0x02.
    const Case cases[] = {
        {"black at 0, padding set", kBlackWhite, {0xBF, 0xFF, 0xFF, 0xFF, 0x5F, 0xFF, 0xFF, 0xFF}},
        {"white at 0, padding clear", kWhiteBlack, {0x40, 0x00, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x00}},
        {"white at 0, padding set", kWhiteBlack, {0x5F, 0xEE, 0xEE, 0xEE, 0xBF, 0x11, 0x11, 0x11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonoBmp bitmap;
        ASSERT_EQ(DecodeMonoBmp(MakeFieldBmp(40, 3, 2, 2, c.palette, c.rows), bitmap), MonoBmpStatus::Ok);
        ShowMonoBmpAsPainted(bitmap);
        EXPECT_EQ(bitmap.m_Rows, (CByteArray{0x05, 0x02}));
        // The rows are now in the usual form, so the note is set back to value 0 lit, whatever the
        // palette said.
        EXPECT_TRUE(bitmap.m_ValueLit[0]);
        EXPECT_FALSE(bitmap.m_ValueLit[1]);
    }

    // An all-white picture as image tools write it (white the only colour,
    // at index 0, every pixel 0), 10 pixels wide: nothing lit.
    CMonoBmp white;
    ASSERT_EQ(DecodeMonoBmp(MakeFieldBmp(124, 10, 2, 2, kWhiteBlack, CByteArray(8, 0x00)), white), MonoBmpStatus::Ok);
    ShowMonoBmpAsPainted(white);
    // Two rows of ten pixels make 2 * 2 = 4 bytes.
    EXPECT_EQ(white.m_Rows, CByteArray(4, 0x00));
    // Both entries dark: everything inside the width lit.
    CMonoBmp dark;
    ASSERT_EQ(DecodeMonoBmp(MakeFieldBmp(40, 10, 1, 2, CByteArray(8, 0x00), {0x12, 0x34, 0, 0}), dark),
              MonoBmpStatus::Ok);
    ShowMonoBmpAsPainted(dark);
    // Ten lit pixels are eight bits in the first byte and two in the second, 0x03. The stored
    // values 0x12 and 0x34 play no part, as both colours are dark.
    EXPECT_EQ(dark.m_Rows, (CByteArray{0xFF, 0x03}));
}

TEST(MonoBmp, BadFilesAreRefusedWithTheirReason)
{
    const CByteArray good = MakeTestBmp(kTenByThree);
    struct Case {
        const char* name;
        CByteArray file;
        MonoBmpStatus status;
    };
    std::vector<Case> cases;
    // Copies the good file and replaces one 32-bit header field: 10 is the pixel offset, 14 the
    // header size, 18 the width, 22 the height and 30 the compression.
    auto changed = [&good](size_t at, uint32_t value) {
        CByteArray file = good;
        PutU32(file, at, value);
        return file;
    };
    TestBmpOptions fourBit;
    fourBit.bitCount = 4;
    TestBmpOptions colour;
    colour.bitCount = 24;
    cases.push_back({"empty", {}, MonoBmpStatus::NotBmp});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'},
                     MonoBmpStatus::NotBmp});
    cases.push_back({"file header only", CByteArray(good.begin(), good.begin() + 14), MonoBmpStatus::NotBmp});
    cases.push_back({"4 bits", MakeTestBmp(kTenByThree, fourBit), MonoBmpStatus::NotSingleColor});
    cases.push_back({"24 bits", MakeTestBmp(kTenByThree, colour), MonoBmpStatus::NotSingleColor});
    cases.push_back({"height 0", changed(22, 0), MonoBmpStatus::NotBmp});
    cases.push_back({"width 0", changed(18, 0), MonoBmpStatus::NotBmp});
    // The value is -10 as a signed number. A negative height has a meaning in BMP, but a negative
    // width has none.
    cases.push_back({"negative width", changed(18, 0xFFFFFFF6), MonoBmpStatus::NotBmp});
    // This height has no positive counterpart in 32 bits, so it cannot be negated like that of
    // other top-down files.
    cases.push_back({"most negative height", changed(22, 0x80000000), MonoBmpStatus::NotBmp});
    // LoadSingleColorBitmap() hands out width and height as 16-bit numbers, and both this width
    // and the height of 70000 below exceed 65535.
    cases.push_back({"huge width", changed(18, 100000), MonoBmpStatus::NotBmp});
    cases.push_back({"huge height", changed(22, 70000), MonoBmpStatus::NotBmp});
    cases.push_back({"core header", changed(14, 12), MonoBmpStatus::NotBmp});
    cases.push_back({"compressed", changed(30, 1), MonoBmpStatus::NotBmp});
    cases.push_back({"pixels beyond the file", changed(10, 0xFFFFFFF0), MonoBmpStatus::NotBmp});
    // The missing byte is only padding, since ten pixels fill two of the four bytes in a row, but
    // the file must hold its rows in full.
    cases.push_back({"truncated", CByteArray(good.begin(), good.end() - 1), MonoBmpStatus::NotBmp});
    cases.push_back({"more rows than the file", changed(22, 4), MonoBmpStatus::NotBmp});
    for (const Case& c : cases) {
        CMonoBmp bitmap;
        EXPECT_EQ(DecodeMonoBmp(c.file, bitmap), c.status) << c.name;
        // A refused file leaves no rows behind, whichever check stopped it.
        EXPECT_TRUE(bitmap.m_Rows.empty()) << c.name;
    }
    // Every shorter piece of a good file: refused, never read past its end.
    for (size_t length = 0; length < good.size(); ++length) {
        CMonoBmp bitmap;
        EXPECT_NE(DecodeMonoBmp(CByteArray(good.begin(), good.begin() + length), bitmap), MonoBmpStatus::Ok);
    }
}

TEST(MonoBmp, LoadSingleColorBitmapNamesTheFileInItsMessage)
{
    TempFolder folder;
    RecordingMessageSink messages;
    ScopedMessageSink scope(messages);
    TestBmpOptions fourBit;
    fourBit.bitCount = 4;
    WriteTestFile((folder.Path() / "good.bmp").string(), MakeTestBmp(kTenByThree));
    WriteTestFile((folder.Path() / "four.bmp").string(), MakeTestBmp(kTenByThree, fourBit));
    WriteTestFile((folder.Path() / "text.bmp").string(), CByteArray{'n', 'o'});

    uint16_t width = 0;
    uint16_t height = 0;
    int size = 0;
    CByteArray rows;
    ASSERT_TRUE(LoadSingleColorBitmap(folder.Text("good.bmp"), width, height, size, rows));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 3);
    // The size is that of the unpadded rows, 3 rows of 2 bytes, and not the 12 bytes they take in
    // the file.
    EXPECT_EQ(size, 6);
    EXPECT_EQ(rows, kTenByThreeRows);
    EXPECT_TRUE(messages.Records().empty());

    struct Case {
        std::string name;
        const char16_t* message;
    };
    const Case cases[] = {
        {"missing.bmp", u"[CGraphElement::LoadSingleColorBitmap]Can not open file: %s"},
        {"", u"[CGraphElement::LoadSingleColorBitmap]Can not open file: %s"}, // the folder itself
        {"text.bmp", u"[CGraphElement::LoadSingleColorBitmap]Not bmp file: %s"},
        {"four.bmp", u"[CGraphElement::LoadSingleColorBitmap]Not single color bmp file: %s"},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty record, so the count of 1 below belongs to this file
        // alone.
        messages.Clear();
        const CString path = folder.Text(c.name);
        EXPECT_FALSE(LoadSingleColorBitmap(path, width, height, size, rows)) << c.name;
        ASSERT_EQ(messages.Texts().size(), 1u) << c.name;
        EXPECT_EQ(messages.Texts()[0], CString::Format(c.message, path));
    }
}

// The path is the system's: a '\' is part of the file's name.
TEST(MonoBmp, ABackslashIsPartOfTheFileName)
{
    TempFolder folder;
    // The C++ literal holds one '\', and no folder named b is made: the file lies directly in the
    // temporary folder.
    WriteTestFile((folder.Path() / "b\\pic.bmp").string(), MakeTestBmp(kTenByThree));
    const CString path = folder.Text("b\\pic.bmp");
    CMonoBmp bitmap;
    EXPECT_EQ(LoadMonoBmpFile(path, bitmap), MonoBmpStatus::Ok);
}

} // namespace
