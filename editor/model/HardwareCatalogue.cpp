#include "HardwareCatalogue.h"

#include "CatalogueFiles.h"
#include "Paths.h"
#include "XmlFile.h"

#include <algorithm>

namespace {

std::vector<HardwareCatalogEntry> g_catalogue;

} // namespace

CString GetHardwareFolder()
{
    CString folder = CatalogueFile(u"lib/hardware");
    AddTrailingBackslash(folder);
    return folder;
}

void ScanHardwareCatalogue()
{
    if (!g_catalogue.empty())
        return;
    const CString folder = GetHardwareFolder();
    for (const CString& name : ListCfgFiles(folder)) {
        const CString path = folder + name;
        pugi::xml_document document;
        if (!LoadXmlFile(path, document))
            continue;
        const pugi::xml_node root = XmlRoot(document);
        g_catalogue.push_back(
            HardwareCatalogEntry{GetXmlAttrInt(root, "id"), path, GetXmlAttrText(root, "discription")});
    }
    std::stable_sort(g_catalogue.begin(), g_catalogue.end(),
                     [](const HardwareCatalogEntry& a, const HardwareCatalogEntry& b) { return a.m_nId < b.m_nId; });
}

const std::vector<HardwareCatalogEntry>& GetHardwareCatalogue()
{
    ScanHardwareCatalogue();
    return g_catalogue;
}

void FillHardwareDescriptions(std::vector<CString>& descriptions)
{
    for (const HardwareCatalogEntry& entry : GetHardwareCatalogue())
        descriptions.push_back(entry.m_strDescription);
}

void ResetHardwareCatalogue()
{
    g_catalogue.clear();
}
