/*
 * Turns the panel's raw device information into a struct, its model number into a PanelModel, and
 * a part type into its display name.
 */
#include "DeviceInfo.h"

#include "TransferFrame.h"

// Takes no length and reads up to byte 9, so the caller must first make sure that all ten bytes
// are there.
DeviceInfo DecodeDeviceInfo(const uint8_t* bytes)
{
    DeviceInfo info;
    info.runMode = bytes[0];
    info.unused1 = bytes[1];
    info.unused2 = LoadU16(bytes + 2);
    info.model = LoadU16(bytes + 4);
    info.unused3 = LoadU16(bytes + 6);
    info.firmwareVersion = LoadU16(bytes + 8);
    return info;
}

PanelModel PanelModelOf(uint16_t model)
{
    if (model == 1 || model == 0xFFFF)
        return PanelModel::A;
    if (model == 2)
        return PanelModel::B;
    return PanelModel::Unknown;
}

CString PartTypeName(PartType type)
{
    switch (type) {
    case PartType::Firmware:
        return u"GUI";
    case PartType::UserData:
        return u"用户数据";
    case PartType::FirstDriver:
        return u"驱动(0)";
    case PartType::FurtherDriver:
        return u"驱动(1)";
    }
    return CString();
}
