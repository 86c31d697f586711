// The one runtime object of the simulator. Every manager of the panel
// runtime (image, panel memory, status line, display manager, ports, ...)
// is one object of the current runtime, created on first use by its
// accessor (GetProjectImage() and its siblings) and destroyed with the
// runtime in reverse order of creation.
//
// A program creates one runtime for its whole run; a test creates a fresh
// one, so no state leaks from one test into the next. The newest runtime
// alive is the current one; when it is destroyed the newest one still alive
// becomes current again.
//
// The accessors are called hundreds of times in every idle pass and from
// the port threads, so reaching a manager that exists is one indexed atomic
// read: each manager type has a fixed number in the process, and every
// runtime keeps the pointer of its object at that number. Only making a
// manager takes the runtime's lock.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CRuntime {
public:
    // Objects one manager type can have (the two port objects use slots 0
    // and 1), and the manager types a process can have.
    static constexpr int kSlotCount = 2;
    static constexpr size_t kMaxManagerTypes = 64;

    CRuntime();
    ~CRuntime();
    CRuntime(const CRuntime&) = delete;
    CRuntime& operator=(const CRuntime&) = delete;

    // The runtime the accessors reach. Without any runtime alive, a
    // process-wide one made on first use.
    static CRuntime& Current();

    // The manager of type T in `slot` (0 or 1), created on first use.
    template <class T>
    T& Manager(int slot = 0)
    {
        std::atomic<void*>& place = Place(TypeNumber<T>(), slot);
        if (void* found = place.load(std::memory_order_acquire))
            return *static_cast<T*>(found);
        return *static_cast<T*>(Adopt(place, std::make_shared<T>()));
    }

    size_t ManagerCount() const;

    // Runs `hook` when this runtime ends, before any of its managers is
    // destroyed (the newest hook first). Worker threads are stopped and
    // joined this way while everything they touch still exists.
    void AddShutdownHook(std::function<void()> hook);

private:
    struct Entry {
        std::atomic<void*>* place;
        std::shared_ptr<void> object;
    };
    struct ProcessWide {};
    explicit CRuntime(ProcessWide);

    // The number of manager type T, the same in every runtime; given on the
    // type's first use. More than kMaxManagerTypes types throw
    // std::length_error.
    template <class T>
    static size_t TypeNumber()
    {
        static const size_t number = NewTypeNumber();
        return number;
    }
    static size_t NewTypeNumber();

    std::atomic<void*>& Place(size_t type, int slot)
    {
        if (slot < 0 || slot >= kSlotCount)
            ThrowBadSlot(slot);
        return m_places[type * kSlotCount + static_cast<size_t>(slot)];
    }
    [[noreturn]] static void ThrowBadSlot(int slot);

    // Keeps `object` at `place` unless another thread made the same manager
    // meanwhile; returns the one kept.
    void* Adopt(std::atomic<void*>& place, std::shared_ptr<void> object);

    // Written only under m_mutex; read without it.
    std::array<std::atomic<void*>, kMaxManagerTypes * kSlotCount> m_places{};
    mutable std::mutex m_mutex;
    std::vector<Entry> m_managers; // in order of creation
    std::vector<std::function<void()>> m_shutdownHooks;
    bool m_bRegistered = false;
};
