/*
 * Gathers the new-project rules that need no widget: valid names, folder and file paths, the
 * default projects folder, the model's description and the advanced communication values. The path
 * functions share one convention: a parent folder keeps its final '/', so a name can be appended
 * directly. The default folder is worked out from the home folder through the documents folder. An
 * AdvancedRecord is a bare list of numbers whose positions carry the meaning, so the functions
 * that fill and read it must agree on the order.
 */
#include "NewProjectRules.h"

#include "CommuUtils.h"
#include "HardwareInfo.h"
#include "PLCConfig.h"
#include "Paths.h"
#include "PortCom.h"
#include "ProjectProcedures.h"
#include "StringTable.h"
#include "TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// The folder is a path of the system: '\' is part of a name there.
int LastSeparator(const CString& text)
{
    return text.ReverseFind(u'/');
}

// The XDG user-dirs file is a few lines.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

CString FormatId(unsigned id, const CString& text)
{
    return CString::Format(LoadStringId(id), text);
}

} // namespace

CString TrimProjectName(const CString& name)
{
    return TrimAll(name);
}

bool IsValidProjectName(const CString& name)
{
    if (name.IsEmpty() || name == u"." || name == u"..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t ch = name[i];
        // Refuses '\' too, although LastSeparator splits at '/' only, and the control characters:
        // those below 0x20 and 0x7F.
        if (ch == u'/' || ch == u'\\' || ch < 0x20 || ch == 0x7F)
            return false;
    }
    return true;
}

CString FolderFollowingName(const CString& folder, const CString& name)
{
    // "/data/Old" with the name "New" gives "/data/New". A name that is not valid leaves "/data/",
    // so the next valid one is appended at the same level.
    const CString parent = ParentOfFolder(folder);
    return IsValidProjectName(name) ? parent + name : parent;
}

CString ParentOfFolder(const CString& folder)
{
    // Keeps the separator: "/data/Pump" gives "/data/", and "/data/" gives itself. Without a '/'
    // the position is -1, so the result is empty.
    return folder.Left(LastSeparator(folder) + 1);
}

CString ProjectFilePath(const CString& folder, const CString& name)
{
    CString path = folder;
    // "/data/Pump" and "Pump" give "/data/Pump/Pump.ZVX". An empty folder gets no '/', since that
    // would turn the bare file name into a path at the root.
    if (!path.IsEmpty() && LastSeparator(path) != path.GetLength() - 1)
        path += u'/';
    return path + name + u".ZVX";
}

CString DefaultProjectsFolder(const CString& documents, const CString& home)
{
    CString base = documents.IsEmpty() ? home : documents;
    // If both folders are empty, both sides are -1, no '/' is added and the result is the relative
    // "KQconfig/".
    if (LastSeparator(base) != base.GetLength() - 1)
        base += u'/';
    return base + u"KQconfig/";
}

namespace {

// One value of the XDG user-dirs file: "$HOME/..." or an absolute path,
// quoted as the shell quotes it. Empty when it names neither.
CString UserDirValue(std::string_view value, const CString& home)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    std::string path;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash is dropped and the character after it taken as it is, so an escaped quote or
        // '$' loses its backslash. A lone backslash at the end stays.
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        path += value[i];
    }
    // Matches "$HOME" as a whole part, not "$HOMEX". Cutting its five characters leaves the '/',
    // so "$HOME/Docs" becomes the home folder plus "/Docs".
    if (path == "$HOME" || path.starts_with("$HOME/"))
        return home.IsEmpty() ? CString() : home + CString::FromFileName(std::string_view(path).substr(5));
    return path.starts_with('/') ? CString::FromFileName(path) : CString();
}

// The user's documents folder, bytes kept: XDG_DOCUMENTS_DIR of the XDG
// user-dirs file in the user's configuration folder, else ~/Documents.
CString DocumentsFolder(const CString& home)
{
    const CString config = UserConfigFolder();
    CByteArray bytes;
    CString error;
    // A file that cannot be read, or that names no usable folder, falls through to Documents below
    // the home folder.
    if (!config.IsEmpty() && ReadFileBytes(config + u"/user-dirs.dirs", bytes, error, kMaxUserDirsBytes)) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (const CString folder = DocumentsFolderFromUserDirs(text, home); !folder.IsEmpty())
            return folder;
    }
    return home.IsEmpty() ? CString() : home + u"/Documents";
}

} // namespace

CString DocumentsFolderFromUserDirs(std::string_view text, const CString& home)
{
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    for (size_t start = 0; start < text.size();) {
        // The last line may lack a newline: find then gives npos, min turns it into the text's
        // size, and the next start lies past the end, which stops the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The key must open the line, so a line starting with '#' does not match. A matching line
        // with an unusable value is passed over, and the first usable one wins.
        if (line.starts_with(key))
            if (const CString folder = UserDirValue(line.substr(key.size()), home); !folder.IsEmpty())
                return folder;
    }
    return CString();
}

CString DefaultProjectsFolder()
{
    const CString home = UserHomeFolder();
    return DefaultProjectsFolder(DocumentsFolder(home), home);
}

bool MakeDefaultProjectsFolder()
{
    const CString home = UserHomeFolder();
    std::error_code error;
    // create_directories makes missing parents as well, so without this check it could create the
    // home folder itself.
    if (home.IsEmpty() || !std::filesystem::is_directory(NativePath(home), error))
        return false;
    // A folder that already exists is no error, so the call may be repeated.
    std::filesystem::create_directories(NativePath(DefaultProjectsFolder()), error);
    return !error;
}

