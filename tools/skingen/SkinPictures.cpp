/*
 * Paints the skins pixel by pixel into an RgbImage. GenerateSkins takes each built-in model to
 * DrawSkin, which lays down the panel, the LCD bezel and window, the name, and then the keys or
 * knob; later shapes overwrite earlier ones, so the order matters. Panel, bezel and key caps rest
 * on one test for rounded rectangles, and text on the dot font's glyph table. The bounds l, t, r,
 * b include their last pixel, while a SkinRect holds a corner and a size.
 */
#include "SkinPictures.h"

#include "DotFonts.h"

#include <cstring>

namespace {

constexpr uint32_t kBackground = 0xFFFFFF; // outside the outline: cut away
constexpr uint32_t kOutline = 0x24282C;
constexpr uint32_t kBody = 0xB8BCC0;
constexpr uint32_t kNameText = 0x2A2E33;
constexpr uint32_t kBezel = 0x303438;
constexpr uint32_t kLcdUnlit = 0x54BC0D; // the LCD's unlit green
constexpr uint32_t kKeyBorder = 0x3C4046;
constexpr uint32_t kKeyCap = 0xECECE4;
constexpr uint32_t kKeyText = 0x1E1E1E;
constexpr uint32_t kKnobBody = 0x8C9096;
constexpr uint32_t kKnobCap = 0xA4A8AE;
constexpr uint32_t kKnobMark = 0x202428;

constexpr int kPanelRadius = 24;
constexpr int kOutlineWidth = 3;
constexpr int kBezelWidth = 10;
constexpr int kKeyRadius = 5;
constexpr int kKeyBorderWidth = 2;
constexpr int kFontSizeCode = 2; // the 16-pixel dot font

// Pixels l..r, t..b with corners rounded by `radius`; tested at the pixel's
// centre in doubled coordinates so that the shape is symmetric.
bool InRoundedRect(int x, int y, int l, int t, int r, int b, int radius)
{
    if (x < l || x > r || y < t || y > b)
        return false;
    // Pixel centres lie at half pixels, so doubling keeps them whole: pixel 0 has its centre at 1,
    // and pixels 0..9 span 0..20.
    const int px = 2 * x + 1, py = 2 * y + 1;
    const int left = 2 * (l + radius), right = 2 * (r + 1 - radius);
    const int top = 2 * (t + radius), bottom = 2 * (b + 1 - radius);
    // Distances to the inner rectangle of corner centres, zero alongside it, so only the corners
    // are cut. With l = t = 0 and radius 5, pixel (0, 0) gives 9 and 9, and 162 > 100 leaves it
    // out; pixel (1, 1) gives 7 and 7, and 98 is in.
    const int dx = px < left ? left - px : px > right ? px - right : 0;
    const int dy = py < top ? top - py : py > bottom ? py - bottom : 0;
    return dx * dx + dy * dy <= 4 * radius * radius;
}

void FillRoundedRect(RgbImage& image, int l, int t, int r, int b, int radius, uint32_t rgb)
{
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            if (InRoundedRect(x, y, l, t, r, b, radius))
                image.Set(x, y, rgb);
}

// A rounded rectangle with a border of `border` pixels.
void DrawBox(RgbImage& image, int l, int t, int r, int b, int radius, int border, uint32_t edge, uint32_t fill)
{
    // The whole shape gets the edge colour first, then the fill covers all but the border. Taking
    // the border off the radius keeps both curves on one centre; a radius no larger than the
    // border gives square inner corners, as for the LCD window with radius 4 and border 10.
    FillRoundedRect(image, l, t, r, b, radius, edge);
    FillRoundedRect(image, l + border, t + border, r - border, b - border, radius > border ? radius - border : 0,
                    fill);
}

int TextWidth(const char* text, int scale)
{
    // Counts every byte, including those DrawText skips, since a skipped character still takes up
    // its cell.
    return static_cast<int>(std::strlen(text)) * GlyphWidth(kFontSizeCode) * scale;
}

void DrawText(RgbImage& image, const char* text, int left, int top, int scale, uint32_t rgb)
{
    const uint8_t* table = GlyphTable(kFontSizeCode);
    const int rows = GlyphHeight(kFontSizeCode);
    const int width = GlyphWidth(kFontSizeCode);
    for (int i = 0; text[i]; ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        // Characters the table lacks stay blank; i still advances, so the ones after them keep
        // their places.
        if (code < kDotFontFirstCode || code >= kDotFontFirstCode + kDotFontCodeCount)
            continue;
        // A glyph is one byte per row with its leftmost pixel in the top bit, which limits this
        // loop to fonts at most 8 pixels wide. Each font dot becomes a block of scale by scale
        // pixels.
        const uint8_t* glyph = table + (code - kDotFontFirstCode) * rows;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < width; ++column)
                if (glyph[row] & (0x80 >> column))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            image.Set(left + (i * width + column) * scale + sx, top + row * scale + sy, rgb);
    }
}

// An arrow 23 pixels wide and 12 high (or the other way round) around the
// centre (cx, cy): direction 2 up, 3 down, 4 left, 5 right.
void DrawArrow(RgbImage& image, int code, int cx, int cy, uint32_t rgb)
{
    constexpr int kLength = 12;
    // Line k is 2k + 1 pixels across, from the tip at k = 0 to 23 pixels at k = 11. `along` runs
    // from -6 to 5, and its sign in each case decides which way the tip points.
    for (int k = 0; k < kLength; ++k)
        for (int w = -k; w <= k; ++w) {
            const int along = k - kLength / 2;
            switch (code) {
            case 2: image.Set(cx + w, cy + along, rgb); break;
            case 3: image.Set(cx + w, cy - along, rgb); break;
            case 4: image.Set(cx + along, cy + w, rgb); break;
            case 5: image.Set(cx - along, cy + w, rgb); break;
            default: break;
            }
        }
}

