// The one reader of 1-bit Windows bitmap files (component pictures, library
// pictures): the canvas and the image compiler both see a file through it,
// so what the editor shows is what the panel gets.
//
// The result is in the row layout of the image's bitmap and glyph records:
// rows top-down, (width + 7) / 8 bytes each, bit 0 of a byte the leftmost
// pixel, a set bit lit. A pixel whose value in the file is 0 becomes lit
// (component pictures are drawn that way); every byte of a row comes from
// the file, bit-mirrored and inverted, so the bits past the width are the
// file's padding inverted. The palette is read into m_ValueLit:
// ShowMonoBmpAsPainted turns the rows into what the palette shows, as the
// bitmap library takes its pictures.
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
    // How the file's palette shows pixel values 0 and 1: lit where the
    // entry's colour is dark (luma below half). A file whose palette cannot
    // be read keeps the usual order (0 lit, 1 unlit); a palette of one
    // entry gives value 1 the other state.
    bool m_ValueLit[2] = {true, false};
};

// Decodes the bytes of a file. On failure `bitmap` is left empty.
MonoBmpStatus DecodeMonoBmp(const CByteArray& file, CMonoBmp& bitmap);
// Reads and decodes a file ('\' in the path is a separator).
MonoBmpStatus LoadMonoBmpFile(const CString& path, CMonoBmp& bitmap);
// The decoded rows as the picture shows: lit where the file's palette gives
// a dark colour, whatever order the palette has (a file with white at index
// 0 is not taken as its negative), and every bit past the width clear, so
// the same picture gives the same rows from any writer.
void ShowMonoBmpAsPainted(CMonoBmp& bitmap);
