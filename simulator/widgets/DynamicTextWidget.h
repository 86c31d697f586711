// Dynamic text (element kind 3): the text of the bound register's value.
// Payload: a word record (bit 12 text inverted, bits 13-14 alignment: 0
// left, 1 centre, 2 right), u16 count n and n u16 state values; text table
// entry i belongs to state value i. The register's value is compared with
// the state values as a 16-bit pattern, so a list value of 65535 matches a
// register holding -1.
#pragma once

#include "Widget.h"

class CDynamicTextWidget : public CWidget {
public:
    static constexpr uint32_t kTextInverted = 1u << 12;
    static constexpr int kAlignShift = 13;
    enum Alignment { kLeft = 0, kCentre = 1, kRight = 2 };

    bool Load(uint32_t offset) override;
    // The position of the first state value equal to the register's value;
    // -1 (nothing drawn) without a match, without a list or while the
    // register has no value.
    int32_t GetStateValue() const override;
    // Text entry [state] only, moved by the alignment within the element.
    void DrawContent(CSurface& surface) override;

    int GetAlignment() const { return static_cast<int>((m_nWord >> kAlignShift) & 3); }
    int GetValueCount() const { return m_nValueCount; }

private:
    uint32_t m_nWord = 0;
    uint32_t m_nValues = 0; // image offset of the first state value
    int m_nValueCount = 0;
};
