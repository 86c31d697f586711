#include "ArchiveBytes.h"
#include "CompileDict.h"
#include "GraphElement.h"
#include "MemoryCanvas.h"
#include "RasterText.h"
#include "SingleColorBitmapLib.h"
#include "TempFolder.h"
#include "TestBmp.h"

#include <gtest/gtest.h>

namespace {

// 3 x 2: lit pixels at (0,0), (2,0) and (1,1).
const std::vector<std::string> kPicture = {
    "#.#",
    ".#.",
};
// Bits as a library item may hold them (items stored before imports cleared
// the bits past the width keep them): row 0 0xFD, row 1 0xFA.
const CByteArray kPictureBits = {0xFD, 0xFA};
// The picture's rows as an import keeps them, worked out by hand from the
// file the test writer makes (lit = 0 in the file, unlit = 1, padding bits
// 0): row 0 in the file is 0x40, mirrored 0x02, inverted 0xFD, bits past
// the width cleared 0x05; row 1 is 0xA0, mirrored 0x05, inverted 0xFA,
// cleared 0x02.
const CByteArray kImportedBits = {0x05, 0x02};

std::unique_ptr<CSingleColorBitmapLibItem> Item(int width, int height, CByteArray bits)
{
    return std::make_unique<CSingleColorBitmapLibItem>(width, height, std::move(bits));
}

CByteArray StoreLib(CSingleColorBitmapLib& lib)
{
    CClassRegistry registry;
    RegisterBitmapLibClasses(registry);
    CArchive ar(registry);
    lib.Serialize(ar);
    return ar.Bytes();
}

void LoadLib(CSingleColorBitmapLib& lib, const CByteArray& bytes)
{
    CClassRegistry registry;
    RegisterBitmapLibClasses(registry);
    CArchive ar(registry, bytes);
    lib.Serialize(ar);
    if (ar.Remaining() != 0)
        throw CArchiveException("bytes left over");
}

// One item in its stored form, after its tag.
ArchiveBytes& ItemBody(ArchiveBytes& b, int id, int refs, int width, int height, const CByteArray& bits)
{
    b.I32(1).I32(id).I32(refs).I32(width).I32(height).U16(uint16_t(bits.size())).Raw(bits);
    return b;
}

TEST(BitmapLib, LoadFromFileGivesTheResultCodes)
{
    TempFolder folder;
    TestBmpOptions fourBit;
    fourBit.bitCount = 4;
    TestBmpOptions trueColour;
    trueColour.bitCount = 24;
    CByteArray truncated = MakeTestBmp(kPicture);
    truncated.resize(truncated.size() - 2);
    WriteTestFile((folder.Path() / "four.bmp").string(), MakeTestBmp(kPicture, fourBit));
    WriteTestFile((folder.Path() / "colour.bmp").string(), MakeTestBmp(kPicture, trueColour));
    WriteTestFile((folder.Path() / "text.bmp").string(), CByteArray{'h', 'e', 'l', 'l', 'o'});
    WriteTestFile((folder.Path() / "cut.bmp").string(), truncated);

    struct Case {
        const char* name;
        int result;
    };
    const Case cases[] = {
        {"missing.bmp", kBitmapLoadCannotOpen}, {"text.bmp", kBitmapLoadNotBitmap},
        {"cut.bmp", kBitmapLoadNotBitmap},      {"four.bmp", kBitmapLoadNotSingleColor},
        {"colour.bmp", kBitmapLoadNotSingleColor},
    };
    CSingleColorBitmapLib lib;
    for (const Case& c : cases) {
        EXPECT_EQ(lib.LoadFromFile(folder.Text(c.name)), c.result) << c.name;
        EXPECT_TRUE(lib.Items().empty()) << c.name;
    }
    EXPECT_EQ(lib.LoadFromFile(CString()), kBitmapLoadCannotOpen);
    EXPECT_EQ(lib.LoadFromFile(folder.Text()), kBitmapLoadCannotOpen); // a folder
}

TEST(BitmapLib, TheSamePictureIsHeldOnce)
{
    TempFolder folder;
    TestBmpOptions topDown;
    topDown.topDown = true;
    WriteTestFile((folder.Path() / "a.bmp").string(), MakeTestBmp(kPicture));
    WriteTestFile((folder.Path() / "b.bmp").string(), MakeTestBmp(kPicture, topDown));

    CSingleColorBitmapLib lib;
    EXPECT_EQ(lib.LoadFromFile(folder.Text("a.bmp")), 1);
    const CSingleColorBitmapLibItem* item = lib.Find(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_Width, 3);
    EXPECT_EQ(item->m_Height, 2);
    EXPECT_EQ(item->m_Bits, kImportedBits);
    EXPECT_EQ(item->m_RefCount, 0);

    // The same file again, and the same picture stored the other way up.
    EXPECT_EQ(lib.LoadFromFile(folder.Text("a.bmp")), 1);
    EXPECT_EQ(lib.LoadFromFile(folder.Text("b.bmp")), 1);
    EXPECT_EQ(lib.Items().size(), 1u);

    // Same bytes under another size is another picture.
    EXPECT_EQ(lib.AddItem(Item(2, 2, kPictureBits)), 2);
    EXPECT_EQ(lib.AddItem(Item(3, 2, {0xFD, 0xFB})), 3);
    EXPECT_EQ(lib.Items().size(), 3u);
}

// What the picture shows is what enters the library, whatever order the
// file's palette has and whatever its padding holds.
TEST(BitmapLib, ImportsThePictureThePaletteShows)
{
    const CByteArray blackWhite = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00};
    const CByteArray whiteBlack = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
    TempFolder folder;
    // An all-white 16 x 2 picture as image tools write it: white the only
    // colour, at index 0, every pixel 0.
    WriteTestFile((folder.Path() / "white.bmp").string(), MakeFieldBmp(124, 16, 2, 2, whiteBlack, CByteArray(8, 0)));
    // kPicture three ways (bottom row first): white at index 0 with lit = 1
    // (".#." 0x40, "#.#" 0xA0), the same with garbage padding, and black at
    // index 0 with lit = 0 and set padding (0xBF, 0x5F).
    WriteTestFile((folder.Path() / "swapped.bmp").string(),
                  MakeFieldBmp(40, 3, 2, 2, whiteBlack, {0x40, 0, 0, 0, 0xA0, 0, 0, 0}));
    WriteTestFile((folder.Path() / "swapped-padded.bmp").string(),
                  MakeFieldBmp(40, 3, 2, 0, whiteBlack, {0x5F, 0xEE, 0xEE, 0xEE, 0xBF, 0x11, 0x11, 0x11}));
    WriteTestFile((folder.Path() / "padded.bmp").string(),
                  MakeFieldBmp(40, 3, 2, 2, blackWhite, {0xBF, 0xFF, 0xFF, 0xFF, 0x5F, 0xFF, 0xFF, 0xFF}));
    WriteTestFile((folder.Path() / "plain.bmp").string(), MakeTestBmp(kPicture));

