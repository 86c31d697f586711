#include "ProjectProcedures.h"

#include "DspPrmCompiler.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "HardwareInfo.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "PackageSources.h"
#include "Paths.h"

#include <memory>

bool NewProjectFromModel(CKQ820Doc& document, int modelId, const CString& path, CString& error)
{
    CHardwareInfo hardware;
    if (!hardware.LoadById(modelId)) {
        error = CString::Format(u"panel model %d is not in the hardware catalogue", modelId);
        return false;
    }
    CString folder = path;
    StripFileName(folder, false);
    if (!CreateDirectoryIfMissing(folder)) {
        error = CString::Format(u"cannot create the folder %s", folder);
        return false;
    }

    const CString templatePath = hardware.GetTemplatePath();
    if (!templatePath.IsEmpty() && PathExists(templatePath)) {
        if (!document.CopyAndOpen(templatePath, path))
            return false;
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
    return document.OnSaveDocument(path);
}

CKQ820Project* OpenAndPublish(CKQ820Doc& document, const CString& path, CString& error)
{
    if (!document.OnOpenDocument(path))
        return nullptr;
    CKQ820Project* project = document.GetProject();
    if (!PublishProject(*project)) {
        error = u"the panel model or a port's protocol of the project cannot be loaded";
        return nullptr;
    }
    return project;
}

void CompileProject(CKQ820Doc& document, CByteArray& image, std::vector<CString>& warnings)
{
    document.Compile(image, warnings);
}

bool CompileToFile(CKQ820Doc& document, const CString& path, std::vector<CString>& warnings, CString& error)
{
    CByteArray image;
    CompileProject(document, image, warnings);
    return WriteCompileFile(image, path, &error);
}

CString GetPackageFilePath(const CKQ820Project& project)
{
    CString path = project.GetFilePath();
    StripFileName(path, false);
    return path + u"/" + project.GetName() + u".qw";
}

bool MakeDownloadPackage(const CKQ820Project& project)
{
    PackageSources sources;
    if (!GetPackageSources(project, sources) || !WritePackageFile(sources, GetPackageFilePath(project))) {
        ShowMessageId(kIdsPackageFailed, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return true;
}
