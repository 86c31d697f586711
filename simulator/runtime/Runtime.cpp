#include "Runtime.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace {

// Port threads reach managers too, so the current runtime is read
// atomically; the runtimes alive are kept in order of their start, and the
// newest one alive is current even when an older one ends first.
std::atomic<CRuntime*> g_currentRuntime{nullptr};
std::mutex g_runtimesMutex;
std::vector<CRuntime*> g_runtimes;

void Register(CRuntime* runtime)
{
    std::lock_guard<std::mutex> lock(g_runtimesMutex);
    g_runtimes.push_back(runtime);
    g_currentRuntime.store(runtime);
}

void Unregister(CRuntime* runtime)
{
    std::lock_guard<std::mutex> lock(g_runtimesMutex);
    g_runtimes.erase(std::remove(g_runtimes.begin(), g_runtimes.end(), runtime), g_runtimes.end());
    g_currentRuntime.store(g_runtimes.empty() ? nullptr : g_runtimes.back());
}

} // namespace

CRuntime::CRuntime() : m_bRegistered(true)
{
    Register(this);
}

CRuntime::CRuntime(ProcessWide) {}

CRuntime::~CRuntime()
{
    for (;;) {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_shutdownHooks.empty())
                break;
            hook = std::move(m_shutdownHooks.back());
            m_shutdownHooks.pop_back();
        }
        hook();
    }
    // Newest first. Each entry leaves the list before its object goes, so a
    // destructor that reaches another manager never sees a dead one; the
    // runtime stays current meanwhile so those accessors still reach it.
    for (;;) {
        std::shared_ptr<void> object;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_managers.empty())
                break;
            Entry& newest = m_managers.back();
            newest.place->store(nullptr, std::memory_order_release);
            object = std::move(newest.object);
            m_managers.pop_back();
        }
        object.reset();
    }
    if (m_bRegistered)
        Unregister(this);
}

CRuntime& CRuntime::Current()
{
    if (CRuntime* runtime = g_currentRuntime.load())
        return *runtime;
    static CRuntime processWide{ProcessWide{}};
    return processWide;
}

void CRuntime::AddShutdownHook(std::function<void()> hook)
{
    if (!hook)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shutdownHooks.push_back(std::move(hook));
}

size_t CRuntime::ManagerCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_managers.size();
}

size_t CRuntime::NewTypeNumber()
{
    static std::atomic<size_t> next{0};
    const size_t number = next.fetch_add(1);
    if (number >= kMaxManagerTypes)
        throw std::length_error("more than " + std::to_string(kMaxManagerTypes) + " runtime manager types");
    return number;
}

void CRuntime::ThrowBadSlot(int slot)
{
    throw std::out_of_range("runtime manager slot " + std::to_string(slot));
}

void* CRuntime::Adopt(std::atomic<void*>& place, std::shared_ptr<void> object)
{
    std::shared_ptr<void> unused; // released after the lock: its destructor may reach managers
    std::lock_guard<std::mutex> lock(m_mutex);
    if (void* made = place.load(std::memory_order_relaxed)) {
        unused = std::move(object);
        return made;
    }
    void* kept = object.get();
    m_managers.push_back(Entry{&place, std::move(object)});
    place.store(kept, std::memory_order_release);
    return kept;
}
