// Function-key pictures. A key is a dark cap with rounded corners and its
// label cut out of it in the LCD's background, the way a membrane key with a
// printed legend looks on the panel's screen: the arrow keys show arrows, the
// enter key the return arrow, the others their text in the editor's dot
// fonts. Where the text does not fit the cap (the small sizes) the key shows
// the first letter of it. The reversed picture is the normal one inverted;
// the hidden one (a key that the panel does not show) is only a dotted
// outline of the cap around the label.
//
// The hand points right, at the key drawn beside it.
#include "KeyImages.h"

#include "DotFonts.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

constexpr int kKeySizes[] = {8, 12, 16, 24, 32};

enum class Symbol { None, Up, Down, Left, Right, Enter };

struct KeyLabel {
    int code;
    const char* text;      // the label
    const char* shortText; // what a cap too small for the label shows
    Symbol symbol;
};

// The keys of the shipped panel models (lib/hardware): the key code is the
// model file's key id.
constexpr KeyLabel kKeyLabels[] = {
    {1, "SET", "S", Symbol::None},   {2, "UP", "", Symbol::Up},        {3, "DOWN", "", Symbol::Down},
    {4, "LEFT", "", Symbol::Left},   {5, "RIGHT", "", Symbol::Right},  {6, "ESC", "E", Symbol::None},
    {7, "ENT", "", Symbol::Enter},   {8, "ALM", "A", Symbol::None},    {9, "CLR", "C", Symbol::None},
    {10, "1", "1", Symbol::None},    {11, "2", "2", Symbol::None},     {12, "3", "3", Symbol::None},
    {13, "4", "4", Symbol::None},    {14, "5", "5", Symbol::None},     {15, "6", "6", Symbol::None},
    {16, "7", "7", Symbol::None},    {17, "8", "8", Symbol::None},     {18, "9", "9", Symbol::None},
    {19, "0", "0", Symbol::None},
};

// The hand, pointing right: a cuff, the palm with the thumb on top, the
// index finger stretched out and three fingers curled under it. Drawn at 8
// and 16 pixels; the other sizes are scaled from the 16-pixel one.
constexpr const char* kHand8[8] = {
    "........", //
    "...##...", //
    "#.######", //
    "#.######", //
    "#.####..", //
    "#.#####.", //
    "#.####..", //
    "...##...", //
};

constexpr const char* kHand16[16] = {
    "................", //
    "................", //
    "................", //
    ".....####.......", //
    "##..#####.......", //
    "##.############.", //
    "##.#############", //
    "##.############.", //
    "##.######.......", //
    "##.#######......", //
    "##.######.......", //
    "##.#######......", //
    "##.######.......", //
    "##..######......", //
    ".....####.......", //
    "................", //
};

MonoPicture FromRows(const char* const* rows, int side)
{
    MonoPicture picture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.Set(x, y, rows[y][x] == '#');
    return picture;
}

// Nearest-neighbour scaling, each target pixel sampled at its centre.
MonoPicture Scaled(const MonoPicture& source, int side)
{
    MonoPicture picture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.Set(x, y, source.IsLit((2 * x + 1) * source.Width() / (2 * side),
                                           (2 * y + 1) * source.Height() / (2 * side)));
    return picture;
}

