/*
 * Checks the behaviour that elements share: their stored form, copying, naming, geometry, hit
 * testing and drawing. Storage tests compare an element filled by MakeStored() with hand-written
 * bytes, then patch or shorten those bytes and read them back through Load(). Drawing tests use a
 * fixture with a blank canvas and look at single pixels. Elements are placed in panel pixels and
 * drawn at twice that scale, so a panel rectangle (2, 3, 8, 5) appears at (4, 6) to (16, 10). The
 * label switch lives in the global editor state, so a test that depends on it has to set it first.
 */
#include "EditorContext.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "GraphElement.h"
#include "MemoryCanvas.h"
#include "MonoRaster.h"
#include "PointFont.h"
#include "RasterText.h"
#include "TempFolder.h"
#include "TestBmp.h"
#include "TestElement.h"

#include <gtest/gtest.h>

namespace {

// Gives neighbouring fields different values where it can, so that swapped fields show up in the
// bytes. The rectangle is 12 wide and 8 high, which is what the stored width and height must say.
// Any change here must also be made in kStoredBytes.
void MakeStored(CTestTextElement& element)
{
    element.SetNumber(7);
    element.m_Option2 = 0x22;
    element.m_Option1 = 0x11;
    element.m_bDoubleSize = 1;
    element.m_bReverse = 1;
    element.SetRect({30, 40, 42, 48});
    element.SetFocusOrder(3);
}

// The base part of MakeStored(), written out by hand.
const CByteArray kStoredBytes = {
    0x01, 0x00, 0x00, 0x00,                                     // version 1
    0xFF, 0xFE, 0xFF, 0x03, 'S', 0x00, 'T', 0x00, '7', 0x00,    // name "ST7"
    0x07, 0x00,                                                 // number
    0x22, 0x00, 0x00, 0x00,                                     // option 2
    0x11, 0x00, 0x00, 0x00,                                     // option 1
    0x01, 0x00, 0x00, 0x00,                                     // double size
    0x01, 0x00, 0x00, 0x00,                                     // reverse
    0x08, 0x00, 0x00, 0x00,                                     // height
    0x0C, 0x00, 0x00, 0x00,                                     // width
    0x02, 0x00, 0x00, 0x00,                                     // kind
    0x1E, 0x00, 0x00, 0x00,                                     // left
    0x28, 0x00, 0x00, 0x00,                                     // top
    0x03, 0x00, 0x00, 0x00,                                     // focus order
};

// Reads one element from its untagged form and rejects leftover bytes, so a field that is not read
// fails as surely as one read too many. The registry can stay empty because no class has to be
// looked up by name.
void Load(CGraphElement& element, const CByteArray& bytes)
{
    CClassRegistry registry;
    CArchive ar(registry, bytes);
    element.Serialize(ar);
    if (ar.Remaining() != 0)
        throw CArchiveException("bytes left over");
}

// Overwrites four bytes in little-endian order, the order of the stored form. The cast to unsigned
// makes the shift well defined for negative values: -40000 is 0xFFFF63C0 and is written as C0 63
// FF FF. The caller must leave four bytes at the offset.
void PutI32(CByteArray& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST(GraphElement, StoresTheBasePartInItsFieldOrder)
{
    CTestTextElement element;
    MakeStored(element);
    // The sizes add up to 56 bytes: version 0 to 3, name 4 to 13, number 14 and 15, then ten
    // fields of four bytes each. The tests below patch by these offsets.
    EXPECT_EQ(StoredForm(element), kStoredBytes);

    CTestTextElement loaded;
    Load(loaded, kStoredBytes);
    EXPECT_EQ(loaded.GetName(), u"ST7");
    EXPECT_EQ(loaded.GetId(), 7);
    EXPECT_EQ(loaded.m_Option2, 0x22);
    EXPECT_EQ(loaded.m_Option1, 0x11);
    EXPECT_EQ(loaded.m_bDoubleSize, 1);
    EXPECT_TRUE(loaded.IsReverse());
    EXPECT_EQ(loaded.GetRect(), (CRect{30, 40, 42, 48}));
    EXPECT_EQ(loaded.GetFocusOrder(), 3);
    // Selection has no field in the stored form, so a loaded element starts unselected.
    EXPECT_EQ(loaded.m_bSelected, 0);
}

TEST(GraphElement, AnUnnumberedElementStoresMinusOne)
{
    CTestTextElement element;
    const CByteArray bytes = StoredForm(element);
    // version, empty name (FF FE FF 00), then the number
    ASSERT_GE(bytes.size(), 10u);
    // The version takes four bytes and the empty name four more, so the 16-bit number starts at
    // offset 8. Minus one is FF FF there and must be sign-extended when read.
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(bytes[9], 0xFF);
    CTestTextElement loaded;
    // Starts from a numbered element to show that loading overwrites the number instead of leaving
    // it alone.
    loaded.SetNumber(4);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetId(), -1);
    EXPECT_EQ(loaded.GetName(), u"");
    EXPECT_EQ(loaded.GetFocusOrder(), kNoFocusOrder);
}

TEST(GraphElement, TheClassDecidesTheKindOfALoadedElement)
{
    CByteArray bytes = kStoredBytes;
    // Offset 40 is the kind field, which holds 2 in the original bytes.
    PutI32(bytes, 40, kKindLed);
    CTestTextElement loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetKind(), kKindStaticText);
    EXPECT_EQ(loaded.GetName(), u"ST7"); // the stored name stays
}

