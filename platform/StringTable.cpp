#include "StringTable.h"

#include "Paths.h"

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct Entry {
    unsigned id;
    const char16_t* text;
};

// Chinese texts of the user interface, sorted by id.
const Entry kChineseTexts[] = {
#include "StringsZh.inc"
};

std::optional<CString> g_fileOverride;
std::optional<std::map<unsigned, CString>> g_fileTexts;

CString Unescape(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 1 < utf8.size()) {
            const char next = utf8[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += utf8[i];
        }
    }
    return CString::FromUtf8(out);
}

// A table of every text of the interface is far smaller; a larger file is
// not a table.
constexpr size_t kMaxTableFileBytes = size_t{2} << 20;

std::map<unsigned, CString> ReadTableFile(const CString& path)
{
    std::map<unsigned, CString> texts;
    if (!PathExists(path))
        return texts; // no table: the compiled-in texts
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(path, bytes, error, kMaxTableFileBytes)) {
        // Not worth a box (the texts it would show come from the table):
        // the compiled-in texts are used and the reason goes to stderr.
        std::fprintf(stderr, "%s; the built-in texts are used\n", error.ToUtf8().c_str());
        return texts;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        try {
            const unsigned long id = std::stoul(line.substr(0, tab));
            texts[static_cast<unsigned>(id)] = Unescape(line.substr(tab + 1));
        } catch (const std::exception&) {
            // A line without a number is skipped.
        }
    }
    return texts;
}

const std::map<unsigned, CString>& FileTexts()
{
    if (!g_fileTexts) {
        CString path;
        if (g_fileOverride) {
            path = *g_fileOverride;
        } else {
            GetModulePath(path, true);
            path += u"strings-en.txt";
        }
        g_fileTexts = path.IsEmpty() ? std::map<unsigned, CString>() : ReadTableFile(path);
    }
    return *g_fileTexts;
}

} // namespace

CString LoadStringId(unsigned id)
{
    const auto& fileTexts = FileTexts();
    if (auto it = fileTexts.find(id); it != fileTexts.end())
        return it->second;
    for (const auto& entry : kChineseTexts)
        if (entry.id == id)
            return CString(entry.text);
    return CString();
}

void SetStringTableFile(const CString& path)
{
    g_fileOverride = path;
    g_fileTexts.reset();
}

void UseProgramFolderStringTable()
{
    g_fileOverride.reset();
    g_fileTexts.reset();
}

bool IsStringTableReplaced()
{
    return !FileTexts().empty();
}
