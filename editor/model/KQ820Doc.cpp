#include "KQ820Doc.h"

#include "Archive.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "FileReader.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "Paths.h"
#include "StringTable.h"
#include "TranslatedText.h"
#include "ViewMessages.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The editor context's active document.
struct ActiveDocument {
    CKQ820Doc* document = nullptr;
};

CKQ820Doc*& Active()
{
    return EditorObject<ActiveDocument>().document;
}

// What was wrong with a project file and where, as "<cause> at byte N".
std::string DescribeDamage(const std::exception& error)
{
    const auto* archive = dynamic_cast<const CArchiveException*>(&error);
    if (archive && archive->HasOffset())
        return archive->Cause() + " at byte " + std::to_string(archive->Offset());
    return error.what();
}

// The host of a document that was given none.
IDocumentHost& DefaultHost()
{
    static IDocumentHost host;
    return host;
}

CHMIFrame* FirstFrame(const CKQ820Project* project)
{
    return project && !project->m_Frames.empty() ? project->m_Frames.front().get() : nullptr;
}

// Why reading a project file failed.
struct ProjectReadFailure {
    // The data is damaged or foreign (else the file is a newer program's).
    bool damaged = false;
    // A newer program's file: the text for the user. Damage: where the
    // reader found it, as "<cause> at byte N".
    CString text;
};

// Reads a project object from the archive `open` makes with the project
// classes' registry; null, with `failure` set, when the data holds none.
// The project knows `path` while it loads, so that older picture elements
// find their files beside it.
std::unique_ptr<CKQ820Project> ReadProjectObject(const std::function<CArchive(const CClassRegistry&)>& open,
                                                 const CString& path, ProjectReadFailure& failure)
{
    CClassRegistry registry;
    RegisterProjectClasses(registry);
    registry.Register(kProjectClassName, kProjectSchema, [path] {
        auto project = std::make_unique<CKQ820Project>();
        project->SetFilePath(path);
        return project;
    });
    try {
        CArchive ar = open(registry);
        return ReadObjectOf<CKQ820Project>(ar);
    } catch (const CProjectException& newer) {
        failure = {false, newer.Text()};
    } catch (const std::exception& damaged) {
        // Damaged or foreign data of any kind, an absurd size included.
        failure = {true, CString::FromUtf8(DescribeDamage(damaged))};
    }
    return nullptr;
}