TEST(GraphElement, DamagedStoredFormsAreArchiveErrors)
{
    // Cut anywhere: never a crash, always the archive error.
    for (size_t length = 0; length < kStoredBytes.size(); ++length) {
        // A new element for each length keeps a partly completed load from influencing the next
        // one. The full length is left out of the loop because it is valid.
        CTestTextElement loaded;
        EXPECT_THROW(Load(loaded, CByteArray(kStoredBytes.begin(), kStoredBytes.begin() + length)),
                     CArchiveException)
            << length;
    }
    // Sizes and positions no panel has.
    for (size_t at : {32u, 36u, 44u, 48u}) {
        for (int32_t value : {INT32_MIN, -40000, 40000, INT32_MAX}) {
            CByteArray bytes = kStoredBytes;
            PutI32(bytes, at, value);
            CTestTextElement loaded;
            EXPECT_THROW(Load(loaded, bytes), CArchiveException) << at << " " << value;
        }
    }
}

TEST(GraphElement, TaggedElementsAreCreatedByClassName)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    // The test class is not among the standard element classes, so it needs its own factory before
    // an object tagged with its name can be read.
    RegisterElementClass(registry, "CTestTextElement", [] { return std::make_unique<CTestTextElement>(); });
    EXPECT_EQ(registry.SchemaOf("CTestTextElement"), kElementSchema);

    CTestTextElement element;
    MakeStored(element);
    CArchive out(registry);
    // Writes the class name along with the element, unlike the plain form used by Load(). The
    // reader needs the same registry to turn that name back into an object.
    out.WriteObject(&element);
    CArchive in(registry, out.Bytes());
    std::unique_ptr<CGraphElement> loaded = ReadObjectOf<CGraphElement>(in);
    EXPECT_EQ(loaded->GetName(), u"ST7");
    EXPECT_EQ(loaded->GetRect(), element.GetRect());
}

