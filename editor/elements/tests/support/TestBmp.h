// Test aid: writes small Windows bitmap files by hand, for the reader's
// tests and for elements that draw or compile component pictures.
//
// A picture is given as text rows, '#' for a lit pixel and anything else for
// an unlit one. In the file a lit pixel has the value 0 (black in the
// palette), as the panel's pictures are made.
#pragma once

#include "ByteArray.h"

#include <string>
#include <vector>

struct TestBmpOptions {
    bool topDown = false;     // negative height, rows stored top-down
    int bitCount = 1;         // another count writes a file of that depth
    bool zeroImageSize = false; // the legal 0 in the image-size field
};

CByteArray MakeTestBmp(const std::vector<std::string>& picture, const TestBmpOptions& options = {});
// A 1-bit file written out field by field, as other programs write them: an
// information header of `infoSize` bytes (40, 108 or 124), `coloursUsed` in
// its field, the palette bytes as given (blue, green, red, 0 per entry),
// then `rows` as given (bottom row first, padded to 4 bytes by the caller).
CByteArray MakeFieldBmp(uint32_t infoSize, int32_t width, int32_t height, uint32_t coloursUsed,
                        const CByteArray& palette, const CByteArray& rows);
// Writes the bytes to a file; throws std::runtime_error when it cannot.
void WriteTestFile(const std::string& path, const CByteArray& bytes);
