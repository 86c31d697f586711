/*
 * Turns key-state words into a bounded queue of press and release records, and wheel messages into
 * a saturating counter. The window's calls add to both, and the Take calls remove one change or
 * one step at a time, so neither side waits for the other.
 */
#include "PanelInput.h"

#include "Runtime.h"

#include <limits>

CPanelInput& GetPanelInput()
{
    return CRuntime::Current().Manager<CPanelInput>();
}

namespace {

int LowestBitCode(uint32_t bits)
{
    for (int bit = 0; bit < 32; ++bit)
        if (bits & (uint32_t{1} << bit))
            return bit + 1;
    return 0;
}

} // namespace

void CPanelInput::SetKeyState(uint32_t word)
{
    if (word == m_nWord)
        return;
    KeyChange change;
    change.word = word;
    // Added bits win over removed ones: going from 0x09 to 0x0C adds bit 2, so the record is a
    // press of code 3, and the loss of bit 0 shows only in the stored word.
    const uint32_t added = word & ~m_nWord;
    if (added != 0) {
        change.kind = kPress;
        change.code = LowestBitCode(added);
    } else {
        change.kind = kRelease;
        change.code = LowestBitCode(m_nWord & ~word);
    }
    m_nWord = word;
    if (m_changes.size() >= kMaxChanges)
        m_changes.pop_front();
    m_changes.push_back(change);
}

bool CPanelInput::TakeKeyChange(KeyChange& change)
{
    if (m_changes.empty())
        return false;
    change = m_changes.front();
    m_changes.pop_front();
    return true;
}

void CPanelInput::AddWheelStep(int delta)
{
    if (delta > 0) {
        if (m_nWheelSteps < std::numeric_limits<int16_t>::max())
            ++m_nWheelSteps;
    } else if (m_nWheelSteps > std::numeric_limits<int16_t>::min()) {
        --m_nWheelSteps;
    }
}

int CPanelInput::TakeWheelStep()
{
    const int step = m_nWheelSteps > 0 ? 1 : m_nWheelSteps < 0 ? -1 : 0;
    m_nWheelSteps = static_cast<int16_t>(m_nWheelSteps - step);
    return step;
}
