// The lamp (kind 0): a round or square picture of one of five sizes that
// shows the state of a bit register, off or on, optionally with negative
// logic and flashing. Its two pictures are 1-bit bitmap files of the
// program's component folder; the canvas draws them and the image holds
// them as the lamp's two-entry bitmap table, entry 0 off and entry 1 on.
#pragma once

#include "Addr.h"
#include "GraphElement.h"

// Lamp shapes.
enum LedShape { kLedRound = 0, kLedSquare = 1 };
// When a flashing lamp flashes.
enum LedFlashMode { kLedFlashWhileOff = 0, kLedFlashWhileOn = 1 };

class CLedGE : public CGraphElement {
public:
    // A 16 x 16 round lamp on a bit address of the first used port.
    CLedGE();

    const char* GetClassName() const override { return "CLedGE"; }
    // After the base part: version 1 (read and not used), shape, size
    // index, negative logic, flash, flash mode, flash period, the address.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, shape, size index, negative logic, flash settings and
    // the address.
    void CopyFrom(const CGraphElement& other) override;
    // The common part with the address as the one shown register and a
    // bitmap table, then the word record: byte 1 bit 0 flash, bit 1
    // negative logic, bit 2 flash while on; bytes 2-3 the flash period.
    // The table (off, on) is stored once per shape and size.
    void CompileForDspPrm(CByteArray& image) override;
    // The lamp as it looks while its bit is 0: the off picture, or the on
    // picture with negative logic; nothing when the file is missing.
    void Draw(CRaster& dc) override;
    void RebindAddress() override { m_Addr.RefreshRegister(); }
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }

    // Stores the index and makes the lamp that many pixels square.
    void SetSizeIndex(int index);
    int GetSizeIndex() const { return m_SizeIndex; }
    // The picture file of state 0 (off) or 1 (on) for the lamp's shape and
    // size: <program folder>/lib/component/led/LED<shape>_<state>_<pixels>.dat.
    CString GetImagePath(int state) const;

    // Members after the base part, in declaration order.
    int m_SizeIndex = 2;
    CAddr m_Addr;
    int m_Shape = kLedRound;
    int m_bNegative = 0;
    int m_bFlash = 0;
    int m_FlashMode = kLedFlashWhileOff;
    int m_FlashPeriod = 1; // tenths of a second
};
