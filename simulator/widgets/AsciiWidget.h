// ASCII string (element kind 9): the bound registers' bytes as characters,
// drawn from text table entry 0, the element's character set (the
// characters 32 to 126 in order). Payload: a word record, bit 12 text
// inverted, bits 16-31 the character count (at most 32 are shown). A byte
// below 32 shows as a blank; a byte past the set (127 and above) has no
// glyph: it draws nothing and takes no room.
#pragma once

#include "Widget.h"

#include <string>

class CAsciiWidget : public CWidget {
public:
    static constexpr uint32_t kTextInverted = 1u << 12;
    static constexpr int kMaxChars = 32;

    bool Load(uint32_t offset) override;
    void DrawContent(CSurface& surface) override;
    // One byte per character shown.
    uint32_t GetMaxRequestBytes() const override { return kMaxChars; }

    int GetCharCount() const { return static_cast<int>(m_nWord >> 16); }
    // The index text of the register's bytes: per character its glyph
    // number + 1 in the set (1 for a byte below 32, byte - 31 otherwise).
    std::string GetIndexText() const;

private:
    uint32_t m_nWord = 0;
};
