/*
 * Loads one panel model's description from its XML file and answers questions about its ports and
 * companion files. LoadByIndex and LoadById turn a catalogue position or model id into a path, and
 * both end in LoadFromFile, which fills the fields the getters read. File names taken from the
 * model are checked before they are joined to the hardware folder.
 */
#include "HardwareInfo.h"

#include "HardwareCatalogue.h"
#include "Messages.h"
#include "TranslatedText.h"
#include "Paths.h"
#include "XmlFile.h"

#include <algorithm>

namespace {

// Port numbers a project has: COM0..COM2 and the CAN port.
constexpr int kFirstPort = 0;
constexpr int kLastPort = 3;

bool IsEnabled(pugi::xml_node port, const char* name)
{
    return XmlAttrEquals(port, name, u"Enable");
}

// A name taken from a model file, used as one file name in lib/hardware.
bool IsPlainFileName(const CString& name)
{
    // Both separators are refused, so "sub/a.bin" and "sub\a.bin" fail while "a.bin" passes these
    // tests.
    return IsSafeRelativeName(name) && name.Find(u'/') < 0 && name.Find(u'\\') < 0 && name != u".";
}

} // namespace

bool CHardwareInfo::LoadByIndex(int index)
{
    const auto& catalogue = GetHardwareCatalogue();
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= catalogue.size())
        return false;
    return LoadFromFile(catalogue[static_cast<size_t>(index)].m_strPath);
}

bool CHardwareInfo::LoadById(int id, XmlFailure failure)
{
    const CString path = FindHardwarePath(id);
    // An unknown id returns false without using `failure`, which applies to loading a file that
    // was found.
    return !path.IsEmpty() && LoadFromFile(path, failure);
}

bool CHardwareInfo::LoadFromFile(const CString& path, XmlFailure failure)
{
    pugi::xml_document document;
    // Returning before any assignment keeps the previously loaded model intact when the file can't
    // be loaded.
    if (!LoadXmlFile(path, document, failure))
        return false;
    const pugi::xml_node root = XmlRoot(document);

    m_nVersion = GetXmlAttrInt(root, "version");
    m_nId = GetXmlAttrInt(root, "id");
    m_strName = GetXmlAttrText(root, "name");
    m_strDescription = GetXmlAttrText(root, "discription");
    const pugi::xml_node screen = root.child("screen");
    m_strSize = GetXmlAttrText(screen, "size");
    m_nResolutionX = GetXmlAttrInt(screen, "resolution_x");
    m_nResolutionY = GetXmlAttrInt(screen, "resolution_y");
    m_nPalette = GetXmlAttrInt(screen, "palette");
    const pugi::xml_node hardware = root.child("hardware");
    m_nKeyCount = GetXmlAttrInt(hardware, "key");
    m_bTouch = XmlAttrEquals(hardware, "touch", u"true") ? 1 : 0;
    m_bEncoder = XmlAttrEquals(hardware, "encoder", u"true") ? 1 : 0;
    m_strHWFile = GetXmlChildText(root, "HWFile");
    m_strHWFile2 = GetXmlChildText(root, "HWFile_2");

    // Keys and ports are appended below, so a reused object must drop the previous model's entries
    // first.
    m_Keys.clear();
    for (pugi::xml_node key : root.child("keys").children("key"))
        m_Keys.push_back(HardwareKeyEntry{GetXmlAttrInt(key, "id"), GetXmlAttrText(key, "text")});

    m_Ports.clear();
    for (pugi::xml_node node : root.children("port")) {
        HardwarePortEntry port;
        port.m_nId = GetXmlAttrInt(node, "id");
        port.m_strType = GetXmlAttrText(node, "type");
        port.m_strDeviceName = GetXmlAttrText(node, "devicename");
        // Stays false for a type other than serial or can, which drops the port.
        bool offered = false;
        if (port.m_strType == u"serial") {
            port.m_bRs232 = IsEnabled(node, "rs232") ? 1 : 0;
            port.m_bRs485_2 = IsEnabled(node, "rs485-2") ? 1 : 0;
            port.m_bRs485_4 = IsEnabled(node, "rs485-4") ? 1 : 0;
            offered = port.m_bRs232 || port.m_bRs485_2 || port.m_bRs485_4;
        } else if (port.m_strType == u"can") {
            port.m_bCan = IsEnabled(node, "can") ? 1 : 0;
            offered = port.m_bCan != 0;
        }
        // Keeps ports with an enabled interface and an id from 0 to 3: a serial port 1 with
        // rs485-2 set to "Enable" stays, the same port with id 4 does not.
        if (offered && port.m_nId >= kFirstPort && port.m_nId <= kLastPort)
            m_Ports.push_back(std::move(port));
    }
    // Ports sharing an id stay in file order, so GetPortName finds the one written first.
    std::stable_sort(m_Ports.begin(), m_Ports.end(),
                     [](const HardwarePortEntry& a, const HardwarePortEntry& b) { return a.m_nId < b.m_nId; });
    return true;
}

CString CHardwareInfo::GetPortName(int port) const
{
    for (const HardwarePortEntry& entry : m_Ports)
        if (entry.m_nId == port)
            return entry.m_strDeviceName;
    return CString();
}

int CHardwareInfo::FindPortId(const CString& name) const
{
    for (const HardwarePortEntry& entry : m_Ports)
        if (entry.m_strDeviceName == name)
            return entry.m_nId;
    // Can't be mistaken for a port, since loaded ids are 0 to 3.
    return -1;
}

CString CHardwareInfo::GetHWFilePath(bool second) const
{
    const CString& name = second ? m_strHWFile2 : m_strHWFile;
    if (name.IsEmpty())
        return CString();
    if (!IsPlainFileName(name)) {
        ShowMessage(CString::Format(TranslatedText("HardwareInfo", "固件文件名不在 lib/hardware 之内，已忽略：%s").Str(), name),
                    MessageButtons::Ok, MessageIcon::Error);
        return CString();
    }
    const CString folder = GetHardwareFolder();
    const CString onDisk = ResolveCaseInsensitive(folder, name);
    // Prefers the spelling found on disk; otherwise the name is joined as written, so a non-empty
    // result does not prove that the file exists.
    return onDisk.IsEmpty() ? folder + name : onDisk;
}

CString CHardwareInfo::GetTemplatePath() const
{
    const CString name = m_strName + u".QVT";
    // m_strName is tested itself because `name` always holds at least the suffix. Unlike
    // GetHWFilePath, a refused name gives an empty path without a message.
    if (m_strName.IsEmpty() || !IsPlainFileName(name))
        return CString();
    const CString folder = GetHardwareFolder();
    const CString onDisk = ResolveCaseInsensitive(folder, name);
    return onDisk.IsEmpty() ? folder + name : onDisk;
}
