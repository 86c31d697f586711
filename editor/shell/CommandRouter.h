// Carries a command (menu item, toolbar button, key) to the window that
// handles it. The route lists the windows in the order they are asked:
// canvas first, then the view, then the main frame, so a command the canvas
// handles never reaches the view. A command is enabled when the first window
// with a handler says so (its own check, else the table's rule on the
// current state); a command nobody handles is disabled. Execute checks again
// before it runs anything, so a command disabled since the menu or the key
// was last updated does not run.
#pragma once

#include "CommandTable.h"

#include <functional>
#include <memory>
#include <vector>

class CCmdTarget;

class CCommandRouter {
public:
    CCommandRouter() = default;
    ~CCommandRouter();
    CCommandRouter(const CCommandRouter&) = delete;
    CCommandRouter& operator=(const CCommandRouter&) = delete;

    // The windows asked, in order (null entries are skipped).
    void SetRoute(const std::vector<CCmdTarget*>& route);
    const std::vector<CCmdTarget*>& Route() const { return m_route; }
    void RemoveTarget(CCmdTarget* target);

    // The state the table's enable rules look at; without a source every
    // rule sees the empty state (no project).
    void SetStateSource(std::function<CommandState()> source) { m_stateSource = std::move(source); }
    CommandState State() const;

    // The window that handles `id`; null when none does.
    CCmdTarget* Handler(unsigned id) const;
    bool IsEnabled(unsigned id) const;
    // Runs the command when it is enabled; true when it ran.
    bool Execute(unsigned id);

    // Called after every command that ran (the menus and buttons update
    // their enabled state).
    void SetAfterCommand(std::function<void()> after) { m_afterCommand = std::move(after); }

private:
    std::vector<CCmdTarget*> m_route;
    std::function<CommandState()> m_stateSource;
    std::function<void()> m_afterCommand;
    // Tells Execute whether a handler ended the router with its window.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
