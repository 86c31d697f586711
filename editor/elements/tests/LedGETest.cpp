/*
 * Tests the lamp element CLedGE: its defaults, the picture files it names, the bytes it compiles
 * into a screen image, its canvas drawing, its stored form and its address handling. The Lamp
 * fixture puts an off and an on picture of 8 pixels into a temporary program folder and records
 * messages, so a round lamp at size index 0 finds its files. Compiled output is compared byte for
 * byte or read back through ImageWalker, which goes from block to table to bitmap by offset.
 * Tables and pictures already compiled are remembered between lamps, so tests call BeginCompile()
 * where an image has to stand alone. The last test uses the committed pictures instead of the
 * temporary ones.
 */
#include "LedGE.h"

#include "ArchiveBytes.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ImageWalker.h"
#include "MemoryCanvas.h"
#include "Messages.h"
#include "RasterText.h"
#include "ScopedProgramFolder.h"
#include "TempFolder.h"
#include "TestBmp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Test pictures of the 8-pixel round lamp: off lights the top-left pixel
// only, on the whole top row and the left column.
const std::vector<std::string> kOffPicture = {
    "#.......", "........", "........", "........", "........", "........", "........", "........",
};
const std::vector<std::string> kOnPicture = {
    "########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
};
// The same as record rows: bit 0 the leftmost pixel.
const Bytes kOffRows = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Row 0 has all eight pixels lit, hence 0xFF; each later row has only its leftmost pixel lit,
// hence 0x01.
const Bytes kOnRows = {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};

// The order of the members matters, since they are built from top to bottom and destroyed the
// other way: m_Home takes the path of m_Folder, and m_Sink refers to m_Messages, so neither may
// move above what it uses.
class Lamp : public testing::Test {
protected:
    // Runs once the members exist, so the editor state and the folder are ready. Only shape 0 at 8
    // pixels gets pictures; a test that compiles another shape or size writes its own files or has
    // to reckon with messages.
    void SetUp() override
    {
        // The canvas test compares every pixel, and a label drawn with the element would disturb
        // it.
        GetEditorState().g_bShowElementLabels = 0;
        WritePicture(0, 0, 8, kOffPicture);
        WritePicture(0, 1, 8, kOnPicture);
    }
    CEditorContext m_Context;

    // Stores a picture under the name a lamp looks for: shape 0, state 1 and size 8 give
    // lib/component/led/LED0_1_8.dat. The content is a BMP file in spite of the ending.
    void WritePicture(int shape, int state, int size, const std::vector<std::string>& picture)
    {
        const std::string name = "lib/component/led/LED" + std::to_string(shape) + "_" + std::to_string(state) +
                                 "_" + std::to_string(size) + ".dat";
        // An existing folder is no error here, so the call can be repeated for each picture.
        std::filesystem::create_directories((m_Folder.Path() / name).parent_path());
        WriteTestFile((m_Folder.Path() / name).string(), MakeTestBmp(picture));
    }
    // Builds the name by the same rule as WritePicture(), so the two have to change together.
    // Tests use it both as the expected path and to remove a picture.
    std::string PicturePath(int shape, int state, int size) const
    {
        return (m_Folder.Path() / ("lib/component/led/LED" + std::to_string(shape) + "_" + std::to_string(state) +
                                   "_" + std::to_string(size) + ".dat"))
            .string();
    }

    TempFolder m_Folder;
    ScopedProgramFolder m_Home{m_Folder.Path().string()};
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Sink{m_Messages};
};

