#include "DownloadCancel.h"

#include <chrono>

void CDownloadCancel::Cancel()
{
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    m_changed.notify_all();
}

bool CDownloadCancel::IsCancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

void CDownloadCancel::WaitFor(uint32_t milliseconds)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_cancelled; });
}

void CDownloadCancel::WaitUntil(const std::function<bool()>& ready)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_cancelled || ready(); });
}

void CDownloadCancel::Notify()
{
    // Taking the lock orders the change the caller made before the waiter's
    // next look at it.
    { std::lock_guard lock(m_mutex); }
    m_changed.notify_all();
}
