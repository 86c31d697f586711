/*
 * Draws on packed one-bit rows a byte at a time, clipping before it touches memory. Fills,
 * inversions, frames and straight lines end in ChangeSpan, which applies a bit function under a
 * mask; source rows end in PutRow, which shifts them into place and merges them under the same
 * masks. Slanted lines set single pixels, and BlitBits joins two surfaces through ReadRow and
 * WriteRow or OrRow. A refused size or buffer leaves width 0 and a null buffer, which the drawing
 * methods check through IsDrawable.
 */
#include "Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The part of the run [x, x + length) that lies in [0, limit): its first
// pixel, its pixel count and how many pixels were cut off at the left.
// False when nothing is left. Computed in 64 bits so that no input
// overflows; the results fit an int because skip + count <= length.
bool ClipRun(int x, int length, int limit, int& first, int& count, int& skip)
{
    if (length <= 0 || limit <= 0)
        return false;
    const int64_t begin = x;
    const int64_t end = begin + length;
    const int64_t clippedBegin = std::max<int64_t>(begin, 0);
    const int64_t clippedEnd = std::min<int64_t>(end, limit);
    if (clippedBegin >= clippedEnd)
        return false;
    // With x = -3, length = 10 and limit = 128, the run [-3, 7) gives first 0, count 7 and skip 3.
    first = static_cast<int>(clippedBegin);
    count = static_cast<int>(clippedEnd - clippedBegin);
    skip = static_cast<int>(clippedBegin - begin);
    return true;
}

// Pixels [p, p + 8) of a packed row as one byte (pixel p in bit 0), pixels
// from `end` on read as 0. Reads only the bytes holding pixels below `end`;
// requires p < end.
uint8_t RowByte(const uint8_t* row, int p, int end)
{
    const int index = p >> 3;
    const int shift = p & 7;
    unsigned value = row[index] >> shift;
    // The next byte is read only if it holds a pixel below end; otherwise the read could pass the
    // end of the source. With p = 13 and end = 16, byte 1 is shifted by 5 and byte 2 stays unread.
    if (shift != 0 && (index + 1) * 8 < end)
        value |= static_cast<unsigned>(row[index + 1]) << (8 - shift);
    const int available = end - p;
    if (available < 8)
        value &= (1u << available) - 1;
    return static_cast<uint8_t>(value);
}

// The source pixels that land in the 8 pixels from `base`, for a run whose
// pixel `first` takes source pixel `skip` and which covers `count` pixels.
uint8_t SourceFor(const uint8_t* source, int base, int first, int skip, int count)
{
    const int end = skip + count;
    // For every byte after the first, base - first pixels of the run are already placed, so
    // reading resumes that far past skip.
    if (base >= first)
        return RowByte(source, skip + (base - first), end);
    // The run starts inside this byte, so its pixels move up. With base = 0 and first = 5, three
    // source pixels land in bits 5 to 7, and the next byte (base 8) goes on at skip + 3.
    return static_cast<uint8_t>(RowByte(source, skip, end) << (first - base));
}

// The bits of pixels [from, to) within the byte of pixels [base, base + 8).
uint8_t MaskWithin(int base, int from, int to)
{
    // Example: base 8, from 10, to 13 gives low 2, high 5 and the mask 0x1C. The range must
    // overlap the byte, or high - low would be negative.
    const int low = std::max(base, from) - base;
    const int high = std::min(base + 8, to) - base;
    return static_cast<uint8_t>(((1u << (high - low)) - 1) << low);
}

// These three share one signature so that ChangeSpan can take any of them; each leaves the bits
// outside the mask as they are.
uint8_t SetBits(uint8_t value, uint8_t mask) { return value | mask; }
uint8_t ClearBits(uint8_t value, uint8_t mask) { return value & ~mask; }
uint8_t FlipBits(uint8_t value, uint8_t mask) { return value ^ mask; }

} // namespace

CSurface::CSurface(int width, int height, int32_t ownerKey, int bitCount)
    : m_nOwnerKey(ownerKey), m_nBitCount(bitCount)
{
    Setup(width, height);
    // Setup reports a refused size only by leaving the width at 0.
    if (m_nWidth == 0)
        return;
    m_owned.assign(static_cast<size_t>(m_nStride) * m_nHeight, 0);
    // Points into this object's own vector, which must not be resized from here on; a copied
    // surface would point into the other's buffer, hence the deleted copy operations.
    m_pBits = m_owned.data();
}

