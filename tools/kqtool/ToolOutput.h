// What kqtool tells its user and where it lets output go, apart from the
// procedures its commands run: every problem as "kqtool: <file>: <what>"
// on stderr, every file written as one "wrote <file> (<n> bytes)" line on
// stdout, and the checks that keep an output from destroying a file the
// user still needs (the project itself, a file that is not a panel image,
// an existing project, a folder).
#pragma once

#include "PanelImageFormat.h"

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

// Why `out` (given as `given`) may not take the image compiled from
// `project`: a folder, the project itself, or an existing file that is not
// a panel image (an empty file holds nothing and may be replaced).
std::optional<std::string> ImageOutputProblem(const std::filesystem::path& out, const std::string& given,
                                              const std::filesystem::path& project);
// Why `out` (given as `given`) may not take a new project: a folder, or an
// existing file unless `force`.
std::optional<std::string> ProjectOutputProblem(const std::filesystem::path& out, const std::string& given,
                                                bool force);
// Why `out` may not take the download package of `project`: the project
// itself.
std::optional<std::string> PackageOutputProblem(const std::filesystem::path& out,
                                                const std::filesystem::path& project);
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