    CSingleColorBitmapLib lib;
    EXPECT_EQ(lib.LoadFromFile(folder.Text("white.bmp")), 1);
    ASSERT_NE(lib.Find(1), nullptr);
    EXPECT_EQ(lib.Find(1)->m_Bits, CByteArray(4, 0x00)) << "white is unlit";
    for (const char* name : {"swapped.bmp", "swapped-padded.bmp", "padded.bmp", "plain.bmp"}) {
        EXPECT_EQ(lib.LoadFromFile(folder.Text(name)), 2) << name;
        ASSERT_NE(lib.Find(2), nullptr);
        EXPECT_EQ(lib.Find(2)->m_Bits, kImportedBits) << name;
    }
    EXPECT_EQ(lib.Items().size(), 2u);
}

TEST(BitmapLib, SizesAndCountsOfUnknownIdsAreHarmless)
{
    CSingleColorBitmapLib lib;
    lib.AddItem(Item(3, 2, kPictureBits));
    EXPECT_EQ(lib.GetWidth(1), 3);
    EXPECT_EQ(lib.GetHeight(1), 2);
    for (int id : {0, -1, 2}) {
        EXPECT_EQ(lib.GetWidth(id), 0);
        EXPECT_EQ(lib.GetHeight(id), 0);
        EXPECT_EQ(lib.Find(id), nullptr);
        lib.AddRef(id);
    }
    lib.AddRef(1);
    lib.AddRef(1);
    EXPECT_EQ(lib.Find(1)->m_RefCount, 2);
    lib.ResetRefCounts();
    EXPECT_EQ(lib.Find(1)->m_RefCount, 0);
}

