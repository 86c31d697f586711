// The element clipboard as the editor's paste meets it: the bytes another
// instance of the editor (or any program) placed under the clipboard's
// private type, read with their header (marker, project path, screen) and
// pasted by the canvas into the current screen of an open project, which
// is then saved to memory and compiled.
//
// The project is a new one of panel model 1 at kProjectPath with screen 1,
// so a clipboard that names that path and screen takes the same-screen
// paste offset.
#include "CanvasModel.h"
#include "ClipboardData.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "FuzzSupport.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "ProjectProcedures.h"
#include "WindowlessHost.h"

#include <memory>
#include <vector>

namespace {

constexpr const char16_t* kProjectPath = u"/kqfuzz/clipboard.ZVX";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SilenceMessages();
    // Each input starts from a fresh editor context.
    CEditorContext context;
    CWindowlessHost host;
    CKQ820Doc document(&host);
    {
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = 1;
        project->SetFilePath(kProjectPath);
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(1);
        screen->SetPrev(0);
        screen->SetNext(2);
        project->AddFrame(std::move(screen));
        document.SetProject(std::move(project));
    }
    // What opening it in the editor does: its model, protocols and display.
    PublishProject(*document.GetProject());

    CCanvasModel canvas;
    canvas.SetDocument(&document);
    // Pasting twice: the second paste of the same clipboard steps on.
    for (int paste = 0; paste < 2; ++paste)
        canvas.PasteElements(ReadClipboardData(CByteArray(data, data + size)));

    CByteArray stored;
    CString error;
    document.StoreProject(stored, error);
    CByteArray image;
    std::vector<CString> warnings;
    document.Compile(image, warnings);

    canvas.ClearSelection(false);
    GetEditorState().g_pCurrentProject = nullptr;
    document.ClearProject();
    return 0;
}