CSurface::CSurface(int width, int height, uint8_t* buffer, size_t capacity, int32_t ownerKey, int bitCount)
    : m_nOwnerKey(ownerKey), m_nBitCount(bitCount)
{
    Setup(width, height);
    if (m_nWidth == 0 || !buffer || capacity < static_cast<size_t>(m_nStride) * m_nHeight) {
        // The size is taken back as well, so the getters do not report rows that have no memory
        // behind them.
        m_nWidth = m_nHeight = m_nStride = 0;
        return;
    }
    // Only borrowed: the caller must keep the buffer alive and in place as long as the surface is
    // used.
    m_pBits = buffer;
}

void CSurface::Setup(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return;
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = (width + 7) / 8;
}

uint8_t* CSurface::PixelAddress(int x, int y)
{
    // As unsigned, a negative coordinate becomes a huge one, so a single comparison rejects both
    // sides.
    if (!IsDrawable() || static_cast<unsigned>(x) >= static_cast<unsigned>(m_nWidth) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(m_nHeight))
        return nullptr;
    return m_pBits + static_cast<size_t>(y) * m_nStride + (x >> 3);
}

const uint8_t* CSurface::PixelAddress(int x, int y) const
{
    return const_cast<CSurface*>(this)->PixelAddress(x, y);
}

bool CSurface::GetPixel(int x, int y) const
{
    const uint8_t* address = PixelAddress(x, y);
    return address && (*address >> (x & 7) & 1);
}

void CSurface::SetPixel(int x, int y, bool on)
{
    if (uint8_t* address = PixelAddress(x, y)) {
        const auto bit = static_cast<uint8_t>(1u << (x & 7));
        *address = on ? (*address | bit) : (*address & ~bit);
    }
}

void CSurface::ChangeSpan(int x, int y, int length, uint8_t (*change)(uint8_t, uint8_t))
{
    int first = 0, count = 0, skip = 0;
    if (!IsDrawable() || y < 0 || y >= m_nHeight || !ClipRun(x, length, m_nWidth, first, count, skip))
        return;
    uint8_t* row = m_pBits + static_cast<size_t>(y) * m_nStride;
    // The end is exclusive, so the last pixel is end - 1. A run with first = 5 and count = 14 ends
    // at 19 and touches bytes 0 to 2 with the masks 0xE0, 0xFF and 0x07.
    const int end = first + count;
    int index = first >> 3;
    const int last = (end - 1) >> 3;
    // Partial first byte, whole bytes, partial last byte.
    row[index] = change(row[index], MaskWithin(index * 8, first, end));
    // A run within one byte is finished here. Going on would apply the same mask again, and
    // FlipBits would undo its own change.
    if (index == last)
        return;
    for (++index; index < last; ++index)
        row[index] = change(row[index], 0xFF);
    row[last] = change(row[last], MaskWithin(last * 8, first, end));
}

void CSurface::FillSpan(int x, int y, bool on, int length)
{
    ChangeSpan(x, y, length, on ? SetBits : ClearBits);
}

void CSurface::InvertSpan(int x, int y, int length)
{
    ChangeSpan(x, y, length, FlipBits);
}

void CSurface::ChangeRect(const PanelRect& rect, uint8_t (*change)(uint8_t, uint8_t))
{
    if (!IsDrawable() || rect.IsEmpty())
        return;
    // Clipped before the length is computed, so that right - left + 1 is taken from small numbers
    // even when the edges lie far outside. If no row is left, the loop below does not run.
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, m_nWidth - 1);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, m_nHeight - 1);
    if (left > right)
        return;
    for (int y = top; y <= bottom; ++y)
        ChangeSpan(left, y, right - left + 1, change);
}

void CSurface::InvertRect(const PanelRect& rect)
{
    ChangeRect(rect, FlipBits);
}

void CSurface::ClearRect(const PanelRect& rect)
{
    ChangeRect(rect, ClearBits);
}

void CSurface::Clear()
{
    if (IsDrawable())
        std::memset(m_pBits, 0, static_cast<size_t>(m_nStride) * m_nHeight);
}

