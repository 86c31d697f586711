#include "CmdTarget.h"

#include "CommandRouter.h"

CCmdTarget::~CCmdTarget()
{
    // A window that goes away leaves every route it was on.
    const auto routers = m_routers;
    for (CCommandRouter* router : routers)
        router->RemoveTarget(this);
}

void CCmdTarget::OnCommand(unsigned id, Handler run, EnableCheck enabled)
{
    m_handlers[id] = Entry{std::move(run), std::move(enabled)};
}

const CCmdTarget::Entry* CCmdTarget::Find(unsigned id) const
{
    const auto it = m_handlers.find(id);
    return it == m_handlers.end() ? nullptr : &it->second;
}
