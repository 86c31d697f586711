/*
 * Swaps one environment variable around an editor context's lifetime, and gives the tests fixture
 * paths and raw file contents.
 */
#include "CatalogueHome.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

ScopedCatalogueHome::ScopedCatalogueHome(const std::string& folder)
{
    if (const char* previous = std::getenv("KQCONFIG_HOME"))
        m_previous = previous;
    setenv("KQCONFIG_HOME", folder.c_str(), 1);
    // Built only once the variable is set, so anything the context reads through it comes from the
    // test folder.
    m_context.emplace();
}

ScopedCatalogueHome::~ScopedCatalogueHome()
{
    // Must end before the variable changes back, reversing the constructor's order.
    m_context.reset();
    if (m_previous)
        setenv("KQCONFIG_HOME", m_previous->c_str(), 1);
    else
        unsetenv("KQCONFIG_HOME");
}

std::string SourceDir()
{
    const char* dir = std::getenv("KQ_SOURCE_DIR");
    return dir ? dir : ".";
}

std::string FixtureCatalogue()
{
    return SourceDir() + "/editor/model/tests/fixtures/catalogue";
}

std::string ProjectFixtureCatalogue()
{
    return SourceDir() + "/editor/model/tests/fixtures/project";
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
