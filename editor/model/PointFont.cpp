#include "PointFont.h"

#include "EditorContext.h"

#include <map>

namespace {

// The search steps one tenth of a point at a time; past this many tenths
// per wanted pixel a face that stops growing is given up on.
constexpr int kMaxTenthsPerPixel = 40;

// The editor context's search results, for the engine they were found with:
// an engine installed since (a test's) starts from none.
struct PointSizes {
    unsigned engineGeneration = 0;
    std::map<CString, int> cache;
};

std::map<CString, int>& PointSizeCache()
{
    PointSizes& sizes = EditorObject<PointSizes>();
    if (sizes.engineGeneration != FontEngineGeneration()) {
        sizes.engineGeneration = FontEngineGeneration();
        sizes.cache.clear();
    }
    return sizes.cache;
}

int CellHeight(const CPointFont& font, const CString& face)
{
    return GetTextExtentWithFont(font, face).cy;
}

} // namespace

bool CPointFont::Create(int pointTenths, const CString& face)
{
    const CString name = face.Left(31);
    if (pointTenths <= 0 || !FontEngine().CanCreate(name, pointTenths)) {
        m_pointTenths = 0;
        m_face.Empty();
        return false;
    }
    m_pointTenths = pointTenths;
    m_face = name;
    return true;
}

bool GetFontPointSizeForHeight(CPointFont& font, const CString& face, int height)
{
    if (face.IsEmpty() || height <= 0)
        return false;
    const CString key = CString::Format(u"%s_%d", face, height);
    auto& cache = PointSizeCache();
    if (auto known = cache.find(key); known != cache.end())
        return known->second > 0 && font.Create(known->second, face);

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
    cache[key] = found ? n : -1;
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
