/*
 * Reads the id and description from the root of each model file into one list held by the editor
 * context, then answers lookups by walking that list in order. The lookups get the list through
 * GetHardwareCatalogue, which scans first, so callers need no set-up call.
 */
#include "HardwareCatalogue.h"

#include "CatalogueFiles.h"
#include "EditorContext.h"
#include "Paths.h"
#include "XmlFile.h"

#include <algorithm>

namespace {

// The editor context's catalogue.
struct HardwareCatalogue {
    std::vector<HardwareCatalogEntry> entries;
};

std::vector<HardwareCatalogEntry>& Catalogue()
{
    return EditorObject<HardwareCatalogue>().entries;
}

} // namespace

CString GetHardwareFolder()
{
    CString folder = CatalogueFile(u"lib/hardware");
    AddTrailingBackslash(folder);
    return folder;
}

void ScanHardwareCatalogue()
{
    std::vector<HardwareCatalogEntry>& catalogue = Catalogue();
    // Once one entry exists the folder is not read again, so files added later go unnoticed.
    if (!catalogue.empty())
        return;
    const CString folder = GetHardwareFolder();
    for (const CString& name : ListCfgFiles(folder)) {
        const CString path = folder + name;
        pugi::xml_document document;
        if (!LoadXmlFile(path, document))
            continue;
        const pugi::xml_node root = XmlRoot(document);
        catalogue.push_back(
            HardwareCatalogEntry{GetXmlAttrInt(root, "id"), path, GetXmlAttrText(root, "discription")});
    }
    // Stable, so files sharing an id keep their listing order and FindHardwarePath returns the
    // first one listed.
    std::stable_sort(catalogue.begin(), catalogue.end(),
                     [](const HardwareCatalogEntry& a, const HardwareCatalogEntry& b) { return a.m_nId < b.m_nId; });
}

const std::vector<HardwareCatalogEntry>& GetHardwareCatalogue()
{
    ScanHardwareCatalogue();
    return Catalogue();
}

CString FindHardwarePath(int id)
{
    for (const HardwareCatalogEntry& entry : GetHardwareCatalogue())
        if (entry.m_nId == id)
            return entry.m_strPath;
    return CString();
}

void FillHardwareDescriptions(std::vector<CString>& descriptions)
{
    for (const HardwareCatalogEntry& entry : GetHardwareCatalogue())
        descriptions.push_back(entry.m_strDescription);
}
