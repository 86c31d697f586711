/*
 * Checks the one-bit drawing of CSurface and the BlitBits function in two ways. Small cases
 * compare the raw bytes of a surface with patterns worked out by hand, which pins down the bit
 * order, the clipping and the refusals. Random cases compare lines with the ideal line, and run
 * the other primitives both on a surface and on Reference, a grid without packed bits. After each
 * such step ExpectSame compares the two, so an error is reported at the step that caused it. The
 * random generators have fixed seeds, so a failure can be repeated.
 */
#include "Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The surface as a plain grid of pixels, each primitive done pixel by pixel.
struct Reference {
    int width;
    int height;
    // One char per pixel, row after row, so the reference shares no bit masks or shifts with the
    // code it checks.
    std::vector<char> pixels;

    Reference(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    // The single bounds test of the reference: Get reads unlit outside the grid and Set ignores
    // such pixels, so callers may pass any coordinates.
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool Get(int x, int y) const { return Inside(x, y) && pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, bool on)
    {
        if (Inside(x, y))
            pixels[static_cast<size_t>(y) * width + x] = on;
    }
    void Flip(int x, int y) { Set(x, y, !Get(x, y)); }
    // Calls f for each pixel of the rectangle that lies on the grid. The right and bottom edges
    // are inclusive; a rectangle with right < left or bottom < top gives no calls.
    template <class F>
    void ForRect(const PanelRect& r, F f)
    {
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                if (Inside(x, y))
                    f(x, y);
    }
};

// Pixels and the raw bytes: the bits past the width must stay unlit.
void ExpectSame(const CSurface& surface, const Reference& reference, const std::string& step)
{
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
            ASSERT_EQ(surface.GetPixel(x, y), reference.Get(x, y)) << step << " at " << x << "," << y;
    // Number of used bits in the last byte of a row. For width 13 it is 5, and shifting that byte
    // right by 5 leaves just the padding, which must be 0. With a multiple of 8 there is no
    // padding to check.
    const int tail = surface.GetWidth() % 8;
    if (tail == 0)
        return;
    for (int y = 0; y < surface.GetHeight(); ++y)
        ASSERT_EQ(surface.GetBits()[y * surface.GetStride() + surface.GetStride() - 1] >> tail, 0)
            << step << ": padding bits set in row " << y;
}

// Copies whole rows of stride bytes, padding included, so comparisons also catch stray bits past
// the width.
std::vector<uint8_t> Bytes(const CSurface& surface)
{
    return std::vector<uint8_t>(surface.GetBits(), surface.GetBits() + surface.GetStride() * surface.GetHeight());
}

TEST(SurfaceTest, LayoutIsLeastSignificantBitLeftmostRowsTopDown)
{
    CSurface surface(12, 3);
    ASSERT_EQ(surface.GetStride(), 2);
    surface.SetPixel(0, 0, true);
    surface.SetPixel(9, 1, true);
    surface.SetPixel(11, 2, true);
    // Pixel (9, 1) is in byte 1 * 2 + 9 / 8 = 3, bit 1, hence 0x02; pixel (11, 2) is in byte 5,
    // bit 3, hence 0x08.
    EXPECT_EQ(Bytes(surface), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x02, 0x00, 0x08}));
    EXPECT_EQ(surface.PixelAddress(9, 1), surface.GetBits() + 3);
    // The first positions past each edge, and one far to the left, must give no address rather
    // than one in a neighbouring row.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {12, 0}, {0, 3}, {-100000, 1}})
        EXPECT_EQ(surface.PixelAddress(x, y), nullptr) << x << "," << y;
}

// Clearing a span from x = 5 of 14 pixels on a lit row touches three bytes
// and keeps bits 0-4 of the first and bits 3-7 of the third; setting it on
// an unlit row is the mirror image.
TEST(SurfaceTest, SpanTouchesPartialFirstWholeAndPartialLastByte)
{
    CSurface surface(32, 2);
    surface.FillSpan(0, 0, true, 32);
    surface.FillSpan(5, 0, false, 14);
    surface.FillSpan(5, 1, true, 14);
    EXPECT_EQ(Bytes(surface), (std::vector<uint8_t>{0x1F, 0x00, 0xF8, 0xFF, 0xE0, 0xFF, 0x07, 0x00}));

    // Inverting the span that was just lit must bring it back to unlit. Row 1 starts at byte 4 of
    // the copy.
    surface.InvertSpan(5, 1, 14);
    EXPECT_EQ(Bytes(surface)[4], 0x00);
    EXPECT_EQ(Bytes(surface)[6], 0x00);
    // Within one byte, and a length running past the width.
    surface.FillSpan(2, 1, true, 3);
    // Only pixels 30 and 31 are left of the 100 asked for, bits 6 and 7 of the last byte, so 0xC0.
    surface.FillSpan(30, 1, true, 100);
    EXPECT_EQ(Bytes(surface)[4], 0x1C);
    EXPECT_EQ(Bytes(surface)[7], 0xC0);
}

