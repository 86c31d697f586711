/*
 * Exercises how a picture element is stored, drawn, compiled and cloned, and how it shares bitmaps
 * with a project's library. The element refers to its bitmap by id, and the rows sit in the
 * project's m_BitmapLib. Two globals choose the project: g_pSerializingProject decides the stored
 * form, where a project means the id alone with its use counted, and null means the library item
 * follows the id so that it can travel by clipboard. g_pCurrentProject supplies the library for
 * drawing, compiling and clipboard work. Expected bytes are built by hand and compared with the
 * real output.
 */
#include "ArchiveBytes.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "ImageWalker.h"
#include "KQ820Project.h"
#include "MemoryCanvas.h"
#include "PictureGE.h"
#include "RasterText.h"
#include "TempFolder.h"
#include "TestBmp.h"

#include <gtest/gtest.h>

namespace {

// 3 x 2: lit pixels at (0,0), (2,0) and (1,1), as library rows.
const CByteArray kPictureBits = {0x05, 0x02};

// Gives each test a fresh registry and context, plus helpers that run one element or a list
// through an archive. Tests set g_pCurrentProject themselves, while Store() and Load() look after
// g_pSerializingProject.
class PictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        GetEditorState().g_bShowElementLabels = 0;
        // An archive is always built on this registry, so the classes have to be known before a
        // test stores or loads anything.
        RegisterElementClasses(m_Registry);
    }
    CEditorContext m_Context;

    static CEditorState& State() { return GetEditorState(); }

    // Takes over the rows and returns the id the library gave them. In an empty library the first
    // picture gets 1 and the next 2, which the expected bytes below rely on.
    static int AddPicture(CKQ820Project& project, int width, int height, CByteArray bits)
    {
        return project.m_BitmapLib.AddItem(
            std::make_unique<CSingleColorBitmapLibItem>(width, height, std::move(bits)));
    }

    // The element's own stored form, with `project` being read or written
    // (null: the clipboard).
    CByteArray Store(CPictureGE& picture, CKQ820Project* project)
    {
        // The element looks at this global while it serializes, so it must be set before
        // Serialize() and cleared after it. A value left behind would turn a later clipboard store
        // into a project store.
        State().g_pSerializingProject = project;
        CArchive ar(m_Registry);
        picture.Serialize(ar);
        State().g_pSerializingProject = nullptr;
        return ar.Bytes();
    }
    void Load(CPictureGE& picture, const CByteArray& bytes, CKQ820Project* project)
    {
        State().g_pSerializingProject = project;
        CArchive ar(m_Registry, bytes);
        // Tests feed in damaged bytes and expect a throw, so the global is cleared on that path
        // too. Otherwise the next test step would still see this project as the one being read.
        try {
            picture.Serialize(ar);
        } catch (...) {
            State().g_pSerializingProject = nullptr;
            throw;
        }
        State().g_pSerializingProject = nullptr;
        // Reading too little is as wrong as reading too much, since the next object in a real
        // archive would start at the wrong byte. Reporting it as an archive exception makes both
        // show up as the same failure.
        if (ar.Remaining() != 0)
            throw CArchiveException("bytes left over");
    }

    // A list of elements as the clipboard carries it.
    CByteArray StoreList(std::vector<std::unique_ptr<CGraphElement>>& list)
    {
        // Leaves g_pSerializingProject alone and so depends on it being null, the state in which
        // the other helpers leave it. With a project set, the elements would write their project
        // form without the bitmaps.
        CArchive ar(m_Registry);
        SerializeObjectList(ar, list);
        return ar.Bytes();
    }
    std::vector<std::unique_ptr<CGraphElement>> LoadList(const CByteArray& bytes)
    {
        CArchive ar(m_Registry, bytes);
        std::vector<std::unique_ptr<CGraphElement>> list;
        SerializeObjectList(ar, list);
        // Checked after the whole list is read: one element that consumes the wrong number of
        // bytes shifts whatever follows it.
        EXPECT_EQ(ar.Remaining(), 0u);
        return list;
    }

    CClassRegistry m_Registry;
};

// PIC2 at (4, 5), 3 x 2: the base part written out by hand.
void MakePic2(CPictureGE& picture)
{
    picture.SetNumber(2);
    // Right and bottom lie just outside the rectangle: 7 - 4 gives the width 3 and 7 - 5 the
    // height 2, the same size as kPictureBits.
    picture.SetRect({4, 5, 7, 7});
}