TEST_F(Lamp, NewLampIsARound16PixelLampOnABitAddress)
{
    CLedGE lamp;
    EXPECT_EQ(lamp.GetKind(), kKindLed);
    EXPECT_EQ(lamp.GetWidth(), 16);
    EXPECT_EQ(lamp.GetHeight(), 16);
    EXPECT_EQ(lamp.GetSizeIndex(), 2);
    EXPECT_EQ(lamp.m_Shape, kLedRound);
    EXPECT_EQ(lamp.m_bNegative, 0);
    EXPECT_EQ(lamp.m_bFlash, 0);
    EXPECT_EQ(lamp.m_FlashMode, kLedFlashWhileOff);
    EXPECT_EQ(lamp.m_FlashPeriod, 1);
    EXPECT_EQ(lamp.m_Addr.m_nDataKind, kAddrBit);
    EXPECT_EQ(lamp.m_Addr.m_strRegName, u"LW.B");
    lamp.SetNumber(3);
    EXPECT_EQ(lamp.GetName(), u"LED3");

    lamp.MoveTo({40, 7});
    // The top-left corner stays while the size changes: index 4 means 32 pixels, so the rectangle
    // ends at 40 + 32 = 72 and 7 + 32 = 39.
    lamp.SetSizeIndex(4);
    EXPECT_EQ(lamp.GetRect(), (CRect{40, 7, 72, 39}));
    struct Case {
        int index;
        int side;
    };
    // Indexes no page offers (a damaged file) take the nearest size.
    for (const Case& c : {Case{0, 8}, Case{1, 12}, Case{3, 24}, Case{-4, 8}, Case{99, 32}}) {
        // The index is kept as it was given and only the side is limited: -4 stays -4 with a side
        // of 8, and 99 stays 99 with a side of 32.
        lamp.SetSizeIndex(c.index);
        EXPECT_EQ(lamp.GetSizeIndex(), c.index);
        EXPECT_EQ(lamp.GetWidth(), c.side) << c.index;
        EXPECT_EQ(lamp.GetHeight(), c.side) << c.index;
    }
}

// The name carries the side in pixels, not the index, so index 3 appears as 24. Nothing is opened
// here, which is why the square pictures need not exist.
TEST_F(Lamp, PicturePathNamesShapeStateAndPixels)
{
    CLedGE lamp;
    lamp.m_Shape = kLedSquare;
    lamp.SetSizeIndex(3);
    EXPECT_EQ(lamp.GetImagePath(1).ToUtf8(), PicturePath(1, 1, 24));
    lamp.m_Shape = kLedRound;
    lamp.SetSizeIndex(0);
    EXPECT_EQ(lamp.GetImagePath(0).ToUtf8(), PicturePath(0, 0, 8));
}

