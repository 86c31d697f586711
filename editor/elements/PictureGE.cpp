#include "PictureGE.h"

#include "EditorState.h"
#include "KQ820Project.h"
#include "MemoryCanvas.h"
#include "Paths.h"
#include "SingleColorBitmapLib.h"

namespace {

constexpr int32_t kPictureVersion = 2;
// The first version that stores the library id.
constexpr int32_t kLibraryIdVersion = 2;

CKQ820Project* SerializingProject()
{
    return GetEditorState().g_pSerializingProject;
}

CKQ820Project* CurrentProject()
{
    return GetEditorState().g_pCurrentProject;
}

} // namespace

CPictureGE::CPictureGE()
{
    m_Kind = kKindPicture;
}

void CPictureGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kPictureVersion;
    ar.Exchange(version);
    ar.Exchange(m_bCompress);
    ar.Exchange(m_Threshold);
    ar.Exchange(m_ThresholdMax);
    ar.Exchange(m_ThresholdMin);
    ar.Exchange(m_BitShift);
    ar.Exchange(m_Spare);
    ar.Exchange(m_FileName);
    // Inside a project file the project is being read or written; with none
    // the archive is the clipboard's.
    CKQ820Project* project = SerializingProject();
    if (ar.IsStoring()) {
        StorePixels(ar);
        ar.WriteI32(m_PictureId);
        if (project)
            project->m_BitmapLib.AddRef(m_PictureId);
        else
            StoreClipboardPicture(ar);
        return;
    }
    LoadPixels(ar);
    if (version >= kLibraryIdVersion) {
        m_PictureId = ar.ReadI32();
        // In a project file the library comes later in the same file.
        if (!project)
            LoadClipboardPicture(ar);
    } else if (project) {
        LoadVersion1Picture();
    } else {
        // Clipboard data of the older form names a file of some other
        // process's choosing: it is not opened, and the element shows no
        // picture.
        m_PictureId = kBitmapLoadCannotOpen;
    }
}

void CPictureGE::StorePixels(CArchive& ar) const
{
    CByteArray bytes;
    for (uint32_t word : m_Pixels)
        AppendDWordBE(bytes, word);
    ar.WriteU32(static_cast<uint32_t>(bytes.size()));
    for (uint8_t byte : bytes)
        ar.WriteU8(byte);
}

void CPictureGE::LoadPixels(CArchive& ar)
{
    const uint32_t length = ar.ReadU32();
    if (length % 4 != 0)
        ar.Fail("picture colour words not a multiple of 4 bytes");
    if (length > ar.Remaining())
        ar.Fail("picture colour words longer than the data");
    CByteArray bytes(length);
    for (uint8_t& byte : bytes)
        byte = ar.ReadU8();
    std::vector<uint32_t> pixels;
    pixels.reserve(length / 4);
    size_t cursor = 0;
    while (cursor < bytes.size())
        pixels.push_back(ReadDWordBE(bytes, cursor));
    m_Pixels = std::move(pixels);
}

void CPictureGE::StoreClipboardPicture(CArchive& ar) const
{
    // Always an item, so the reader stays in step: a picture the library
    // lacks (a negative id from an older file) goes as an empty one.
    CSingleColorBitmapLibItem item;
    if (CKQ820Project* project = CurrentProject()) {
        if (const CSingleColorBitmapLibItem* held = project->m_BitmapLib.Find(m_PictureId)) {
            item.m_Id = held->m_Id;
            item.m_RefCount = held->m_RefCount;
            item.m_Width = held->m_Width;
            item.m_Height = held->m_Height;
            item.m_Bits = held->m_Bits;
        }
    }
    item.Serialize(ar);
}

void CPictureGE::LoadClipboardPicture(CArchive& ar)
{
    auto item = std::make_unique<CSingleColorBitmapLibItem>();
    item->Serialize(ar);
    if (item->IsEmpty()) {
        // No picture came along: the element shows none. A stored id of 0
        // or below is no library id and stays; another would name some
        // unrelated picture of this project's library.
        if (m_PictureId > 0)
            m_PictureId = 0;
        return;
    }
    CKQ820Project* project = CurrentProject();
    m_PictureId = project ? project->m_BitmapLib.AddItem(std::move(item)) : 0;
}

void CPictureGE::LoadVersion1Picture()
{
    CKQ820Project* project = SerializingProject();
    // The stored path may use '\'; a relative one is taken from the
    // project's folder, never from wherever the editor happens to run.
    CString path = NormalizeSeparators(m_FileName);
    if (!path.IsEmpty() && NativePath(path).is_relative() && !project->m_strFilePath.IsEmpty()) {
        CString folder = project->m_strFilePath;
        StripFileName(folder, true);
        path = folder + path;
    }
    // A negative result stays as the id: no picture has it.
    m_PictureId = project->m_BitmapLib.LoadFromFile(path);
}

std::unique_ptr<CGraphElement> CPictureGE::Clone() const
{
    auto copy = std::make_unique<CPictureGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CPictureGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    const auto* picture = dynamic_cast<const CPictureGE*>(&other);
    if (!picture)
        return;
    m_FileName = picture->m_FileName;
    m_Spare = picture->m_Spare;
    m_Threshold = picture->m_Threshold;
    m_ThresholdMax = picture->m_ThresholdMax;
    m_ThresholdMin = picture->m_ThresholdMin;
    m_Pixels = picture->m_Pixels;
    m_PictureId = picture->m_PictureId;
}

void CPictureGE::CompileForDspPrm(CByteArray& image)
{
    const std::vector<size_t> slots = CompileCommonPart(image, 0, {}, kBitmapTableBit);
    WriteU32At(image, slots.at(0), CompilePictureLibObjForDspPrm(image));
}

uint32_t CPictureGE::CompilePictureLibObjForDspPrm(CByteArray& dest) const
{
    const int id = m_PictureId;
    return CompileIndexedTable(dest, CCompileKey(u"PICTURE_%d", {id}), 1, [id](CByteArray& image, int) -> uint32_t {
        CKQ820Project* project = CurrentProject();
        return project ? project->m_BitmapLib.CompileBitmapLibItem(image, id) : 0;
    });
}

void CPictureGE::Draw(CRaster& dc)
{
    CMemoryCanvas picture;
    if (!CreatePanelPicture(picture))
        return;
    COLORREF background = 0;
    COLORREF foreground = 0;
    GetLcdColors(background, foreground);
    if (CKQ820Project* project = CurrentProject())
        project->m_BitmapLib.Draw(m_PictureId, picture, picture.GetRect(), foreground);
    ShowPanelPicture(dc, picture);
    CGraphElement::Draw(dc);
}
