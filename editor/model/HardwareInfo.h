// One panel model of the hardware catalogue, read in full from its file
// (lib/hardware/*.CFG): screen, keys, touch and encoder, firmware files and
// the ports with the interfaces each offers.
#pragma once

#include "CString.h"
#include "XmlFailure.h"

#include <vector>

struct HardwareKeyEntry {
    int m_nId = 0;     // the panel's key code
    CString m_strText;
};

struct HardwarePortEntry {
    int m_nId = 0;           // 0..2 the serial ports COM0..COM2, 3 the CAN port
    CString m_strType;       // "serial" or "can"
    CString m_strDeviceName; // the name under which the editor shows the port
    int m_bRs232 = 0;
    int m_bRs485_2 = 0;      // two-wire RS485
    int m_bRs485_4 = 0;      // four-wire RS485, offered as RS422
    int m_bCan = 0;
};

class CHardwareInfo {
public:
    // Loads entry `index` of the catalogue; false and no change outside it.
    bool LoadByIndex(int index);
    // Loads the first catalogue entry with that model id; false and no change
    // when there is none, or when its file fails as LoadFromFile says.
    bool LoadById(int id, XmlFailure failure = XmlFailure::Report);
    // Reads the file into this object. On failure tells why, naming the file
    // (unless Quiet, LoadXmlFile), and returns false, leaving the object
    // unchanged.
    bool LoadFromFile(const CString& path, XmlFailure failure = XmlFailure::Report);

    // The device name of the first port with that number; empty when none.
    CString GetPortName(int port) const;
    // The number of the first port whose device name equals `name` exactly;
    // -1 when none.
    int FindPortId(const CString& name) const;

    // The firmware file named by "HWFile" (`second`: "HWFile_2") in
    // lib/hardware, matched without regard to case; empty when the model
    // names none or names one outside that folder.
    CString GetHWFilePath(bool second) const;
    // The model's template project, lib/hardware/<name>.QVT; empty when the
    // name would leave that folder.
    CString GetTemplatePath() const;

    int m_nVersion = 0;
    int m_nId = -1; // -1 until a file is read
    CString m_strName;
    CString m_strDescription;
    CString m_strSize; // display diagonal in inches
    int m_nResolutionX = 0;
    int m_nResolutionY = 0;
    int m_nPalette = 0; // bits per pixel
    int m_nKeyCount = 0;
    int m_bTouch = 0;
    int m_bEncoder = 0;
    CString m_strHWFile;
    CString m_strHWFile2;
    std::vector<HardwareKeyEntry> m_Keys;   // file order
    std::vector<HardwarePortEntry> m_Ports; // sorted by id
};