TEST(GraphElement, CopyKeepsNumberFocusAndSelection)
{
    CTestTextElement source;
    MakeStored(source);
    source.m_bSelected = 1;
    source.m_Text = u"AB";
    CTestTextElement target;
    target.SetNumber(4);
    target.SetFocusOrder(9);
    // Number, focus order and selection belong to the target and survive, while the name is
    // copied. Afterwards the target is number 4 but is called ST7.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetId(), 4);
    EXPECT_EQ(target.GetFocusOrder(), 9);
    EXPECT_EQ(target.m_bSelected, 0);
    EXPECT_EQ(target.GetName(), u"ST7");
    EXPECT_EQ(target.GetRect(), source.GetRect());
    EXPECT_EQ(target.m_Option1, 0x11);
    EXPECT_EQ(target.m_Option2, 0x22);
    EXPECT_EQ(target.m_bDoubleSize, 1);
    EXPECT_TRUE(target.IsReverse());

    // A clone is unnumbered and outside the focus chain until a screen takes it.
    const std::unique_ptr<CGraphElement> clone = source.Clone();
    EXPECT_EQ(clone->GetId(), -1);
    EXPECT_EQ(clone->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(clone->GetName(), u"ST7");
    // The cast to a reference throws if the clone is not of the derived class, and the text shows
    // that the derived part was copied too.
    EXPECT_EQ(dynamic_cast<CTestTextElement&>(*clone).m_Text, u"AB");
}

TEST(GraphElement, HitTestGrowsTheRectangleByOnePixel)
{
    CTestTextElement element;
    // The right and bottom edges are exclusive, so the last pixel inside is (14, 23). One pixel of
    // growth accepts x 9 to 15 and y 19 to 24; x = 16 and y = 25 miss.
    element.SetRect({10, 20, 15, 24}); // 5 x 4
    struct Case {
        CPoint point;
        bool hit;
    };
    const Case cases[] = {
        {{9, 19}, true},  {{9, 20}, true},  {{10, 19}, true}, {{8, 20}, false}, {{10, 18}, false},
        {{15, 24}, true}, {{16, 20}, false}, {{12, 25}, false}, {{12, 22}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(element.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST(GraphElement, GeometryAndNames)
{
    CTestTextElement element;
    element.SetRect({3, 4, 10, 6});
    EXPECT_EQ(element.GetWidth(), 7);
    EXPECT_EQ(element.GetHeight(), 2);
    // View coordinates are panel coordinates doubled, edge by edge.
    EXPECT_EQ(element.GetViewRect(), (CRect{6, 8, 20, 12}));
    // Moving sets the top left corner and keeps the size of 7 by 2.
    element.MoveTo({50, 60});
    EXPECT_EQ(element.GetRect(), (CRect{50, 60, 57, 62}));
    // The setters do not clamp.
    element.SetWidth(-3);
    EXPECT_EQ(element.GetWidth(), -3);

    struct Case {
        int kind;
        int number;
        const char16_t* name;
        const char16_t* treeLabel;
    };
    // The name is a prefix for the kind followed by the number, and the tree label is a separate
    // text: TREND2 goes with TRD, and a cache has a name prefix but no label. Unknown kinds such
    // as 42 and -1 leave just the number.
    const Case cases[] = {
        {kKindLed, 3, u"LED3", u"LED"},        {kKindFunckey, 0, u"FK0", u"FK"},
        {kKindTrend, 2, u"TREND2", u"TRD"},    {kKindAscii, 11, u"ASCII11", u"ASC"},
        {kKindEventList, 1, u"EV1", u"EV"},    {kKindCache, 5, u"CACHE5", u""},
        {42, 7, u"7", u""},                    {-1, 1, u"1", u""},
    };
    for (const Case& c : cases) {
        element.SetKind(c.kind);
        element.SetNumber(c.number);
        EXPECT_EQ(element.GetName(), c.name);
        EXPECT_EQ(element.GetId(), c.number);
        EXPECT_EQ(GetElementTreeLabel(c.kind), c.treeLabel);
    }
    // The base has no resize handles and no addresses.
    EXPECT_EQ(element.HitTestResizeHandle({50, 60}), 0);
    EXPECT_EQ(element.GetActiveHandle(), 0);
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own blank
// canvas.
class ElementDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        m_Canvas.Create(64, 48);
        m_Canvas.Fill(kBlank);
    }

    static constexpr COLORREF kBlank = 0xFFFFFF;
    CEditorContext m_Context;
    CMemoryCanvas m_Canvas;
};

TEST_F(ElementDrawing, FrameAndSelectionAreDottedOutlinesThroughTheExclusiveEdges)
{
    CTestTextElement element;
    element.SetRect({2, 3, 8, 5}); // view (4, 6) - (16, 10)
    element.DrawFrame(m_Canvas);
    // The outline runs along the top from (4, 6), so the dots start there.
    EXPECT_EQ(m_Canvas.GetPixel(4, 6), kElementFrameColor);
    EXPECT_EQ(m_Canvas.GetPixel(16, 6), kElementFrameColor); // right edge column 16
    int lit = 0;
    for (int y = 0; y < m_Canvas.Height(); ++y)
        for (int x = 0; x < m_Canvas.Width(); ++x)
            if (m_Canvas.GetPixel(x, y) != kBlank) {
                ++lit;
                // The conditional binds last: on columns 4 and 16 any y from 6 to 10 is allowed,
                // and elsewhere only rows 6 and 10 between those columns.
                EXPECT_TRUE((x == 4 || x == 16) ? (y >= 6 && y <= 10) : (y == 6 || y == 10) && x > 4 && x < 16)
                    << x << "," << y;
            }
    // The closed outline has 2 * 13 + 2 * 3 = 32 pixels. The lower bound keeps the loop from
    // passing when hardly anything was drawn.
    EXPECT_GT(lit, 10);

    m_Canvas.Fill(kBlank);
    element.DrawSelected(m_Canvas);
    EXPECT_EQ(m_Canvas.GetPixel(4, 6), kElementSelectedColor);
}

TEST_F(ElementDrawing, LabelsAppearAboveTheElementOnlyWhenShown)
{
    CTestTextElement element;
    element.SetKind(kKindLed);
    element.SetNumber(1);
    element.SetRect({4, 12, 10, 16}); // view top 24, left 8
    GetEditorState().g_bShowElementLabels = 0;
    element.Draw(m_Canvas);
    // RasterText marks pixels of the given colour with '#', so with the blank colour a '.' means
    // that something was drawn.
    for (const std::string& row : RasterText(m_Canvas, kBlank))
        EXPECT_EQ(row.find('.'), std::string::npos);

    GetEditorState().g_bShowElementLabels = 1;
    CPointFont font;
    // Without a usable font no label can be drawn, so the rest is skipped instead of reported as a
    // failure.
    if (!GetFontPointSizeForHeight(font, u"MS Sans Serif", kElementLabelHeight))
        GTEST_SKIP() << "no font stands in for the label face";
    element.Draw(m_Canvas);
    // Where the label is said to be: a repaint of the element covers it.
    const CRect nameRect = element.GetNameRect();
    int labelPixels = 0;
    for (int y = 0; y < m_Canvas.Height(); ++y)
        for (int x = 0; x < m_Canvas.Width(); ++x) {
            const COLORREF pixel = m_Canvas.GetPixel(x, y);
            if (pixel == kBlank)
                continue;
            EXPECT_EQ(pixel, kElementLabelColor);
            // The label must fill only the strip that ends just above the element, whose view top
            // is 12 * 2 = 24.
            EXPECT_GE(y, 24 - kElementLabelHeight);
            EXPECT_LT(y, 24);
            EXPECT_GE(x, 8);
            EXPECT_TRUE(nameRect.PtInRect({x, y})) << x << "," << y;
            ++labelPixels;
        }
    EXPECT_GT(labelPixels, 20);
}

TEST_F(ElementDrawing, BitmapsShowLitPixelsDarkOnTheLcdGreen)
{
    CMonoRaster bitmap;
    ASSERT_TRUE(bitmap.FromRows(2, 1, CByteArray{0x01})); // left pixel lit
    // Two pixels stretched over 4 by 2 give a 2 by 2 block each. Unlit pixels are painted as well,
    // so the right block turns green instead of keeping the blank background.
    CGraphElement::DrawBitmap(m_Canvas, bitmap, {0, 0, 4, 2});
    EXPECT_EQ(m_Canvas.GetPixel(0, 0), MakeColorRef(32, 32, 32));
    EXPECT_EQ(m_Canvas.GetPixel(1, 1), MakeColorRef(32, 32, 32));
    EXPECT_EQ(m_Canvas.GetPixel(2, 0), MakeColorRef(84, 188, 13));
    EXPECT_EQ(m_Canvas.GetPixel(3, 1), MakeColorRef(84, 188, 13));
    EXPECT_EQ(m_Canvas.GetPixel(4, 0), kBlank);
}

TEST_F(ElementDrawing, BitmapFilesFillTheViewRectangleOrNothing)
{
    TempFolder folder;
    const CString path = folder.Text("pic.bmp");
    WriteTestFile((folder.Path() / "pic.bmp").string(), MakeTestBmp({"#.", ".#"}));
    CTestTextElement element;
    element.SetRect({1, 1, 3, 3}); // view (2, 2) - (6, 6)
    // The 2 by 2 picture fills 4 by 4 view pixels: the block at (2, 2) is lit, the one at (4, 2)
    // is not, and (6, 6) is already past the exclusive corner.
    element.DrawBitmapFile(m_Canvas, path);
    EXPECT_EQ(m_Canvas.GetPixel(2, 2), kLcdLitColor);
    EXPECT_EQ(m_Canvas.GetPixel(3, 3), kLcdLitColor);
    EXPECT_EQ(m_Canvas.GetPixel(4, 2), kLcdUnlitColor);
    EXPECT_EQ(m_Canvas.GetPixel(5, 5), kLcdLitColor);
    EXPECT_EQ(m_Canvas.GetPixel(6, 6), kBlank);

    m_Canvas.Fill(kBlank);
    CGraphElement::DrawBitmapFile(m_Canvas, folder.Text("missing.bmp"), {0, 0, 8, 8});
    // The file exists but holds two bytes of text, which covers a failed decode as well as the
    // failed open above.
    WriteTestFile((folder.Path() / "text.bmp").string(), CByteArray{'h', 'i'});
    CGraphElement::DrawBitmapFile(m_Canvas, folder.Text("text.bmp"), {0, 0, 8, 8});
    for (const std::string& row : RasterText(m_Canvas, kBlank))
        EXPECT_EQ(row.find('.'), std::string::npos);
}

TEST_F(ElementDrawing, ReversedElementsExchangeTheLcdColours)
{
    CTestTextElement element;
    COLORREF background = 0;
    COLORREF foreground = 0;
    element.GetLcdColors(background, foreground);
    EXPECT_EQ(background, MakeColorRef(84, 188, 13));
    EXPECT_EQ(foreground, MakeColorRef(32, 32, 32));
    element.SetReverse(true);
    element.GetLcdColors(background, foreground);
    EXPECT_EQ(background, kLcdLitColor);
    EXPECT_EQ(foreground, kLcdUnlitColor);

    // A panel-size picture, filled with the background and shown at twice
    // its size in the view rectangle.
    element.SetRect({1, 0, 3, 1});
    CMemoryCanvas picture;
    ASSERT_TRUE(element.CreatePanelPicture(picture));
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.GetPixel(1, 0), background);
    // The element is still reversed here, so this foreground pixel is green on a dark background.
    picture.SetPixel(0, 0, foreground);
    element.ShowPanelPicture(m_Canvas, picture);
    EXPECT_EQ(m_Canvas.GetPixel(2, 1), foreground);
    EXPECT_EQ(m_Canvas.GetPixel(5, 1), background);
    EXPECT_EQ(m_Canvas.GetPixel(6, 0), kBlank);

    // An element of no size has no picture.
    element.SetRect({1, 0, 1, 1});
    EXPECT_FALSE(element.CreatePanelPicture(picture));
}

} // namespace
