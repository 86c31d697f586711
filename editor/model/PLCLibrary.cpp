/*
 * Builds the catalogue of PLC protocols from an index file and the manufacturers' folders, and
 * answers queries on it. The constructor reads everything: LoadIndex goes through the index and
 * ScanManufacturer adds the entries of each folder. Callers outside address a protocol by
 * manufacturer and entry position, or by protocol id. Positions come from the finished, sorted
 * lists, whereas FindPath uses a separate map filled during the scan. The free functions all work
 * on the one catalogue held by the editor context.
 */
#include "PLCLibrary.h"

#include "CatalogueFiles.h"
#include "EditorContext.h"
#include "Messages.h"
#include "TranslatedText.h"
#include "PLCConfig.h"
#include "Paths.h"
#include "XmlFile.h"

#include <algorithm>
#include <memory>

CPLCLibrary::CPLCLibrary()
{
    LoadIndex();
}

void CPLCLibrary::LoadIndex()
{
    const CString indexPath = CatalogueFile(u"lib/plc/index.CFG");
    pugi::xml_document document;
    // Without a readable index the catalogue stays empty, and the queries below then find nothing.
    if (!LoadXmlFile(indexPath, document))
        return;
    CString plcFolder = indexPath;
    StripFileName(plcFolder, true);
    for (pugi::xml_node node : XmlRoot(document).children("manufacturer")) {
        PLCManufacturer manufacturer;
        manufacturer.m_strDescription = GetXmlAttrText(node, "discription");
        manufacturer.m_strDir = GetXmlAttrText(node, "dir");
        // The scan fills the entries of the local object, so it has to come before the move into
        // the list.
        ScanManufacturer(plcFolder, manufacturer);
        m_Manufacturers.push_back(std::move(manufacturer));
    }
}

void CPLCLibrary::ScanManufacturer(const CString& plcFolder, PLCManufacturer& manufacturer)
{
    if (manufacturer.m_strDir.IsEmpty())
        return; // no folder named: listed without protocols
    // The folder name comes from the catalogue: it must stay inside lib/plc.
    if (!IsSafeRelativeName(manufacturer.m_strDir)) {
        ShowMessage(CString::Format(TranslatedText("PLCLibrary", "协议库文件夹不在 lib/plc 之内，已忽略：%s").Str(),
                                    manufacturer.m_strDir),
                    MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    // The index may spell the folder in another case than the disk does, which matters on a
    // case-sensitive file system.
    CString folder = ResolveCaseInsensitive(plcFolder, manufacturer.m_strDir);
    if (folder.IsEmpty())
        return; // no such folder: the manufacturer is listed without protocols
    AddTrailingBackslash(folder);
    for (const CString& name : ListCfgFiles(folder)) {
        const CString path = folder + name;
        pugi::xml_document document;
        // A file that does not load is skipped and the rest of the folder is still read.
        if (!LoadXmlFile(path, document))
            continue;
        const pugi::xml_node root = XmlRoot(document);
        PLCLibEntry entry;
        // Only the id and the name are kept from the parsed file; LoadPLCConfig reads it again in
        // full when the protocol is needed.
        entry.m_nId = GetXmlAttrInt(root, "ID");
        entry.m_strName = GetXmlAttrText(root, "PLCName");
        entry.m_strPath = path;
        // Several files may carry one id. This map then holds the last one read, while
        // FindPLCInLibrary returns the first one listed.
        m_PathById[entry.m_nId] = path;
        manufacturer.m_Entries.push_back(std::move(entry));
    }
    // Must be finished before positions are handed out, since an entry's index is its place in
    // this order. Files with equal ids keep the order in which ListCfgFiles gave them.
    std::stable_sort(manufacturer.m_Entries.begin(), manufacturer.m_Entries.end(),
                     [](const PLCLibEntry& a, const PLCLibEntry& b) { return a.m_nId < b.m_nId; });
}

CString CPLCLibrary::FindPath(int id) const
{
    const auto it = m_PathById.find(id);
    return it == m_PathById.end() ? CString() : it->second;
}

CPLCLibrary& GetPLCLibrary()
{
    return EditorObject<CPLCLibrary>();
}

namespace {

// Turns a pair of positions into an entry, or null if either is negative or past its list. The
// pointer leads into the catalogue of the current editor context and is valid only as long as that
// exists.
const PLCLibEntry* FindEntry(int manufacturer, int entry)
{
    const auto& manufacturers = GetPLCLibrary().Manufacturers();
    if (manufacturer < 0 || static_cast<size_t>(manufacturer) >= manufacturers.size())
        return nullptr;
    const auto& entries = manufacturers[static_cast<size_t>(manufacturer)].m_Entries;
    if (entry < 0 || static_cast<size_t>(entry) >= entries.size())
        return nullptr;
    return &entries[static_cast<size_t>(entry)];
}

} // namespace

// The place of a name among those appended is the manufacturer index the other functions expect,
// so manufacturers without protocols are listed too.
void GetPLCManufacturers(std::vector<CString>& names)
{
    for (const PLCManufacturer& manufacturer : GetPLCLibrary().Manufacturers())
        names.push_back(manufacturer.m_strDescription);
}

void GetPLCNames(int manufacturer, std::vector<CString>& names)
{
    const auto& manufacturers = GetPLCLibrary().Manufacturers();
    if (manufacturer < 0 || static_cast<size_t>(manufacturer) >= manufacturers.size())
        return;
    for (const PLCLibEntry& entry : manufacturers[static_cast<size_t>(manufacturer)].m_Entries)
        names.push_back(entry.m_strName);
}

CString GetPLCCfgPath(int manufacturer, int entry)
{
    const PLCLibEntry* found = FindEntry(manufacturer, entry);
    return found ? found->m_strPath : CString();
}

CString GetPLCProtocolFile(int manufacturer, int entry, int port)
{
    const PLCLibEntry* found = FindEntry(manufacturer, entry);
    if (!found)
        return CString();
    // Cuts the four characters of the extension: a file "ABC.CFG" with port 1 gives "ABC_1.bin".
    const CString path = found->m_strPath.Left(found->m_strPath.GetLength() - 4) +
                         CString::Format(u"_%d", port) + CString(u".bin");
    CString folder = path;
    StripFileName(folder, true);
    const CString onDisk = ResolveCaseInsensitive(folder, GetFileNameFromPath(path));
    // If nothing on disk matches, the composed path is returned all the same, so a result that is
    // not empty does not prove that the file exists.
    return onDisk.IsEmpty() ? path : onDisk;
}

// On false `manufacturer` and `entry` keep the values the caller gave them.
bool FindPLCInLibrary(int id, int& manufacturer, int& entry)
{
    const auto& manufacturers = GetPLCLibrary().Manufacturers();
    for (size_t i = 0; i < manufacturers.size(); ++i) {
        const auto& entries = manufacturers[i].m_Entries;
        for (size_t j = 0; j < entries.size(); ++j) {
            if (entries[j].m_nId == id) {
                manufacturer = static_cast<int>(i);
                entry = static_cast<int>(j);
                return true;
            }
        }
    }
    return false;
}

bool LoadPLCConfig(CPLCConfig& config, int id)
{
    const CString path = GetPLCLibrary().FindPath(id);
    if (!path.IsEmpty() && config.LoadCfg(path))
        return true;
    // Needed for both failures: an unknown id never reaches LoadCfg, and a LoadCfg that fails
    // leaves the old contents in place.
    config.Clear();
    return false;
}
