// The picture element (kind 7): one picture of the project's bitmap library
// at a fixed place. It holds the library id, never the pixels: the project
// file stores the picture once in the library, the clipboard carries it
// along with the element, and the image holds it as a one-entry bitmap
// table. It has no register address.
#pragma once

#include "GraphElement.h"

#include <cstdint>
#include <vector>

class CSingleColorBitmapLibItem;

class CPictureGE : public CGraphElement {
public:
    CPictureGE();

    const char* GetClassName() const override { return "CPictureGE"; }

    // After the base part: version 2, compression, threshold and its
    // bounds, bit shift, spare text, file name, the colour words of the
    // older picture form (byte count, then each word big-endian), the
    // library id; and, only on the clipboard (no project being read or
    // written), the picture itself as a library item. Written into a project
    // file the id is counted in that project's library; read from the
    // clipboard the picture joins the current project's library and the
    // element takes the id it gets there. A version-1 element (older
    // project files) loads its bitmap file into the project's library.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, the file name, spare text, threshold and bounds, colour
    // words and library id; compression and bit shift stay the target's.
    void CopyFrom(const CGraphElement& other) override;
    // No bindings; a bitmap table and no payload.
    void CompileForDspPrm(CByteArray& image) override;
    // The library picture on the LCD background, clipped to the element;
    // reversed when the element is.
    void Draw(CRaster& dc) override;

    void SetPictureIndex(int id) { m_PictureId = id; }
    int GetPictureIndex() const { return m_PictureId; }
    CString GetFileName() const { return m_FileName; }

    // The element's one-entry bitmap table, stored once per picture id; its
    // entry is the picture's bitmap record, 0 when the current project's
    // library has no picture of that id.
    uint32_t CompilePictureLibObjForDspPrm(CByteArray& dest) const;

    // Members after the base part, in declaration order. Only m_PictureId
    // matters to this editor; the others are kept from an older picture
    // form and only stored and copied.
    std::vector<uint32_t> m_Pixels;
    CString m_FileName; // bitmap file of a version-1 element
    CString m_Spare;
    int m_bCompress = 1;
    int m_BitShift = 0;
    int m_Threshold = 128;
    int m_ThresholdMax = 255;
    int m_ThresholdMin = 0;
    int m_PictureId = 0;

private:
    void StorePixels(CArchive& ar) const;
    void LoadPixels(CArchive& ar);
    void StoreClipboardPicture(CArchive& ar) const;
    void LoadClipboardPicture(CArchive& ar);
    void LoadVersion1Picture();
};
