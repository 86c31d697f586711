// Points the program folder (KQCONFIG_HOME) at a test folder for the life of
// the object, with a fresh editor context (catalogues, editor-wide state)
// that reads it; on exit the context ends and the folder is restored.
#pragma once

#include "CString.h"
#include "EditorContext.h"

#include <optional>
#include <ostream>
#include <string>

// Test failures show texts as UTF-8.
inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << text.ToUtf8() << '"';
}

class ScopedCatalogueHome {
public:
    explicit ScopedCatalogueHome(const std::string& folder);
    ~ScopedCatalogueHome();
    ScopedCatalogueHome(const ScopedCatalogueHome&) = delete;
    ScopedCatalogueHome& operator=(const ScopedCatalogueHome&) = delete;

private:
    std::optional<std::string> m_previous;
    std::optional<CEditorContext> m_context;
};

// The repository root (KQ_SOURCE_DIR, which CTest sets).
std::string SourceDir();
// The test catalogue under editor/model/tests/fixtures/catalogue.
std::string FixtureCatalogue();
// The catalogue of the project, port and address tests under
// editor/model/tests/fixtures/project: protocols 40 and 41, models 2 and 5.
std::string ProjectFixtureCatalogue();
// Reads a file's bytes (empty when it cannot).
std::string ReadBytes(const std::string& path);
