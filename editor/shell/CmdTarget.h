// A window that carries commands (canvas, view, main frame, a dialog with a
// menu): it registers a handler per command id, optionally with its own
// enable check in place of the table's rule (CommandTable.h). The router
// (CommandRouter.h) asks the windows of its route in order; the first that
// has a handler for the id decides whether it is enabled and runs it.
#pragma once

#include <functional>
#include <map>
#include <set>

class CCommandRouter;

class CCmdTarget {
public:
    using Handler = std::function<void()>;
    using EnableCheck = std::function<bool()>;

    CCmdTarget() = default;
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Handles command `id` with `run`; `enabled`, when given, replaces the
    // table's enable rule for this window's handler.
    void OnCommand(unsigned id, Handler run, EnableCheck enabled = {});
    bool HasCommand(unsigned id) const { return m_handlers.count(id) != 0; }

private:
    friend class CCommandRouter;
    struct Entry {
        Handler run;
        EnableCheck enabled;
    };
    const Entry* Find(unsigned id) const;

    std::map<unsigned, Entry> m_handlers;
    std::set<CCommandRouter*> m_routers; // routers whose route holds this window
};
