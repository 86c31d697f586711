#include "Commands.h"

#include "CString.h"
#include "HMIFrame.h"
#include "HardwareInfo.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Paths.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// The tool has no windows, and keeps the folder it was started in.
class ToolHost : public IDocumentHost {
public:
    void SetCurrentFolder(const CString&) override {}
};

bool ParseModelId(const std::string& text, int& id)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, id);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// kqtool new MODEL-ID OUT.ZVX: a new project for the model, as the
// new-project road makes it: from the model's template project when there
// is one (its ports cleared, as the unvisited protocol page leaves them),
// else an empty project of that model with screen 1; no port is in use.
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

    CHardwareInfo hardware;
    if (!hardware.LoadById(modelId)) {
        std::fprintf(stderr, "kqtool: panel model %d is not in the hardware catalogue\n", modelId);
        return 1;
    }
    CString folder = path;
    StripFileName(folder, false);
    if (!CreateDirectoryIfMissing(folder)) {
        std::fprintf(stderr, "kqtool: cannot create the folder %s\n", folder.ToUtf8().c_str());
        return 1;
    }

    ToolHost host;
    CKQ820Doc document(&host);
    const CString templatePath = hardware.GetTemplatePath();
    if (!templatePath.IsEmpty() && PathExists(templatePath)) {
        if (!document.CopyAndOpen(templatePath, path))
            return 1;
        CKQ820Project& project = *document.GetProject();
        for (CPortCom& com : project.m_Com)
            com.m_bEnable = 0;
        project.m_Can.m_bEnable = 0;
    } else {
        auto project = std::make_unique<CKQ820Project>();
        project->SetFilePath(path);
        project->m_nHardwareId = modelId;
        document.SetPathName(path);
        document.SetProject(std::move(project));
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(1);
        screen->SetPrev(0);
        screen->SetNext(2);
        document.AddFrame(std::move(screen));
    }
    return document.OnSaveDocument(path) ? 0 : 1;
}

} // namespace

const std::vector<KqCommand>& KqCommands()
{
    // Commands join this table as the libraries they drive arrive.
    static const std::vector<KqCommand> commands = {
        {"new", "MODEL-ID OUT.ZVX   a new project for that panel model", RunNew},
    };
    return commands;
}
