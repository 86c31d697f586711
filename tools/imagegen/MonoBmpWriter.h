// Writes 1-bit Windows bitmap files, the form of the panel's component
// pictures: a lit pixel has the value 0 (palette entry 0, black), an unlit
// one 1 (white); rows bottom-up, each padded to 4 bytes.
#pragma once

#include "ByteArray.h"

#include <string>
#include <vector>

// A picture being drawn: width x height pixels, all unlit at first.
class MonoPicture {
public:
    MonoPicture(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Points outside the picture are ignored.
    void Set(int x, int y, bool lit = true);
    bool IsLit(int x, int y) const;

private:
    int m_width;
    int m_height;
    std::vector<bool> m_lit;
};

CByteArray EncodeMonoBmp(const MonoPicture& picture);
