#include "BuiltinFonts.h"

#include "DotFont5x7.h"

#include <array>

// The 5x8 font is the shared 5x7 table in column form, so the panel shows
// exactly the shapes of the editor's 8-pixel dot font.
static_assert(kFont5x8FirstCode == kDotFont5x7FirstCode && kFont5x8GlyphCount == kDotFont5x7GlyphCount &&
              kFont5x8Columns == kDotFont5x7Columns);

const uint8_t* GetFont5x8Glyph(int index)
{
    static const auto table = [] {
        std::array<uint8_t, kFont5x8GlyphCount * kFont5x8Columns> columns{};
        for (int i = 0; i < kFont5x8GlyphCount; ++i)
            DotFont5x7ColumnBytes(kFont5x8FirstCode + i, columns.data() + i * kFont5x8Columns);
        return columns;
    }();
    if (index < 0 || index >= kFont5x8GlyphCount)
        return nullptr;
    return table.data() + index * kFont5x8Columns;
}
