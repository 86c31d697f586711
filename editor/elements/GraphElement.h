// The base of every display element a screen owns: number and name, the
// rectangle in panel pixels, the kind, the reverse flag, the place in the
// focus chain and the canvas selection flag, and the fixed list of virtual
// operations through which the screen, the canvas, the clipboard and the
// property pages treat every kind alike.
//
// Also here: the compile operations every kind uses to store bitmaps, glyphs
// and texts once in the panel image (record forms in GraphElementCompile.cpp).
#pragma once

#include "Archive.h"
#include "ByteArray.h"
#include "Color.h"
#include "CompileDict.h"
#include "CompileRecords.h"
#include "Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CAddr;
class CMemoryCanvas;
class CMonoRaster;
class CRaster;

// Element kinds: the value of m_Kind. The kind picks the name prefix, the
// tree label, the property page and the simulator's element class.
enum ElementKind {
    kKindLed = 0,
    kKindFunckey = 1,
    kKindStaticText = 2,
    kKindDynamicText = 3,
    kKindRegister = 4,
    kKindBar = 5,
    kKindTrend = 6,
    kKindPicture = 7,
    kKindCache = 8, // reserved: no element of this kind exists
    kKindAscii = 9,
    kKindEventList = 10,
};
inline constexpr int kElementKindCount = 11;

// "LED", "FK", "ST", ... for kinds 0..10; empty for any other value.
CString GetElementPrefix(int kind);
// The project tree's label of the kind ("TRD" for trend graphs, "ASC" for
// ASCII strings); empty for the reserved kind 8 and any other value.
CString GetElementTreeLabel(int kind);

// Canvas colours of the panel LCD (COLORREF): unlit background and lit dots.
inline constexpr COLORREF kLcdUnlitColor = 0x0DBC54;
inline constexpr COLORREF kLcdLitColor = 0x202020;
// Outline colours of an element on the canvas, and its label colour.
inline constexpr COLORREF kElementFrameColor = 0xC0C0C0;
inline constexpr COLORREF kElementSelectedColor = 0x800080;
inline constexpr COLORREF kElementLabelColor = 0x00CCFF;
// The label sits this many canvas pixels above the element, in a font whose
// cell is as high.
inline constexpr int kElementLabelHeight = 18;

// Focus order of an element that is not in the focus chain.
inline constexpr int kNoFocusOrder = 0xFFFF;

// Record tags in the panel image.
inline constexpr uint8_t kBitmapRecordTag = 1;
inline constexpr uint8_t kTextRecordTag = 6;
inline constexpr uint8_t kGlyphRecordTag = 7;
// Table-mask bits of an element block.
inline constexpr uint32_t kBitmapTableBit = 1;
inline constexpr uint32_t kTextTableBit = 4;
// Most characters a character list (one count byte) can hold.
inline constexpr int kMaxListCharacters = 255;

class CGraphElement : public CObject {
public:
    CGraphElement() = default;
    ~CGraphElement() override = default;
    CGraphElement(const CGraphElement&) = delete;
    CGraphElement& operator=(const CGraphElement&) = delete;

    // --- Virtual operations, in their fixed order -------------------------

    // The base part of the stored form: version 1, name, number, option 2,
    // option 1, double-size flag, reverse flag, height, width, kind, left,
    // top, focus order. Loading keeps the stored number and name; the kind
    // stays the one the class's constructor set.
    void Serialize(CArchive& ar) override;
    // A new element of the same kind with the same content; null for the base.
    virtual std::unique_ptr<CGraphElement> Clone() const;
    // Copies the name, options, double-size and reverse flags, size, kind and
    // position; never the number, the focus order or the selection flag.
    virtual void CopyFrom(const CGraphElement& other);
    // Appends this element's block to the panel image (the base appends nothing).
    virtual void CompileForDspPrm(CByteArray& image);

