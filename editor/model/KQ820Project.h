// The project: everything a project file holds. The panel model, the four
// communication ports, the display languages, the screens, the panel
// settings, the alarm table, the data-transfer tasks and the bitmap library,
// with the paths of the project file and of its compiled image. The project
// file is this object stored with its class tag (CKQ820Doc reads and writes
// it); the trend sampling set is rebuilt at every compile and not stored.
#pragma once

#include "AlarmTable.h"
#include "Archive.h"
#include "CString.h"
#include "DataTransferList.h"
#include "HMIFrame.h"
#include "LangDefine.h"
#include "PanelSetting.h"
#include "PortCan.h"
#include "PortCom.h"
#include "SingleColorBitmapLib.h"
#include "StringIds.h"
#include "TrendBufferSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

// The class name, the schema and the version with which projects are
// stored.
inline constexpr char kProjectClassName[] = "CKQ820Project";
inline constexpr uint16_t kProjectSchema = 1;
inline constexpr uint32_t kProjectVersion = 5;
// The newest sub-version this program reads (and the one it writes).
inline constexpr uint32_t kProjectSubVersion = 5;
// How every project file starts: the tag of its first object, the project
// (NewClassTag).
std::string_view ProjectFileSignature();

// A failure the project reports with a text for the user: a file made by a
// newer program, or a port swap outside COM0..COM2. The caller shows it.
class CProjectException : public std::runtime_error {
public:
    explicit CProjectException(const CString& text) : std::runtime_error(text.ToUtf8()), m_text(text) {}
    const CString& Text() const { return m_text; }

private:
    CString m_text;
};

class CKQ820Project : public CObject {
public:
    // COM0..COM2 get the port numbers 0..2 and the CAN port 3; no port is used.
    CKQ820Project();
    ~CKQ820Project() override;
    CKQ820Project(const CKQ820Project&) = delete;
    CKQ820Project& operator=(const CKQ820Project&) = delete;

    const char* GetClassName() const override { return kProjectClassName; }

    // Stored form, version 5 with sub-version 5: model id, labels flag,
    // COM0..COM2, the CAN port, the languages, the screens (tagged), the
    // panel settings, the alarm table, the bitmap library, the data-transfer
    // tasks. Older files: version 1 has no labels flag (read as 1), versions
    // 1 and 2 no sub-version, versions up to 3 no bitmap library, up to 4 no
    // data-transfer tasks. Storing first resets the library's counts, so the
    // picture elements written count their pictures and the library writes
    // only those. The project is the serialising project for the duration.
    // A sub-version above 5 throws CProjectException with string 61282;
    // damaged data throws CArchiveException. Loading is meant for a fresh
    // project (the document discards one that failed to load).
    void Serialize(CArchive& ar) override;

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

    // The project file's path; the name becomes the file name without its
    // last extension ("plant.old.ZVX" -> "plant.old") and the compiled image
    // the name with ".bin~" in the same folder.
    void SetFilePath(const CString& path);
    const CString& GetName() const { return m_strName; }
    const CString& GetFilePath() const { return m_strFilePath; }
    const CString& GetCompileFilePath() const { return m_strCompileFilePath; }
    // The folder of user pictures: "image" in the project's folder.
    CString GetImageFolder() const;

    // After the communication settings changed: every address on a port
    // whose reset flag is set (g_bPortReset) falls back to a panel register
    // (an element fits what follows from it, such as an ASCII field's
    // length); the panel settings, alarms, transfer tasks, then every
    // element of every screen. The editor calls it through CKQ820Doc, which
    // tells the views.
    void RebindAddresses();
    // Exchanges serial ports a and b (0..2): every address bound to one is
    // bound to the other, and the two ports exchange their settings (each
    // keeps its number). Nothing for a == b. A port outside 0..2 throws
    // CProjectException "Only can switch COM0~2" before anything changes.
    // The editor calls it through CKQ820Doc::SwapComPorts, which reloads
    // the protocol configurations, marks the document and tells the views.
    void SwapComPorts(int a, int b);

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

// Fills the registry with every class a project file, a model template or
// the element clipboard stores with a tag: the project, screens, language
// items, every element kind and what elements keep in their lists, and the
// bitmap library's items.
void RegisterProjectClasses(CClassRegistry& registry);