bool IsSameFolder(const CString& a, const CString& b)
{
    // Compares text only, with trailing '/' removed: "/data/" equals "/data", but links and ".."
    // are not resolved. The length check keeps the root "/" from becoming empty.
    const auto trimmed = [](CString text) {
        while (text.GetLength() > 1 && LastSeparator(text) == text.GetLength() - 1)
            text = text.Left(text.GetLength() - 1);
        return text;
    };
    return trimmed(a) == trimmed(b);
}

ModelTexts DescribeModel(const CHardwareInfo& hardware)
{
    ModelTexts texts;
    texts.name = FormatId(239, hardware.m_strName);
    texts.size = FormatId(241, hardware.m_strSize);
    texts.resolution = CString::Format(LoadStringId(240), hardware.m_nResolutionX, hardware.m_nResolutionY);
    // Apart from 1, which has its own text, the palette value is a number of bits: 16 gives 65536
    // colours. The clamp to 62 keeps the shift within a signed 64-bit number.
    if (hardware.m_nPalette == 1)
        texts.colours = LoadStringId(242);
    else
        texts.colours = CString::Format(LoadStringId(243), 1LL << std::clamp(hardware.m_nPalette, 0, 62));
    texts.keys = CString::Format(LoadStringId(244), hardware.m_nKeyCount);
    texts.touch = LoadStringId(hardware.m_bTouch ? 245 : 246);
    texts.encoder = LoadStringId(hardware.m_bEncoder ? 247 : 248);
    const auto& ports = hardware.m_Ports;
    // Without ports, or with more than there are texts for, the port texts stay as they were made
    // and the other texts are still returned.
    if (ports.empty() || ports.size() > texts.ports.size())
        return texts;
    for (size_t i = 0; i < ports.size(); ++i) {
        const HardwarePortEntry& port = ports[i];
        if (port.m_strType.CompareNoCase(u"serial") == 0) {
            CString types;
            // The position is the type number given to SerialTypeText, so the order matters. Flags
            // 1, 0, 1 give the texts of types 0 and 2 joined by '/'.
            const int flags[3] = {port.m_bRs232, port.m_bRs485_2, port.m_bRs485_4};
            for (int type = 0; type < 3; ++type) {
                if (!flags[type])
                    continue;
                if (!types.IsEmpty())
                    types += u'/';
                types += CommuUtils::SerialTypeText(type);
            }
            texts.ports[i] = port.m_strDeviceName + u": " + types;
        } else if (port.m_strType.CompareNoCase(u"can") == 0) {
            texts.ports[i] = FormatId(port.m_bCan ? 249 : 250, port.m_strDeviceName);
        }
    }
    return texts;
}

AdvancedRecord InitialAdvancedRecord()
{
    // In the order of AdvancedRecordOf: timeout 300; protocol timeouts, pack sizes, word and bit
    // intervals 1; communication interval and message time 0; retry count 10; retry on.
    return {300, 1, 1, 1, 1, 1, 1, 0, 0, 10, 1};
}

AdvancedRecord DefaultAdvancedRecord(const CPLCConfig& config)
{
    AdvancedRecord record = InitialAdvancedRecord();
    // The configuration supplies positions 0 to 7. Message time, retry count and the retry flag
    // keep the initial 0, 10 and 1.
    record[0] = config.m_nTimeout;
    record[1] = config.m_nProtocolTimeout1;
    record[2] = config.m_nProtocolTimeout2;
    record[3] = config.m_nPackMaxWord;
    record[4] = config.m_nPackMaxBit;
    record[5] = config.m_nWordInterval;
    record[6] = config.m_nBitInterval;
    record[7] = config.m_nCommInterval;
    return record;
}

AdvancedRecord AdvancedRecordOf(const CPortCom& port)
{
    return {port.m_nTimeout,      port.m_nProtocolTimeout1, port.m_nProtocolTimeout2, port.m_nPackMaxWord,
            port.m_nPackMaxBit,   port.m_nWordInterval,     port.m_nBitInterval,      port.m_nCommInterval,
            port.m_nMessageTime,  port.m_nRetryCount,       port.m_bRetry};
}

void SetAdvancedRecord(CPortCom& port, const AdvancedRecord& record)
{
    // The reverse of AdvancedRecordOf, position by position: a change to one order must be made in
    // the other and in the two functions that build default records.
    port.m_nTimeout = record[0];
    port.m_nProtocolTimeout1 = record[1];
    port.m_nProtocolTimeout2 = record[2];
    port.m_nPackMaxWord = record[3];
    port.m_nPackMaxBit = record[4];
    port.m_nWordInterval = record[5];
    port.m_nBitInterval = record[6];
    port.m_nCommInterval = record[7];
    port.m_nMessageTime = record[8];
    port.m_nRetryCount = record[9];
    port.m_bRetry = record[10];
}

CommSettingsFinish PrepareCommSettingsFinish(const PortUses& saved, const PortUses& edited)
{
    // Asks nothing itself: the value returned tells the caller whether to ask the user before a
    // reset.
    return SetPortResetFlags(saved, edited) ? CommSettingsFinish::AskBeforeReset : CommSettingsFinish::Apply;
}
