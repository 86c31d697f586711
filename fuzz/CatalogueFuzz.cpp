// The catalogues beside the program, as the editor reads them: the PLC
// protocol index lib/plc/index.CFG with the protocol files of each
// manufacturer's folder, and the panel model files of lib/hardware, each
// entry then loaded as the editor loads it.
//
// The input is a folder packed into one file: entries of a name length
// (one byte), the name (a path below lib/, '/' between folders), a data
// length (two bytes, little-endian) and the data (cut at the input's end).
// The entries are written into a program folder of this process's own;
// names that would leave it are skipped.
#include "EditorContext.h"
#include "FuzzSupport.h"
#include "HardwareCatalogue.h"
#include "HardwareInfo.h"
#include "PLCConfig.h"
#include "PLCLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFiles = 16;
constexpr int kMaxDepth = 4;

// A relative name of at most kMaxDepth plain components.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == ".." || ++depth > kMaxDepth)
            return false;
        start = end + 1;
    }
    return true;
}

void Unpack(const fs::path& lib, const uint8_t* data, size_t size)
{
    size_t pos = 0;
    for (size_t files = 0; files < kMaxFiles && pos < size; ++files) {
        const size_t nameLength = data[pos++];
        if (size - pos < nameLength + 2)
            return;
        const std::string name(reinterpret_cast<const char*>(data + pos), nameLength);
        pos += nameLength;
        const size_t dataLength = std::min<size_t>(data[pos] | data[pos + 1] << 8, size - pos - 2);
        pos += 2;
        if (IsPlainName(name)) {
            const fs::path path = lib / name;
            std::error_code error;
            fs::create_directories(path.parent_path(), error);
            if (!error && !fs::is_directory(path, error))
                std::ofstream(path, std::ios::binary | std::ios::trunc)
                    .write(reinterpret_cast<const char*>(data + pos), static_cast<std::streamsize>(dataLength));
        }
        pos += dataLength;
    }
}

void ReadProtocols()
{
    std::vector<CString> manufacturers;
    GetPLCManufacturers(manufacturers);
    const auto& library = GetPLCLibrary().Manufacturers();
    for (size_t i = 0; i < library.size(); ++i) {
        std::vector<CString> names;
        GetPLCNames(static_cast<int>(i), names);
        for (size_t j = 0; j < library[i].m_Entries.size(); ++j) {
            const int id = library[i].m_Entries[j].m_nId;
            (void)GetPLCCfgPath(static_cast<int>(i), static_cast<int>(j));
            (void)GetPLCProtocolFile(static_cast<int>(i), static_cast<int>(j), 0);
            int manufacturer = -1;
            int entry = -1;
            if (!FindPLCInLibrary(id, manufacturer, entry))
                __builtin_trap(); // every listed id is found
            CPLCConfig protocol;
            if (!LoadPLCConfig(protocol, id))
                continue;
            std::vector<CString> registers;
            protocol.GetRegAddrNames(true, registers);
            protocol.GetRegAddrNames(false, registers);
            for (const CString& name : registers) {
                (void)protocol.FindRegAddr(true, name);
                (void)protocol.FindRegAddr(false, name);
            }
        }
    }
}

void ReadModels()
{
    std::vector<CString> descriptions;
    FillHardwareDescriptions(descriptions);
    const size_t count = GetHardwareCatalogue().size();
    for (size_t i = 0; i < count; ++i) {
        CHardwareInfo model;
        if (!model.LoadByIndex(static_cast<int>(i)))
            continue;
        (void)model.FindPortId(model.GetPortName(0));
        (void)model.GetHWFilePath(false);
        (void)model.GetHWFilePath(true);
        (void)model.GetTemplatePath();
        for (int port = 0; port < 4; ++port)
            (void)model.GetPortName(port);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SilenceMessages();
    // The program folder is this process's own, read again by every new
    // editor context.
    static const fs::path home = [] {
        const fs::path folder = fuzz::ScratchPath("home");
        ::setenv("KQCONFIG_HOME", folder.c_str(), 1);
        return folder;
    }();
    const fs::path lib = home / "lib";
    std::error_code error;
    fs::remove_all(lib, error);
    fs::create_directories(lib, error);
    Unpack(lib, data, size);

    CEditorContext context;
    ReadProtocols();
    ReadModels();
    return 0;
}
