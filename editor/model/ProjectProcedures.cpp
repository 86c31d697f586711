/*
 * Takes a project through its life in the editor: made from a panel model, published as the
 * current one, compiled and packaged. Publishing loads the panel model and the ports' protocols
 * into the shared editor state and notes there which did not load. WhyProjectCannotCompile and
 * WhyCommSettingsCannotOpen rely on those notes instead of loading again, so publishing has to
 * come first. Some functions show a failure themselves, others hand its text to the caller, so
 * check which one applies before adding a message.
 */
#include "ProjectProcedures.h"

#include "DspPrmCompiler.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "HardwareCatalogue.h"
#include "HardwareInfo.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Languages.h"
#include "Messages.h"
#include "PLCConfig.h"
#include "PLCLibrary.h"
#include "PackageSources.h"
#include "PackageWriter.h"
#include "Paths.h"
#include "TranslatedText.h"

#include <memory>

CString UnknownProtocolText(int port, int plcId)
{
    return CString::Format(TranslatedText("ProjectProcedures", "%s：协议库中没有PLC协议 %d").Str(), PortLabel(port),
                           plcId);
}

void ReportUnknownProtocol(int port, int plcId)
{
    ShowMessage(UnknownProtocolText(port, plcId), MessageButtons::Ok, MessageIcon::Error);
}

CString UnknownModelText(int modelId)
{
    return CString::Format(TranslatedText("ProjectProcedures", "硬件库中没有面板型号 %d").Str(), modelId);
}

CString ModelNotLoadedText(int modelId)
{
    return CString::Format(TranslatedText("ProjectProcedures", "面板型号 %d 无法加载。").Str(), modelId);
}

CString PortLabel(int port)
{
    return port == kCanPort ? CString(u"CAN") : CString::Format(u"COM%d", port);
}

namespace {

// Loads the port's protocol into `config`; why it did not load, naming the
// port and the protocol id, or empty.
CString LoadPortConfig(CPLCConfig& config, int port, bool enabled, int plcId)
{
    // An unused port counts as loaded: it gets an empty configuration and no reason, whatever
    // protocol id it still carries.
    if (!enabled) {
        config.Clear();
        return CString();
    }
    const CString path = GetPLCLibrary().FindPath(plcId);
    if (path.IsEmpty()) {
        config.Clear();
        return UnknownProtocolText(port, plcId);
    }
    // Said here with what the file was for, in the user's language.
    if (config.LoadCfg(path, XmlFailure::Quiet))
        return CString();
    // Whatever the failed load left behind is dropped, so the port ends with an empty
    // configuration just as for an unknown id.
    config.Clear();
    return CString::Format(TranslatedText("ProjectProcedures", "%s：PLC协议 %d 的文件无法读取：%s").Str(),
                           PortLabel(port), plcId, path.ForDisplay());
}

// Why port 0..3 did not load (empty when it did), its state noted.
CString LoadPortProtocol(CPLCConfig& config, int port, bool enabled, int plcId)
{
    const CString reason = LoadPortConfig(config, port, enabled, plcId);
    // Written on success as well, so loading a good protocol or switching the port off takes back
    // an earlier failure. The port must be a valid index here; LoadPortPLCConfig checks it by way
    // of GetPLCConfig.
    GetEditorState().protocolMissing[static_cast<size_t>(port)] = !reason.IsEmpty();
    return reason;
}

// Loads the ports' protocols, gathering why any did not load in `reasons`;
// true when every used port's protocol loaded.
bool GatherProjectPorts(const CKQ820Project& project, std::vector<CString>& reasons)
{
    // The list may already hold the model's problem from PublishProject, so success means that it
    // did not grow, not that it is empty.
    const size_t before = reasons.size();
    for (int port = 0; port < kPortCount; ++port) {
        const CString reason =
            LoadPortProtocol(*GetPLCConfig(port), port, project.IsPortEnabled(port), project.GetPortPlcId(port));
        if (!reason.IsEmpty())
            reasons.push_back(reason);
    }
    return reasons.size() == before;
}

// Says that the file of panel model `modelId` did not load, naming it.
CString ModelFileUnreadableText(int modelId, const CString& path)
{
    return CString::Format(TranslatedText("ProjectProcedures", "面板型号 %d 的文件无法读取：%s").Str(), modelId,
                           path.ForDisplay());
}

} // namespace

