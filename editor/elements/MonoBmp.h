// The one reader of 1-bit Windows bitmap files (component pictures, library
// pictures): the canvas and the image compiler both see a file through it,
// so what the editor shows is what the panel gets.
//
// The result is in the row layout of the image's bitmap and glyph records:
// rows top-down, (width + 7) / 8 bytes each, bit 0 of a byte the leftmost
// pixel, a set bit lit. A pixel whose value in the file is 0 becomes lit; the
// palette is not read. Every byte of a row comes from the file, bit-mirrored
// and inverted, so the bits past the width are the file's padding inverted.
//
// Everything in the file is checked before use: the file header ("BM"), an
// information header of at least 40 bytes, one bit per pixel, no
// compression, width 1..kMaxMonoBmpSide, height 1..kMaxMonoBmpSide either
// way (a negative height means the rows are stored top-down), and all rows
// inside the file. The row stride comes from the width, as the format
// defines it (rows padded to 4 bytes); the header's image-size field, which
// may legally be 0, is not used.
#pragma once

#include "ByteArray.h"
#include "CString.h"

constexpr int kMaxMonoBmpSide = 4096;
// Files longer than this are not read.
constexpr size_t kMaxMonoBmpFileBytes = size_t{16} << 20;

enum class MonoBmpStatus {
    Ok,
    CannotOpen,    // the file cannot be opened or read
    NotBmp,        // not a bitmap file, or a damaged or unsupported one
    NotSingleColor // a bitmap file of more than one bit per pixel
};

struct CMonoBmp {
    int m_Width = 0;
    int m_Height = 0;
    CByteArray m_Rows;
};

// Decodes the bytes of a file. On failure `bitmap` is left empty.
MonoBmpStatus DecodeMonoBmp(const CByteArray& file, CMonoBmp& bitmap);
// Reads and decodes a file ('\' in the path is a separator).
MonoBmpStatus LoadMonoBmpFile(const CString& path, CMonoBmp& bitmap);