void CSurface::DrawFrame(const PanelRect& rect, bool on, int thickness)
{
    if (rect.IsEmpty())
        return;
    const auto change = on ? SetBits : ClearBits;
    // The unsigned cast keeps the remainder in 0..15 for negative values too: 20 gives 4 and -1
    // gives 15.
    const int t = static_cast<int>(static_cast<unsigned>(thickness) % 16);
    if (t == 0) {
        ChangeRect(rect, change);
        return;
    }
    // The bands stay inside the rectangle: a frame thicker than half of it
    // fills it and never spills past its far edge.
    ChangeRect({rect.left, rect.top, rect.right, std::min(rect.top + t - 1, rect.bottom)}, change);
    // The four bands overlap at the corners. That does no harm because setting or clearing a bit
    // twice changes nothing; with FlipBits the corners would come out wrong.
    ChangeRect({rect.left, std::max(rect.bottom - t + 1, rect.top), rect.right, rect.bottom}, change);
    ChangeRect({rect.left, rect.top, std::min(rect.left + t - 1, rect.right), rect.bottom}, change);
    ChangeRect({std::max(rect.right - t + 1, rect.left), rect.top, rect.right, rect.bottom}, change);
}

void CSurface::DrawLine(PanelPoint from, PanelPoint to, bool on)
{
    if (from.x == to.x) {
        const int top = std::min(from.y, to.y);
        ChangeRect({from.x, top, from.x, std::max(from.y, to.y)}, on ? SetBits : ClearBits);
        return;
    }
    if (from.y == to.y) {
        ChangeRect({std::min(from.x, to.x), from.y, std::max(from.x, to.x), from.y}, on ? SetBits : ClearBits);
        return;
    }
    // A line whose bounding box misses the surface lights nothing.
    if (!IsDrawable() || std::max(from.x, to.x) < 0 || std::max(from.y, to.y) < 0 ||
        std::min(from.x, to.x) >= m_nWidth || std::min(from.y, to.y) >= m_nHeight)
        return;
    // Differences in 64 bits: the points may be anywhere in int range.
    const int64_t dx = std::llabs(int64_t{to.x} - from.x);
    const int64_t dy = std::llabs(int64_t{to.y} - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    int64_t x = from.x, y = from.y;
    if (dx >= dy) {
        // The error's sign tells when to step the shorter axis. From (0, 0) to (5, 2) it starts at
        // -1 and y steps after x = 1 and x = 3, giving (0,0), (1,0), (2,1), (3,1), (4,2), (5,2).
        int64_t error = 2 * dy - dx;
        for (int64_t i = 0; i <= dx; ++i, x += sx) {
            // Each plotted point lies between the two end points, so the casts lose nothing, and
            // SetPixel drops those outside the surface.
            SetPixel(static_cast<int>(x), static_cast<int>(y), on);
            if (error > 0) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
        }
    } else {
        // The same stepping with the axes exchanged: y advances each time, x when the error is
        // positive.
        int64_t error = 2 * dx - dy;
        for (int64_t i = 0; i <= dy; ++i, y += sy) {
            SetPixel(static_cast<int>(x), static_cast<int>(y), on);
            if (error > 0) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
        }
    }
}

void CSurface::PutRow(const uint8_t* source, int x, int y, int length, RowOp op)
{
    int first = 0, count = 0, skip = 0;
    if (!IsDrawable() || !source || y < 0 || y >= m_nHeight || !ClipRun(x, length, m_nWidth, first, count, skip))
        return;
    uint8_t* row = m_pBits + static_cast<size_t>(y) * m_nStride;
    const int end = first + count;
    for (int index = first >> 3; index <= (end - 1) >> 3; ++index) {
        const int base = index * 8;
        const uint8_t mask = MaskWithin(base, first, end);
        // Pixels outside the run come back as 0 here, so the mask must decide which bits of the
        // row may change.
        uint8_t value = SourceFor(source, base, first, skip, count);
        switch (op) {
        case RowOp::Copy:
            row[index] = static_cast<uint8_t>((row[index] & ~mask) | (value & mask));
            break;
        case RowOp::CopyInverted:
            // Inverted before masking, so the neighbours of the run keep their values.
            row[index] = static_cast<uint8_t>((row[index] & ~mask) | (~value & mask));
            break;
        case RowOp::Or:
            row[index] = static_cast<uint8_t>(row[index] | (value & mask));
            break;
        }
    }
}

void CSurface::WriteRow(const uint8_t* source, int x, int y, int length)
{
    PutRow(source, x, y, length, RowOp::Copy);
}

void CSurface::OrRow(const uint8_t* source, int x, int y, int length)
{
    PutRow(source, x, y, length, RowOp::Or);
}

void CSurface::ReadRow(uint8_t* destination, int x, int y, int length) const
{
    if (!destination || length <= 0)
        return;
    // Cleared before any clipping, so pixels off the surface read as unlit and the early return
    // below still leaves a complete row.
    std::memset(destination, 0, (static_cast<size_t>(length) + 7) / 8);
    int first = 0, count = 0, skip = 0;
    if (!IsDrawable() || y < 0 || y >= m_nHeight || !ClipRun(x, length, m_nWidth, first, count, skip))
        return;
    // The same merge as PutRow with the roles exchanged: the destination's
    // pixel `skip` takes the surface's pixel `first`.
    const uint8_t* row = m_pBits + static_cast<size_t>(y) * m_nStride;
    const int end = skip + count;
    // Whole bytes are stored without a mask, as the destination holds nothing else. For x = -3 and
    // length = 10, surface pixels 0 to 6 land in destination pixels 3 to 9.
    for (int index = skip >> 3; index <= (end - 1) >> 3; ++index)
        destination[index] = SourceFor(row, index * 8, skip, first, count);
}

void CSurface::DrawBits(const PanelRect& rect, const uint8_t* bits, size_t size, bool invert)
{
    if (!IsDrawable() || !bits || rect.IsEmpty())
        return;
    // Computed in 64 bits because the two edges may be almost the whole int range apart.
    const int64_t width = int64_t{rect.right} - rect.left + 1;
    if (width > 65535)
        return; // no record gives rows this wide
    const size_t rowBytes = static_cast<size_t>(width + 7) / 8;
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, m_nHeight - 1);
    for (int y = top; y <= bottom; ++y) {
        // Counted from the rectangle's own top, not the clipped one: with rect.top = -2, surface
        // row 0 takes the third source row.
        const size_t offset = static_cast<size_t>(int64_t{y} - rect.top) * rowBytes;
        // Offsets only grow, so once a row does not fit, no later one does.
        if (offset + rowBytes > size)
            break;
        // The left edge is passed unclipped, since PutRow needs it to work out how many source
        // pixels to skip.
        PutRow(bits + offset, rect.left, y, static_cast<int>(width), invert ? RowOp::CopyInverted : RowOp::Copy);
    }
}