// Thickness 0 fills; 17 acts as 1 (modulo 16); a frame thicker than half
// the rectangle fills it.
TEST(SurfaceTest, FrameThickness)
{
    const PanelRect rect{0, 0, 7, 3};
    CSurface filled(8, 4);
    filled.DrawFrame(rect, true, 0);
    EXPECT_EQ(Bytes(filled), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));

    CSurface thin(8, 4);
    // 17 modulo 16 is 1: full first and last rows, and bits 0 and 7 (0x81) in the rows between.
    thin.DrawFrame(rect, true, 17);
    EXPECT_EQ(Bytes(thin), (std::vector<uint8_t>{0xFF, 0x81, 0x81, 0xFF}));

    CSurface two(8, 6);
    // The rectangle is 4 rows high, so the top two and bottom two rows of the frame already cover
    // it.
    two.DrawFrame({1, 1, 6, 4}, true, 2);
    EXPECT_EQ(Bytes(two), (std::vector<uint8_t>{0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x00}));
    // This ring runs just outside the filled area, where the pixels are unlit already, so nothing
    // may change.
    two.DrawFrame({0, 0, 7, 5}, false, 1);
    EXPECT_EQ(Bytes(two), (std::vector<uint8_t>{0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x00}));
    // A rectangle two rows high has no interior at thickness 1. Clearing columns 2 to 5 turns 0x7E
    // into 0x42.
    two.DrawFrame({2, 2, 5, 3}, false, 1);
    EXPECT_EQ(Bytes(two), (std::vector<uint8_t>{0x00, 0x7E, 0x42, 0x42, 0x7E, 0x00}));
}

TEST(SurfaceTest, LineLightsBothEnds)
{
    CSurface surface(8, 4);
    // Here y rises by 0.4 per step: 0, 0.4, 0.8, 1.2, 1.6, 2, rounded to the rows listed below.
    surface.DrawLine({0, 0}, {5, 2}, true);
    // (0,0) (1,0) (2,1) (3,1) (4,2) (5,2)
    EXPECT_EQ(Bytes(surface), (std::vector<uint8_t>{0x03, 0x0C, 0x30, 0x00}));

    CSurface runs(8, 8);
    // Both lines run against the axis direction, upwards and right to left, and must light their
    // end points too.
    runs.DrawLine({3, 6}, {3, 1}, true);
    runs.DrawLine({7, 7}, {5, 7}, true);
    EXPECT_EQ(Bytes(runs), (std::vector<uint8_t>{0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xE0}));
}

// Random lines: both ends lit, one pixel per step along the longer axis,
// none more than half a pixel off the ideal line; a line partly outside
// lights the same pixels as on a larger surface.
TEST(SurfaceTest, RandomLinesFollowTheIdealLine)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-30, 60);
    for (int n = 0; n < 300; ++n) {
        const PanelPoint a{coordinate(random), coordinate(random)};
        const PanelPoint b{coordinate(random), coordinate(random)};
        // Moves the coordinates from -30..60 to 10..100, so no line is clipped on the big surface
        // and it can serve as the full picture.
        const int offset = 40;
        CSurface big(130, 130);
        big.DrawLine({a.x + offset, a.y + offset}, {b.x + offset, b.y + offset}, true);
        const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
        int lit = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 130; ++x) {
                if (!big.GetPixel(x, y))
                    continue;
                ++lit;
                const double px = x - offset, py = y - offset;
                // The longer axis sets the steps, and the distance is measured along the other
                // one. The tests for dx > 0 and dy > 0 keep the divisor from being 0; when both
                // ends coincide neither branch runs and only the count and the end points are
                // checked.
                if (dx >= dy && dx > 0) {
                    const double ideal = a.y + double(b.y - a.y) * (px - a.x) / (b.x - a.x);
                    // A tie of exactly half a pixel may be rounded either way; the tiny margin
                    // absorbs floating-point error.
                    EXPECT_LE(std::fabs(py - ideal), 0.5 + 1e-9);
                } else if (dy > 0) {
                    const double ideal = a.x + double(b.x - a.x) * (py - a.y) / (b.y - a.y);
                    EXPECT_LE(std::fabs(px - ideal), 0.5 + 1e-9);
                }
            }
        EXPECT_EQ(lit, std::max(dx, dy) + 1);
        EXPECT_TRUE(big.GetPixel(a.x + offset, a.y + offset));
        EXPECT_TRUE(big.GetPixel(b.x + offset, b.y + offset));

        // A 30 x 20 window onto the same line, with its origin at (40, 40) of the big surface.
        // Clipping must not shift the steps of the part that remains visible.
        CSurface small(30, 20);
        small.DrawLine(a, b, true);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(small.GetPixel(x, y), big.GetPixel(x + offset, y + offset));
    }
}