// Tells the user why the project file at `path` did not open: a newer
// program's file by its text; when reading stopped with `unreadable` set,
// the file could not be read and that reason is told instead of damage;
// damage with string 61281, the path and the cause. The cause of damage
// goes into `cause`, when given, before the message is shown.
void ReportReadFailure(const ProjectReadFailure& failure, const CString& path, const CString* unreadable,
                       CString* cause = nullptr)
{
    if (!failure.damaged) {
        ShowMessage(failure.text);
        return;
    }
    if (unreadable && !unreadable->IsEmpty()) {
        ShowMessage(*unreadable, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    if (cause)
        *cause = failure.text;
    // Under the message, in plain words that the file is no project, which
    // file it is and what the reader found wrong.
    ShowMessage(LoadStringId(kIdsOpenProjectFailed) + u"\n\n" +
                CString::Format(TranslatedText("KQ820Doc", "文件“%s”不是工程文件，或者已经损坏。"),
                                GetFileNameFromPath(path)) +
                u'\n' + path + u'\n' + CString::Format(TranslatedText("KQ820Doc", "原因：%s"), failure.text));
}

// Reads the project file `file` in pieces as the archive needs them (a
// project of a megabyte is never copied whole into fresh memory) into a
// project that knows `path`. Null, with `failure` set, when it holds none;
// `unreadable` then says why the file could not be read, if it could not.
std::unique_ptr<CKQ820Project> ReadProjectFromFile(const CString& file, const CString& path,
                                                   ProjectReadFailure& failure, CString& unreadable)
{
    CFileReader reader;
    if (!reader.Open(file, unreadable)) {
        failure = {true, CString()};
        return nullptr;
    }
    return ReadProjectObject(
        [&reader, &unreadable](const CClassRegistry& registry) {
            return CArchive(registry, reader.Size(), [&reader, &unreadable](uint8_t* into, size_t count) {
                size_t got = 0;
                if (!reader.Read(into, count, got, unreadable))
                    throw std::runtime_error(unreadable.ToUtf8());
                return got;
            });
        },
        path, failure);
}

} // namespace

CKQ820Doc* GetActiveDocument()
{
    return Active();
}

bool StoreProjectBytes(CKQ820Project& project, CByteArray& bytes, CString& error)
{
    CClassRegistry registry;
    RegisterProjectClasses(registry);
    CArchive ar(registry);
    try {
        ar.WriteObject(&project);
    } catch (const std::exception& failure) {
        error = CString::Format(TranslatedText("KQ820Doc", "无法保存工程：%s").Str(), failure.what());
        return false;
    }
    bytes = ar.Bytes();
    return true;
}

std::unique_ptr<CKQ820Project> ReadProjectFile(const CString& file, const CString& path, CString* cause)
{
    ProjectReadFailure failure;
    CString unreadable;
    auto project = ReadProjectFromFile(file, path, failure, unreadable);
    if (!project)
        ReportReadFailure(failure, file, &unreadable, cause);
    return project;
}

CKQ820Doc::CKQ820Doc(IDocumentHost* host) : m_pHost(host), m_strWindowTitle(kAppTitle)
{
    Active() = this;
}

CKQ820Doc::~CKQ820Doc()
{
    ClearProject();
    if (Active() == this)
        Active() = nullptr;
}

void CKQ820Doc::SetHost(IDocumentHost* host)
{
    m_pHost = host;
}

IDocumentHost& CKQ820Doc::Host() const
{
    return m_pHost ? *m_pHost : DefaultHost();
}

void CKQ820Doc::SendViewMessage(unsigned message)
{
    Host().SendViewMessage(message);
}

void CKQ820Doc::DeleteProject()
{
    m_pCurFrame = nullptr;
    // The project's destructor stops it being the current project.
    m_pProject.reset();
}

void CKQ820Doc::SetProject(std::unique_ptr<CKQ820Project> project)
{
    DeleteProject();
    m_pProject = std::move(project);
    m_pCurFrame = FirstFrame(m_pProject.get());
    UpdateTitle();
}

void CKQ820Doc::ClearProject()
{
    DeleteProject();
    Host().ClearClipboard();
    m_bModified = false;
    Host().UpdateAllViews();
    UpdateTitle();
}

void CKQ820Doc::SetDisplaySize(int width, int height)
{
    CEditorState& state = GetEditorState();
    state.g_nDisplayWidth = width;
    state.g_nDisplayHeight = height;
}

int CKQ820Doc::GetDisplayWidth() const
{
    return GetEditorState().g_nDisplayWidth;
}

int CKQ820Doc::GetDisplayHeight() const
{
    return GetEditorState().g_nDisplayHeight;
}

CSize CKQ820Doc::GetViewSize() const
{
    return CSize{GetDisplayWidth() / 4 * 8, GetDisplayHeight() / 4 * 8};
}

bool CKQ820Doc::CopyAndOpen(const CString& templatePath, const CString& newPath)
{
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(templatePath, bytes, error) ||
        !WriteFileAtomically(newPath, bytes, error, WriteDurability::Flushed, WriteLinks::FollowAsSystem)) {
        ShowMessage(error, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    if (!Host().CloseProject(*this))
        return false;
    // The road that asked for the copy (the wizard's finish) publishes the
    // project and tells the view once it is complete.
    return OnOpenDocument(newPath);
}

bool CKQ820Doc::StoreProject(CByteArray& bytes, CString& error)
{
    if (!m_pProject) {
        error = TranslatedText("KQ820Doc", "没有要保存的工程");
        return false;
    }
    Host().CommitPendingEdit();
    m_pProject->SortFrames();
    return StoreProjectBytes(*m_pProject, bytes, error);
}

bool CKQ820Doc::SaveToFile(const CString& path, bool final)
{
    if (!m_pProject)
        return false;
    CByteArray bytes;
    CString error;
    if (!StoreProject(bytes, error) ||
        !WriteFileAtomically(path, bytes, error, WriteDurability::Flushed, WriteLinks::FollowAsSystem)) {
        ShowMessage(error, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    if (final) {
        m_pProject->SetFilePath(path);
        SetPathName(path);
        m_nFileShowLabels = m_pProject->m_bShowLabels;
        m_bModified = false;
        UpdateTitle();
    }
    return true;
}

bool CKQ820Doc::OnOpenDocument(const CString& path)
{
    m_strOpenFailureCause.Empty();
    DeleteProject();
    m_bModified = false;
    UpdateTitle();
    auto project = ReadProjectFile(path, path, &m_strOpenFailureCause);
    return project && TakeOpenedProject(std::move(project), path);
}

bool CKQ820Doc::OpenFromBytes(CByteArray bytes, const CString& path)
{
    m_strOpenFailureCause.Empty();
    DeleteProject();
    m_bModified = false;
    ProjectReadFailure failure;
    auto project = ReadProjectObject(
        [&bytes](const CClassRegistry& registry) { return CArchive(registry, std::move(bytes)); }, path, failure);
    if (!project) {
        UpdateTitle();
        ReportReadFailure(failure, path, nullptr, &m_strOpenFailureCause);
        return false;
    }
    return TakeOpenedProject(std::move(project), path);
}

bool CKQ820Doc::TakeOpenedProject(std::unique_ptr<CKQ820Project> project, const CString& path)
{
    if (!project)
        return false;
    m_strOpenFailureCause.Empty();
    DeleteProject();
    m_pProject = std::move(project);
    m_pCurFrame = FirstFrame(m_pProject.get());

    m_pProject->SetFilePath(path);
    SetPathName(path);
    m_nFileShowLabels = m_pProject->m_bShowLabels;
    CString folder = path;
    StripFileName(folder, false);
    Host().SetCurrentFolder(folder);
    m_bModified = false;
    UpdateTitle();
    return true;
}

bool CKQ820Doc::OnNewDocument()
{
    DeleteProject();
    m_bModified = false;
    UpdateTitle();
    return true;
}

void CKQ820Doc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!m_pProject)
            ar.Fail("no project to store");
        ar.WriteObject(m_pProject.get());
        return;
    }
    DeleteProject();
    m_pProject = ReadObjectOf<CKQ820Project>(ar);
    m_pCurFrame = FirstFrame(m_pProject.get());
}

bool CKQ820Doc::SaveModified()
{
    // Without a project nothing can be lost.
    if (!m_pProject)
        return true;
    const CString path = m_pProject->GetFilePath();
    if (!m_bModified) {
        if (path.IsEmpty())
            return true;
        // Changes made without setting the flag still differ from the file.
        // A file that cannot be read counts as different: the user decides.
        // The element-labels switch is no change of the panel (it never
        // marks the project): it is compared as the file has it.
        CByteArray stored;
        CByteArray onDisk;
        CString error;
        const int labels = m_pProject->m_bShowLabels;
        m_pProject->m_bShowLabels = m_nFileShowLabels;
        const bool storedOk = StoreProject(stored, error);
        m_pProject->m_bShowLabels = labels;
        if (storedOk && ReadFileBytes(path, onDisk, error) && stored == onDisk)
            return true;
    }
    CString name = path;
    if (name.IsEmpty())
        name = GetTitle();
    if (name.IsEmpty())
        name = LoadStringId(kIdsUntitled);
    const MessageAnswer answer = ShowMessage(CString::Format(LoadStringId(kIdsAskToSave), name),
                                             MessageButtons::YesNoCancel, MessageIcon::Question);
    if (answer == MessageAnswer::Cancel)
        return false;
    if (answer != MessageAnswer::Yes)
        return true;
    // Saved as the save command saves; whatever keeps the project unsaved
    // (a failed save, a file chooser cancelled, another file declined)
    // keeps it open.
    return Host().SaveProject(*this);
}

void CKQ820Doc::SetModifiedFlag(bool modified)
{
    m_bModified = modified;
    UpdateTitle();
}

void CKQ820Doc::UpdateTitle()
{
    const CString path = m_pProject ? m_pProject->GetFilePath() : CString();
    if (path.IsEmpty())
        m_strWindowTitle = kAppTitle;
    else
        m_strWindowTitle = CString::Format(u"%s - [%s%s]", kAppTitle, GetFileNameFromPath(path),
                                           m_bModified ? u" *" : u"");
    Host().SetMainWindowTitle(m_strWindowTitle);
}

CString CKQ820Doc::GetPathName() const
{
    return m_pProject ? m_pProject->GetFilePath() : CString();
}

CString CKQ820Doc::GetTitle() const
{
    return GetFileNameFromPath(GetPathName());
}

void CKQ820Doc::SetPathName(const CString& path, bool addToRecentFiles)
{
    if (m_pProject)
        m_pProject->SetFilePath(path);
    if (addToRecentFiles)
        Host().AddToRecentFileList(path);
}
