/*
 * Changes the environment of the whole process, so overlapping scopes must end in reverse order.
 */
#include "ScopedProgramFolder.h"

#include <cstdlib>

ScopedProgramFolder::ScopedProgramFolder(const std::string& folder)
{
    // Copied, because setenv may invalidate the pointer.
    if (const char* previous = std::getenv("KQCONFIG_HOME"))
        m_Previous = previous;
    setenv("KQCONFIG_HOME", folder.c_str(), 1);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    if (m_Previous)
        setenv("KQCONFIG_HOME", m_Previous->c_str(), 1);
    else
        unsetenv("KQCONFIG_HOME");
}