TEST(BitmapLib, StoringDropsUncountedPicturesAndIdsAreReused)
{
    CSingleColorBitmapLib lib;
    for (uint8_t b = 1; b <= 4; ++b)
        EXPECT_EQ(lib.AddItem(Item(8, 1, {b})), b);
    lib.ResetRefCounts();
    for (int id : {1, 2, 4})
        lib.AddRef(id);
    StoreLib(lib);
    ASSERT_EQ(lib.Items().size(), 3u);
    EXPECT_EQ(lib.Find(3), nullptr);

    // With 1, 2 and 4 held the next picture takes 3, then 5; new pictures
    // go to the end of the list whatever their id.
    EXPECT_EQ(lib.AddItem(Item(8, 1, {0x10})), 3);
    EXPECT_EQ(lib.AddItem(Item(8, 1, {0x20})), 5);
    std::vector<int> order;
    for (const auto& item : lib.Items())
        order.push_back(item->m_Id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3, 5}));

    // Nothing counted since: the next store drops every picture.
    lib.ResetRefCounts();
    const CByteArray bytes = StoreLib(lib);
    EXPECT_TRUE(lib.Items().empty());
    EXPECT_EQ(bytes, (CByteArray{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(BitmapLib, StoredFormMatchesTheHandWrittenBytes)
{
    CSingleColorBitmapLib lib;
    lib.AddItem(Item(3, 2, kPictureBits));
    lib.AddItem(Item(1, 1, {0x01}));
    lib.AddItem(Item(1, 1, {0x00}));
    lib.AddRef(1);
    lib.AddRef(1);
    lib.AddRef(2);

    ArchiveBytes expected;
    expected.I32(1).U16(2).NewClass("CSingleColorBitmapLibItem");
    ItemBody(expected, 1, 2, 3, 2, kPictureBits);
    expected.U16(0x8001); // the class again, by its index
    ItemBody(expected, 2, 1, 1, 1, {0x01});
    EXPECT_EQ(StoreLib(lib), expected.bytes);

    // Loading replaces whatever the library held.
    CSingleColorBitmapLib loaded;
    loaded.AddItem(Item(8, 1, {0x77}));
    LoadLib(loaded, expected.bytes);
    ASSERT_EQ(loaded.Items().size(), 2u);
    EXPECT_EQ(loaded.Items()[0]->m_Id, 1);
    EXPECT_EQ(loaded.Items()[0]->m_RefCount, 2);
    EXPECT_EQ(loaded.Items()[0]->m_Bits, kPictureBits);
    EXPECT_EQ(loaded.Items()[1]->m_Id, 2);
    EXPECT_EQ(loaded.GetWidth(2), 1);

    // Storing it again (counts as loaded) gives the same bytes.
    EXPECT_EQ(StoreLib(loaded), expected.bytes);
}

TEST(BitmapLib, DamagedStoredFormsAreArchiveErrorsAndKeepTheLibrary)
{
    auto one = [](int id, int width, int height, const CByteArray& bits) {
        ArchiveBytes b;
        b.I32(1).U16(1).NewClass("CSingleColorBitmapLibItem");
        return ItemBody(b, id, 0, width, height, bits).bytes;
    };
    ArchiveBytes twice;
    twice.I32(1).U16(2).NewClass("CSingleColorBitmapLibItem");
    ItemBody(twice, 4, 0, 8, 1, {0x01}).U16(0x8001);
    ItemBody(twice, 4, 0, 8, 1, {0x02});
    ArchiveBytes huge;
    huge.I32(1).U16(0xFFFF).I32(0x7FFFFFFF);
    ArchiveBytes wrongClass;
    wrongClass.I32(1).U16(1).NewClass("CSingleColorBitmapLib").I32(1);

    const std::vector<std::pair<const char*, CByteArray>> cases = {
        {"rows too short", one(1, 9, 2, {0x01, 0x02, 0x03})},
        {"rows too long", one(1, 3, 2, {0x01, 0x02, 0x03})},
        {"negative width", one(1, -8, 1, {0x01})},
        {"width beyond any bitmap", one(1, 5000, 0, {})},
        {"id 0", one(0, 8, 1, {0x01})},
        {"negative id", one(-3, 8, 1, {0x01})},
        {"id held twice", twice.bytes},
        {"absurd count", huge.bytes},
        {"unknown class", wrongClass.bytes},
    };
    for (const auto& [name, bytes] : cases) {
        CSingleColorBitmapLib lib;
        lib.AddItem(Item(8, 1, {0x77}));
        EXPECT_THROW(LoadLib(lib, bytes), CArchiveException) << name;
        ASSERT_EQ(lib.Items().size(), 1u) << name;
        EXPECT_EQ(lib.Items()[0]->m_Bits, CByteArray{0x77}) << name;
    }

    // Cut anywhere: the archive error, never a crash.
    const CByteArray good = one(1, 3, 2, kPictureBits);
    for (size_t length = 0; length < good.size(); ++length) {
        CSingleColorBitmapLib lib;
        EXPECT_THROW(LoadLib(lib, CByteArray(good.begin(), good.begin() + length)), CArchiveException) << length;
    }
    CSingleColorBitmapLib lib;
    LoadLib(lib, good);
    EXPECT_EQ(lib.GetWidth(1), 3);
}

TEST(BitmapLib, APictureIsCompiledOncePerImage)
{
    BeginCompile();
    CSingleColorBitmapLib lib;
    lib.AddItem(Item(3, 2, kPictureBits));
    CByteArray image = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(lib.CompileBitmapLibItem(image, 1), 3u);
    EXPECT_EQ(image, (CByteArray{0xAA, 0xBB, 0xCC, 0x01, 0x03, 0x00, 0x02, 0x00, 0xFD, 0xFA}));
    EXPECT_EQ(lib.CompileBitmapLibItem(image, 1), 3u);
    EXPECT_EQ(lib.CompileBitmapLibItem(image, 7), 0u);
    EXPECT_EQ(lib.CompileBitmapLibItem(image, -1), 0u);
    EXPECT_EQ(image.size(), 10u);

    // A new compile stores it again.
    BeginCompile();
    CByteArray next;
    EXPECT_EQ(lib.CompileBitmapLibItem(next, 1), 0u); // the record begins at the image start
    EXPECT_EQ(next.size(), 7u);
    uint32_t offset = 99;
    EXPECT_TRUE(GetCompileState().g_CompileDict1.Lookup(CCompileKey(u"BITMAP_LIB_ITEM_%d", {1}), offset));
    EXPECT_EQ(offset, 0u);
    BeginCompile();
}

TEST(BitmapLib, DrawPaintsLitPixelsClippedToTheRectangle)
{
    CSingleColorBitmapLib lib;
    lib.AddItem(Item(3, 2, {0x05, 0x02}));
    constexpr COLORREF kInk = 0x123456;

    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(5, 3));
    canvas.Fill(0);
    lib.Draw(1, canvas, {1, 1, 5, 3}, kInk);
    EXPECT_EQ(RasterText(canvas, kInk), (std::vector<std::string>{
                                            ".....",
                                            ".#.#.",
                                            "..#..",
                                        }));

    // Clipped: a rectangle two pixels wide and one high.
    canvas.Fill(0);
    lib.Draw(1, canvas, {1, 1, 3, 2}, kInk);
    EXPECT_EQ(RasterText(canvas, kInk), (std::vector<std::string>{
                                            ".....",
                                            ".#...",
                                            ".....",
                                        }));

    canvas.Fill(0);
    lib.Draw(2, canvas, canvas.GetRect(), kInk);
    EXPECT_EQ(RasterText(canvas, kInk), (std::vector<std::string>{".....", ".....", "....."}));
}

} // namespace
