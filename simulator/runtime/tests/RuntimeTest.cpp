/*
 * Checks how CRuntime makes, finds and ends its managers, including nested runtimes, concurrent
 * first use and shutdown hooks. The small types above the tests write to one shared log as they
 * are destroyed, so a test can clear the log, let a runtime end with its inner block and compare
 * the order afterwards. The log outlives each test, so a test that compares it has to clear it
 * first.
 */
#include "ProjectImage.h"
#include "Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

struct First {
    ~First() { Log().push_back("~First"); }
    int value = 0;
};
struct Second {
    ~Second() { Log().push_back("~Second"); }
};
// Made on first use of Outer, before Outer itself is complete.
struct Inner {
    ~Inner() { Log().push_back("~Inner"); }
};
struct Outer {
    Outer() { CRuntime::Current().Manager<Inner>(); }
    ~Outer() { Log().push_back("~Outer"); }
};
// Keeps no log: made from several threads at once.
struct Quiet {
    int value = 0;
};
// Reaches an older manager while it is destroyed.
struct Reacher {
    ~Reacher() { Log().push_back("~Reacher sees " + std::to_string(CRuntime::Current().Manager<First>().value)); }
};

} // namespace

TEST(RuntimeTest, ManagersAreMadeOnFirstUseAndDestroyedInReverse)
{
    Log().clear();
    {
        CRuntime runtime;
        EXPECT_EQ(runtime.ManagerCount(), 0u);
        runtime.Manager<First>().value = 7;
        runtime.Manager<Second>();
        runtime.Manager<Outer>();
        runtime.Manager<Reacher>();
        EXPECT_EQ(&runtime.Manager<First>(), &CRuntime::Current().Manager<First>());
        // First, Second, Reacher and Outer, plus the Inner that Outer's constructor asked for;
        // looking First up again adds none.
        EXPECT_EQ(runtime.ManagerCount(), 5u);
    }
    // Inner was complete before Outer, so it goes after it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"~Reacher sees 7", "~Outer", "~Inner", "~Second", "~First"}));
}

TEST(RuntimeTest, SlotsGiveSeparateObjectsOfOneType)
{
    CRuntime runtime;
    First& zero = runtime.Manager<First>(0);
    First& one = runtime.Manager<First>(1);
    EXPECT_NE(&zero, &one);
    EXPECT_EQ(&runtime.Manager<First>(1), &one);
    // First has slots 0 and 1 here, so 2 is just past the end and -1 just before the start.
    EXPECT_THROW(runtime.Manager<First>(2), std::out_of_range);
    EXPECT_THROW(runtime.Manager<First>(-1), std::out_of_range);
}

TEST(RuntimeTest, TheNewestRuntimeIsCurrentAndStateDoesNotLeak)
{
    CRuntime outer;
    GetProjectImage().SetPath("outer.bin");
    {
        CRuntime inner;
        EXPECT_EQ(&CRuntime::Current(), &inner);
        // The inner runtime has a project image of its own that still holds the starting path;
        // "outer.bin" here would mean shared state.
        EXPECT_EQ(GetProjectImage().GetPath(), "hmi.bin");
        GetProjectImage().SetPath("inner.bin");
    }
    EXPECT_EQ(&CRuntime::Current(), &outer);
    EXPECT_EQ(GetProjectImage().GetPath(), "outer.bin");
}

TEST(RuntimeTest, ARuntimeEndingOutOfOrderLeavesNoDanglingCurrent)
{
    auto older = std::make_unique<CRuntime>();
    auto newer = std::make_unique<CRuntime>();
    CRuntime* newest = newer.get();
    // Ending the older runtime must leave the newer one current.
    older.reset();
    EXPECT_EQ(&CRuntime::Current(), newest);
    newer.reset();
    // No runtime alive: the process-wide one answers.
    CRuntime& fallback = CRuntime::Current();
    EXPECT_NE(&fallback, newest);
    // Asking twice must give the same fallback, not a new one for each call.
    EXPECT_EQ(&CRuntime::Current(), &fallback);
}

TEST(RuntimeTest, ThreadsAskingAtOnceGetOneObject)
{
    CRuntime runtime;
    // Sized before the threads start and never resized, so each thread writes its own element
    // without a lock.
    std::vector<Quiet*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &CRuntime::Current().Manager<Quiet>(); });
    for (std::thread& thread : threads)
        thread.join();
    for (Quiet* each : seen)
        EXPECT_EQ(each, seen[0]);
    EXPECT_EQ(runtime.ManagerCount(), 1u);
}

TEST(RuntimeTest, ShutdownHooksRunNewestFirstBeforeAnyManagerGoes)
{
    Log().clear();
    {
        CRuntime runtime;
        // The hook reads this value at shutdown, which shows that First is still alive when hooks
        // run.
        runtime.Manager<First>().value = 3;
        runtime.AddShutdownHook([] {
            Log().push_back("first hook sees " + std::to_string(CRuntime::Current().Manager<First>().value));
        });
        runtime.Manager<Second>();
        runtime.AddShutdownHook([] { Log().push_back("second hook"); });
        // An empty hook is accepted and leaves no entry in the log.
        runtime.AddShutdownHook(nullptr);
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"second hook", "first hook sees 3", "~Second", "~First"}));
}
