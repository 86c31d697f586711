/*
 * Turns a fixed program name into a checked absolute path, then hands that path and an argument
 * list to the process runner. The public calls differ in their arguments and in whether they wait:
 * three go through the private StartDetached, while the two helper runs call Run themselves and
 * look at its outcome. A failed start gives one message, either from Resolve or after the runner
 * refuses.
 */
#include "ProgramLauncher.h"

#include "IProcessRunner.h"
#include "Messages.h"
#include "Paths.h"
#include "StringTable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace {

constexpr unsigned IDS_START_FAILED = 61286; // "未能正常启动"

CString Number(int value)
{
    return CString::Format(u"%d", value);
}

void ReportStartFailure(const char16_t* name)
{
    ShowMessage(LoadStringId(IDS_START_FAILED) + CString(name));
}

} // namespace

CString ResolveProgramPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty() || folder[0] != u'/')
        return CString();
    // Refusing separators and the two dot names keeps the joined path directly inside the folder.
    if (name.IsEmpty() || name == u"." || name == u".." || name.Find(u'/') >= 0 || name.Find(u'\\') >= 0)
        return CString();
    CString path = folder;
    AddTrailingBackslash(path);
    path += name;
    const std::string native = NativePath(path).string();
    struct stat info {};
    // The regular-file test is needed beside X_OK because a searchable directory passes access
    // too. stat follows links, so a link to an executable file is accepted.
    if (::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(native.c_str(), X_OK) != 0)
        return CString();
    return path;
}

CString CProgramLauncher::Resolve(const char16_t* name) const
{
    CString folder;
    GetModulePath(folder, false);
    const CString path = ResolveProgramPath(folder, CString(name));
    // Reported here, so callers just return on an empty path and must not report again.
    if (path.IsEmpty())
        ReportStartFailure(name);
    return path;
}

bool CProgramLauncher::StartDetached(const char16_t* name, const std::vector<CString>& arguments)
{
    const CString path = Resolve(name);
    if (path.IsEmpty())
        return false;
    if (m_runner.StartDetached(path, arguments))
        return true;
    ReportStartFailure(name);
    return false;
}

bool CProgramLauncher::StartSimulator(const CString& compileFile, int modelId, int encoderFlag,
                                      const CString& skinName)
{
    // The order is positional and differs from the parameters: model 3 with encoder flag 0 gives
    // "3", the compile file, "0", then the skin.
    return StartDetached(kSimulatorProgram, {Number(modelId), compileFile, Number(encoderFlag), skinName});
}

bool CProgramLauncher::StartLoader(const CString& packagePath)
{
    return StartDetached(kLoaderProgram, {u"-D", u"-f", packagePath});
}

bool CProgramLauncher::StartViewer(const CString& compileFile)
{
    return StartDetached(kViewerProgram, {u"-o", u"-f", compileFile});
}

bool CProgramLauncher::RunUploadTool(const CString& dataFile, int comNumber)
{
    const CString path = Resolve(kDownloaderProgram);
    if (path.IsEmpty())
        return false;
    // Only the start counts here; a helper that ends with a non-zero status still gives true.
    if (m_runner.Run(path, {u"-U", u"-f", dataFile, u"-c", Number(comNumber)}).started)
        return true;
    ReportStartFailure(kDownloaderProgram);
    return false;
}

bool CProgramLauncher::RunDownloadTool(const CString& dataFile, int s, int i, int v, int comNumber)
{
    const CString path = Resolve(kDownloaderProgram);
    if (path.IsEmpty())
        return false;
    const ProcessOutcome outcome = m_runner.Run(
        path, {u"-D", u"-f", dataFile, u"-s", Number(s), u"-i", Number(i), u"-v", Number(v), u"-c", Number(comNumber)});
    if (!outcome.started) {
        ReportStartFailure(kDownloaderProgram);
        return false;
    }
    if (outcome.exitedNormally && outcome.exitCode == 0) {
        std::error_code ec;
        // With the error code overload a failed removal does not throw; it is ignored and the call
        // still returns true.
        std::filesystem::remove(NativePath(dataFile), ec);
    }
    return true;
}
