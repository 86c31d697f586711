#include "PendingTemporaries.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Writes under way at the same time: a few at most.
constexpr int kSlots = 16;
constexpr size_t kNameBytes = 4096;

enum SlotState : int { kFree, kFilling, kNamed };

struct Slot {
    std::atomic<int> state{kFree};
    char name[kNameBytes];
};

Slot g_slots[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the table without a lock");

void RemovePendingAndEnd(int signal)
{
    for (Slot& slot : g_slots)
        if (slot.state.load() == kNamed)
            ::unlink(slot.name);
    // The signal is blocked while its handler runs: raised again with the
    // default action, it ends the program as soon as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Keeps SIGTERM and SIGINT away from this thread while it lives.
class CInterruptsHeld {
public:
    CInterruptsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGTERM);
        sigaddset(&held, SIGINT);
        pthread_sigmask(SIG_BLOCK, &held, &m_before);
    }
    ~CInterruptsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    CInterruptsHeld(const CInterruptsHeld&) = delete;
    CInterruptsHeld& operator=(const CInterruptsHeld&) = delete;

private:
    sigset_t m_before;
};

} // namespace

void RemoveTemporariesWhenInterrupted()
{
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = RemovePendingAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

int CPendingTemporary::Make(std::string& pattern)
{
    Forget();
    // Made and named with the signals held: a signal that comes in between
    // waits until the name is in the table.
    const CInterruptsHeld held;
    // Closed on exec: a program another thread starts meanwhile must not
    // inherit a file that is still being written.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0 || pattern.size() >= kNameBytes)
        return fd;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(g_slots[i].name, pattern.c_str(), pattern.size() + 1);
            g_slots[i].state.store(kNamed);
            m_slot = i;
            break;
        }
    }
    return fd;
}

void CPendingTemporary::Forget()
{
    if (m_slot >= 0)
        g_slots[m_slot].state.store(kFree);
    m_slot = -1;
}
