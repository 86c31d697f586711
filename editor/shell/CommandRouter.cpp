/*
 * Keeps the route and the targets' own sets of routers in step: whatever enters or leaves m_route
 * is added to or erased from m_routers too. Execute asks IsEnabled, which finds the target through
 * Handler.
 */
#include "CommandRouter.h"

#include "CmdTarget.h"

#include <algorithm>

CCommandRouter::~CCommandRouter()
{
    for (CCmdTarget* target : m_route)
        target->m_routers.erase(this);
}

void CCommandRouter::SetRoute(const std::vector<CCmdTarget*>& route)
{
    // The old targets are unlinked before the new ones are linked, so a target on both routes
    // stays registered.
    for (CCmdTarget* target : m_route)
        target->m_routers.erase(this);
    m_route.clear();
    for (CCmdTarget* target : route) {
        if (!target)
            continue;
        m_route.push_back(target);
        target->m_routers.insert(this);
    }
}

void CCommandRouter::RemoveTarget(CCmdTarget* target)
{
    m_route.erase(std::remove(m_route.begin(), m_route.end(), target), m_route.end());
    target->m_routers.erase(this);
}

CommandState CCommandRouter::State() const
{
    return m_stateSource ? m_stateSource() : CommandState{};
}

CCmdTarget* CCommandRouter::Handler(unsigned id) const
{
    for (CCmdTarget* target : m_route)
        if (target->HasCommand(id))
            return target;
    return nullptr;
}

bool CCommandRouter::IsEnabled(unsigned id) const
{
    const CCmdTarget* target = Handler(id);
    if (!target)
        return false;
    const CCmdTarget::Entry* entry = target->Find(id);
    if (entry->enabled)
        return entry->enabled();
    const CommandInfo* info = FindCommand(id);
    // A handled id without a table row counts as enabled.
    return !info || IsCommandEnabled(info->rule, id, State());
}

bool CCommandRouter::Execute(unsigned id)
{
    if (!IsEnabled(id))
        return false;
    // Copied: the handler may replace itself or end the window.
    const CCmdTarget::Handler run = Handler(id)->Find(id)->run;
    // run() may destroy this router and m_life with it; the local weak pointer then shows that
    // m_afterCommand must not be touched.
    const std::weak_ptr<int> life = m_life;
    if (run)
        run();
    if (!life.expired() && m_afterCommand)
        m_afterCommand();
    return true;
}
