#include "PanelSetting.h"

namespace {

constexpr uint32_t kPanelSettingVersion = 3;

} // namespace

CPanelSetting::CPanelSetting()
{
    m_nPasswords.fill(kDefaultPanelPassword);
    m_ControlAddr.Init(kAddrWord, false);
}

void CPanelSetting::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteU32(kPanelSettingVersion);
        ar.WriteU32(m_nFlags);
        // The file keeps the minutes before the saver screen; the image has
        // them the other way round.
        ar.WriteU16(m_nStartScreen);
        ar.WriteU16(m_nSaverMinutes);
        ar.WriteU16(m_nSaverScreen);
        ar.WriteU8(m_nWakeLevel);
        ar.WriteU16(m_nLevelMask);
        for (int32_t password : m_nPasswords)
            ar.WriteI32(password);
        ar.WriteU32(m_nPlcControl);
        ar.WriteU16(m_nLoginScreen);
        ar.WriteU16(m_nCommonScreen);
        m_ControlAddr.Serialize(ar);
        return;
    }

    // Read into a copy so that damaged data changes nothing.
    CPanelSetting loaded = *this;
    const uint32_t version = ar.ReadU32();
    loaded.m_nFlags = ar.ReadU32();
    loaded.m_nStartScreen = ar.ReadU16();
    loaded.m_nSaverMinutes = ar.ReadU16();
    loaded.m_nSaverScreen = ar.ReadU16();
    loaded.m_nWakeLevel = ar.ReadU8();
    loaded.m_nLevelMask = ar.ReadU16();
    for (int32_t& password : loaded.m_nPasswords)
        password = ar.ReadI32();
    loaded.m_nPlcControl = ar.ReadU32();
    loaded.m_nLoginScreen = version > 1 ? ar.ReadU16() : 1;
    loaded.m_nCommonScreen = version > 2 ? ar.ReadU16() : 1;
    loaded.m_ControlAddr.Serialize(ar);
    *this = loaded;
}

void CPanelSetting::CompileForDspPrm(CByteArray& image) const
{
    AppendU32(image, m_nFlags);
    AppendU16(image, m_nStartScreen);
    AppendU16(image, m_nSaverScreen);
    AppendU16(image, m_nSaverMinutes);
    // The panel counts levels from 1.
    AppendU8(image, static_cast<uint8_t>(m_nWakeLevel + 1));
    AppendU8(image, 0);
    AppendU16(image, m_nLevelMask);
    AppendU16(image, 0);
    for (int32_t password : m_nPasswords)
        AppendU32(image, static_cast<uint32_t>(password));
    const size_t controlSlot = image.size();
    AppendU32(image, 0);
    AppendU16(image, m_nLoginScreen);
    AppendU16(image, m_nCommonScreen);

    const bool reads = (m_nPlcControl & kPlcSelectsScreen) != 0;
    const bool writes = (m_nPlcControl & kPanelReportsScreen) != 0;
    if (!reads && !writes)
        return;

    WriteU32At(image, controlSlot, static_cast<uint32_t>(image.size()));
    AppendU8(image, static_cast<uint8_t>((reads ? 1 : 0) + (writes ? 1 : 0)));
    AppendU8(image, 0);
    AppendU16(image, static_cast<uint16_t>(m_nPlcControl));

    // With both bits the panel reads the screen number from the configured
    // register and reports its own into the next one.
    // A register the protocol lost falls back to LW 0 first, so the
    // reported screen goes to the word after it.
    CAddr working = m_ControlAddr;
    working.FallBackIfLost();
    if (reads) {
        working.CompileForDspPrm(image);
        // Unsigned: the stored address may be anything.
        working.m_nAddress = static_cast<int>(static_cast<uint32_t>(working.m_nAddress) +
                                              static_cast<uint32_t>(working.GetRegisterCount()));
    }
    if (writes)
        working.CompileForDspPrm(image);
}
