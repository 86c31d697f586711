// A panel image for the memory and status-line tests: a settings block
// with the given flags and port records of the given ports, each with its
// error display time (record byte 33).
#pragma once

#include "ByteArray.h"
#include "ProjectImage.h"
#include "TestImage.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace paneltest {

struct Port {
    uint8_t number = 0;
    uint8_t displaySeconds = 0;
};

// Writes the image to `path` and loads it into the current runtime.
inline bool LoadImage(const std::string& path, uint32_t settingsFlags, const std::vector<Port>& ports = {})
{
    CByteArray image = testimage::Start();
    testimage::BeginSection(image, CProjectImage::kSettings);
    AppendU32(image, settingsFlags);
    for (uint32_t i = 4; i < CProjectImage::kSettingsBlockSize; ++i)
        AppendU8(image, 0);
    if (!ports.empty()) {
        const uint32_t table = testimage::BeginSection(image, CProjectImage::kPorts);
        AppendU32(image, static_cast<uint32_t>(ports.size()));
        for (size_t i = 0; i < ports.size(); ++i)
            AppendU32(image, 0);
        for (size_t i = 0; i < ports.size(); ++i) {
            const auto offset = static_cast<uint32_t>(image.size());
            WriteU32At(image, table + 4 + 4 * static_cast<uint32_t>(i), offset);
            testimage::AppendPortRecord(image, ports[i].number);
            image[offset + 33] = ports[i].displaySeconds;
        }
    }
    testimage::Finish(image);
    std::ofstream(path, std::ios::binary) << testimage::Bytes(image);
    GetProjectImage().SetPath(path);
    return GetProjectImage().Load();
}

} // namespace paneltest
