#include "CatalogueHome.h"

#include "EditorState.h"
#include "HardwareCatalogue.h"
#include "PLCLibrary.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

void StartAfresh()
{
    ResetPLCLibrary();
    ResetHardwareCatalogue();
    ResetEditorState();
}

} // namespace

ScopedCatalogueHome::ScopedCatalogueHome(const std::string& folder)
{
    if (const char* previous = std::getenv("KQCONFIG_HOME"))
        m_previous = previous;
    setenv("KQCONFIG_HOME", folder.c_str(), 1);
    StartAfresh();
}

ScopedCatalogueHome::~ScopedCatalogueHome()
{
    if (m_previous)
        setenv("KQCONFIG_HOME", m_previous->c_str(), 1);
    else
        unsetenv("KQCONFIG_HOME");
    StartAfresh();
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
