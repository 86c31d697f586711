/*
 * Turns font family answers into a line-based text file and back, and holds them in a map while
 * the program runs. Save writes a header, then the environment entries, the watched paths with
 * their present states, and the found answers. Load reads the same records and takes the answers
 * only if the whole file parses and its environment and path states still match. Escaping on the
 * way out and splitting at blanks on the way in depend on each other, so the two sides must change
 * together.
 */
#include "FontFamilyCache.h"

#include "Paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Load compares this line exactly, so a change to the record layout needs a new header; otherwise
// files in the old layout would be parsed as the new one.
constexpr char kHeader[] = "KQconfig font families 3";
// A list this long is not one this program wrote.
constexpr size_t kMaxFileBytes = 1 << 20;

// Fields are separated by spaces and records by line ends: bytes that could
// be taken for either (and '%' itself) are written as %XX.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and pass
    // the `<= 0x20` test, so UTF-8 names would be escaped too.
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Lower-case digits are refused because Escaped writes only upper-case ones.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Unescaped(std::string_view field, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        // For "%20" the digits 2 and 0 give 2 * 16 + 0 = 32, a space. A cut-off escape such as
        // "%2" leaves `high` at -1, so `low` is never read past the end.
        const int high = i + 2 < field.size() ? HexDigit(field[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(field[i + 2]) : -1;
        if (low < 0)
            return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The fields of a line: the runs of bytes between blanks.
std::vector<std::string_view> Fields(std::string_view line)
{
    // The views point into the caller's bytes and last only as long as those do. Blanks in a row
    // count as one gap, so an empty value yields no field and changes the record's field count.
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at == line.size())
            return fields;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        fields.push_back(line.substr(start, at - start));
    }
}

bool ParseIndex(std::string_view text, int& index)
{
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    // Signs are refused as well.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    index = 0;
    for (char digit : text)
        index = index * 10 + (digit - '0');
    return true;
}

} // namespace

std::string FileStateText(const struct stat& info)
{
    const char kind = S_ISDIR(info.st_mode) ? 'd' : S_ISREG(info.st_mode) ? 'f' : 'o';
    char text[128];
    // A regular file of 1200 bytes, changed at 5 s and 7 ns, with inode 42 on device 3, gives
    // "f1200:5.000000007:42:3".
    std::snprintf(text, sizeof text, "%c%lld:%lld.%09ld:%llu:%llu", kind, static_cast<long long>(info.st_size),
                  static_cast<long long>(info.st_mtim.tv_sec), static_cast<long>(info.st_mtim.tv_nsec),
                  static_cast<unsigned long long>(info.st_ino), static_cast<unsigned long long>(info.st_dev));
    return text;
}

std::string FileStateText(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "-";
    // Real states begin with d, f or o, so none equals "-". A watched path that was absent
    // therefore stops matching once something appears there.
    return FileStateText(info);
}

bool CFontFamilyCache::Load(const std::string& file, const std::vector<std::string>& environment)
{
    // Cleared first, so every early return below leaves the cache empty.
    m_answers.clear();
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(CString::FromFileName(file), bytes, error, kMaxFileBytes))
        return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t lineStart = 0;
    // The next line without its end; false past the last one.
    auto nextLine = [&](std::string_view& line) {
        if (lineStart >= text.size())
            return false;
        // Without a final line end, find gives npos and min cuts the last line at the end of the
        // text.
        const size_t end = std::min(text.find('\n', lineStart), text.size());
        line = text.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader)
        return false;
    // Collected apart from m_answers, so a bad record late in the file leaves no partial list
    // behind.
    std::map<std::string, FontFamilyAnswer> answers;
    size_t environmentSeen = 0;
    size_t watched = 0;
    while (nextLine(line)) {
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.empty())
            return false;
        const std::string_view kind = fields[0];
        std::string first;
        if (fields.size() < 2 || !Unescaped(fields[1], first))
            return false;
        if (kind == "env" && fields.size() == 2) {
            // Entries are compared by position, so the caller must build the list in the same
            // order each time. Too few entries are caught by the count after the loop.
            if (environmentSeen >= environment.size() || environment[environmentSeen] != first)
                return false;
            ++environmentSeen;
        } else if (kind == "watch" && fields.size() == 3) {
            std::string path;
            if (!Unescaped(fields[2], path) || FileStateText(path) != first)
                return false;
            ++watched;
        } else if (kind == "family" && fields.size() == 6) {
            FontFamilyAnswer answer;
            answer.found = true;
            if (!Unescaped(fields[2], answer.file.path) || answer.file.path.empty() ||
                !ParseIndex(fields[3], answer.file.index) || !Unescaped(fields[4], answer.style) ||
                !Unescaped(fields[5], answer.state))
                return false;
            if (answer.style == "-")
                answer.style.clear();
            // If a family is listed twice, the later record wins.
            answers[first] = answer;
        } else {
            return false;
        }
    }
    if (environmentSeen != environment.size() || watched == 0 || answers.size() > kMaxFamilies)
        return false;
    m_answers = std::move(answers);
    return true;
}

const FontFamilyAnswer* CFontFamilyCache::Find(const std::string& family) const
{
    // The pointer is good only until the entry is forgotten or the map is cleared or replaced,
    // which Load and Remember can both do.
    auto known = m_answers.find(family);
    return known != m_answers.end() ? &known->second : nullptr;
}

void CFontFamilyCache::Remember(const std::string& family, const FontFamilyAnswer& answer)
{
    // With 256 families held, a new name empties the map and is then stored alone; a name already
    // held is just overwritten.
    if (m_answers.size() >= kMaxFamilies && !m_answers.count(family))
        m_answers.clear();
    m_answers[family] = answer;
}

void CFontFamilyCache::Forget(const std::string& family)
{
    m_answers.erase(family);
}

bool CFontFamilyCache::Save(const std::string& file, const std::vector<std::string>& environment,
                            const std::vector<std::string>& watched) const
{
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& entry : environment)
        text += "env " + Escaped(entry) + "\n";
    for (const std::string& path : watched)
        text += "watch " + Escaped(FileStateText(path)) + " " + Escaped(path) + "\n";
    // An empty style or state is written as "-" to keep the record at the six fields Load demands.
    for (const auto& [family, answer] : m_answers)
        if (answer.found)
            text += "family " + Escaped(family) + " " + Escaped(answer.file.path) + " " +
                    std::to_string(answer.file.index) + " " + Escaped(answer.style.empty() ? "-" : answer.style) + " " +
                    Escaped(answer.state.empty() ? "-" : answer.state) + "\n";
    CString error;
    return WriteFileAtomically(CString::FromFileName(file), CByteArray(text.begin(), text.end()), error,
                               WriteDurability::Remade);
}
