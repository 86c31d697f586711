/*
 * Reads a PLC protocol file into a CPLCConfig and finds its register types by name. LoadCfg parses
 * the XML, copies the general, station and serial values, then passes each REG_ADDR node to
 * ReadRegType and files the result in one of three lists by width. Beside the lists two maps
 * record under each name which list and index hold the type, and FindRegAddr follows that record.
 * Lists and maps belong together and must be emptied and filled together.
 */
#include "PLCConfig.h"

#include "CommuUtils.h"
#include "Messages.h"
#include "TranslatedText.h"
#include "XmlFile.h"

namespace {

// The longest sub-address whose range 0 .. 2^n - 1 still fits an int.
constexpr int kMaxSubLength = 31;

// Builds one register type from its node; `path` serves only to name the file in the message.
// Texts are turned into table numbers by CommuUtils. A missing Mask, Master or Slave element does
// no harm, since pugixml answers with an empty node that can be queried further.
PLCRegType ReadRegType(pugi::xml_node node, const CString& path)
{
    PLCRegType type;
    type.m_nId = GetXmlAttrInt(node, "ID");
    type.m_strName = GetXmlAttrText(node, "Name");
    type.m_nWidth = CommuUtils::TransAddressWidth(GetXmlAttrText(node, "AddressWidth"));
    // Only the number 1 sets the flag; any other value counts as 0.
    type.m_bBigEndian = GetXmlAttrInt(node, "BigEndian") == 1 ? 1 : 0;
    type.m_nMinAddress = GetXmlChildInt(node, "MinAddress");
    type.m_nMaxAddress = GetXmlChildInt(node, "MaxAddress");

    const pugi::xml_node mask = node.child("Mask");
    const pugi::xml_node master = mask.child("Master");
    type.m_nAddressRadix = CommuUtils::TransDataMode(GetXmlAttrText(master, "Type"));
    type.m_nAddressMode = CommuUtils::TransAddressMode(GetXmlAttrText(master, "Mode"));

    const pugi::xml_node slave = mask.child("Slave");
    CString subType = GetXmlAttrText(slave, "Type");
    // The upper-casing works on a temporary copy, so "None" matches too, while subType keeps its
    // spelling for TransDataMode below.
    type.m_bHasSub = CString(subType).MakeUpper() == u"NONE" ? 0 : 1;
    if (type.m_bHasSub) {
        int length = GetXmlAttrInt(slave, "Length");
        // The length must be limited before it is used as a shift count below. A bad one is
        // reported and loading goes on with the nearest limit: -3 becomes 0 and 40 becomes 31.
        if (length < 0 || length > kMaxSubLength) {
            ShowMessage(CString::Format(
                TranslatedText("PLCConfig", "寄存器类型 %s（%s）：子地址长度 %d 不在 0 到 %d 之间").Str(),
                type.m_strName, path, length, kMaxSubLength));
            length = length < 0 ? 0 : kMaxSubLength;
        }
        type.m_nSubLength = length;
        type.m_nSubMin = 0;
        // A length of 4 gives 15 and a length of 0 gives 0. The shift is done in 64 bits because
        // at length 31 the power 2^31 does not fit an int, though 2^31 - 1 does.
        type.m_nSubMax = static_cast<int>((int64_t{1} << length) - 1);
        type.m_nSubRadix = CommuUtils::TransDataMode(subType);
    }

    const CString indexType = GetXmlAttrText(node, "SubIndexType");
    type.m_bHasIndex = indexType.IsEmpty() ? 0 : 1;
    if (type.m_bHasIndex) {
        type.m_nIndexRadix = CommuUtils::TransDataMode(indexType);
        type.m_nIndexMin = GetXmlAttrInt(node, "SubIndexMin");
        type.m_nIndexMax = GetXmlAttrInt(node, "SubIndexMax");
    }
    return type;
}

} // namespace