TEST_F(Lamp, BlockTableAndBothPicturesAtTheOffsetsTheRulesGive)
{
    CLedGE lamp;
    lamp.SetSizeIndex(0);
    lamp.MoveTo({10, 20});
    // Taken from the address itself, so this test fixes where the register bytes lie and not what
    // they hold.
    const RegPrm reg = lamp.m_Addr.GetRegPrm();
    // The corners in the block are inclusive: a lamp of 8 pixels at 10 ends at 10 + 8 - 1 = 17,
    // while the right edge in GetRect() is one more.
    Bytes expected = {
        0x0A, 0x14, 0x11, 0x1B, // 10, 20, 17, 27
        0x01, 0x00, 0x01, 0x00, // one binding, the shown register
    };
    expected.insert(expected.end(), reg.begin(), reg.end()); // 8..19
    // Nothing pads the space between table and pictures. The table is a count byte and two 4-byte
    // offsets, so the first picture lies at 32 + 9 = 41; a picture is 5 bytes of head and 8 of
    // rows, so the second lies at 41 + 13 = 54.
    const Bytes rest = {
        0x01, 0x00, 0x00, 0x00,                         // 20: a bitmap table
        0x20, 0x00, 0x00, 0x00,                         // 24: the table at 32
        0x01, 0x00, 0x01, 0x00,                         // 28: no flags, period 1
        0x02, 0x29, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, // 32: off at 41, on at 54
        0x00,                                           //
        0x01, 0x08, 0x00, 0x08, 0x00,                   // 41: off, 8 x 8
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.insert(expected.end(), kOffRows.begin(), kOffRows.end());
    for (uint8_t b : {0x01, 0x08, 0x00, 0x08, 0x00}) // 54: on, 8 x 8
        expected.push_back(b);
    expected.insert(expected.end(), kOnRows.begin(), kOnRows.end());
    EXPECT_EQ(Compiled(lamp), expected);
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// Byte 29 of the block gathers the flags: bit 0 flash, bit 1 negative, bit 2 flash while on. Bytes
// 30 and 31 hold the period, low byte first.
TEST_F(Lamp, PayloadWordCarriesFlashNegativeModeAndPeriod)
{
    struct Case {
        const char* label;
        int flash;
        int negative;
        int mode;
        int period;
        Bytes word;
    };
    // All three flags give 1 + 2 + 4 = 7. The mode bit is written even when the lamp does not
    // flash, hence 0x04 alone. A period of 0x12345 loses its top digit and 0x2345 is stored as 45
    // 23.
    const Case cases[] = {
        {"flashing while on, negative, period 5", 1, 1, kLedFlashWhileOn, 5, {0x01, 0x07, 0x05, 0x00}},
        {"plain", 0, 0, 0, 1, {0x01, 0x00, 0x01, 0x00}},
        {"flash only", 1, 0, 0, 10, {0x01, 0x01, 0x0A, 0x00}},
        {"negative only", 0, 1, 0, 100, {0x01, 0x02, 0x64, 0x00}},
        {"mode without flash", 0, 0, kLedFlashWhileOn, 1, {0x01, 0x04, 0x01, 0x00}},
        // Stored values beyond the page's ranges: any non-zero flag sets its
        // bit, the period keeps its low 16 bits.
        {"odd stored values", 7, -1, 9, 0x12345, {0x01, 0x07, 0x45, 0x23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CLedGE lamp;
        lamp.SetSizeIndex(0);
        lamp.m_bFlash = c.flash;
        lamp.m_bNegative = c.negative;
        lamp.m_FlashMode = c.mode;
        lamp.m_FlashPeriod = c.period;
        // Each case compiles into an image of its own. Without this call the later cases would
        // point to the table stored for the first one, in another image.
        BeginCompile();
        const Bytes block = Compiled(lamp);
        // The slice below reads up to byte 32, so a shorter block has to end the test here.
        ASSERT_GE(block.size(), 32u);
        EXPECT_EQ(Bytes(block.begin() + 28, block.begin() + 32), c.word);
    }
}

TEST_F(Lamp, LampsOfOneShapeAndSizeShareOneTableAndTwoPictures)
{
    // The square pictures are the round ones swapped. Their pixels are therefore already in the
    // image when the square lamp compiles, which shows that records are shared by file and not by
    // content.
    WritePicture(1, 0, 8, kOnPicture);
    WritePicture(1, 1, 8, kOffPicture);
    // Two screens compiled into one image: each lamp's block after the
    // other, both compiled with one set of dictionaries.
    CLedGE first;
    first.SetSizeIndex(0);
    CLedGE second;
    second.SetSizeIndex(0);
    second.MoveTo({100, 30});
    // Position and the negative flag belong to the block, so a lamp that differs only in these can
    // still use the stored table.
    second.m_bNegative = 1;
    CLedGE square;
    square.SetSizeIndex(0);
    square.m_Shape = kLedSquare;

    CByteArray image;
    first.CompileForDspPrm(image);
    // Marks the end of everything the first lamp wrote; a picture offset below it must belong to
    // that lamp.
    const size_t afterFirst = image.size();
    // Blocks start at multiples of four, but picture data can end anywhere: the first lamp ends at
    // 54 + 13 = 67, so the next block starts at 68.
    PadToFour(image);
    const size_t secondBlock = image.size();
    second.CompileForDspPrm(image);
    // Nothing but the block itself: no table, no picture.
    EXPECT_EQ(image.size(), secondBlock + 32);
    PadToFour(image);
    const size_t squareBlock = image.size();
    square.CompileForDspPrm(image);

    const ImageWalker walker(image);
    const WalkedBlock a = walker.Block(0);
    const WalkedBlock b = walker.Block(secondBlock);
    const WalkedBlock c = walker.Block(squareBlock);
    ASSERT_EQ(a.tableOffsets.size(), 1u);
    // Offsets count from the start of the image, not of the block, so two lamps sharing a table
    // hold the same number.
    EXPECT_EQ(b.tableOffsets, a.tableOffsets);
    EXPECT_NE(c.tableOffsets, a.tableOffsets);

    const std::vector<uint32_t> round = walker.Table(a.tableOffsets[0]);
    ASSERT_EQ(round.size(), 2u);
    EXPECT_EQ(walker.Bitmap(round[0]).rows, kOffRows);
    EXPECT_EQ(walker.Bitmap(round[1]).rows, kOnRows);
    EXPECT_LT(round[1], afterFirst);
    // Other files, other records: the square pictures are their own.
    const std::vector<uint32_t> squares = walker.Table(c.tableOffsets[0]);
    ASSERT_EQ(squares.size(), 2u);
    // Entry 0 is the off picture, and for the square lamp that file was written with the pattern
    // of kOnPicture.
    EXPECT_EQ(walker.Bitmap(squares[0]).rows, kOnRows);
    EXPECT_GT(squares[0], squareBlock);
}

TEST_F(Lamp, MissingPictureLeavesItsEntryZeroWithOneMessage)
{
    // Only the on picture goes, so the table must keep its two entries, with the off picture still
    // in place 0.
    std::filesystem::remove(PicturePath(0, 1, 8));
    CLedGE lamp;
    lamp.SetSizeIndex(0);
    CByteArray image;
    lamp.CompileForDspPrm(image);
    const ImageWalker walker(image);
    const std::vector<uint32_t> table = walker.Table(walker.Block(0).tableOffsets.at(0));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(walker.Bitmap(table[0]).rows, kOffRows);
    EXPECT_EQ(table[1], 0u);
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<CString>{CString(u"[CGraphElement::LoadSingleColorBitmap]Can not open file: ") +
                                   CString::FromUtf8(PicturePath(0, 1, 8))});
    // A second lamp of that shape and size takes the stored table and asks
    // for no file.
    CLedGE again;
    again.SetSizeIndex(0);
    again.CompileForDspPrm(image);
    EXPECT_EQ(m_Messages.Texts().size(), 1u);

    // A stored shape of no picture: both entries 0, one message each.
    m_Messages.Clear();
    CLedGE odd;
    odd.m_Shape = 7;
    odd.SetSizeIndex(0);
    // A fresh image without BeginCompile() works because no table is stored for shape 7 yet. A
    // round lamp of this size would get an offset that belongs to the earlier image.
    CByteArray other;
    odd.CompileForDspPrm(other);
    const ImageWalker oddWalker(other);
    EXPECT_EQ(oddWalker.Table(oddWalker.Block(0).tableOffsets.at(0)), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(m_Messages.Texts().size(), 2u);
}

// --- Canvas ---------------------------------------------------------------

TEST_F(Lamp, CanvasShowsTheLampAsItLooksWhileTheBitIsZero)
{
    // Has to differ from both lamp colours, or an untouched pixel could pass for a drawn one.
    const COLORREF blank = 0x123456;
    struct Case {
        int negative;
        std::vector<std::string> picture;
    };
    // With the bit at zero a plain lamp is off, while a negative one is lit and so shows the on
    // picture.
    for (const Case& c : {Case{0, kOffPicture}, Case{1, kOnPicture}}) {
        SCOPED_TRACE(c.negative);
        CMemoryCanvas canvas;
        ASSERT_TRUE(canvas.Create(20, 20));
        canvas.Fill(blank);
        CLedGE lamp;
        lamp.SetSizeIndex(0);
        lamp.MoveTo({1, 1}); // view (2, 2) - (18, 18)
        lamp.m_bNegative = c.negative;
        lamp.Draw(canvas);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                COLORREF expected = blank;
                // Each lamp pixel covers 2 x 2 view pixels, so the lamp fills 2 * 1 = 2 up to 2 *
                // (1 + 8) = 18, the end excluded. View column 5 shows picture column (5 - 2) / 2 =
                // 1.
                if (x >= 2 && y >= 2 && x < 18 && y < 18)
                    expected = c.picture[static_cast<size_t>((y - 2) / 2)][static_cast<size_t>((x - 2) / 2)] == '#'
                                   ? kLcdLitColor
                                   : kLcdUnlitColor;
                // ASSERT leaves the test at the first wrong pixel; EXPECT could print up to 400
                // failures for one mistake.
                ASSERT_EQ(canvas.GetPixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(Lamp, CanvasDrawsNothingForAMissingPicture)
{
    // A plain lamp is drawn with its off picture, so this is the file that has to be absent.
    std::filesystem::remove(PicturePath(0, 0, 8));
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 20));
    canvas.Fill(0x123456);
    CLedGE lamp;
    lamp.SetSizeIndex(0);
    lamp.Draw(canvas);
    // Here '#' marks pixels of the given background colour, so twenty full rows mean that nothing
    // was drawn.
    EXPECT_EQ(RasterText(canvas, 0x123456), std::vector<std::string>(20, std::string(20, '#')));
    // Drawing stays silent about a missing file, whereas compiling reports it.
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// --- Stored form, copies, addresses --------------------------------------

// The lamp's own fields: version, square, size index 3, negative, flash,
// flash while on, period 25, then the address LW.B 12.3.
Bytes StoredLampFields(uint32_t version)
{
    ArchiveBytes b;
    // These values repeat what MakeStoredLamp() sets, in archive order, so the two functions have
    // to change together. Only the version is left to the caller.
    b.I32(static_cast<int32_t>(version)).I32(1).I32(3).I32(1).I32(1).I32(1).I32(25);
    return b.BitAddress("LW.B", 12, 3).bytes;
}

// Shape, size, both flags, mode and period all get values other than the defaults, so a field lost
// in storing or copying is noticed.
void MakeStoredLamp(CLedGE& lamp)
{
    lamp.SetNumber(4);
    lamp.MoveTo({10, 20});
    lamp.m_Shape = kLedSquare;
    lamp.SetSizeIndex(3);
    lamp.m_bNegative = 1;
    lamp.m_bFlash = 1;
    lamp.m_FlashMode = kLedFlashWhileOn;
    lamp.m_FlashPeriod = 25;
    // The register name is left at its default, LW.B, which StoredLampFields() writes out.
    lamp.m_Addr.m_nAddress = 12;
    lamp.m_Addr.m_nBit = 3;
}

// Bytes of the base part of MakeStoredLamp(): version, name "LED4" and
// number, then ten ints.
constexpr size_t kStoredBasePartSize = 4 + 12 + 2 + 40;

// The base part is 4 + 12 + 2 + 40 = 58 bytes, and the lamp's own fields start there. The sum
// depends on the name "LED4", so a longer name in MakeStoredLamp() would shift the cut.
TEST_F(Lamp, StoresItsFieldsAfterTheBasePart)
{
    CLedGE lamp;
    MakeStoredLamp(lamp);
    const Bytes stored = StoredForm(lamp);
    ASSERT_GT(stored.size(), kStoredBasePartSize);
    EXPECT_EQ(Bytes(stored.begin() + kStoredBasePartSize, stored.end()), StoredLampFields(1));
}

// The lamp itself writes version 1. Versions 0 and 7 must give the same fields, so the number does
// not select another layout.
TEST_F(Lamp, ReadsAnyVersionThroughItsClassName)
{
    CClassRegistry registry;
    // The object is created from the class name in the archive, so the classes have to be
    // registered before anything is read.
    RegisterElementClasses(registry);
    for (uint32_t version : {1u, 0u, 7u}) {
        SCOPED_TRACE(version);
        CLedGE source;
        MakeStoredLamp(source);
        CArchive in(registry, TaggedFormWithFields(registry, source, kStoredBasePartSize, StoredLampFields(version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // Bytes left over would mean that some version read fewer fields than were stored.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* lamp = dynamic_cast<const CLedGE*>(element.get());
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->GetName(), u"LED4");
        EXPECT_EQ(lamp->GetId(), 4);
        EXPECT_EQ(lamp->GetRect(), (CRect{10, 20, 34, 44}));
        EXPECT_EQ(lamp->m_Shape, kLedSquare);
        EXPECT_EQ(lamp->GetSizeIndex(), 3);
        EXPECT_EQ(lamp->m_bNegative, 1);
        EXPECT_EQ(lamp->m_bFlash, 1);
        EXPECT_EQ(lamp->m_FlashMode, kLedFlashWhileOn);
        EXPECT_EQ(lamp->m_FlashPeriod, 25);
        EXPECT_EQ(lamp->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
    }
}

TEST_F(Lamp, ACutStoredFormIsAnArchiveError)
{
    CLedGE lamp;
    MakeStoredLamp(lamp);
    const Bytes stored = StoredForm(lamp);
    CClassRegistry registry;
    // The cuts fall inside the version, after six of the seven ints so that the period is missing,
    // and one byte before the end of the address.
    for (size_t cut : {kStoredBasePartSize + 3, kStoredBasePartSize + 24, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CLedGE loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(Lamp, CopyAndCloneTakeEveryLampField)
{
    CLedGE source;
    MakeStoredLamp(source);
    // Focus order and selection are set on the source only to show that the clone does not take
    // them over, just as it starts with id -1 while keeping the name.
    source.SetFocusOrder(2);
    source.m_bSelected = 1;
    source.m_Addr.m_bBCD = 1;
    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto* lamp = dynamic_cast<CLedGE*>(clone.get());
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetName(), u"LED4");
    EXPECT_EQ(lamp->GetId(), -1);
    EXPECT_EQ(lamp->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(lamp->m_bSelected, 0);
    EXPECT_EQ(lamp->GetRect(), source.GetRect());
    EXPECT_EQ(lamp->m_Shape, kLedSquare);
    EXPECT_EQ(lamp->GetSizeIndex(), 3);
    EXPECT_EQ(lamp->m_FlashPeriod, 25);
    EXPECT_EQ(lamp->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
    // Each compiled as the first element of an image.
    const Bytes original = Compiled(source);
    // Without this the clone would use the table stored for the source, leave it out of its own
    // image and differ.
    BeginCompile();
    EXPECT_EQ(Compiled(*lamp), original);
}

// A swap only renumbers the port. RebindAddress() leaves the address alone until the reset flag of
// its current port is set; then both port and register name return to the internal default.
TEST_F(Lamp, AddressFollowsPortSwapsAndResets)
{
    CLedGE lamp;
    lamp.m_Addr.m_nPort = 0;
    lamp.m_Addr.m_strRegName = u"M";
    lamp.SwapPort(0, 2);
    EXPECT_EQ(lamp.m_Addr.m_nPort, 2);
    lamp.RebindAddress();
    EXPECT_EQ(lamp.m_Addr.m_nPort, 2);
    // The flag is indexed by port, and 2 is where the swap above put the lamp.
    GetEditorState().g_bPortReset[2] = 1;
    lamp.RebindAddress();
    EXPECT_EQ(lamp.m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(lamp.m_Addr.m_strRegName, u"LW.B");
}

// The pictures committed beside the program are the ones a lamp finds: every
// shape and size compiles two pictures of its side without a message.
TEST(LampPictures, CommittedPicturesServeEveryShapeAndSize)
{
    CEditorContext context;
    // The run needs KQ_SOURCE_DIR in its environment, naming the folder above lib/component/led.
    ScopedProgramFolder home(std::getenv("KQ_SOURCE_DIR"));
    RecordingMessageSink messages;
    ScopedMessageSink sink(messages);
    BeginCompile();
    CByteArray image;
    for (int shape : {kLedRound, kLedSquare}) {
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(std::to_string(shape) + " " + std::to_string(index));
            CLedGE lamp;
            lamp.m_Shape = shape;
            lamp.SetSizeIndex(index);
            // All ten lamps go into one image, so each block has to be aligned after the picture
            // data of the lamp before it.
            PadToFour(image);
            const size_t at = image.size();
            lamp.CompileForDspPrm(image);
            // Made anew in each round because the image has grown since the last one.
            const ImageWalker walker(image);
            const std::vector<uint32_t> table = walker.Table(walker.Block(at).tableOffsets.at(0));
            ASSERT_EQ(table.size(), 2u);
            const WalkedPicture off = walker.Bitmap(table[0]);
            const WalkedPicture on = walker.Bitmap(table[1]);
            EXPECT_EQ(off.width, lamp.GetWidth());
            EXPECT_EQ(off.height, lamp.GetHeight());
            EXPECT_EQ(on.width, lamp.GetWidth());
            // Equal rows would mean a lamp that looks the same on and off.
            EXPECT_NE(off.rows, on.rows);
        }
    }
    EXPECT_TRUE(messages.Texts().empty());
    // Forgets the tables stored for this image, so that no later test gets offsets into it.
    BeginCompile();
}

} // namespace
