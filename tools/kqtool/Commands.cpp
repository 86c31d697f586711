#include "Commands.h"

#include "CString.h"
#include "ImageDump.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Paths.h"
#include "ProjectProcedures.h"
#include "WindowlessHost.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

bool ParseModelId(const std::string& text, int& id)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, id);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// kqtool new MODEL-ID OUT.ZVX: a new project for the model, as the
// new-project road makes it (NewProjectFromModel).
int RunNew(const std::vector<std::string>& arguments)
{
    int modelId = 0;
    if (arguments.size() != 2 || !ParseModelId(arguments[0], modelId)) {
        std::fprintf(stderr, "usage: kqtool new MODEL-ID OUT.ZVX\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path out = std::filesystem::absolute(arguments[1], error);
    if (error) {
        std::fprintf(stderr, "kqtool: %s: %s\n", arguments[1].c_str(), error.message().c_str());
        return 1;
    }
    const CString path = CString::FromUtf8(out.string());

    CWindowlessHost host;
    CKQ820Doc document(&host);
    CString reason;
    if (NewProjectFromModel(document, modelId, path, reason))
        return 0;
    if (!reason.IsEmpty())
        std::fprintf(stderr, "kqtool: %s\n", reason.ToUtf8().c_str());
    return 1;
}

// Opens the project as the editor does and makes it the current one; null
// (after the reason is on stderr) when it cannot be (OpenAndPublish).
CKQ820Project* OpenProject(CKQ820Doc& document, const std::string& argument)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(argument, error);
    if (error) {
        std::fprintf(stderr, "kqtool: %s: %s\n", argument.c_str(), error.message().c_str());
        return nullptr;
    }
    CString reason;
    CKQ820Project* project = OpenAndPublish(document, CString::FromUtf8(path.string()), reason);
    if (!project && !reason.IsEmpty())
        std::fprintf(stderr, "kqtool: %s: %s\n", argument.c_str(), reason.ToUtf8().c_str());
    return project;
}

// Compiles the current project and writes the image to `path`; the
// compile's warnings go to stderr.
bool CompileTo(CKQ820Doc& document, const CString& path)
{
    std::vector<CString> warnings;
    CString reason;
    const bool written = CompileToFile(document, path, warnings, reason);
    for (const CString& warning : warnings)
        std::fprintf(stderr, "kqtool: warning: %s\n", warning.ToUtf8().c_str());
    if (!written)
        std::fprintf(stderr, "kqtool: %s\n", reason.ToUtf8().c_str());
    return written;
}

// kqtool compile PROJECT.ZVX [IMAGE]: the image goes to IMAGE, or to the
// project's compile file beside it. The project file is not changed.
int RunCompile(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.size() > 2) {
        std::fprintf(stderr, "usage: kqtool compile PROJECT.ZVX [IMAGE]\n");
        return 2;
    }
    CWindowlessHost host;
    CKQ820Doc document(&host);
    CKQ820Project* project = OpenProject(document, arguments[0]);
    if (!project)
        return 1;
    CString out = project->GetCompileFilePath();
    if (arguments.size() == 2) {
        std::error_code error;
        out = CString::FromUtf8(std::filesystem::absolute(arguments[1], error).string());
        if (error) {
            std::fprintf(stderr, "kqtool: %s: %s\n", arguments[1].c_str(), error.message().c_str());
            return 1;
        }
    }
    return CompileTo(document, out) ? 0 : 1;
}

// kqtool package PROJECT.ZVX: compiles into the project's compile file and
// makes the download package beside the project, named after it with ".qw".
int RunPackage(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: kqtool package PROJECT.ZVX\n");
        return 2;
    }
    CWindowlessHost host;
    CKQ820Doc document(&host);
    CKQ820Project* project = OpenProject(document, arguments[0]);
    if (!project || !CompileTo(document, project->GetCompileFilePath()))
        return 1;
    return MakeDownloadPackage(*project) ? 0 : 1;
}

// kqtool dump IMAGE: the listing on stdout; exit status 1 when the image is
// damaged (its listing says where) or cannot be read.
int RunDump(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: kqtool dump IMAGE\n");
        return 2;
    }
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(CString::FromUtf8(arguments[0]), bytes, error)) {
        std::fprintf(stderr, "kqtool: %s\n", error.ToUtf8().c_str());
        return 1;
    }
    bool whole = false;
    const std::string listing = DumpImage(bytes, &whole);
    std::printf("image: %s\n%s", arguments[0].c_str(), listing.c_str());
    if (!whole)
        std::fprintf(stderr, "kqtool: %s is not a sound panel image\n", arguments[0].c_str());
    return whole ? 0 : 1;
}

} // namespace

const std::vector<KqCommand>& KqCommands()
{
    // Commands join this table as the libraries they drive arrive.
    static const std::vector<KqCommand> commands = {
        {"new", "MODEL-ID OUT.ZVX   a new project for that panel model", RunNew},
        {"compile", "PROJECT.ZVX [IMAGE]   compile the project into its compile file (or IMAGE)", RunCompile},
        {"dump", "IMAGE   list a panel image: header, sections, screens, element blocks, records", RunDump},
        {"package", "PROJECT.ZVX   compile the project and make its download package (NAME.qw)", RunPackage},
    };
    return commands;
}