void DrawKey(RgbImage& image, const SkinRect& key, int code)
{
    const int l = key.x, t = key.y, r = key.x + key.cx - 1, b = key.y + key.cy - 1;
    DrawBox(image, l, t, r, b, kKeyRadius, kKeyBorderWidth, kKeyBorder, kKeyCap);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // The arrow codes have empty labels, so they must leave before the text is drawn.
    if (code >= 2 && code <= 5) {
        DrawArrow(image, code, cx, cy, kKeyText);
        return;
    }
    const char* label = SkinKeyLabel(code);
    const int height = GlyphHeight(kFontSizeCode);
    // Double size is kept only if it leaves at least 8 pixels over in both directions, 4 on each
    // side; at scale 1 the label is drawn whether it fits or not.
    int scale = 2;
    while (scale > 1 && (TextWidth(label, scale) + 8 > key.cx || height * scale + 8 > key.cy))
        --scale;
    DrawText(image, label, l + (key.cx - TextWidth(label, scale)) / 2, t + (key.cy - height * scale) / 2, scale,
             kKeyText);
}

// A round knob filling the rectangle, with a mark pointing up.
void DrawKnob(RgbImage& image, const SkinRect& knob)
{
    const int cx2 = 2 * knob.x + knob.cx, cy2 = 2 * knob.y + knob.cy; // the centre, doubled
    // Taken from the width alone, so the circle reaches all four edges uncut only when cx equals
    // cy.
    const int radius2 = knob.cx;                                     // the radius, doubled
    for (int y = knob.y; y < knob.y + knob.cy; ++y)
        for (int x = knob.x; x < knob.x + knob.cx; ++x) {
            const int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
            const int d2 = dx * dx + dy * dy;
            if (d2 > radius2 * radius2)
                continue;
            // Doubled lengths as well: the 3-pixel rim comes off as 6, and the cap takes three
            // fifths of the radius. With cx = 100, inner is 94 and cap is 60.
            const int inner = radius2 - 2 * kOutlineWidth, cap = radius2 * 3 / 5;
            uint32_t rgb = d2 > inner * inner ? kOutline : d2 > cap * cap ? kKnobBody : kKnobCap;
            // The mark: 4 pixels wide, from the cap's edge nearly to the rim.
            if (dx >= -4 && dx <= 4 && dy < 0 && -dy > cap && -dy < inner - 6)
                rgb = kKnobMark;
            image.Set(x, y, rgb);
        }
}

} // namespace

const char* SkinKeyLabel(int code)
{
    // Indexed by key code, so the empty entries for 0 and 2 to 5 must stay to keep the others in
    // place.
    static const char* const labels[] = {"",    "SET", "",  "",  "",  "",  "ESC", "ENT", "ALM", "CLR",
                                         "1",   "2",   "3", "4", "5", "6", "7",   "8",   "9",   "0"};
    // Codes outside the table give an empty string, not null, so callers can measure and draw the
    // result unchecked.
    return code >= 0 && code < static_cast<int>(sizeof labels / sizeof labels[0]) ? labels[code] : "";
}

RgbImage DrawSkin(const SkinModel& model, const std::string& modelName)
{
    RgbImage image(kSkinWidth, kSkinHeight, kBackground);
    DrawBox(image, 0, 0, kSkinWidth - 1, kSkinHeight - 1, kPanelRadius, kOutlineWidth, kOutline, kBody);

    // The LCD rectangle counts its y in stored rows, from the bottom.
    const int lcdLeft = model.lcd.x, lcdWidth = 2 * model.lcd.cx, lcdHeight = 2 * model.lcd.cy;
    // The stored y is the gap below the window, so the top is found from the picture's height: y =
    // 100 and cy = 64 give 372 - 100 - 128 = 144.
    const int lcdTop = kSkinHeight - model.lcd.y - lcdHeight;
    DrawBox(image, lcdLeft - kBezelWidth, lcdTop - kBezelWidth, lcdLeft + lcdWidth - 1 + kBezelWidth,
            lcdTop + lcdHeight - 1 + kBezelWidth, 4, kBezelWidth, kBezel, kLcdUnlit);
    // At scale 2 the 16-pixel font is 32 high, which leaves 12 pixels between the name and the
    // bezel.
    DrawText(image, modelName.c_str(), lcdLeft - kBezelWidth, lcdTop - kBezelWidth - 44, 2, kNameText);

    for (int i = 0; i < kSkinKeyCount; ++i) {
        const SkinRect& key = model.keys[static_cast<size_t>(i)];
        // An empty rectangle stands for a key that the model does not have.
        if (key.cx <= 0 || key.cy <= 0)
            continue;
        // Rectangles have an order of their own: KeyBitOfRect maps one to its key's bit, and the
        // key code is one more than that.
        if (i == kKnobRect)
            DrawKnob(image, key);
        else
            DrawKey(image, key, KeyBitOfRect(i) + 1);
    }
    return image;
}

std::vector<SkinPicture> GenerateSkins()
{
    std::vector<SkinPicture> skins;
    for (int index : {1, 2}) {
        const SkinModel& model = GetBuiltinModel(index);
        // Drops the extension for the name on the panel, "jr5043.bmp" becoming "jr5043"; without a
        // dot, rfind gives npos and the whole name is kept.
        const std::string name = model.skinName.substr(0, model.skinName.rfind('.'));
        skins.push_back({model.skinName, DrawSkin(model, name)});
    }
    return skins;
}
