#include "DspPrmCompiler.h"

#include "CompileDict.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "TranslatedText.h"
#include "Paths.h"
#include "PortSection.h"
#include "ProjectProcedures.h"
#include "ScreenSection.h"
#include "TrendSection.h"

void CDspPrmCompiler::Reset()
{
    m_pProject = nullptr;
    m_ScreenNumbers.clear();
}

bool CDspPrmCompiler::Compile(CKQ820Project& project, CByteArray& image)
{
    Reset();
    image.clear();
    if (!WhyProjectCannotCompile(project).IsEmpty())
        return false;
    m_pProject = &project;
    // Nothing of an earlier compile may be found again.
    BeginCompile();

    // Room for an image that fills the panel: it is not moved as it grows.
    image.reserve(kPanelImageBufferBytes);
    AppendBytes(image, kImageMagic, sizeof kImageMagic);
    AppendU32(image, kImageVersion);
    AppendU32(image, 0); // length, written last
    AppendU32(image, 0); // byte sum, written last
    AppendU32(image, kImageDirectoryOffset);

    CompileSections(image);

    WriteU32At(image, kImageLengthField, static_cast<uint32_t>(image.size()));
    WriteU32At(image, kImageSumField, ImageByteSum(image));
    Reset();
    return true;
}

void CDspPrmCompiler::CompileSections(CByteArray& image)
{
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, kImageSectionCount);
    for (int slot = 0; slot < kImageSectionCount; ++slot) {
        PadToFour(image);
        const size_t start = image.size();
        CompileSection(slot, image);
        // A section that added nothing is absent.
        if (image.size() > start)
            WriteU32At(image, kImageDirectoryOffset + 4 * static_cast<size_t>(slot), static_cast<uint32_t>(start));
    }
}

void CDspPrmCompiler::CompileSection(int slot, CByteArray& image)
{
    CKQ820Project& project = *m_pProject;
    switch (slot) {
    case 0:
        project.m_PanelSetting.CompileForDspPrm(image);
        break;
    case 1:
        CompilePortSection(project, image);
        break;
    case 3:
        CompileScreenSection(project, image);
        break;
    case 4:
        CompileTrendSection(project, image);
        break;
    case 5:
        m_ScreenNumbers.clear();
        for (const auto& screen : project.m_Frames)
            m_ScreenNumbers.push_back(screen->GetNumber());
        project.m_AlarmTable.CompileForDspPrm(image, m_ScreenNumbers);
        break;
    case 6:
        project.m_DataTransfers.CompileForDspPrm(image);
        break;
    default:
        break; // slot 2 is reserved: no section
    }
}

uint32_t ImageByteSum(const CByteArray& image)
{
    return PanelImageByteSum(image.data(), image.size());
}

bool WriteCompileFile(const CByteArray& image, const CString& path, CString* reason)
{
    CString error = TranslatedText("DspPrmCompiler", "工程没有编译文件的路径");
    // The image is compiled again for every simulation and download: it is
    // replaced atomically, not waited for on the disk.
    if (path.IsEmpty() || !WriteFileAtomically(path, image, error, WriteDurability::Remade)) {
        if (reason)
            *reason = error;
        ShowCompileFileFailed();
        return false;
    }
    return true;
}

void ShowCompileFileFailed()
{
    ShowMessage(u"Create Compile File Failed!", MessageButtons::Ok, MessageIcon::Error);
}
