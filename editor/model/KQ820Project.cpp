/*
 * Builds, stores and loads the project object, and keeps its screen list, its file paths and the
 * port bindings of its addresses consistent. Storing and loading go through one Serialize, whose
 * two branches must follow the same order, with version checks for parts that older files lack.
 * While it runs, the editor state names this project, so that nested objects can find it. The
 * screens are owned by a list sorted by number, which the lookup and neighbour methods read.
 * Rebinding and port swapping both walk the panel settings, alarms, transfers and every element of
 * every screen.
 */
#include "KQ820Project.h"

#include "EditorState.h"
#include "GraphElement.h"
#include "Paths.h"
#include "StringTable.h"

#include <algorithm>
#include <set>

namespace {

// Element and bitmap code asks which project is being read or written; the
// answer holds for the whole of the project's Serialize, also when it throws.
class SerializingScope {
public:
    explicit SerializingScope(CKQ820Project* project) { GetEditorState().g_pSerializingProject = project; }
    // Sets null rather than an earlier project, so two scopes must not be nested.
    ~SerializingScope() { GetEditorState().g_pSerializingProject = nullptr; }
    SerializingScope(const SerializingScope&) = delete;
    SerializingScope& operator=(const SerializingScope&) = delete;
};

// The first version with a sub-version, and the first with the labels flag,
// the bitmap library and the data-transfer tasks.
constexpr uint32_t kFirstSubVersionVersion = 3;
constexpr uint32_t kFirstLabelsVersion = 2;
constexpr uint32_t kFirstBitmapLibVersion = 4;
constexpr uint32_t kFirstDataTransferVersion = 5;

} // namespace

std::string_view ProjectFileSignature()
{
    // Built at the first call and kept until the program ends, so the returned view stays valid.
    static const std::string signature = NewClassTag(kProjectClassName, kProjectSchema);
    return signature;
}

CKQ820Project::CKQ820Project()
{
    for (int port = 0; port < kComPortCount; ++port)
        m_Com[static_cast<size_t>(port)].m_nPort = port;
    m_Can.m_nPort = kCanPort;
}

CKQ820Project::~CKQ820Project()
{
    // Nothing may keep pointing at a project that is gone.
    CEditorState& state = GetEditorState();
    // Compared first, so destroying some other project leaves the current one in place.
    if (state.g_pCurrentProject == this)
        state.g_pCurrentProject = nullptr;
    if (state.g_pSerializingProject == this)
        state.g_pSerializingProject = nullptr;
}

void CKQ820Project::Serialize(CArchive& ar)
{
    SerializingScope scope(this);
    if (ar.IsStoring()) {
        ar.WriteU32(kProjectVersion);
        ar.WriteU32(kProjectSubVersion);
        ar.WriteI32(m_nHardwareId);
        ar.WriteI32(m_bShowLabels);
        // The picture elements count their pictures while they are written.
        m_BitmapLib.ResetRefCounts();
        // No port count is written, which makes the number of serial ports a fixed part of the
        // file format.
        for (CPortCom& com : m_Com)
            com.Serialize(ar);
        m_Can.Serialize(ar);
        m_Languages.Serialize(ar);
        // The screens must be written before the bitmap library, because writing them is what
        // brings its picture counts up to date.
        SerializeObjectList(ar, m_Frames);
        m_PanelSetting.Serialize(ar);
        m_AlarmTable.Serialize(ar);
        m_BitmapLib.Serialize(ar);
        m_DataTransfers.Serialize(ar);
        return;
    }

    const uint32_t version = ar.ReadU32();
    // The sub-version is read only when the file has one. In a version 2 file the next four bytes
    // are the model id, and reading them here would shift everything after them.
    if (version >= kFirstSubVersionVersion && ar.ReadU32() > kProjectSubVersion)
        throw CProjectException(LoadStringId(kIdsNewerProject));
    m_nHardwareId = ar.ReadI32();
    m_bShowLabels = version >= kFirstLabelsVersion ? ar.ReadI32() : 1;
    for (CPortCom& com : m_Com)
        com.Serialize(ar);
    m_Can.Serialize(ar);
    m_Languages.Serialize(ar);
    SerializeObjectList(ar, m_Frames);
    m_PanelSetting.Serialize(ar);
    m_AlarmTable.Serialize(ar);
    // For an older file the library stays as constructed, which is why loading expects a fresh
    // project.
    if (version >= kFirstBitmapLibVersion)
        m_BitmapLib.Serialize(ar);
    if (version >= kFirstDataTransferVersion)
        m_DataTransfers.Serialize(ar);
}

CPortCom* CKQ820Project::GetComPort(int port)
{
    return port >= 0 && port < kComPortCount ? &m_Com[static_cast<size_t>(port)] : nullptr;
}

const CPortCom* CKQ820Project::GetComPort(int port) const
{
    return port >= 0 && port < kComPortCount ? &m_Com[static_cast<size_t>(port)] : nullptr;
}

bool CKQ820Project::IsPortEnabled(int port) const
{
    // The CAN port number lies outside the serial range, so GetComPort gives null for it and the
    // last line answers.
    if (const CPortCom* com = GetComPort(port))
        return com->m_bEnable != 0;
    return port == kCanPort && m_Can.m_bEnable != 0;
}

