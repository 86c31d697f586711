// Test aid: points the program folder (KQCONFIG_HOME) at a test folder for
// the life of the object, and puts back what was there before.
#pragma once

#include <optional>
#include <string>

class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const std::string& folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    std::optional<std::string> m_Previous;
};
