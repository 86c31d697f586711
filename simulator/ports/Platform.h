// The desktop services the ports stand on: the one mutex both ports share
// with the user-interface thread, sleeping, how port threads run and which
// PLC driver they call.
//
// The port mutex guards everything a port thread and the user-interface
// thread share. A lock waits at most 3000 ms; a caller that does not get
// it skips what it wanted to hand over (and says so on stderr), it never
// goes on unlocked.
//
// Ports run threaded (the program) or synchronously (tests and the
// headless runner: no threads, the caller pumps the ports). The clock and
// the driver are taken by a port when it starts; changing them later
// affects ports started later.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class IClock;
class IPlcDriver;

class CPlatform {
public:
    static constexpr uint32_t kLockTimeoutMs = 3000;

    CPlatform();
    ~CPlatform();
    CPlatform(const CPlatform&) = delete;
    CPlatform& operator=(const CPlatform&) = delete;

    // False when the mutex was not obtained in time.
    bool LockPorts();
    void UnlockPorts();
    // How long a lock waits (3000 ms unless a test shortens it).
    void SetLockTimeout(uint32_t milliseconds) { m_nLockTimeout.store(milliseconds); }

    // The clock the ports sleep on; the computer's clock until set.
    std::shared_ptr<IClock> GetClock() const;
    void SetClock(std::shared_ptr<IClock> clock);

    // Threaded until set otherwise.
    bool IsThreaded() const { return m_bThreaded.load(); }
    void SetThreaded(bool threaded) { m_bThreaded.store(threaded); }

    // The driver the ports call; null (the default) means the simulated PLC.
    std::shared_ptr<IPlcDriver> GetDriver() const;
    void SetDriver(std::shared_ptr<IPlcDriver> driver);

private:
    // The port mutex: a flag under a plain mutex and a condition variable,
    // so that a wait can time out. (ThreadSanitizer does not see the timed
    // lock of std::timed_mutex and would report every hand-over.)
    std::mutex m_portGuard;
    std::condition_variable m_portFree;
    bool m_bPortLocked = false;
    std::atomic<uint32_t> m_nLockTimeout{kLockTimeoutMs};
    std::atomic<bool> m_bThreaded{true};
    mutable std::mutex m_mutex; // guards the clock and the driver
    std::shared_ptr<IClock> m_pClock;
    std::shared_ptr<IPlcDriver> m_pDriver;
};

// Holds the port mutex for a scope when it was obtained.
class CPortLock {
public:
    explicit CPortLock(CPlatform& platform) : m_platform(platform), m_bOwns(platform.LockPorts()) {}
    ~CPortLock()
    {
        if (m_bOwns)
            m_platform.UnlockPorts();
    }
    CPortLock(const CPortLock&) = delete;
    CPortLock& operator=(const CPortLock&) = delete;

    bool Owns() const { return m_bOwns; }

private:
    CPlatform& m_platform;
    bool m_bOwns;
};

// The platform of the current runtime.
CPlatform& GetPlatform();
// The port mutex of the current runtime: it exists with the platform, so
// creating it only makes sure the platform exists.
void CreatePortLock();
bool LockPorts();
void UnlockPorts();
