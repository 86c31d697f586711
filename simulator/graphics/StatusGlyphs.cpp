// The ten 12 x 12 glyphs of the runtime's status texts.
//
// Source: drawn by hand for this project, pixel by pixel, as plain
// dot-matrix renderings of the characters; no font was copied. Each glyph
// is written as 12 rows of 12 columns, '#' lit, leftmost column first, so
// the shapes can be read and retouched here; the rows are packed into the
// 16-bit row words (bit i = column i) when the program is compiled.
#include "BuiltinFonts.h"

namespace {

struct StatusGlyph {
    uint8_t lead;
    uint8_t trail;
    uint16_t rows[kStatusGlyphSize];
};

// One row of art: exactly 12 characters (the array size makes a row of
// another length a compile error).
constexpr uint16_t Row(const char (&art)[kStatusGlyphSize + 1])
{
    uint16_t word = 0;
    for (int column = 0; column < kStatusGlyphSize; ++column)
        if (art[column] == '#')
            word = static_cast<uint16_t>(word | 1u << column);
    return word;
}

constexpr StatusGlyph kGlyphs[kStatusGlyphCount] = {
    {0xB3, 0xAC, // 超
     {Row("..#...######"),
      Row("#####...#..#"),
      Row("..#....#...#"),
      Row("#####.#..##."),
      Row("..#........."),
      Row("#.###.#####."),
      Row("#.#...#...#."),
      Row("#.#...#...#."),
      Row("#.#...#####."),
      Row("#.#........."),
      Row("##.#........"),
      Row("#...########")}},
    {0xCA, 0xB1, // 时
     {Row(".........#.."),
      Row("####.....#.."),
      Row("#..#.....#.."),
      Row("#..#########"),
      Row("#..#.....#.."),
      Row("####.#...#.."),
      Row("#..#..#..#.."),
      Row("#..#..#..#.."),
      Row("#..#.....#.."),
      Row("####.....#.."),
      Row(".........#.."),
      Row(".......###..")}},
    {0xCA, 0xFD, // 数
     {Row("#.#.#...#..."),
      Row(".###...#...."),
      Row("#####..#####"),
      Row(".###..#...#."),
      Row("#.#.#.#...#."),
      Row("..#....#.#.."),
      Row(".##....#.#.."),
      Row("#####...#..."),
      Row(".#..#...#..."),
      Row("..##...#.#.."),
      Row("..##..#...#."),
      Row("##..##.....#")}},
    {0xD6, 0xB5, // 值
     {Row("..#....#...."),
      Row("..#.########"),
      Row(".#.....#...."),
      Row(".#..#.#####."),
      Row("##..#.#...#."),
      Row(".#..#.#####."),
      Row(".#..#.#...#."),
      Row(".#..#.#####."),
      Row(".#..#.#...#."),
      Row(".#..#.#####."),
      Row(".#..#......."),
      Row(".#..########")}},
    {0xCE, 0xDE, // 无
     {Row("............"),
      Row(".##########."),
      Row("......#....."),
      Row("......#....."),
      Row("############"),
      Row(".....##....."),
      Row(".....#.#...."),
      Row("....#..#...."),
      Row("....#..#...."),
      Row("...#...#...#"),
      Row("..#....#...#"),
      Row("##......###.")}},
    {0xD0, 0xA7, // 效
     {Row("..#.....#..."),
      Row("######.#...."),
      Row(".......#####"),
      Row(".#..#.#...#."),
      Row("#....##...#."),
      Row(".#..#..#.#.."),
      Row("..#.#..#.#.."),
      Row("...#....#..."),
      Row("..#.#...#..."),
      Row(".#...#.#.#.."),
      Row("#.....#...#."),
      Row("...........#")}},
    {0xD7, 0xE9, // 组
     {Row("..#........."),
      Row(".#....#####."),
      Row("#..#..#...#."),
      Row("####..#...#."),
      Row("..#...#####."),
      Row(".#....#...#."),
      Row("####..#...#."),
      Row("......#####."),
      Row("...##.#...#."),
      Row(".##...#...#."),
      Row("#....#######"),
      Row("............")}},
    {0xCC, 0xAC, // 态
     {Row(".....#......"),
      Row(".....#......"),
      Row("############"),
      Row(".....#......"),
      Row("....#.#....."),
      Row("...#.#.#...."),
      Row("###.....###."),
      Row(".....##....."),
      Row("..#.....#..."),
      Row(".#.#.....#.."),
      Row("#..#......#."),
      Row("...######...")}},
    {0xB4, 0xED, // 错
     {Row(".#.....#.#.."),
      Row(".####.#####."),
      Row("#......#.#.."),
      Row(".###.#######"),
      Row("..#........."),
      Row("####..#####."),
      Row("..#...#...#."),
      Row("..#...#...#."),
      Row("..#.#.#####."),
      Row("..##..#...#."),
      Row("..#...#...#."),
      Row("......#####.")}},
    {0xCE, 0xF3, // 误
     {Row("#.....#####."),
      Row(".#....#...#."),
      Row("......#####."),
      Row("##.........."),
      Row(".#...######."),
      Row(".#......#..."),
      Row(".#..########"),
      Row(".#......#..."),
      Row(".#.#...#.#.."),
      Row(".##...#...#."),
      Row(".#...#.....#"),
      Row("............")}},
};

} // namespace

const uint16_t* FindStatusGlyph(uint8_t lead, uint8_t trail)
{
    for (const StatusGlyph& glyph : kGlyphs)
        if (glyph.lead == lead && glyph.trail == trail)
            return glyph.rows;
    return nullptr;
}

bool GetStatusGlyph(int i, uint8_t& lead, uint8_t& trail, const uint16_t*& rows)
{
    if (i < 0 || i >= kStatusGlyphCount)
        return false;
    lead = kGlyphs[i].lead;
    trail = kGlyphs[i].trail;
    rows = kGlyphs[i].rows;
    return true;
}
