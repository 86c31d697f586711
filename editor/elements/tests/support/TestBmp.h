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
// Writes the bytes to a file; throws std::runtime_error when it cannot.
void WriteTestFile(const std::string& path, const CByteArray& bytes);