int CKQ820Project::GetPortPlcId(int port) const
{
    if (const CPortCom* com = GetComPort(port))
        return com->m_nPlcId;
    return port == kCanPort ? m_Can.m_nPlcId : 0;
}

CHMIFrame* CKQ820Project::FindFrame(uint16_t number) const
{
    for (const auto& frame : m_Frames)
        if (frame->GetNumber() == number)
            return frame.get();
    return nullptr;
}

bool CKQ820Project::AddFrame(std::unique_ptr<CHMIFrame> frame)
{
    // The null test has to come first, as the number is read from the screen. A refused screen is
    // destroyed with the parameter.
    if (!frame || FindFrame(frame->GetNumber()) != nullptr)
        return false;
    m_Frames.push_back(std::move(frame));
    // Sorting moves the owning pointers and not the screens, so plain pointers to screens stay
    // valid.
    SortFrames();
    return true;
}

bool CKQ820Project::RemoveFrame(const CHMIFrame* frame)
{
    auto found = std::find_if(m_Frames.begin(), m_Frames.end(),
                              [frame](const auto& held) { return held.get() == frame; });
    if (frame == nullptr || found == m_Frames.end())
        return false;
    // Destroys the screen; the others keep their order, so no new sort is needed.
    m_Frames.erase(found);
    return true;
}

CHMIFrame* CKQ820Project::GetPrevFrame(const CHMIFrame* frame) const
{
    // Starts at the second screen, since the first has no predecessor. With screens 1, 5 and 9,
    // the one before 5 is 1.
    for (size_t i = 1; i < m_Frames.size(); ++i)
        if (m_Frames[i].get() == frame)
            return m_Frames[i - 1].get();
    return nullptr;
}

CHMIFrame* CKQ820Project::GetNextFrame(const CHMIFrame* frame) const
{
    // Written as i + 1 < size because size - 1 would wrap to a huge number for an empty list.
    for (size_t i = 0; i + 1 < m_Frames.size(); ++i)
        if (m_Frames[i].get() == frame)
            return m_Frames[i + 1].get();
    return nullptr;
}

uint16_t CKQ820Project::GetFreeFrameNumber() const
{
    std::set<uint16_t> used;
    for (const auto& frame : m_Frames)
        used.insert(frame->GetNumber());
    // Counts up from 1 and fills gaps: with 1, 2 and 4 in use the result is 3.
    uint16_t number = 1;
    // Stops at the last number rather than wrapping to 0 should all be taken.
    while (used.count(number) && number < 0xFFFF)
        ++number;
    return number;
}

void CKQ820Project::SortFrames()
{
    // Reversing first, then a stable ascending sort, puts screens with equal
    // numbers in the reverse of their previous order, as insertion into a
    // descending list read back from its end does.
    std::reverse(m_Frames.begin(), m_Frames.end());
    // With two screens numbered 7, the list 7a, 3, 7b is reversed to 7b, 3, 7a and then sorted to
    // 3, 7b, 7a.
    std::stable_sort(m_Frames.begin(), m_Frames.end(),
                     [](const auto& a, const auto& b) { return a->GetNumber() < b->GetNumber(); });
}

void CKQ820Project::SetFilePath(const CString& path)
{
    m_strFilePath = path;
    const CString file = GetFileNameFromPath(path);
    // A name without a dot stays whole rather than becoming empty.
    const int dot = file.ReverseFind(u'.');
    m_strName = dot >= 0 ? file.Left(dot) : file;
    CString folder = path;
    // The folder has to keep its closing separator, because the name is appended to it directly.
    StripFileName(folder, true);
    m_strCompileFilePath = folder + m_strName + u".bin~";
}

CString CKQ820Project::GetImageFolder() const
{
    CString folder = m_strFilePath;
    StripFileName(folder, true);
    return folder + u"image";
}

// Anything new in the project that holds an address has to be added both here and in SwapComPorts,
// or it keeps its old binding.
void CKQ820Project::RebindAddresses()
{
    m_PanelSetting.m_ControlAddr.RefreshRegister();
    m_AlarmTable.RefreshRegisters();
    m_DataTransfers.RefreshRegisters();
    for (const auto& frame : m_Frames)
        for (const auto& element : frame->GetElementList())
            element->RebindAddress();
}

void CKQ820Project::SwapComPorts(int a, int b)
{
    if (a == b)
        return;
    // Both ports are checked before the first swap, so a bad number cannot leave the addresses
    // half exchanged.
    if (!GetComPort(a) || !GetComPort(b))
        throw CProjectException(u"Only can switch COM0~2");

    // Each call exchanges both directions at once. Binding a to b and then b to a in two passes
    // would gather all addresses on a.
    m_PanelSetting.m_ControlAddr.SwapPort(a, b);
    m_AlarmTable.SwapPort(a, b);
    m_DataTransfers.SwapPort(a, b);
    for (const auto& frame : m_Frames)
        for (const auto& element : frame->GetElementList())
            element->SwapPort(a, b);
    // The settings follow the addresses, so an address keeps the protocol it was set up for while
    // its port number changes.
    m_Com[static_cast<size_t>(a)].SwapSettings(m_Com[static_cast<size_t>(b)]);
}
