// The trend graph: a curve of the last samples of one register, taken by
// the panel at a fixed interval and drawn between a zero-scale and a
// full-scale value. The panel samples the register through the project's
// trend sampling table, which holds each distinct source once; the compiled
// element names its source by its index in that table. The user resizes it
// with handles on the canvas.
#pragma once

#include "Addr.h"
#include "GraphElement.h"

class CTrendGE : public CGraphElement {
public:
    // A word address on the first used port of the open project, signed
    // one-word values from 0 to 999, 20 samples taken every 10 ticks.
    CTrendGE();

    const char* GetClassName() const override { return "CTrendGE"; }
    // After the base part: version 1 (any version reads the same), data
    // type, data width, full scale, zero scale, point count, sampling
    // interval, the address.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, data type and width, both scales, point count,
    // sampling interval and the address.
    void CopyFrom(const CGraphElement& other) override;
    // The common part without bindings or tables; the source record (the
    // index of the element's source in the open project's trend sampling
    // table, the point count, one channel and its offset); the channel
    // record (format word with the data type in byte 1 and bit 18 for double
    // words, then the full and zero scale). Without an open project there
    // is no table and the index is 0.
    void CompileForDspPrm(CByteArray& image) override;
    // Axes with five tick marks and a fixed sample curve, drawn at panel
    // size in the LCD colours and shown doubled; the handles when selected;
    // then the name.
    void Draw(CRaster& dc) override;
    void RebindAddress() override { m_Addr.RefreshRegister(); }
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }
    // The mid-edge handle under the point (kept as the active handle).
    int HitTestResizeHandle(CPoint point) override;
    int GetActiveHandle() const override { return m_ActiveHandle; }
    // Moves one edge; the graph stays at least 16 x 16 and on the display.
    void ResizeByHandle(int handle, int dx, int dy) override;

    CAddr m_Addr;
    int m_DataType = 0;  // ElementDataType
    int m_DataWidth = 0; // 0 one word, 1 double word, 2 four words
    double m_FullScale = 999.0;
    double m_ZeroScale = 0.0;
    int m_PointCount = 20;     // samples shown, and kept by the panel
    int m_SampleInterval = 10; // in the panel's ticks
    int m_ActiveHandle = 0;    // found by the last hit test; not stored
};
