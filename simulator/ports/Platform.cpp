/*
 * Gives the ports a mutex whose wait can time out, and keeps the clock and driver behind a second
 * mutex, so that swapping them never waits on a hand-over. The free functions forward to the
 * current runtime's platform. A LockPorts that returned true needs exactly one UnlockPorts, which
 * CPortLock ties to a scope.
 */
#include "Platform.h"

#include "Clock.h"
#include "PlcDriver.h"
#include "Runtime.h"

#include <chrono>
#include <cstdio>

CPlatform& GetPlatform()
{
    return CRuntime::Current().Manager<CPlatform>();
}

void CreatePortLock()
{
    GetPlatform();
}

bool LockPorts()
{
    return GetPlatform().LockPorts();
}

void UnlockPorts()
{
    GetPlatform().UnlockPorts();
}

CPlatform::CPlatform() : m_pClock(std::make_shared<SystemClock>()) {}

CPlatform::~CPlatform() = default;

bool CPlatform::LockPorts()
{
    const uint32_t timeout = m_nLockTimeout.load();
    {
        std::unique_lock<std::mutex> guard(m_portGuard);
        // The predicate is tested before waiting, so even a timeout of 0 takes a free lock. The
        // flag records no owner: a thread that locks twice waits out the timeout and gets false.
        if (m_portFree.wait_for(guard, std::chrono::milliseconds(timeout), [this] { return !m_bPortLocked; })) {
            m_bPortLocked = true;
            return true;
        }
    }
    std::fprintf(stderr, "ports: the port mutex was not obtained within %u ms; this hand-over is skipped\n",
                 static_cast<unsigned>(timeout));
    return false;
}

void CPlatform::UnlockPorts()
{
    {
        std::lock_guard<std::mutex> guard(m_portGuard);
        m_bPortLocked = false;
    }
    // One wake-up is enough, since only one waiter can take the flag.
    m_portFree.notify_one();
}

std::shared_ptr<IClock> CPlatform::GetClock() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pClock;
}

void CPlatform::SetClock(std::shared_ptr<IClock> clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null brings back the system clock, so GetClock never returns null.
    m_pClock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::shared_ptr<IPlcDriver> CPlatform::GetDriver() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pDriver;
}

void CPlatform::SetDriver(std::shared_ptr<IPlcDriver> driver)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pDriver = std::move(driver);
}
