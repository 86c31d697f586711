// The project: everything a project file holds. So far the panel model, the
// four communication ports, the display languages, the panel settings, the
// alarm table and the data-transfer tasks; screens, trend sources, the
// bitmap library and the stored form join it as they are built.
#pragma once

#include "AlarmTable.h"
#include "CString.h"
#include "DataTransferList.h"
#include "LangDefine.h"
#include "PanelSetting.h"
#include "PortCan.h"
#include "PortCom.h"

#include <array>

inline constexpr int kComPortCount = 3;

class CKQ820Project {
public:
    // COM0..COM2 get the port numbers 0..2 and the CAN port 3; no port is used.
    CKQ820Project();
    CKQ820Project(const CKQ820Project&) = delete;
    CKQ820Project& operator=(const CKQ820Project&) = delete;

    // Serial port 0..2; null for another number.
    CPortCom* GetComPort(int port);
    const CPortCom* GetComPort(int port) const;

    // Whether project port 0..3 (COM0..COM2, CAN) is used, and its protocol
    // id; false and 0 for another number.
    bool IsPortEnabled(int port) const;
    int GetPortPlcId(int port) const;

    CString m_strName;            // project file title without extension
    CString m_strFilePath;        // full path of the project file
    CString m_strCompileFilePath; // the compiled image beside the project file
    int m_nHardwareId = 0;        // panel model id in the hardware catalogue
    std::array<CPortCom, kComPortCount> m_Com;
    CPortCan m_Can;
    CLangDefine m_Languages;
    CPanelSetting m_PanelSetting;
    CAlarmTable m_AlarmTable;
    CDataTransferList m_DataTransfers;
    int m_bShowLabels = 1;        // the canvas shows element labels
};