bool LoadPortPLCConfig(int port, bool enabled, int plcId)
{
    CPLCConfig* config = GetPLCConfig(port);
    if (!config)
        return false;
    const CString reason = LoadPortProtocol(*config, port, enabled, plcId);
    if (!reason.IsEmpty())
        ShowMessage(reason, MessageButtons::Ok, MessageIcon::Error);
    return reason.IsEmpty();
}

bool LoadProjectPLCConfigs(const CKQ820Project& project)
{
    bool all = true;
    // The load stands left of && so that it runs for every port even after a failure. With the
    // operands turned round, a failure on COM0 would leave the later ports with their previous
    // configuration and flags.
    for (int port = 0; port < kPortCount; ++port)
        all = LoadPortPLCConfig(port, project.IsPortEnabled(port), project.GetPortPlcId(port)) && all;
    return all;
}

bool PublishProject(CKQ820Project& project, std::vector<CString>* problems)
{
    CEditorState& state = GetEditorState();
    // Set before anything can fail, so a project whose model or protocols do not load is still the
    // current one. The state holds only a pointer, so the project must outlive its time as the
    // current one.
    state.g_pCurrentProject = &project;

    CHardwareInfo& hardware = state.HardwareInfo();
    const int modelId = project.m_nHardwareId;
    // Gathered, a model file that does not load is named with the rest;
    // told at once, it has been reported by its path.
    bool loaded = hardware.LoadById(modelId, problems ? XmlFailure::Quiet : XmlFailure::Report);
    if (!loaded) {
        // An empty model replaces whatever was there, so the display size set below does not come
        // from the project published before.
        hardware = CHardwareInfo();
        const CString path = FindHardwarePath(modelId);
        if (problems)
            problems->push_back(path.IsEmpty() ? UnknownModelText(modelId) : ModelFileUnreadableText(modelId, path));
        else if (path.IsEmpty())
            ShowMessage(UnknownModelText(modelId), MessageButtons::Ok, MessageIcon::Error);
    }
    // Noted before the ports are loaded, because they can also turn the result false; a missing
    // protocol must not be recorded as a missing model.
    state.modelMissing = !loaded;
    if (!(problems ? GatherProjectPorts(project, *problems) : LoadProjectPLCConfigs(project)))
        loaded = false;

    state.g_nDisplayWidth = hardware.m_nResolutionX;
    state.g_nDisplayHeight = hardware.m_nResolutionY;
    return loaded;
}

CString WhyProjectCannotCompile(const CKQ820Project& project)
{
    const CEditorState& state = GetEditorState();
    // The notes on what failed to load describe the published project, so they could not answer
    // for another one.
    if (state.g_pCurrentProject != &project)
        return TranslatedText("ProjectProcedures", "只能编译当前打开的工程。");
    CString reasons;
    if (state.modelMissing)
        reasons += u"\n" + ModelNotLoadedText(project.m_nHardwareId);
    // A failed protocol matters only while its port is used: COM1 in use without its protocol adds
    // one line to the reasons, and the same port switched off adds none.
    for (int port = 0; port < kPortCount; ++port)
        if (project.IsPortEnabled(port) && state.protocolMissing[static_cast<size_t>(port)])
            reasons += u"\n" + CString::Format(TranslatedText("ProjectProcedures",
                                                              "%s 的通讯协议（编号 %d）无法加载：编译会把该口上"
                                                              "的所有地址改为面板内部寄存器（LOCAL）。请在“通讯设置”中修改该口。"),
                                               PortLabel(port), project.GetPortPlcId(port));
    if (reasons.IsEmpty())
        return reasons;
    return TranslatedText("ProjectProcedures", "工程没有编译，也没有任何改动：") + reasons;
}

CString WhyCommSettingsCannotOpen(const CKQ820Project& project)
{
    // Only the model blocks the settings. A missing protocol does not, since this dialog is where
    // the user picks another one for the port.
    if (!GetEditorState().modelMissing)
        return CString();
    return TranslatedText("ProjectProcedures", "通讯设置没有打开，工程没有任何改动：") + u"\n" +
           ModelNotLoadedText(project.m_nHardwareId) + u"\n" +
           TranslatedText("ProjectProcedures",
                          "工程有哪些端口、每个端口支持哪些通讯类型，都由面板型号决定。"
                          "请先把该型号的文件放回硬件库（lib/hardware），再打开通讯设置。");
}

