// The transfer tool's package reader: whatever file the user picks.
#include "FuzzSupport.h"
#include "PackageReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPackage package;
    if (!package.Parse(CByteArray(data, data + size)))
        return 0;
    // Every part the reader let through lies inside the file: sum it.
    uint32_t sum = 0;
    auto add = [&](const PackageEntry& entry) {
        const uint8_t* bytes = package.PartData(entry);
        for (uint32_t i = 0; i < entry.length; ++i)
            sum += bytes[i];
    };
    add(package.UserData());
    for (const PackageEntry& driver : package.Drivers())
        add(driver);
    for (PanelModel model : {PanelModel::A, PanelModel::B})
        if (const PackageEntry* firmware = package.FirmwareFor(model))
            add(*firmware);
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
