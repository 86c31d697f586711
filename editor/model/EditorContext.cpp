#include "EditorContext.h"

#include <algorithm>

namespace {

// The contexts alive, oldest first; the last is current.
std::vector<CEditorContext*>& Alive()
{
    static std::vector<CEditorContext*> contexts;
    return contexts;
}

} // namespace

CEditorContext::CEditorContext() : m_registered(true)
{
    Alive().push_back(this);
}

CEditorContext::CEditorContext(ProcessWide) {}

CEditorContext::~CEditorContext()
{
    // Newest first. Each entry leaves the list before its object goes, so a
    // destructor that reaches another object of this context (a project
    // leaving the editor state) never finds a dead one; the context stays
    // current meanwhile.
    while (!m_objects.empty()) {
        std::shared_ptr<void> object = std::move(m_objects.back().object);
        m_objects.pop_back();
        object.reset();
    }
    if (m_registered) {
        auto& alive = Alive();
        alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    }
}

CEditorContext& CEditorContext::Current()
{
    auto& alive = Alive();
    if (!alive.empty())
        return *alive.back();
    static CEditorContext processWide{ProcessWide{}};
    return processWide;
}

void* CEditorContext::Find(const std::type_info& type) const
{
    // Asked for thousands of times a compile: the type's own description
    // is found by its address, without comparing names.
    for (const Entry& entry : m_objects)
        if (entry.type == &type)
            return entry.object.get();
    for (const Entry& entry : m_objects)
        if (*entry.type == type)
            return entry.object.get();
    return nullptr;
}

void* CEditorContext::Adopt(const std::type_info& type, std::shared_ptr<void> object)
{
    m_objects.push_back(Entry{&type, std::move(object)});
    return m_objects.back().object.get();
}