// A 10-pixel-wide bitmap whose padding bits are set, drawn at x offsets
// 0..7: exactly its 10 pixels change in each row, whatever the padding holds.
TEST(SurfaceTest, DrawBitsMasksRowsToTheWidth)
{
    // Ten pixels take two bytes a row. Pixels 8 and 9 are bits 0 and 1 of the second byte, so 0xFC
    // sets just the six padding bits.
    const uint8_t unlitPixelsLitPadding[3 * 2] = {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC};
    const uint8_t allLit[3 * 2] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int x = 0; x < 8; ++x) {
        // On the unlit background a padding bit that got through would show as an extra lit pixel;
        // on the lit one, a neighbour wrongly cleared would show. Each background is paired with
        // pixels of the opposite state, so all ten must change.
        for (bool background : {true, false}) {
            CSurface surface(32, 5);
            // Thickness 0 fills the rectangle, here the whole surface.
            surface.DrawFrame({0, 0, 31, 4}, background, 0);
            surface.DrawBits({x, 1, x + 9, 3}, background ? unlitPixelsLitPadding : allLit, 6, false);
            for (int y = 0; y < 5; ++y) {
                int changed = 0;
                for (int px = 0; px < 32; ++px)
                    if (surface.GetPixel(px, y) != background) {
                        ++changed;
                        EXPECT_TRUE(px >= x && px < x + 10) << "x " << x << " pixel " << px;
                    }
                EXPECT_EQ(changed, (y >= 1 && y <= 3) ? 10 : 0) << "x " << x << " row " << y;
            }
        }
    }
}

TEST(SurfaceTest, DrawBitsInvertsAndStopsWhereTheBytesEnd)
{
    CSurface surface(16, 4);
    // The array has a third row, but the call passes a size of 2, so 0x24 must not be drawn.
    const uint8_t rows[3] = {0x81, 0x42, 0x24};
    // Two rows of the four the rectangle asks for are given.
    surface.DrawBits({4, 0, 11, 3}, rows, 2, true);
    // 0x81 inverted is 0x7E; moved right by 4 pixels it becomes 0xE0, 0x07. In the same way 0x42
    // gives 0xBD and then 0xD0, 0x0B.
    EXPECT_EQ(Bytes(surface), (std::vector<uint8_t>{0xE0, 0x07, 0xD0, 0x0B, 0x00, 0x00, 0x00, 0x00}));
}