PortUses GetPortUses(const CKQ820Project& project)
{
    // The result holds values, not references, so a snapshot taken before an edit can be compared
    // with the project afterwards.
    PortUses uses;
    for (int port = 0; port < kPortCount; ++port)
        uses[static_cast<size_t>(port)] = {project.IsPortEnabled(port), project.GetPortPlcId(port)};
    return uses;
}

bool SetPortResetFlags(const CKQ820Project& saved, const CKQ820Project& edited)
{
    return SetPortResetFlags(GetPortUses(saved), GetPortUses(edited));
}

bool SetPortResetFlags(const PortUses& saved, const PortUses& edited)
{
    CEditorState& state = GetEditorState();
    bool any = false;
    for (size_t port = 0; port < saved.size(); ++port) {
        const bool wasUsed = saved[port].used;
        const bool useChanged = wasUsed != edited[port].used;
        // A new protocol id counts only if the port was used before and still is. Going from id 3
        // to 5 on a used port sets its flag, on an unused port it does not, and switching the port
        // on or off sets it whatever the ids are.
        const bool protocolChanged = wasUsed && !useChanged && saved[port].plcId != edited[port].plcId;
        // Each flag is written, 0 included, so none lingers from an earlier comparison.
        state.g_bPortReset[port] = useChanged || protocolChanged ? 1 : 0;
        any = any || useChanged || protocolChanged;
    }
    return any;
}

CString GetLanguageFontName(int index)
{
    // Without a current project there is no language list, so the index is ignored and the
    // system's default language decides.
    if (const CKQ820Project* project = GetEditorState().g_pCurrentProject)
        return project->m_Languages.GetFontName(index);
    return GetDefaultFontName(GetSystemDefaultLangId());
}

uint16_t GetLanguageId(int index)
{
    if (const CKQ820Project* project = GetEditorState().g_pCurrentProject)
        return project->m_Languages.GetLangId(index);
    return GetSystemDefaultLangId();
}