ArchiveBytes Pic2Base()
{
    ArchiveBytes b;
    // The order of these calls is the stored order. The rectangle is written as a size and a
    // corner, not as four edges: 2 and 3 stand before the kind, 4 and 5 after it.
    b.I32(1).Text("PIC2").U16(2);
    b.I32(0).I32(0).I32(0).I32(0); // options 2 and 1, double size, reverse
    b.I32(2).I32(3).I32(kKindPicture).I32(4).I32(5).I32(0xFFFF);
    return b;
}

// The picture fields up to the colour words, as a new element has them.
ArchiveBytes& DefaultFields(ArchiveBytes& b, int version, const std::string& fileName = std::string())
{
    // After the version come compression, threshold, its maximum and minimum, the bit shift, the
    // spare text and the file name. The caller must still append the byte count of the colour
    // words and, for version 2, the id.
    b.I32(version).I32(1).I32(128).I32(255).I32(0).I32(0).Text("").Text(fileName);
    return b;
}

TEST_F(PictureTest, ANewPictureIsKindSevenNamedPic)
{
    CPictureGE picture;
    EXPECT_EQ(picture.GetKind(), kKindPicture);
    // The name follows from the number: 4 gives PIC4.
    picture.SetNumber(4);
    EXPECT_EQ(picture.GetName(), u"PIC4");
    EXPECT_EQ(picture.m_bCompress, 1);
    EXPECT_EQ(picture.m_Threshold, 128);
    EXPECT_EQ(picture.m_ThresholdMax, 255);
    EXPECT_EQ(picture.m_ThresholdMin, 0);
    EXPECT_EQ(picture.m_PictureId, 0);
    EXPECT_EQ(m_Registry.SchemaOf("CPictureGE"), kElementSchema);
    EXPECT_EQ(m_Registry.SchemaOf("CSingleColorBitmapLibItem"), kBitmapLibItemSchema);
}

TEST_F(PictureTest, InAProjectFileTheIdIsStoredAndCounted)
{
    CKQ820Project project;
    const int id = AddPicture(project, 3, 2, kPictureBits);
    CPictureGE picture;
    MakePic2(picture);
    picture.SetPictureIndex(id);

    ArchiveBytes expected = Pic2Base();
    // The library is not written here, only the reference to it, so the element's form ends with
    // the id.
    DefaultFields(expected, 2).I32(0).I32(1); // no colour words; id 1
    EXPECT_EQ(Store(picture, &project), expected.bytes);
    EXPECT_EQ(project.m_BitmapLib.Find(id)->m_RefCount, 1);
    // Each store into a project adds one to the count, even for the same element. Counts therefore
    // mean something only when they are reset before a save, as SaveLike() does.
    Store(picture, &project);
    EXPECT_EQ(project.m_BitmapLib.Find(id)->m_RefCount, 2);

    // Read back inside a project: the id as stored (the library comes later
    // in the file), nothing added to the library.
    CKQ820Project other;
    CPictureGE loaded;
    // The other project's library is empty, yet id 1 must survive. Looking it up at this point
    // would lose it, because the library is read after the elements.
    Load(loaded, expected.bytes, &other);
    EXPECT_EQ(loaded.m_PictureId, 1);
    EXPECT_EQ(loaded.GetName(), u"PIC2");
    EXPECT_EQ(loaded.GetRect(), (CRect{4, 5, 7, 7}));
    EXPECT_TRUE(other.m_BitmapLib.Items().empty());
}

