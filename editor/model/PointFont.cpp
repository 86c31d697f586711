#include "PointFont.h"

#include "EditorContext.h"

#include <map>

namespace {

// The search steps one tenth of a point at a time; past this many tenths
// per wanted pixel a face that stops growing is given up on.
constexpr int kMaxTenthsPerPixel = 40;

// Face -> pixel height -> point size in tenths (-1: none gives the
// height). Kept by face, then height, so that a lookup builds no key.
using PointSizeMap = std::map<CString, std::map<int, int>, std::less<>>;

// The editor context's search results, for the engine they were found with:
// an engine installed since (a test's) starts from none.
struct PointSizes {
    unsigned engineGeneration = 0;
    PointSizeMap cache;
};

PointSizeMap& PointSizeCache()
{
    PointSizes& sizes = EditorObject<PointSizes>();
    if (sizes.engineGeneration != FontEngineGeneration()) {
        sizes.engineGeneration = FontEngineGeneration();
        sizes.cache.clear();
    }
    return sizes.cache;
}

// The height the face name measures in the font.
int CellHeight(const CPointFont& font, const CString& face)
{
    return font.IsCreated() ? FontEngine().CellHeight(font.Face(), font.PointTenths(), face) : 0;
}

} // namespace

bool CPointFont::Create(int pointTenths, const CString& face)
{
    constexpr int kMaxFaceLength = 31;
    const bool fits = face.GetLength() <= kMaxFaceLength;
    const CString cut = fits ? CString() : face.Left(kMaxFaceLength);
    const CString& name = fits ? face : cut;
    if (pointTenths <= 0 || !FontEngine().CanCreate(name, pointTenths)) {
        m_pointTenths = 0;
        m_face.Empty();
        return false;
    }
    m_pointTenths = pointTenths;
    if (!(m_face == name))
        m_face = name;
    return true;
}

bool GetFontPointSizeForHeight(CPointFont& font, const CString& face, int height)
{
    if (face.IsEmpty() || height <= 0)
        return false;
    auto& cache = PointSizeCache();
    auto byFace = cache.find(face);
    if (byFace != cache.end()) {
        if (auto known = byFace->second.find(height); known != byFace->second.end())
            return known->second > 0 && font.Create(known->second, face);
    }

    enum class Direction { None, Down, Up };
    Direction direction = Direction::None;
    const int limit = height * 10 * kMaxTenthsPerPixel;
    int n = height * 10;
    bool found = false;
    while (n > 0 && n <= limit) {
        if (!font.Create(n, face))
            break;
        const int h = CellHeight(font, face);
        const bool match = direction == Direction::None ? h == height
                           : direction == Direction::Down ? h <= height
                                                          : h >= height;
        if (match) {
            if (h > height) {
                // Grew past the height: step back to the last size below it.
                --n;
                found = font.Create(n, face);
            } else {
                found = true;
            }
            break;
        }
        if (h > height) {
            --n;
            direction = Direction::Down;
        } else {
            ++n;
            direction = Direction::Up;
        }
    }
    cache[face][height] = found ? n : -1;
    return found;
}

int GetFontPointSizeOnScreen(const CString& face, int height)
{
    CPointFont font;
    return GetFontPointSizeForHeight(font, face, height) ? font.PointTenths() : 0;
}

TextExtent GetTextExtentWithFont(const CPointFont& font, const CString& text)
{
    TextExtent extent;
    if (font.IsCreated() && !FontEngine().Measure(font.Face(), font.PointTenths(), text, extent))
        extent = TextExtent{};
    return extent;
}

TextExtent GetTextExtentOnScreen(const CString& text, const CPointFont& font)
{
    return GetTextExtentWithFont(font, text);
}
