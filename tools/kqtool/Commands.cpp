#include "Commands.h"

#include "CString.h"
#include "ImageDump.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Paths.h"
#include "ProjectProcedures.h"
#include "ToolMessageSink.h"
#include "ToolOutput.h"
#include "WindowlessHost.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

bool ParseModelId(const std::string& text, int& id)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, id);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// kqtool new [--force] MODEL-ID OUT.ZVX: a new project for the model, as
// the new-project road makes it: from the model's template project when
// there is one (its ports cleared, as the unvisited protocol page leaves
// them), else an empty project of that model with screen 1; no port is in
// use. An existing OUT is replaced only with --force.
int RunNew(const std::vector<std::string>& given)
{
    std::vector<std::string> arguments;
    bool force = false;
    for (const std::string& argument : given) {
        if (argument == "--force")
            force = true;
        else
            arguments.push_back(argument);
    }
    int modelId = 0;
    if (arguments.size() != 2 || !ParseModelId(arguments[0], modelId)) {
        std::fprintf(stderr, "usage: kqtool new [--force] MODEL-ID OUT.ZVX\n");
        PrintPanelModels(stderr);
        return 2;
    }
    std::error_code error;
    const std::filesystem::path out = std::filesystem::absolute(arguments[1], error);
    if (error) {
        ReportProblem(arguments[1], error.message());
        return 1;
    }
    if (const auto problem = ProjectOutputProblem(out, force)) {
        ReportProblem(arguments[1], *problem);
        return 1;
    }
    const CString path = FromNativePath(out);

    CWindowlessHost host;
    CKQ820Doc document(&host);
    ToolMessageSink().SetSubject(arguments[1], &document);
    CString reason;
    if (!NewProjectFromModel(document, modelId, path, reason)) {
        if (!reason.IsEmpty()) {
            ReportProblem(arguments[1], reason.ToUtf8());
            PrintPanelModels(stderr);
        }
        return 1;
    }
    ReportWritten(arguments[1], out);
    return 0;
}

// Opens the project as the editor does and makes it the current one; null
// (after the reason is on stderr) when it cannot be (OpenAndPublish).
CKQ820Project* OpenProject(CKQ820Doc& document, const std::string& argument)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(argument, error);
    if (error) {
        ReportProblem(argument, error.message());
        return nullptr;
    }
    CString reason;
    CKQ820Project* project = OpenAndPublish(document, FromNativePath(path), reason);
    if (!project && !reason.IsEmpty())
        ReportProblem(argument, reason.ToUtf8());
    return project;
}

// Compiles the current project and writes the image to `path`; the
// compile's warnings go to stderr under the project's name as given.
bool CompileTo(CKQ820Doc& document, const CString& path, const std::string& shownProject)
{
    std::vector<CString> warnings;
    CString reason;
    const bool written = CompileToFile(document, path, warnings, reason);
    for (const CString& warning : warnings)
        ReportProblem(shownProject, "warning: " + warning.ToUtf8());
    if (!written)
        std::fprintf(stderr, "kqtool: %s\n", reason.ToUtf8().c_str());
    return written;
}

// kqtool compile PROJECT.ZVX [IMAGE]: the image goes to IMAGE, or to the
// project's compile file beside it. The project file is not changed, and
// no file but an earlier image is replaced. An image larger than the
// panel takes is written with a warning and gives status 1.
int RunCompile(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.size() > 2) {
        std::fprintf(stderr, "usage: kqtool compile PROJECT.ZVX [IMAGE]\n");
        return 2;
    }
    CWindowlessHost host;
    CKQ820Doc document(&host);
    ToolMessageSink().SetSubject(arguments[0], &document);
    CKQ820Project* project = OpenProject(document, arguments[0]);
    if (!project)
        return 1;
    CString out = project->GetCompileFilePath();
    std::string shown = ShownCompilePath(arguments[0]);
    if (arguments.size() == 2) {
        std::error_code error;
        out = FromNativePath(std::filesystem::absolute(arguments[1], error));
        if (error) {
            ReportProblem(arguments[1], error.message());
            return 1;
        }
        shown = arguments[1];
    }
    const std::filesystem::path outPath = NativePath(out);
    if (const auto problem = CompileOutputProblem(*project, out)) {
        ReportProblem(shown, problem->Words());
        return 1;
    }
    if (!CompileTo(document, out, arguments[0]))
        return 1;
    ReportWritten(shown, outPath);
    return CheckImageFitsThePanel(shown, outPath) ? 0 : 1;
}

// kqtool package PROJECT.ZVX: compiles into the project's compile file and
// makes the download package beside the project, named after it with ".qw".
// An image the panel cannot take gets no package.
int RunPackage(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: kqtool package PROJECT.ZVX\n");
        return 2;
    }
    CWindowlessHost host;
    CKQ820Doc document(&host);
    ToolMessageSink().SetSubject(arguments[0], &document);
    CKQ820Project* project = OpenProject(document, arguments[0]);
    if (!project)
        return 1;
    const std::filesystem::path imagePath = NativePath(project->GetCompileFilePath());
    const std::string shownImage = ShownCompilePath(arguments[0]);
    if (const auto problem = CompileOutputProblem(*project, project->GetCompileFilePath())) {
        ReportProblem(shownImage, problem->Words());
        return 1;
    }
    const CString packagePath = GetPackageFilePath(*project);
    const std::string shownPackage = ShownPackagePath(arguments[0]);
    if (const auto problem = PackageOutputProblem(*project)) {
        ReportProblem(shownPackage, problem->Words());
        return 1;
    }
    if (!CompileTo(document, project->GetCompileFilePath(), arguments[0]))
        return 1;
    ReportWritten(shownImage, imagePath);
    if (!CheckImageFitsThePanel(shownImage, imagePath))
        return 1;
    CString reason;
    if (!MakeDownloadPackage(*project, &reason)) {
        if (!reason.IsEmpty())
            ReportProblem(shownPackage, reason.ToUtf8());
        return 1;
    }
    ReportWritten(shownPackage, NativePath(packagePath));
    return 0;
}

// kqtool dump IMAGE: the listing on stdout, written as it is made; exit
// status 1 when the image is damaged (its listing says where) or cannot be
// read.
int RunDump(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: kqtool dump IMAGE\n");
        return 2;
    }
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(CString::FromFileName(arguments[0]), bytes, error)) {
        ReportProblem(arguments[0], error.ToUtf8());
        return 1;
    }
    std::printf("image: %s\n", arguments[0].c_str());
    const bool whole = DumpImageTo(bytes,
                                   [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
    std::fflush(stdout);
    if (!whole)
        ReportProblem(arguments[0], "not a sound panel image");
    return whole ? 0 : 1;
}

} // namespace

const std::vector<KqCommand>& KqCommands()
{
    // Commands join this table as the libraries they drive arrive.
    static const std::vector<KqCommand> commands = {
        {"new", "[--force] MODEL-ID OUT.ZVX   a new project for that panel model (--force: replace OUT)", RunNew},
        {"compile", "PROJECT.ZVX [IMAGE]   compile the project into its compile file (or IMAGE)", RunCompile},
        {"dump", "IMAGE   list a panel image: header, sections, screens, element blocks, records", RunDump},
        {"package", "PROJECT.ZVX   compile the project and make its download package (NAME.qw)", RunPackage},
    };
    return commands;
}
