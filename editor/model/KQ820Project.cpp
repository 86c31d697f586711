#include "KQ820Project.h"

#include "EditorState.h"

#include <algorithm>
#include <set>

CKQ820Project::CKQ820Project()
{
    for (int port = 0; port < kComPortCount; ++port)
        m_Com[static_cast<size_t>(port)].m_nPort = port;
    m_Can.m_nPort = kCanPort;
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
    if (!frame || FindFrame(frame->GetNumber()) != nullptr)
        return false;
    m_Frames.push_back(std::move(frame));
    SortFrames();
    return true;
}

bool CKQ820Project::RemoveFrame(const CHMIFrame* frame)
{
    auto found = std::find_if(m_Frames.begin(), m_Frames.end(),
                              [frame](const auto& held) { return held.get() == frame; });
    if (frame == nullptr || found == m_Frames.end())
        return false;
    m_Frames.erase(found);
    return true;
}

CHMIFrame* CKQ820Project::GetPrevFrame(const CHMIFrame* frame) const
{
    for (size_t i = 1; i < m_Frames.size(); ++i)
        if (m_Frames[i].get() == frame)
            return m_Frames[i - 1].get();
    return nullptr;
}

CHMIFrame* CKQ820Project::GetNextFrame(const CHMIFrame* frame) const
{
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
    std::stable_sort(m_Frames.begin(), m_Frames.end(),
                     [](const auto& a, const auto& b) { return a->GetNumber() < b->GetNumber(); });
}