int BlitBits(const CSurface& source, CSurface& destination, PanelPoint sourceOrigin, PanelPoint destinationOrigin,
             int width, int height, BlitMode mode)
{
    // Tested before the buffers, so a surface with another format gives kBlitWrongFormat even when
    // it has no buffer.
    if (source.GetBitCount() != 1 || destination.GetBitCount() != 1)
        return kBlitWrongFormat;
    if (!source.HasBuffer() || !destination.HasBuffer())
        return kBlitNoBuffer;
    // Cut off what lies left of or above either surface, moving the other
    // origin the same way, then what lies past either far edge.
    int64_t sx = sourceOrigin.x, sy = sourceOrigin.y;
    int64_t dx = destinationOrigin.x, dy = destinationOrigin.y;
    int64_t w = width, h = height;
    // Example: source x 2, destination x -5 and width 10 cut 5 columns, leaving source x 7,
    // destination x 0 and width 5.
    const int64_t cutLeft = std::max<int64_t>({0, -dx, -sx});
    const int64_t cutTop = std::max<int64_t>({0, -dy, -sy});
    sx += cutLeft;
    dx += cutLeft;
    w -= cutLeft;
    sy += cutTop;
    dy += cutTop;
    h -= cutTop;
    // Must follow the left and top cuts, because the room up to each far edge is measured from the
    // moved origins.
    w = std::min({w, source.GetWidth() - sx, destination.GetWidth() - dx});
    h = std::min({h, source.GetHeight() - sy, destination.GetHeight() - dy});
    if (w <= 0 || h <= 0)
        return kBlitDone;
    // One row of scratch space, starting at bit 0. ReadRow shifts the source into it and the write
    // shifts it out again, so the two origins need not share a bit position, and each row is read
    // completely before it is written.
    std::vector<uint8_t> row(static_cast<size_t>(w + 7) / 8);
    for (int64_t i = 0; i < h; ++i) {
        source.ReadRow(row.data(), static_cast<int>(sx), static_cast<int>(sy + i), static_cast<int>(w));
        if (mode == BlitMode::Transparent)
            destination.OrRow(row.data(), static_cast<int>(dx), static_cast<int>(dy + i), static_cast<int>(w));
        else
            destination.WriteRow(row.data(), static_cast<int>(dx), static_cast<int>(dy + i), static_cast<int>(w));
    }
    return kBlitDone;
}