MonoPicture Inverted(const MonoPicture& source)
{
    MonoPicture picture(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            picture.Set(x, y, !source.IsLit(x, y));
    return picture;
}

// A text in one of the dot fonts, cut to the box of its lit pixels.
MonoPicture DotText(const std::string& text, int sizeCode)
{
    const int cell = GlyphWidth(sizeCode);
    const int rows = GlyphHeight(sizeCode);
    const uint8_t* table = GlyphTable(sizeCode);
    MonoPicture full(cell * static_cast<int>(text.size()), rows);
    for (size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        if (!IsDotFontCharacter(static_cast<char32_t>(code)))
            continue;
        for (int y = 0; y < rows; ++y) {
            const uint8_t bits = table[(code - kDotFontFirstCode) * rows + y];
            for (int x = 0; x < cell; ++x)
                if (bits & (0x80 >> x))
                    full.Set(static_cast<int>(i) * cell + x, y);
        }
    }
    int left = full.Width(), right = -1, top = full.Height(), bottom = -1;
    for (int y = 0; y < full.Height(); ++y)
        for (int x = 0; x < full.Width(); ++x)
            if (full.IsLit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return MonoPicture(0, 0);
    MonoPicture ink(right - left + 1, bottom - top + 1);
    for (int y = 0; y < ink.Height(); ++y)
        for (int x = 0; x < ink.Width(); ++x)
            ink.Set(x, y, full.IsLit(left + x, top + y));
    return ink;
}

void Paste(MonoPicture& target, const MonoPicture& source, int left, int top)
{
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            if (source.IsLit(x, y))
                target.Set(left + x, top + y);
}

void PasteCentred(MonoPicture& target, const MonoPicture& source)
{
    Paste(target, source, (target.Width() - source.Width()) / 2, (target.Height() - source.Height()) / 2);
}

// The label in the largest dot font that leaves it a margin inside the cap;
// failing that, the short label likewise.
bool DrawLabel(MonoPicture& content, const KeyLabel& key)
{
    const int side = content.Width();
    const int margin = side >= 16 ? 2 : (side >= 12 ? 1 : 0);
    const int room = side - 2 * margin;
    for (const char* text : {key.text, key.shortText}) {
        for (int sizeCode = 2; sizeCode >= 0; --sizeCode) {
            const MonoPicture ink = DotText(text, sizeCode);
            if (ink.Width() > 0 && ink.Width() <= room && ink.Height() <= room) {
                PasteCentred(content, ink);
                return true;
            }
        }
    }
    return false;
}

// A filled triangle `length` long from base to tip, with a base of
// 2 x length - 1 pixels, pointing the given way.
MonoPicture Arrow(Symbol direction, int length)
{
    const int base = 2 * length - 1;
    const bool vertical = direction == Symbol::Up || direction == Symbol::Down;
    MonoPicture arrow(vertical ? base : length, vertical ? length : base);
    for (int step = 0; step < length; ++step) {
        // Row `step` from the tip is 2 x step + 1 wide.
        for (int across = length - 1 - step; across <= length - 1 + step; ++across) {
            switch (direction) {
            case Symbol::Up: arrow.Set(across, step); break;
            case Symbol::Down: arrow.Set(across, length - 1 - step); break;
            case Symbol::Left: arrow.Set(step, across); break;
            default: arrow.Set(length - 1 - step, across); break;
            }
        }
    }
    return arrow;
}

// The return arrow: down from the top right, then left to an arrowhead.
MonoPicture EnterArrow(int width, int head, int stroke)
{
    const int height = 3 * head + stroke;
    const int row = 2 * head; // the top of the horizontal stroke
    MonoPicture arrow(width, height);
    for (int y = 0; y < row + stroke; ++y)
        for (int t = 0; t < stroke; ++t)
            arrow.Set(width - 1 - t, y);
    for (int x = 0; x < width; ++x)
        for (int t = 0; t < stroke; ++t)
            arrow.Set(x, row + t);
    for (int x = 0; x <= head; ++x)
        for (int y = row - x; y <= row + stroke - 1 + x; ++y)
            arrow.Set(x, y);
    return arrow;
}

void DrawSymbol(MonoPicture& content, Symbol symbol)
{
    const int side = content.Width();
    // An odd span a fifth of the cap in from each side.
    int span = side - 2 * (side / 5);
    if (span % 2 == 0)
        --span;
    if (symbol == Symbol::Enter) {
        const int stroke = side >= 24 ? 2 : 1;
        PasteCentred(content, EnterArrow(span, std::max(1, (span - 1) / 4 + 1), stroke));
        return;
    }
    PasteCentred(content, Arrow(symbol, (span + 1) / 2));
}

// The cap: the whole square but its rounded corners.
bool InCap(int x, int y, int side)
{
    const int radius = side >= 16 ? 2 : 1;
    const int dx = std::min(x, side - 1 - x);
    const int dy = std::min(y, side - 1 - y);
    return dx + dy >= radius;
}

bool OnCapEdge(int x, int y, int side)
{
    if (!InCap(x, y, side))
        return false;
    return !InCap(x - 1, y, side) || !InCap(x + 1, y, side) || !InCap(x, y - 1, side) ||
           !InCap(x, y + 1, side) || x == 0 || y == 0 || x == side - 1 || y == side - 1;
}

MonoPicture KeyPicture(const KeyLabel& key, int side, int state)
{
    MonoPicture content(side, side);
    if (key.symbol == Symbol::None)
        DrawLabel(content, key);
    else
        DrawSymbol(content, key.symbol);

    MonoPicture picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (state == 2)
                picture.Set(x, y, content.IsLit(x, y) || (OnCapEdge(x, y, side) && (x + y) % 2 == 0));
            else
                picture.Set(x, y, InCap(x, y, side) && !content.IsLit(x, y));
        }
    }
    return state == 1 ? Inverted(picture) : picture;
}

MonoPicture HandPicture(int side)
{
    if (side == 8)
        return FromRows(kHand8, 8);
    const MonoPicture master = FromRows(kHand16, 16);
    return side == 16 ? master : Scaled(master, side);
}

// "component/funckey/<prefix><n>_<n>_..._<n>.dat"
std::string FileName(const std::string& prefix, std::initializer_list<int> numbers)
{
    std::string name = "component/funckey/" + prefix;
    const char* separator = "";
    for (int number : numbers) {
        name += separator + std::to_string(number);
        separator = "_";
    }
    return name + ".dat";
}

} // namespace

std::vector<int> KeyImageCodes()
{
    std::vector<int> codes;
    for (const KeyLabel& key : kKeyLabels)
        codes.push_back(key.code);
    return codes;
}

void GenerateKeyImages(const PictureWriter& write)
{
    for (const KeyLabel& key : kKeyLabels)
        for (int state = 0; state < 3; ++state)
            for (int side : kKeySizes)
                write(FileName("FUNCKEY", {key.code, state, side}), KeyPicture(key, side, state));
    for (int state = 0; state < 2; ++state)
        for (int side : kKeySizes) {
            const MonoPicture hand = HandPicture(side);
            write(FileName("HAND_", {state, side}), state == 1 ? Inverted(hand) : hand);
        }
}