TEST_F(PictureTest, ColourWordsAreStoredBigEndianAndBounded)
{
    CKQ820Project project;
    CPictureGE picture;
    MakePic2(picture);
    // Nearly every field gets a value of its own that differs from the default, so two fields
    // swapped in the stored order would show up in the comparison.
    picture.m_Pixels = {0x11223344, 0xAABBCCDD};
    picture.m_Spare = u"s";
    picture.m_bCompress = 0;
    picture.m_Threshold = 100;
    picture.m_ThresholdMax = 200;
    picture.m_ThresholdMin = 10;
    picture.m_BitShift = 3;
    // An id with no item behind it is stored unchanged and causes no error, although there is
    // nothing to count.
    picture.SetPictureIndex(-2);

    ArchiveBytes expected = Pic2Base();
    expected.I32(2).I32(0).I32(100).I32(200).I32(10).I32(3).Text("s").Text("");
    // The 8 counts bytes, not words: two colour words of four bytes each. Each word goes out with
    // its highest byte first, so 0x11223344 becomes 11 22 33 44.
    expected.I32(8).Raw({0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}).I32(-2);
    EXPECT_EQ(Store(picture, &project), expected.bytes);

    CPictureGE loaded;
    Load(loaded, expected.bytes, &project);
    EXPECT_EQ(loaded.m_Pixels, picture.m_Pixels);
    EXPECT_EQ(loaded.m_Spare, u"s");
    EXPECT_EQ(loaded.m_bCompress, 0);
    EXPECT_EQ(loaded.m_Threshold, 100);
    EXPECT_EQ(loaded.m_ThresholdMax, 200);
    EXPECT_EQ(loaded.m_ThresholdMin, 10);
    EXPECT_EQ(loaded.m_BitShift, 3);
    EXPECT_EQ(loaded.m_PictureId, -2);

    // A byte count that is no whole number of words, or more than the data.
    const size_t countAt = Pic2Base().bytes.size() + 6 * 4 + 4 + 4;
    for (uint32_t count : {6u, 12u, 0xFFFFFFFCu}) {
        CByteArray bytes = expected.bytes;
        for (int i = 0; i < 4; ++i)
            bytes[countAt + static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
        CPictureGE damaged;
        EXPECT_THROW(Load(damaged, bytes, &project), CArchiveException) << count;
    }
}

TEST_F(PictureTest, AnOlderElementLoadsItsFileBesideTheProject)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "pics");
    WriteTestFile((folder.Path() / "pics" / "logo.bmp").string(), MakeTestBmp({"#.#", ".#."}));
    // The same picture at four bits per pixel, which the loader must turn down with its own code
    // and not report as a file it could not open.
    TestBmpOptions fourBit;
    fourBit.bitCount = 4;
    WriteTestFile((folder.Path() / "four.bmp").string(), MakeTestBmp({"#.#", ".#."}, fourBit));

    struct Case {
        std::string fileName;
        int id;
    };
    const Case cases[] = {
        {"pics\\logo.bmp", 1},
        {"pics/logo.bmp", 1},
        {(folder.Path() / "pics" / "logo.bmp").string(), 1},
        {"pics\\missing.bmp", kBitmapLoadCannotOpen},
        {"", kBitmapLoadCannotOpen},
        {"four.bmp", kBitmapLoadNotSingleColor},
    };
    // A new project for each case starts with an empty library, which is why a successful load
    // always yields id 1.
    for (const Case& c : cases) {
        CKQ820Project project;
        // Relative names are looked up in the folder of this path. Both kinds of slash have to
        // work, and an absolute name is taken as it is.
        project.m_strFilePath = folder.Text("old.ZVX");
        ArchiveBytes version1 = Pic2Base();
        // Version 1 ends with the colour words: no id.
        version1.I32(1).I32(1).I32(128).I32(255).I32(0).I32(0).Text("");
        // A wide string is stored as FF FE FF, a length and two bytes per character, low byte
        // first. The length here is a single byte, so the names must stay below 255 characters.
        version1.Raw({0xFF, 0xFE, 0xFF, uint8_t(c.fileName.size())});
        for (char ch : c.fileName)
            version1.Raw({uint8_t(ch), 0x00});
        version1.I32(0);

        CPictureGE loaded;
        // Having no id to read, the element loads the named file into the project's library. A
        // failed load does not throw: its code ends up in m_PictureId and the library stays empty.
        Load(loaded, version1.bytes, &project);
        EXPECT_EQ(loaded.m_PictureId, c.id) << c.fileName;
        EXPECT_EQ(project.m_BitmapLib.Items().size(), c.id > 0 ? 1u : 0u) << c.fileName;
        EXPECT_EQ(project.m_BitmapLib.GetWidth(c.id), c.id > 0 ? 3 : 0) << c.fileName;
        // The name is kept as stored, with its own slashes, even when the file could not be
        // loaded.
        EXPECT_EQ(loaded.GetFileName(), CString::FromUtf8(c.fileName));
    }
}