TEST(SurfaceTest, BlitWithNegativeDestinationCutsOffAndMovesTheSource)
{
    CSurface source(16, 8);
    // The pattern repeats every 7 pixels across, not every 8, so a source that is off by a whole
    // byte does not go unnoticed.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            source.SetPixel(x, y, (x * 3 + y * 5) % 7 < 3);
    CSurface destination(16, 8);
    // Row 7 lies below the area the blit reaches. Lighting it first shows whether rows beyond that
    // area are left alone.
    destination.FillSpan(0, 7, true, 16);
    EXPECT_EQ(BlitBits(source, destination, {0, 0}, {-3, -2}, 16, 8, BlitMode::Copy), kBlitDone);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // Source pixel (3, 2) lands on (0, 0). That leaves 13 x 6 pixels to copy; the rest of
            // the destination keeps its old content.
            const bool expected = (x < 13 && y < 6) ? source.GetPixel(x + 3, y + 2) : y == 7;
            ASSERT_EQ(destination.GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST(SurfaceTest, TransparentBlitOnlyAddsLitPixels)
{
    CSurface source(10, 1);
    source.FillSpan(0, 0, true, 3);   // ###.......
    CSurface destination(12, 1);
    destination.FillSpan(6, 0, true, 6); // ......######
    EXPECT_EQ(BlitBits(source, destination, {0, 0}, {5, 0}, 10, 1, BlitMode::Transparent), kBlitDone);
    // The source lights 5 to 7 and the destination keeps 6 to 11, together 5 to 11: 0xE0, 0x0F.
    EXPECT_EQ(Bytes(destination), (std::vector<uint8_t>{0xE0, 0x0F}));
    // Copy also carries the unlit source pixels, so 8 to 11 go dark. The ten columns are cut off
    // at the width of 12.
    EXPECT_EQ(BlitBits(source, destination, {0, 0}, {5, 0}, 10, 1, BlitMode::Copy), kBlitDone);
    EXPECT_EQ(Bytes(destination), (std::vector<uint8_t>{0xE0, 0x00}));
}

TEST(SurfaceTest, BlitResults)
{
    CSurface source(8, 8);
    source.Clear();
    source.FillSpan(0, 0, true, 8);
    CSurface destination(8, 8);
    // Width 0 gives a surface without a buffer, which must be reported whether it is the source or
    // the destination.
    CSurface noBuffer(0, 8);
    CSurface fourBits(8, 8, 0, 4);
    EXPECT_EQ(BlitBits(source, fourBits, {0, 0}, {0, 0}, 8, 8, BlitMode::Copy), kBlitWrongFormat);
    EXPECT_FALSE(fourBits.GetPixel(0, 0));
    EXPECT_EQ(BlitBits(source, noBuffer, {0, 0}, {0, 0}, 8, 8, BlitMode::Copy), kBlitNoBuffer);
    EXPECT_EQ(BlitBits(noBuffer, destination, {0, 0}, {0, 0}, 8, 8, BlitMode::Copy), kBlitNoBuffer);
    // Areas wholly past the right, left or top edge, and empty sizes, count as done rather than as
    // errors.
    for (const auto& [origin, w, h] : std::vector<std::tuple<PanelPoint, int, int>>{
             {{8, 0}, 8, 8}, {{-8, 0}, 8, 8}, {{0, -9}, 8, 8}, {{0, 0}, 0, 8}, {{0, 0}, 8, -1}}) {
        EXPECT_EQ(BlitBits(source, destination, {0, 0}, origin, w, h, BlitMode::Copy), kBlitDone);
    }
    // The destination was not cleared beforehand, so this also relies on a new surface starting
    // unlit.
    EXPECT_EQ(Bytes(destination), std::vector<uint8_t>(8, 0));
}

TEST(SurfaceTest, BufferTooSmallOrWrongFormatDrawsNothing)
{
    uint8_t frame[24];
    // The fill value makes any write to the array visible, whether it sets bits or clears them.
    std::fill(std::begin(frame), std::end(frame), 0xAA);
    // Two rows of 192 pixels need 48 bytes but only 24 are given. The surface must then refuse the
    // memory instead of drawing the one row that would fit.
    CSurface tooSmall(192, 2, frame, sizeof frame);
    EXPECT_FALSE(tooSmall.HasBuffer());
    tooSmall.Clear();
    tooSmall.FillSpan(0, 0, true, 192);
    EXPECT_TRUE(std::all_of(std::begin(frame), std::end(frame), [](uint8_t b) { return b == 0xAA; }));

    CSurface fits(192, 1, frame, sizeof frame);
    ASSERT_TRUE(fits.HasBuffer());
    fits.Clear();
    EXPECT_TRUE(std::all_of(std::begin(frame), std::end(frame), [](uint8_t b) { return b == 0; }));

    // Unlike the surface above, this one has bytes to look at, yet the drawing calls must leave
    // them at 0 because of its format.
    CSurface fourBits(8, 1, 0, 4);
    fourBits.FillSpan(0, 0, true, 8);
    fourBits.SetPixel(1, 0, true);
    EXPECT_EQ(fourBits.GetBits()[0], 0);
    EXPECT_EQ(fourBits.PixelAddress(0, 0), nullptr);

    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {-5, 3}, {40000, 1}})
        EXPECT_FALSE(CSurface(w, h).HasBuffer()) << w << "x" << h;
}

