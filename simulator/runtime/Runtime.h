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
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class CRuntime {
public:
    CRuntime();
    ~CRuntime();
    CRuntime(const CRuntime&) = delete;
    CRuntime& operator=(const CRuntime&) = delete;

    // The runtime the accessors reach. Without any runtime alive, a
    // process-wide one made on first use.
    static CRuntime& Current();

    // The manager of type T in `slot` (the two port objects use slots 0 and
    // 1), created on first use.
    template <class T>
    T& Manager(int slot = 0)
    {
        if (void* found = Find(typeid(T), slot))
            return *static_cast<T*>(found);
        return *static_cast<T*>(Adopt(typeid(T), slot, std::make_shared<T>()));
    }

    size_t ManagerCount() const;

    // Runs `hook` when this runtime ends, before any of its managers is
    // destroyed (the newest hook first). Worker threads are stopped and
    // joined this way while everything they touch still exists.
    void AddShutdownHook(std::function<void()> hook);

private:
    struct Entry {
        std::type_index type;
        int slot;
        std::shared_ptr<void> object;
    };
    struct ProcessWide {};
    explicit CRuntime(ProcessWide);

    void* Find(std::type_index type, int slot) const;
    // Keeps `object` unless another thread made the same manager meanwhile;
    // returns the one kept.
    void* Adopt(std::type_index type, int slot, std::shared_ptr<void> object);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_managers; // in order of creation
    std::vector<std::function<void()>> m_shutdownHooks;
    bool m_bRegistered = false;
};