TEST_F(PictureTest, AMissingPictureDrawsTheEmptyBackgroundAndCompilesEntryZero)
{
    CKQ820Project project;
    State().g_pCurrentProject = &project;
    CPictureGE picture;
    picture.SetRect({1, 0, 3, 1});
    picture.SetPictureIndex(kBitmapLoadCannotOpen);

    CMemoryCanvas dc;
    ASSERT_TRUE(dc.Create(8, 3));
    // Clearing to 0 first separates pixels painted with the unlit colour from pixels never
    // touched. The element is 2 x 1 at (1, 0) and is drawn at double size, so it covers columns 2
    // to 5 and rows 0 and 1.
    dc.Fill(0);
    picture.Draw(dc);
    EXPECT_EQ(RasterText(dc, kLcdUnlitColor), (std::vector<std::string>{
                                                  "..####..",
                                                  "..####..",
                                                  "........",
                                              }));

    CByteArray image;
    picture.CompileForDspPrm(image);
    // The rectangle is compiled with its last inside pixel: {1, 0, 3, 1} becomes 1, 0, 2, 0. The
    // block then names one table at offset 16, right behind it, whose single entry is 0 because
    // there is no bitmap record.
    const CByteArray expected = {
        0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x00, // one entry: no picture
    };
    EXPECT_EQ(image, expected);
}

TEST_F(PictureTest, DrawsTheLibraryPictureClippedAndReversed)
{
    CKQ820Project project;
    State().g_pCurrentProject = &project;
    const int id = AddPicture(project, 3, 2, kPictureBits);
    CPictureGE picture;
    picture.SetRect({1, 0, 3, 2}); // 2 wide: the picture's third column is cut
    picture.SetPictureIndex(id);

    CMemoryCanvas dc;
    ASSERT_TRUE(dc.Create(8, 5));
    dc.Fill(0);
    picture.Draw(dc);
    // Cutting the third column leaves "#." and ".#". Each pixel becomes a 2 x 2 block, and element
    // column 1 starts at canvas column 2.
    const std::vector<std::string> lit = {
        "..##....",
        "..##....",
        "....##..",
        "....##..",
        "........",
    };
    EXPECT_EQ(RasterText(dc, kLcdLitColor), lit);
    EXPECT_EQ(RasterText(dc, kLcdUnlitColor), (std::vector<std::string>{
                                                  "....##..",
                                                  "....##..",
                                                  "..##....",
                                                  "..##....",
                                                  "........",
                                              }));

    // Reversing swaps the two colours within the element's rectangle, so the former lit pattern
    // must now appear in the unlit colour.
    picture.SetReverse(true);
    dc.Fill(0);
    picture.Draw(dc);
    EXPECT_EQ(RasterText(dc, kLcdUnlitColor), lit);

    // Without a project the picture is the background alone.
    State().g_pCurrentProject = nullptr;
    picture.SetReverse(false);
    dc.Fill(0);
    picture.Draw(dc);
    EXPECT_EQ(RasterText(dc, kLcdLitColor), (std::vector<std::string>(5, "........")));

    // An element without a size draws nothing.
    CPictureGE empty;
    empty.SetPictureIndex(id);
    // The project is put back so that the missing size is the one reason left for drawing nothing.
    // The check looks for value 0, which means the canvas is still as Fill() left it.
    State().g_pCurrentProject = &project;
    dc.Fill(0);
    empty.Draw(dc);
    EXPECT_EQ(RasterText(dc, 0), (std::vector<std::string>(5, "########")));
}

