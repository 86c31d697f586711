// Static text (element kind 2): text table entry 0 at the element's
// top-left corner. Payload: a word record whose bit 12 draws the text
// inverted.
#pragma once

#include "Widget.h"

class CStaticTextWidget : public CWidget {
public:
    static constexpr uint32_t kTextInverted = 1u << 12;

    bool Load(uint32_t offset) override;
};
