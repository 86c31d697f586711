// The catalogue readers: a panel model file (lib/hardware) and a PLC
// protocol file (lib/plc). The first byte picks the reader, the rest is the
// file.
#include "FuzzSupport.h"
#include "HardwareInfo.h"
#include "PLCConfig.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::SilenceMessages();
    const CString path = CString::FromUtf8(fuzz::WriteScratch("catalogue.xml", data + 1, size - 1));
    if (data[0] % 2 == 0) {
        CHardwareInfo model;
        model.LoadFromFile(path);
        (void)model.GetHWFilePath(false);
        (void)model.GetHWFilePath(true);
    } else {
        CPLCConfig protocol;
        if (protocol.LoadCfg(path)) {
            std::vector<CString> names;
            protocol.GetRegAddrNames(true, names);
            protocol.GetRegAddrNames(false, names);
            for (const CString& name : names) {
                (void)protocol.FindRegAddr(true, name);
                (void)protocol.FindRegAddr(false, name);
            }
        }
    }
    return 0;
}
