// What kqtool tells its user and where it lets output go, apart from the
// procedures its commands run: every problem as "kqtool: <file>: <what>"
// on stderr, every file written as one "wrote <file> (<n> bytes)" line on
// stdout, and the check that keeps a new project from replacing a file
// unasked (the other outputs pass OutputProblem).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

// "kqtool: <file>: <what>" on stderr ("kqtool: <what>" without a file).
void ReportProblem(const std::string& file, const std::string& what);
// 5120 -> "5,120".
std::string GroupDigits(std::uintmax_t number);
// "wrote <shown> (<size> bytes)" on stdout, the size taken from the file.
void ReportWritten(const std::string& shown, const std::filesystem::path& path);

// Why `out` (absolute, as given) may not take a new project: a folder
// (NamesAFolder), or an existing file unless `force`.
std::optional<std::string> ProjectOutputProblem(const std::filesystem::path& out, bool force);
// False, after a warning naming the size and the limit, when the image at
// `path` is larger than the panel's image buffer.
bool CheckImageFitsThePanel(const std::string& shown, const std::filesystem::path& path);
// The compile file of a project as the user named the project: beside it,
// its name cut before the last '.', with ".bin~".
std::string ShownCompilePath(const std::string& projectArgument);
// The package of a project as the user named the project: beside it, named
// after it with ".qw".
std::string ShownPackagePath(const std::string& projectArgument);
// The panel models of the hardware catalogue, one "  ID  NAME" line each.
void PrintPanelModels(std::FILE* out);
