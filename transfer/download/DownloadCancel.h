// Stopping a download from another thread. The procedure asks IsCancelled
// between its steps; waits made through CCancellableClock, and a worker
// waiting for the user to close a message box, end as soon as Cancel is
// called, so the thread that cancels can join the worker without waiting
// for seconds of reconnect delays.
#pragma once

#include "Clock.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CDownloadCancel {
public:
    void Cancel();
    bool IsCancelled() const;
    // Waits up to `milliseconds`, or less when cancelled.
    void WaitFor(uint32_t milliseconds);
    // Waits until `ready()` holds or the download is cancelled. Whoever makes
    // `ready()` true calls Notify afterwards.
    void WaitUntil(const std::function<bool()>& ready);
    void Notify();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_cancelled = false;
};

// The system clock whose Sleep ends early when the download is cancelled.
class CCancellableClock : public IClock {
public:
    explicit CCancellableClock(std::shared_ptr<CDownloadCancel> cancel) : m_cancel(std::move(cancel)) {}
    LocalTime Now() const override { return m_system.Now(); }
    uint64_t Milliseconds() const override { return m_system.Milliseconds(); }
    void Sleep(uint32_t milliseconds) override { m_cancel->WaitFor(milliseconds); }

private:
    SystemClock m_system;
    std::shared_ptr<CDownloadCancel> m_cancel;
};
