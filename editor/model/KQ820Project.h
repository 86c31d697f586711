// The project: everything a project file holds. So far the panel model, the
// four communication ports, the display languages, the screens, the panel
// settings, the alarm table, the data-transfer tasks, the bitmap library and
// the trend sampling sources (rebuilt from the screens, never stored); the
// stored form joins it as it is built.
#pragma once

#include "AlarmTable.h"
#include "CString.h"
#include "DataTransferList.h"
#include "HMIFrame.h"
#include "LangDefine.h"
#include "PanelSetting.h"
#include "PortCan.h"
#include "PortCom.h"
#include "SingleColorBitmapLib.h"
#include "TrendBufferSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

    // The first screen with that number; null when there is none.
    CHMIFrame* FindFrame(uint16_t number) const;
    // Takes the screen into the list and re-sorts it; false, and the screen
    // deleted, when a screen with its number exists (or it is null).
    bool AddFrame(std::unique_ptr<CHMIFrame> frame);
    // Removes the screen from the list and deletes it; false, and nothing
    // deleted, when it is not in the list.
    bool RemoveFrame(const CHMIFrame* frame);
    // The neighbour in list order; null at the ends or for a screen not in
    // the list.
    CHMIFrame* GetPrevFrame(const CHMIFrame* frame) const;
    CHMIFrame* GetNextFrame(const CHMIFrame* frame) const;
    // The smallest number 1, 2, 3 ... that no screen has.
    uint16_t GetFreeFrameNumber() const;
    // Ascending by number; screens with equal numbers end up in the reverse
    // of their previous order.
    void SortFrames();

    CString m_strName;            // project file title without extension
    CString m_strFilePath;        // full path of the project file
    CString m_strCompileFilePath; // the compiled image beside the project file
    int m_nHardwareId = 0;        // panel model id in the hardware catalogue
    std::array<CPortCom, kComPortCount> m_Com;
    CPortCan m_Can;
    CLangDefine m_Languages;
    std::vector<std::unique_ptr<CHMIFrame>> m_Frames; // kept in ascending number
    CPanelSetting m_PanelSetting;
    CAlarmTable m_AlarmTable;
    CDataTransferList m_DataTransfers;
    CSingleColorBitmapLib m_BitmapLib; // the pictures picture elements show
    CTrendBufferSet m_TrendBuffers; // rebuilt from the trend graphs; not stored
    int m_bShowLabels = 1;        // the canvas shows element labels
};
