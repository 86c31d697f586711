// The bar graph: a rectangle in which the panel fills a bar in proportion
// to a register value between a zero-scale and a full-scale value, growing
// up, down, left or right. The user resizes it with handles on the canvas.
#pragma once

#include "Addr.h"
#include "GraphElement.h"

// Growth directions of the bar.
enum BarDirection { kBarUp = 0, kBarDown = 1, kBarLeft = 2, kBarRight = 3 };

class CBarGE : public CGraphElement {
public:
    // A word address on the first used port of the open project, signed
    // one-word values from 0 to 999, growing upwards.
    CBarGE();

    const char* GetClassName() const override { return "CBarGE"; }
    // After the base part: version 1 (any version reads the same), data
    // type, data width, direction, full scale, zero scale, the address.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, data type and width, direction, both scales and the
    // address.
    void CopyFrom(const CGraphElement& other) override;
    // The common part with the address as the one shown register and no
    // tables, then the format word (record length 3, data type and direction
    // in byte 1, bit 18 for double words) and the full and zero scale.
    void CompileForDspPrm(CByteArray& image) override;
    // The LCD green with a dark third on the side the bar grows from and
    // two nested outlines; the handles when selected; then the name.
    void Draw(CRaster& dc) override;
    void RebindAddress() override { m_Addr.RefreshRegister(); }
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }
    // The mid-edge handle under the point (kept as the active handle).
    int HitTestResizeHandle(CPoint point) override;
    int GetActiveHandle() const override { return m_ActiveHandle; }
    // Moves one edge; the bar stays at least 4 wide, 8 high and on the display.
    void ResizeByHandle(int handle, int dx, int dy) override;

    // Stores the direction; a change between vertical (up, down) and
    // horizontal (left, right) exchanges width and height first and then
    // moves the bar back onto the display where it would stick out.
    void SetDirection(int direction);
    int GetDirection() const { return m_Direction; }

    CAddr m_Addr;
    int m_DataType = 0;   // ElementDataType
    int m_DataWidth = 0;  // 0 one word, 1 double word, 2 four words
    int m_Direction = kBarUp;
    double m_FullScale = 999.0;
    double m_ZeroScale = 0.0;
    int m_ActiveHandle = 0; // found by the last hit test; not stored
};
