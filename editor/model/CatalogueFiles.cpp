/*
 * Builds paths in the program folder and lists catalogue names by scanning one folder, without its
 * subfolders.
 */
#include "CatalogueFiles.h"

#include "Paths.h"

#include <algorithm>
#include <filesystem>

CString CatalogueFile(const CString& name)
{
    CString home;
    GetModulePath(home, true);
    const CString resolved = ResolveCaseInsensitive(home, name);
    return resolved.IsEmpty() ? home + name : resolved;
}

std::vector<CString> ListCfgFiles(const CString& folder)
{
    std::vector<CString> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(NativePath(folder), ec);
    if (ec)
        return names;
    for (const auto& entry : it) {
        const CString name = FromNativePath(entry.path().filename());
        std::error_code typeError;
        // More than four characters are required, so a file named just ".CFG" is left out.
        if (name.GetLength() > 4 && name.Right(4).CompareNoCase(u".CFG") == 0 && entry.is_regular_file(typeError))
            names.push_back(name);
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}