    // Draws the element on the canvas (view coordinates, twice the panel
    // size). The base draws the name only; every kind draws its content and
    // then calls the base, so the label comes last.
    virtual void Draw(CRaster& dc);
    // A dotted outline in 0xC0C0C0 through the view rectangle's exclusive edges.
    virtual void DrawFrame(CRaster& dc);
    // The name, 18 canvas pixels above the element's top-left corner, when
    // the element labels are shown.
    virtual void DrawName(CRaster& dc);
    // Where DrawName writes (view coordinates): from the element's left,
    // the label height above its top, as wide as the name is; empty when
    // the labels are hidden.
    CRect GetNameRect() const;
    virtual void MoveTo(CPoint point);
    // True for a point in the rectangle grown by one pixel on every side.
    virtual bool HitTest(CPoint point) const;
    // Lets the element's addresses re-check their register types after a
    // port's protocol changed.
    virtual void RebindAddress() {}
    // Exchanges two serial port numbers in the element's addresses.
    virtual void SwapPort(int portA, int portB);
    // Resize handles: 0 means none.
    virtual int HitTestResizeHandle(CPoint point);
    virtual int GetActiveHandle() const;
    virtual void ResizeByHandle(int handle, int dx, int dy);
    // The same outline as DrawFrame in 0x800080.
    virtual void DrawSelected(CRaster& dc);
    virtual int GetFocusOrder() const { return m_FocusOrder; }
    virtual void SetFocusOrder(int order) { m_FocusOrder = order; }

    // --- Geometry and identity --------------------------------------------

    void SetRect(const CRect& rect);
    // (left, top, left + width, top + height).
    CRect GetRect() const;
    // GetRect doubled: where the canvas shows the element.
    CRect GetViewRect() const;
    int GetLeft() const { return m_Left; }
    void SetLeft(int left) { m_Left = left; }
    int GetTop() const { return m_Top; }
    void SetTop(int top) { m_Top = top; }
    int GetWidth() const { return m_Width; }
    void SetWidth(int width) { m_Width = width; }
    int GetHeight() const { return m_Height; }
    void SetHeight(int height) { m_Height = height; }

    int GetId() const { return m_Number; }
    CString GetName() const { return m_Name; }
    int GetKind() const { return m_Kind; }
    void SetKind(int kind) { m_Kind = kind; }
    bool IsReverse() const { return m_bReverse != 0; }
    void SetReverse(bool reverse) { m_bReverse = reverse ? 1 : 0; }
    // Sets the number and the name: the kind's prefix and the number in
    // decimal ("LED3").
    void SetNumber(int number);

    // --- Compile operations ------------------------------------------------
    // Each returns the absolute offset of the record it stored or found
    // again, 0 when nothing could be stored.

    // Appends the rectangle bytes of the block: left, top, right and bottom
    // (inclusive), each the low 8 bits.
    void CompileRect(CByteArray& image) const;
    // Appends the common part of the block: the rectangle, the binding count
    // and mask, the register record of each binding (in mask-bit order), the
    // table mask and one zero table offset per set bit. Returns the
    // positions of those offsets in bit order, to be patched with
    // WriteU32At once the tables are built.
    std::vector<size_t> CompileCommonPart(CByteArray& image, uint16_t bindingMask,
                                          std::initializer_list<CAddr*> bindings, uint32_t tableMask) const;
    // --- Bitmap drawing ----------------------------------------------------

    // Stretches a 1-bit picture onto the rectangle: lit pixels 0x202020,
    // unlit 0x0DBC54.
    static void DrawBitmap(CRaster& dc, const CMonoRaster& bitmap, const CRect& rect);
    // Draws a bitmap file into the rectangle; nothing when it cannot be read.
    static void DrawBitmapFile(CRaster& dc, const CString& path, const CRect& rect);
    // Into the element's own view rectangle.
    void DrawBitmapFile(CRaster& dc, const CString& path) const;

    // The LCD colours of the element's picture: background and dots,
    // exchanged when the element is reversed.
    void GetLcdColors(COLORREF& background, COLORREF& foreground) const;
    // Makes the element's picture at panel size, filled with its background
    // colour; false when a canvas of that size cannot be made.
    bool CreatePanelPicture(CMemoryCanvas& picture) const;
    // Shows a picture drawn at panel size in the element's view rectangle.
    void ShowPanelPicture(CRaster& dc, const CMemoryCanvas& picture) const;

    // Members, in declaration order.
    int16_t m_Number = -1;
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_Option1 = 0;
    int m_Option2 = 0;
    int m_bDoubleSize = 0;
    int m_bReverse = 0;
    CString m_Name;
    int m_Kind = 0;
    int m_FocusOrder = kNoFocusOrder;
    int m_bSelected = 0; // canvas selection; never stored or copied
};

// The schema with which every element class is stored.
inline constexpr uint16_t kElementSchema = 0;

// Registers an element class for reading archives and the clipboard.
void RegisterElementClass(CClassRegistry& registry, const char* name,
                          std::function<std::unique_ptr<CGraphElement>()> factory);
// Registers every element class there is.
void RegisterElementClasses(CClassRegistry& registry);
