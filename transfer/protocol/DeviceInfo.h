// What the panel tells about itself in its reply to command 1, and the kinds
// of parts the host sends it.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>

// Ten bytes copied from reply bytes 6 to 15 of command 1.
struct DeviceInfo {
    uint8_t runMode = 0;         // 1: the panel application runs; 0: the boot loader runs
    uint8_t unused1 = 0;
    uint16_t unused2 = 0;
    uint16_t model = 0;          // see PanelModelOf
    uint16_t unused3 = 0;
    uint16_t firmwareVersion = 0;
};

constexpr size_t kDeviceInfoSize = 10;
// Where the device information starts in the reply, and the shortest reply
// that carries all of it (with the checksum).
constexpr size_t kDeviceInfoOffset = 6;
constexpr size_t kDeviceInfoReplyLength = kDeviceInfoOffset + kDeviceInfoSize + 1;

constexpr uint8_t kRunModeApplication = 1;
constexpr uint8_t kRunModeBootLoader = 0;

// Decodes the ten little-endian bytes.
DeviceInfo DecodeDeviceInfo(const uint8_t* bytes);

enum class PanelModel { Unknown, A, B };
// 1 or 0xFFFF: model A; 2: model B; anything else is unknown.
PanelModel PanelModelOf(uint16_t model);

// Byte 5 of command 16.
enum class PartType : uint8_t {
    Firmware = 1,      // "GUI"
    UserData = 2,      // the compiled panel image
    FirstDriver = 3,   // the first driver entry of the package
    FurtherDriver = 4, // every further driver entry
};

// The name the download shows for a part: "GUI", "用户数据", "驱动(0)",
// "驱动(1)"; empty for a value outside the four types.
CString PartTypeName(PartType type);
