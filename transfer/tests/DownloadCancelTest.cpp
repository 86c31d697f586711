// Cancelling a download from another thread ends its waits at once.
#include "DownloadCancel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// The sleep asks for ten minutes and the bound is one, so only a cancel can pass this. `started`
// is set before Sleep, so Cancel may come before or during the wait, and both orders must end it.
TEST(DownloadCancel, CancelEndsALongSleepOnAnotherThread)
{
    auto cancel = std::make_shared<CDownloadCancel>();
    CCancellableClock clock(cancel);
    std::atomic<bool> started{false};
    const auto begin = std::chrono::steady_clock::now();
    std::thread sleeper([&] {
        started = true;
        clock.Sleep(600000);
    });
    while (!started)
        std::this_thread::yield();
    cancel->Cancel();
    sleeper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(60));
    EXPECT_TRUE(cancel->IsCancelled());

    // Once cancelled, later sleeps do not wait at all.
    const auto again = std::chrono::steady_clock::now();
    clock.Sleep(600000);
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(60));
}

// `done` is set before Notify, so a woken waiter finds its condition true even if the notice came
// first. The second condition stays false, so only Cancel can end that wait.
TEST(DownloadCancel, WaitUntilEndsOnTheConditionOrOnCancel)
{
    CDownloadCancel cancel;
    std::atomic<bool> done{false};
    std::thread other([&] {
        done = true;
        cancel.Notify();
    });
    cancel.WaitUntil([&] { return done.load(); });
    other.join();
    EXPECT_FALSE(cancel.IsCancelled());

    std::thread canceller([&] { cancel.Cancel(); });
    cancel.WaitUntil([] { return false; });
    canceller.join();
    EXPECT_TRUE(cancel.IsCancelled());
}
