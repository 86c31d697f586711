// Lamp (element kind 0): bitmap table entry [state] with the state the
// bound bit, inverted with negative logic; optionally flashing while the
// bit is in one state. Payload: a word record, bit 8 flashing, bit 9
// negative logic, bit 10 flash while the bit is 1 (clear: while it is 0),
// bits 16-31 the flash interval in ticks.
#pragma once

#include "Widget.h"

class CLampWidget : public CWidget {
public:
    static constexpr uint32_t kFlashing = 1u << 8;
    static constexpr uint32_t kNegative = 1u << 9;
    static constexpr uint32_t kFlashWhileOn = 1u << 10;

    bool Load(uint32_t offset) override;
    // After the default refresh: while the bit is in the flashing state the
    // lamp is hidden and shown in turn, one interval each; once the bit
    // leaves that state the lamp is shown again.
    bool Refresh() override;
    int32_t GetStateValue() const override;

    uint32_t GetLampWord() const { return m_nWord; }
    uint32_t GetFlashInterval() const { return m_nWord >> 16; }

private:
    uint32_t m_nWord = 0;
};