bool NewProjectFromModel(CKQ820Doc& document, int modelId, const CString& path, CString& error,
                         const std::function<void(CKQ820Project&)>& prepare)
{
    // A local model is used, so the editor state still describes the current project until the new
    // one is published.
    CHardwareInfo hardware;
    if (!hardware.LoadById(modelId)) {
        error = UnknownModelText(modelId);
        return false;
    }
    CString folder = path;
    StripFileName(folder, false);
    if (!CreateDirectoryIfMissing(folder)) {
        error = CString::Format(TranslatedText("ProjectProcedures", "无法创建文件夹“%s”").Str(), folder);
        return false;
    }

    // The project is made and saved aside; the document takes it only once
    // its file is whole, so a failure leaves the document as it was.
    std::unique_ptr<CKQ820Project> project;
    const CString templatePath = hardware.GetTemplatePath();
    if (!templatePath.IsEmpty() && PathExists(templatePath)) {
        // The template decides the model; its ports start unused.
        project = ReadProjectFile(templatePath, path);
        if (!project)
            return false;
        for (CPortCom& com : project->m_Com)
            com.m_bEnable = 0;
        project->m_Can.m_bEnable = 0;
    } else {
        project = std::make_unique<CKQ820Project>();
        project->SetFilePath(path);
        project->m_nHardwareId = modelId;
        // The first screen gets number 1, which is also the default start screen of the panel
        // settings, so a project made without a template has a screen to start with.
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(1);
        screen->SetPrev(0);
        screen->SetNext(2);
        project->AddFrame(std::move(screen));
    }
    // Runs before the sort and the save, so frames it adds are put in order and its changes reach
    // the file.
    if (prepare)
        prepare(*project);
    project->SortFrames();
    CByteArray bytes;
    CString reason;
    // Nothing is written when the project cannot be turned into bytes; either step leaves its
    // explanation in the same text.
    if (!StoreProjectBytes(*project, bytes, reason) ||
        !WriteFileAtomically(path, bytes, reason, WriteDurability::Flushed, WriteLinks::FollowAsSystem)) {
        ShowMessage(reason, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // Read back from the very bytes written: the document holds what the
    // file holds.
    return document.OpenFromBytes(std::move(bytes), path);
}

CKQ820Project* OpenAndPublish(CKQ820Doc& document, const CString& path, CString& error)
{
    if (!document.OnOpenDocument(path))
        return nullptr;
    return PublishOpenedProject(document, error);
}

CKQ820Project* PublishOpenedProject(CKQ820Doc& document, CString& error)
{
    CKQ820Project* project = document.GetProject();
    if (!project)
        return nullptr;
    // Passing a list keeps PublishProject from showing messages, so the model and all failing
    // ports end up together in one error text.
    std::vector<CString> problems;
    if (!PublishProject(*project, &problems)) {
        error = TranslatedText("ProjectProcedures", "无法载入工程的面板型号或某个端口的协议：");
        for (const CString& problem : problems)
            error += u"\n" + problem;
        // Null here does not mean that the document is empty: it keeps the project, which also
        // stays the current one.
        return nullptr;
    }
    return project;
}

bool CompileProject(CKQ820Doc& document, CByteArray& image, std::vector<CString>& warnings, CString& error)
{
    if (document.Compile(image, warnings))
        return true;
    const CKQ820Project* project = document.GetProject();
    // A failed compile returns no reason, so it is worked out afterwards. The general text below
    // covers a document without a project and a failure this check does not explain.
    error = project ? WhyProjectCannotCompile(*project) : CString();
    if (error.IsEmpty())
        error = TranslatedText("ProjectProcedures", "没有可编译的工程。");
    return false;
}

std::optional<OutputRefusal> CompileOutputProblem(const CKQ820Project& project, const CString& path)
{
    return CheckOutput(path, kPanelImageOutput, {{project.GetFilePath(), "project"}});
}

bool CompileToFile(CKQ820Doc& document, const CString& path, std::vector<CString>& warnings, CString& error)
{
    // A project that may be compiled, to a path the output check refuses,
    // is refused before the compile: it costs nothing and leaves the
    // project as it was. A project that may not be compiled says why below.
    const CKQ820Project* project = document.GetProject();
    const bool compiles = project && WhyProjectCannotCompile(*project).IsEmpty();
    // The project is dereferenced only when it may be compiled, which implies that there is one.
    // Otherwise no refusal arises and CompileProject below supplies the error.
    if (const auto refusal = compiles ? CompileOutputProblem(*project, path) : std::nullopt) {
        error = refusal->Text();
        ShowMessage(error, MessageButtons::Ok, MessageIcon::Error);
        ShowCompileFileFailed();
        return false;
    }
    CByteArray image;
    if (!CompileProject(document, image, warnings, error)) {
        ShowMessage(error, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return WriteCompileFile(image, path, &error);
}

CString GetPackageFilePath(const CKQ820Project& project)
{
    // The package lies beside the project file but takes the project's name: a project named pump
    // stored in the folder work gives work/pump.qw.
    CString path = project.GetFilePath();
    StripFileName(path, false);
    return path + u"/" + project.GetName() + u".qw";
}

std::optional<OutputRefusal> PackageOutputProblem(const CKQ820Project& project)
{
    return CheckOutput(GetPackageFilePath(project), kPackageOutput,
                       {{project.GetFilePath(), "project"}, {project.GetCompileFilePath(), "image"}});
}

namespace {

// Returns false so that a caller can show the general message and fail in one statement.
bool PackageFailed()
{
    ShowMessageId(kIdsPackageFailed, MessageButtons::Ok, MessageIcon::Error);
    return false;
}

} // namespace

bool PackageMayBeWritten(const CKQ820Project& project)
{
    const auto refusal = PackageOutputProblem(project);
    if (!refusal)
        return true;
    // Two messages follow each other: the particular refusal first, then the general one that the
    // package failed.
    ShowMessage(refusal->Text(), MessageButtons::Ok, MessageIcon::Error);
    return PackageFailed();
}

bool MakeDownloadPackage(const CKQ820Project& project, CString* reason)
{
    // Checked before the sources are gathered, so a refused path costs no work. The refusal has
    // been shown by then, and the reason is left as it was.
    if (!PackageMayBeWritten(project))
        return false;
    PackageSources sources;
    // The file is written only if the sources could be gathered. Only the writing step receives
    // the reason, so a caller should not expect one after other failures.
    if (!GetPackageSources(project, sources) || !WritePackageFile(sources, GetPackageFilePath(project), reason))
        return PackageFailed();
    return true;
}
