// Bar graph (element kind 5): a lit frame around the element and a bar
// that fills it in proportion to the bound register's value. Payload: one
// scale record (ScaleRecord: bits 8-11 value type, bits 12-13 direction,
// bit 18 a 32-bit value; maximum; minimum). Direction 0 grows from the
// bottom edge upwards, 1 from the top downwards, 2 from the right edge
// leftwards, 3 from the left rightwards; the bar takes the element's whole
// other side.
#pragma once

#include "ScaleRecord.h"
#include "Widget.h"

class CBarWidget : public CWidget {
public:
    enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

    bool Load(uint32_t offset) override;
    void DrawContent(CSurface& surface) override;
    uint32_t GetMaxRequestBytes() const override { return ScaleRecord::kMaxValueSize; }

    const ScaleRecord& GetScale() const { return m_scale; }
    int GetDirection() const { return static_cast<int>((m_scale.word >> 12) & 3); }

private:
    ScaleRecord m_scale;
};
