// Starts the simulator, the transfer tool, the viewer and the upload and
// download helper with their argument lists.
//
// Programs are taken from the program folder only (GetModulePath, which
// KQCONFIG_HOME overrides): never from the current folder, which is the
// project's folder and so open to whatever a project brings along, and never
// through a PATH search. Each argument reaches the program as it is, spaces
// and quotes included: no command line is built and no shell is involved.
//
// A program that cannot be started shows string 61286 directly followed by
// the program's name. The viewer and the helper are not part of this system:
// unless someone installs them in the program folder, starting them gives
// that message.
#pragma once

#include "CString.h"

#include <vector>

class IProcessRunner;

// The program names on this system.
inline constexpr char16_t kSimulatorProgram[] = u"QWGui";
inline constexpr char16_t kLoaderProgram[] = u"KQconfigLoader";
inline constexpr char16_t kViewerProgram[] = u"KQ820Spy";
inline constexpr char16_t kDownloaderProgram[] = u"KQ825DownLoad";

// The absolute path of the program `name` in `folder`; empty when the folder
// is not an absolute path, the name is not a plain file name, or the entry is
// not an executable regular file.
CString ResolveProgramPath(const CString& folder, const CString& name);

class CProgramLauncher {
public:
    // The runner must outlive the launcher.
    explicit CProgramLauncher(IProcessRunner& runner) : m_runner(runner) {}

    // QWGui MODEL-ID IMAGE ENCODER SKIN, not waited for.
    bool StartSimulator(const CString& compileFile, int modelId, int encoderFlag, const CString& skinName);
    // KQconfigLoader -D -f PACKAGE, not waited for.
    bool StartLoader(const CString& packagePath);
    // KQ820Spy -o -f IMAGE, not waited for.
    bool StartViewer(const CString& compileFile);
    // KQ825DownLoad -U -f FILE -c COM; waits until the helper has ended.
    // True when it could be started.
    bool RunUploadTool(const CString& dataFile, int comNumber);
    // KQ825DownLoad -D -f FILE -s S -i I -v V -c COM; waits until the helper
    // has ended. True when it could be started. The data file is deleted once
    // the helper reports success (exit status 0); after a failure it is kept,
    // so nothing the user still needs is lost.
    bool RunDownloadTool(const CString& dataFile, int s, int i, int v, int comNumber);

private:
    // The program's path, or empty after the start-failure message.
    CString Resolve(const char16_t* name) const;
    bool StartDetached(const char16_t* name, const std::vector<CString>& arguments);

    IProcessRunner& m_runner;
};
