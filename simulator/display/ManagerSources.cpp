/*
 * Answers the widgets' questions about alarms and trend samples by forwarding them to the alarm
 * manager or the trend sampler, without keeping data of its own. Constructing the object is what
 * registers it, so UseManagerSources only has to reach it.
 */
#include "ManagerSources.h"

#include "AlarmManager.h"
#include "ImageBytes.h"
#include "Runtime.h"
#include "TrendSampler.h"

#include <algorithm>

CManagerSources::CManagerSources()
{
    GetAlarmManager();
    GetTrendSampler();
    CWidgetSources& sources = GetWidgetSources();
    sources.SetAlarmLines(this);
    sources.SetTrendSamples(this);
}

CManagerSources::~CManagerSources()
{
    CWidgetSources& sources = GetWidgetSources();
    if (sources.GetAlarmLines() == this)
        sources.SetAlarmLines(nullptr);
    if (sources.GetTrendSamples() == this)
        sources.SetTrendSamples(nullptr);
}

int CManagerSources::GetActiveCount() const
{
    return static_cast<int>(GetAlarmManager().GetActiveCount());
}

bool CManagerSources::GetActive(int n, uint32_t& textOffset, AlarmStamp& stamp) const
{
    // A negative n is caught before the cast, which would turn -1 into a huge index; on false both
    // outputs stay untouched.
    const CAlarmEntry* entry = n >= 0 ? GetAlarmManager().GetActiveAt(static_cast<size_t>(n)) : nullptr;
    if (!entry)
        return false;
    // The record was bounded to its full size when the entry was made.
    textOffset = LoadU32(entry->GetRecord() + 28);
    // Copied out, so the caller's stamp does not depend on the entry staying in the list.
    std::copy_n(entry->GetTimeStamp(), CAlarmEntry::kTimeStampSize, stamp.bytes);
    return true;
}

uint32_t CManagerSources::GetStampTextOffset() const
{
    return GetAlarmManager().GetTimeStampTextOffset();
}

bool CManagerSources::HasChanged() const
{
    return GetAlarmManager().HasChanged();
}

uint32_t CManagerSources::GetSampleCount(int index) const
{
    // A negative index, or one without a buffer, counts as zero samples.
    const CTrendBuffer* buffer = index >= 0 ? GetTrendSampler().GetBuffer(static_cast<uint32_t>(index)) : nullptr;
    return buffer ? buffer->GetSampleCount() : 0;
}

bool CManagerSources::GetSample(int index, int n, uint8_t* destination, size_t length) const
{
    if (index < 0 || n < 0)
        return false;
    return GetTrendSampler().GetSample(static_cast<uint32_t>(index), static_cast<uint32_t>(n), destination, length);
}

void UseManagerSources()
{
    CRuntime::Current().Manager<CManagerSources>();
}