bool CPLCConfig::LoadCfg(const CString& path, XmlFailure failure)
{
    pugi::xml_document document;
    // Returning before any member is touched is what keeps the previous contents on failure.
    if (!LoadXmlFile(path, document, failure))
        return false;
    const pugi::xml_node root = XmlRoot(document);

    m_nId = GetXmlAttrInt(root, "ID");
    m_strName = GetXmlAttrText(root, "PLCName");
    // The object may have been loaded before, and the loop below only appends.
    m_SupportList.clear();
    for (pugi::xml_node plc : root.child("SupportPLC").children("PLC"))
        m_SupportList.push_back(GetXmlText(plc));

    const pugi::xml_node station = root.child("StationNumber");
    m_nStationMax = GetXmlChildInt(station, "Max");
    m_nStationMin = GetXmlChildInt(station, "Min");
    m_nStationDefault = GetXmlChildInt(station, "Default");
    m_bSlave = XmlAttrEquals(root.child("Droit"), "Position", u"Slave") ? 1 : 0;

    const pugi::xml_node serial = root.child("SerialPort");
    const pugi::xml_node defaults = serial.child("DefaultParam");
    m_nSerialType = CommuUtils::TransSerialType(GetXmlChildText(defaults, "Type"));
    m_nBaudRate = CommuUtils::TransBaudRate(GetXmlChildText(defaults, "Baud"));
    m_nDataBit = CommuUtils::TransDataBit(GetXmlChildText(defaults, "ByteSize"));
    // Parity is read as a number, unlike its neighbours, whose texts are translated into table
    // indexes.
    m_nVerifyBit = GetXmlChildInt(defaults, "Parity");
    m_nStopBit = CommuUtils::TransStopBit(GetXmlChildText(defaults, "StopBits"));
    m_nTimeout = GetXmlChildInt(serial, "PLCResponceTimeout");
    m_nProtocolTimeout1 = GetXmlChildInt(serial, "ProtocolTimeout1");
    m_nProtocolTimeout2 = GetXmlChildInt(serial, "ProtocolTimeout2");
    m_nPackMaxWord = GetXmlChildInt(serial, "PackegMaxWord");
    m_nPackMaxBit = GetXmlChildInt(serial, "PackegMaxBit");
    m_nWordInterval = GetXmlChildInt(serial, "WordsBrokeInterval");
    m_nBitInterval = GetXmlChildInt(serial, "BitsBrokeInterval");
    m_nCommInterval = GetXmlChildInt(serial, "CommunicationInterval");

    // The maps hold indexes into these lists, so an entry left from an earlier load would lead to
    // a wrong type.
    m_BitRegs.clear();
    m_WordRegs.clear();
    m_DWordRegs.clear();
    m_BitRegMap.clear();
    m_WordRegMap.clear();
    for (pugi::xml_node node : root.child("REG_ADDRs").children("REG_ADDR")) {
        PLCRegType type = ReadRegType(node, path);
        // Copied first, because the type with its name is moved into a list before the map entry
        // is written.
        const CString name = type.m_strName;
        switch (type.m_nWidth) {
        case 0:
            m_BitRegs.push_back(std::move(type));
            // The index is taken after push_back, so size() - 1 is the new element. A repeated
            // name redirects the map to the later type, while the earlier one stays in the list.
            m_BitRegMap[name] = RegRef{0, m_BitRegs.size() - 1};
            break;
        case 1:
            m_WordRegs.push_back(std::move(type));
            m_WordRegMap[name] = RegRef{1, m_WordRegs.size() - 1};
            break;
        // Takes every width other than 0 and 1. The map is shared with the word types, and the 2
        // in the reference tells them apart.
        default:
            m_DWordRegs.push_back(std::move(type));
            m_WordRegMap[name] = RegRef{2, m_DWordRegs.size() - 1};
            break;
        }
    }
    return true;
}

void CPLCConfig::Clear()
{
    *this = CPLCConfig();
}

// Appends to `names` without clearing it.
void CPLCConfig::GetRegAddrNames(bool bit, std::vector<CString>& names) const
{
    if (bit) {
        for (const PLCRegType& type : m_BitRegs)
            names.push_back(type.m_strName);
        return;
    }
    for (const PLCRegType& type : m_WordRegs)
        names.push_back(type.m_strName);
    for (const PLCRegType& type : m_DWordRegs)
        names.push_back(type.m_strName);
}

const PLCRegType* CPLCConfig::FindRegAddr(bool bit, const CString& name) const
{
    const auto& map = bit ? m_BitRegMap : m_WordRegMap;
    const auto it = map.find(name);
    if (it == map.end())
        return nullptr;
    // The recorded width selects the list: {2, 0} means the first double-word type.
    const std::vector<PLCRegType>& list =
        it->second.width == 0 ? m_BitRegs : it->second.width == 1 ? m_WordRegs : m_DWordRegs;
    // The pointer leads into one of the lists, so it must not be kept across LoadCfg, Clear or any
    // change to them.
    return it->second.index < list.size() ? &list[it->second.index] : nullptr;
}

bool CPLCConfig::HasRegAddrs() const
{
    return !m_BitRegs.empty() || !m_WordRegs.empty() || !m_DWordRegs.empty();
}