// Every primitive against the pixel-by-pixel reference, with coordinates
// inside, across and beyond every edge, on widths around byte boundaries.
TEST(SurfaceTest, RandomOperationsMatchTheReference)
{
    std::mt19937 random(2024);
    // Both limits are inclusive.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const auto& size : std::vector<std::pair<int, int>>{{1, 1}, {7, 3}, {8, 5}, {9, 4}, {13, 6}, {16, 2}, {30, 9}}) {
        const int w = size.first; // plain names: the lambdas below use them
        const int h = size.second;
        CSurface surface(w, h);
        Reference reference(w, h);
        for (int step = 0; step < 600; ++step) {
            auto x = [&] { return pick(-20, w + 20); };
            auto y = [&] { return pick(-3, h + 3); };
            // Width is right - left + 1, so the picks give widths from -1 to w + 11. Empty
            // rectangles are therefore part of the test and must draw nothing.
            auto rect = [&] {
                const int left = x(), top = y();
                return PanelRect{left, top, left + pick(-2, w + 10), top + pick(-2, h + 4)};
            };
            const bool on = pick(0, 1) == 1;
            std::string name;
            // Both limits count: eleven values, of which 6 and 7 share DrawBits and so give it
            // twice the weight, while 10 goes to the default branch.
            switch (pick(0, 10)) {
            case 0: {
                const int px = x(), py = y();
                name = "SetPixel";
                surface.SetPixel(px, py, on);
                reference.Set(px, py, on);
                break;
            }
            case 1: {
                // A length of 0 or less must leave the surface alone, as the reference loop below
                // then does not run.
                const int px = x(), py = y(), length = pick(-3, w + 25);
                name = "FillSpan";
                surface.FillSpan(px, py, on, length);
                for (int i = 0; i < length; ++i)
                    reference.Set(px + i, py, on);
                break;
            }
            case 2: {
                const int px = x(), py = y(), length = pick(-3, w + 25);
                name = "InvertSpan";
                surface.InvertSpan(px, py, length);
                for (int i = 0; i < length; ++i)
                    if (reference.Inside(px + i, py))
                        reference.Flip(px + i, py);
                break;
            }
            case 3: {
                const PanelRect r = rect();
                name = "InvertRect";
                surface.InvertRect(r);
                reference.ForRect(r, [&](int px, int py) { reference.Flip(px, py); });
                break;
            }
            case 4: {
                const PanelRect r = rect();
                name = "ClearRect";
                surface.ClearRect(r);
                reference.ForRect(r, [&](int px, int py) { reference.Set(px, py, false); });
                break;
            }
            case 5: {
                const PanelRect r = rect();
                const int thickness = pick(-3, 40);
                name = "DrawFrame " + std::to_string(thickness);
                surface.DrawFrame(r, on, thickness);
                // The conversion to unsigned makes negative values wrap: -3 gives 13, where a
                // signed remainder would give -3. 32 gives 0 and fills the rectangle.
                const int t = static_cast<int>(static_cast<unsigned>(thickness) % 16);
                // Edges are inclusive, so py < r.top + t and py > r.bottom - t each take t rows.
                // When these bands meet, the condition holds for the whole rectangle, which gives
                // the filled result of an overly thick frame.
                reference.ForRect(r, [&](int px, int py) {
                    if (t == 0 || py < r.top + t || py > r.bottom - t || px < r.left + t || px > r.right - t)
                        reference.Set(px, py, on);
                });
                break;
            }
            case 6:
            case 7: {
                const PanelRect r = rect();
                const bool invert = pick(0, 1) == 1;
                // Rows are padded to whole bytes, so 10 pixels take 2. An empty rectangle gets 0,
                // which keeps negative widths out of the buffer size.
                const int rowBytes = r.IsEmpty() ? 0 : (r.Width() + 7) / 8;
                std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * std::max(r.Height(), 0));
                // All bits are random, the padding of each row included, so the comparison also
                // shows whether padding is ignored.
                for (auto& b : bits)
                    b = static_cast<uint8_t>(pick(0, 255));
                // Sometimes fewer bytes than the rectangle needs.
                const size_t size = pick(0, 3) == 0 ? bits.size() / 2 : bits.size();
                name = "DrawBits";
                surface.DrawBits(r, bits.data(), size, invert);
                if (!r.IsEmpty())
                    for (int row = 0; row < r.Height(); ++row) {
                        // A row that is not complete is not drawn at all. With 3 rows of 2 bytes
                        // cut to 3 bytes, row 0 fits, but row 1 would need 4, so drawing ends
                        // there.
                        if (static_cast<size_t>(row + 1) * rowBytes > size)
                            break;
                        for (int c = 0; c < r.Width(); ++c)
                            reference.Set(r.left + c, r.top + row,
                                          ((bits[row * rowBytes + c / 8] >> (c % 8) & 1) != 0) != invert);
                    }
                break;
            }
            case 8: {
                const int px = x(), py = y(), length = pick(1, w + 25);
                std::vector<uint8_t> row((length + 7) / 8);
                for (auto& b : row)
                    b = static_cast<uint8_t>(pick(0, 255));
                const bool orMode = pick(0, 1) == 1;
                name = orMode ? "OrRow" : "WriteRow";
                if (orMode)
                    surface.OrRow(row.data(), px, py, length);
                else
                    surface.WriteRow(row.data(), px, py, length);
                for (int i = 0; i < length; ++i) {
                    const bool bit = row[i / 8] >> (i % 8) & 1;
                    // OrRow can only light pixels, so an unlit bit leaves the target as it is;
                    // WriteRow replaces both states.
                    if (bit || !orMode)
                        reference.Set(px + i, py, bit);
                }
                break;
            }
            case 9: {
                // A blit from a random source onto this surface.
                CSurface source(pick(1, 20), pick(1, 8));
                for (int py = 0; py < source.GetHeight(); ++py)
                    for (int px = 0; px < source.GetWidth(); ++px)
                        source.SetPixel(px, py, pick(0, 1) == 1);
                // The start may lie before or beyond the source, and its size is picked
                // separately, so clipping on the source and on the destination happens together.
                const PanelPoint from{pick(-5, 20), pick(-3, 8)};
                const PanelPoint to{x(), y()};
                const int bw = pick(-1, 25), bh = pick(-1, 10);
                const BlitMode mode = on ? BlitMode::Transparent : BlitMode::Copy;
                name = "BlitBits";
                EXPECT_EQ(BlitBits(source, surface, from, to, bw, bh, mode), kBlitDone);
                for (int j = 0; j < bh; ++j)
                    for (int i = 0; i < bw; ++i) {
                        const int sx = from.x + i, sy = from.y + j;
                        // Where the source has no pixel the destination stays unchanged, in Copy
                        // mode too; such pixels are not treated as unlit.
                        if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight())
                            continue;
                        const bool bit = source.GetPixel(sx, sy);
                        if (bit || mode == BlitMode::Copy)
                            reference.Set(to.x + i, to.y + j, bit);
                    }
                break;
            }
            default: {
                // ReadRow changes nothing; what it returns must match.
                const int px = x(), py = y(), length = pick(1, w + 25);
                // The prefill has lit bits, so a byte that ReadRow fails to write is likely to
                // show up as a mismatch.
                std::vector<uint8_t> row((length + 7) / 8, 0xA5);
                name = "ReadRow";
                surface.ReadRow(row.data(), px, py, length);
                // Goes through the whole buffer, not just length bits: the bits after length and
                // the pixels outside the surface must read as 0.
                for (int i = 0; i < static_cast<int>(row.size()) * 8; ++i)
                    ASSERT_EQ((row[i / 8] >> (i % 8) & 1) != 0, i < length && reference.Get(px + i, py))
                        << "ReadRow " << px << "," << py << " length " << length << " bit " << i;
                // Clearing is kept rare, about one in 21 of these steps, so that the picture can
                // build up over many operations.
                if (pick(0, 20) == 0) {
                    name = "Clear";
                    surface.Clear();
                    std::fill(reference.pixels.begin(), reference.pixels.end(), 0);
                }
                break;
            }
            }
            ExpectSame(surface, reference, name + " step " + std::to_string(step));
            // A failed ASSERT inside ExpectSame leaves only that function. Without this check the
            // loop would go on and report the same difference at the following steps.
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