TEST_F(PictureTest, PicturesOfOneIdShareOneTableAndOneRecord)
{
    CKQ820Project project;
    State().g_pCurrentProject = &project;
    const int id = AddPicture(project, 3, 2, kPictureBits);
    CPictureGE first;
    first.SetRect({4, 5, 7, 7});
    first.SetPictureIndex(id);
    CPictureGE second;
    second.SetRect({0, 0, 3, 2});
    second.SetPictureIndex(id);
    second.SetReverse(true); // the canvas only: the block is the same

    CByteArray image;
    first.CompileForDspPrm(image);
    // The first block, its table and the record take 16 + 5 + 7 = 28 bytes. That is a multiple of
    // four already, so the second block begins at 28.
    PadToFour(image);
    // Appends nothing but its own 16 bytes: the picture is in the image already, and the block
    // points back to the table at 16.
    second.CompileForDspPrm(image);
    const CByteArray expected = {
        // first block at 0: rectangle 4, 5, 6, 6; no bindings; bitmap table at 16
        0x04, 0x05, 0x06, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
        // table at 16: one entry, the record at 21
        0x01, 0x15, 0x00, 0x00, 0x00,
        // bitmap record at 21: 3 x 2
        0x01, 0x03, 0x00, 0x02, 0x00, 0x05, 0x02,
        // second block at 28: the same table
        0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(image, expected);

    ImageWalker walker(image);
    // Follows the second block's offset through the table to the record, which proves that the
    // shared reference leads to the right pixels and not just to a plausible number.
    EXPECT_EQ(walker.Bitmap(walker.Table(walker.Block(28).tableOffsets.at(0)).at(0)).Text(),
              (std::vector<std::string>{"#.#", ".#."}));
}

TEST_F(PictureTest, CopyKeepsCompressionAndBitShift)
{
    CPictureGE source;
    MakePic2(source);
    source.m_Pixels = {7};
    source.m_FileName = u"a.bmp";
    source.m_Spare = u"x";
    source.m_bCompress = 0;
    source.m_BitShift = 5;
    source.m_Threshold = 9;
    source.m_ThresholdMax = 99;
    source.m_ThresholdMin = 1;
    // No project is involved, so the clone has to copy the id as a plain number without asking a
    // library.
    source.m_PictureId = 3;

    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto& copy = dynamic_cast<CPictureGE&>(*clone);
    // A clone is a new element: it takes the content but not an id of its own, and reports -1
    // until it gets one.
    EXPECT_EQ(copy.GetId(), -1);
    EXPECT_EQ(copy.GetName(), u"PIC2");
    EXPECT_EQ(copy.GetRect(), source.GetRect());
    EXPECT_EQ(copy.m_Pixels, source.m_Pixels);
    EXPECT_EQ(copy.GetFileName(), u"a.bmp");
    EXPECT_EQ(copy.m_Spare, u"x");
    EXPECT_EQ(copy.m_Threshold, 9);
    EXPECT_EQ(copy.m_ThresholdMax, 99);
    EXPECT_EQ(copy.m_ThresholdMin, 1);
    EXPECT_EQ(copy.GetPictureIndex(), 3);
    // These two are not taken from the source, which has 0 and 5. The copy keeps the values a new
    // element starts with, 1 and 0.
    EXPECT_EQ(copy.m_bCompress, 1);
    EXPECT_EQ(copy.m_BitShift, 0);
}

TEST_F(PictureTest, TheClipboardCarriesThePictureIntoAnotherProject)
{
    CKQ820Project a;
    // Occupies id 1, so the picture under test gets id 2 and a stored id can be told from a
    // default or a first one.
    AddPicture(a, 8, 1, {0x77});
    const int id = AddPicture(a, 3, 2, kPictureBits);
    a.m_BitmapLib.AddRef(id);
    CPictureGE picture;
    MakePic2(picture);
    picture.SetPictureIndex(id);

    State().g_pCurrentProject = &a;
    ArchiveBytes expected = Pic2Base();
    DefaultFields(expected, 2).I32(0).I32(2);
    // The library item, untagged: version, id, count, size, rows.
    expected.I32(1).I32(2).I32(1).I32(3).I32(2).U16(2).Raw(kPictureBits);
    const CByteArray clip = Store(picture, nullptr);
    EXPECT_EQ(clip, expected.bytes);
    EXPECT_EQ(a.m_BitmapLib.Find(id)->m_RefCount, 1); // copying counts nothing

    // Into B, whose library holds another picture at id 1: a new id, once.
    CKQ820Project b;
    AddPicture(b, 1, 1, {0x01});
    State().g_pCurrentProject = &b;
    // The first paste adds the picture under B's next id, which is 2. The second must find it
    // there, so the library stays at two items.
    for (int paste = 0; paste < 2; ++paste) {
        CPictureGE pasted;
        Load(pasted, clip, nullptr);
        EXPECT_EQ(pasted.GetPictureIndex(), 2) << paste;
        ASSERT_EQ(b.m_BitmapLib.Items().size(), 2u) << paste;
        EXPECT_EQ(b.m_BitmapLib.Find(2)->m_Bits, kPictureBits);
    }

    // Back into A: the picture is there already.
    State().g_pCurrentProject = &a;
    CPictureGE again;
    Load(again, clip, nullptr);
    EXPECT_EQ(again.GetPictureIndex(), id);
    EXPECT_EQ(a.m_BitmapLib.Items().size(), 2u);

    // With no project open the picture has nowhere to go.
    State().g_pCurrentProject = nullptr;
    CPictureGE homeless;
    // The item must still be read to its end, or Load() would complain about leftover bytes. Only
    // then does the element fall back to index 0.
    Load(homeless, clip, nullptr);
    EXPECT_EQ(homeless.GetPictureIndex(), 0);
}

TEST_F(PictureTest, APictureMissingFromTheLibraryCopiesAsAnEmptyItem)
{
    CKQ820Project a;
    const int id = AddPicture(a, 3, 2, kPictureBits);
    State().g_pCurrentProject = &a;

    std::vector<std::unique_ptr<CGraphElement>> list;
    // Three cases in one list: a load error code, a positive id that the library does not hold,
    // and a picture that exists.
    for (int pictureId : {-2, 9, id}) {
        auto picture = std::make_unique<CPictureGE>();
        picture->SetPictureIndex(pictureId);
        list.push_back(std::move(picture));
    }
    const CByteArray clip = StoreList(list);

    // The first element's stored form ends with the empty item.
    CPictureGE alone;
    alone.SetPictureIndex(-2);
    ArchiveBytes emptyItem;
    // Version, id, count, width and height are five values of four bytes, followed by an empty row
    // length: 22 bytes in total.
    emptyItem.I32(1).I32(0).I32(0).I32(0).I32(0).U16(0);
    const CByteArray stored = Store(alone, nullptr);
    ASSERT_GE(stored.size(), emptyItem.bytes.size());
    EXPECT_EQ(CByteArray(stored.end() - static_cast<std::ptrdiff_t>(emptyItem.bytes.size()), stored.end()),
              emptyItem.bytes);

    // Read into B: every element stays in step; empty items add nothing.
    CKQ820Project b;
    State().g_pCurrentProject = &b;
    const auto pasted = LoadList(clip);
    ASSERT_EQ(pasted.size(), 3u);
    // A negative code is carried over as it is, whereas the unknown id 9 becomes 0, since it might
    // name some other picture in B.
    EXPECT_EQ(dynamic_cast<CPictureGE&>(*pasted[0]).GetPictureIndex(), -2);
    EXPECT_EQ(dynamic_cast<CPictureGE&>(*pasted[1]).GetPictureIndex(), 0);
    EXPECT_EQ(dynamic_cast<CPictureGE&>(*pasted[2]).GetPictureIndex(), 1);
    ASSERT_EQ(b.m_BitmapLib.Items().size(), 1u);
    EXPECT_EQ(b.m_BitmapLib.Find(1)->m_Bits, kPictureBits);
}

TEST_F(PictureTest, DamagedClipboardDataIsAnArchiveErrorAndAddsNothing)
{
    CKQ820Project a;
    const int id = AddPicture(a, 3, 2, kPictureBits);
    State().g_pCurrentProject = &a;
    CPictureGE picture;
    MakePic2(picture);
    picture.SetPictureIndex(id);
    const CByteArray clip = Store(picture, nullptr);

    CKQ820Project b;
    State().g_pCurrentProject = &b;
    // Cuts the data at each possible length, from nothing up to one byte short. The full length is
    // left out because it is valid.
    for (size_t length = 0; length < clip.size(); ++length) {
        CPictureGE pasted;
        EXPECT_THROW(Load(pasted, CByteArray(clip.begin(), clip.begin() + length), nullptr), CArchiveException)
            << length;
    }
    // Rows that do not fill the picture's size.
    CByteArray bad = clip;
    // Counting back from the end: two bytes of rows, two of row length and four of height, which
    // lands on the lowest byte of the height. A picture 3 wide and 9 high would need nine bytes of
    // rows.
    bad[bad.size() - 2 - 2 - 4] = 9; // height 9 with 2 bytes of rows
    CPictureGE pasted;
    EXPECT_THROW(Load(pasted, bad, nullptr), CArchiveException);
    // The item may enter the library only once it has been read and checked completely. Adding it
    // earlier would leave remains of the failed pastes here.
    EXPECT_TRUE(b.m_BitmapLib.Items().empty());

    // The older form from the clipboard names a file: it is not opened.
    TempFolder folder;
    // The file exists and its path is absolute, so a failed load below cannot be blamed on a wrong
    // name.
    WriteTestFile((folder.Path() / "p.bmp").string(), MakeTestBmp({"#"}));
    ArchiveBytes version1 = Pic2Base();
    version1.I32(1).I32(1).I32(128).I32(255).I32(0).I32(0).Text("");
    const std::string path = (folder.Path() / "p.bmp").string();
    version1.Raw({0xFF, 0xFE, 0xFF, uint8_t(path.size())});
    for (char ch : path)
        version1.Raw({uint8_t(ch), 0x00});
    version1.I32(0);
    CPictureGE old;
    Load(old, version1.bytes, nullptr);
    EXPECT_EQ(old.GetPictureIndex(), kBitmapLoadCannotOpen);
    EXPECT_TRUE(b.m_BitmapLib.Items().empty());
}

// What a project's save does around its screens: counts reset, elements
// written (and counted), the library written after them.
CByteArray SaveLike(CKQ820Project& project, std::vector<std::unique_ptr<CGraphElement>>& elements,
                    const CClassRegistry& registry)
{
    GetEditorState().g_pSerializingProject = &project;
    CArchive ar(registry);
    // Comes before the elements, which count themselves while they are written. Without it a
    // second save would add to the old counts and end at 4 instead of 2.
    project.m_BitmapLib.ResetRefCounts();
    SerializeObjectList(ar, elements);
    // Has to follow the elements, because items whose count is still 0 are dropped here.
    project.m_BitmapLib.Serialize(ar);
    GetEditorState().g_pSerializingProject = nullptr;
    return ar.Bytes();
}

TEST_F(PictureTest, SavingDropsPicturesNoElementUses)
{
    CKQ820Project project;
    const int unused = AddPicture(project, 8, 1, {0x77});
    const int used = AddPicture(project, 3, 2, kPictureBits);
    std::vector<std::unique_ptr<CGraphElement>> elements;
    for (int i = 0; i < 2; ++i) {
        auto picture = std::make_unique<CPictureGE>();
        picture->SetPictureIndex(used);
        elements.push_back(std::move(picture));
    }

    const CByteArray saved = SaveLike(project, elements, m_Registry);
    // The save changes the open project itself and not just the bytes: the unused item is gone
    // from the library afterwards.
    EXPECT_EQ(project.m_BitmapLib.Find(unused), nullptr);
    ASSERT_NE(project.m_BitmapLib.Find(used), nullptr);
    EXPECT_EQ(project.m_BitmapLib.Find(used)->m_RefCount, 2);
    // Saving again gives the same bytes.
    EXPECT_EQ(SaveLike(project, elements, m_Registry), saved);

    // Read back into a fresh project: the id still names the picture, and
    // the freed id goes to the next new picture.
    CKQ820Project reloaded;
    // Reading needs the same global and the same order as SaveLike(): elements first, then the
    // library their ids refer to.
    State().g_pSerializingProject = &reloaded;
    CArchive in(m_Registry, saved);
    std::vector<std::unique_ptr<CGraphElement>> loaded;
    SerializeObjectList(in, loaded);
    reloaded.m_BitmapLib.Serialize(in);
    State().g_pSerializingProject = nullptr;
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(dynamic_cast<CPictureGE&>(*loaded[0]).GetPictureIndex(), used);
    EXPECT_EQ(reloaded.m_BitmapLib.Find(used)->m_Bits, kPictureBits);
    // Id 1 was freed by the save while 2 stayed in use, so a gap is filled before a higher number
    // is given out.
    EXPECT_EQ(AddPicture(reloaded, 1, 1, {0x01}), unused);

    // With the last user gone, the next save drops the picture too.
    elements.clear();
    SaveLike(project, elements, m_Registry);
    EXPECT_TRUE(project.m_BitmapLib.Items().empty());
}

} // namespace
