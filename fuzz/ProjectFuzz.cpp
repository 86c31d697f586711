// A project file through the editor's whole road: opened as the editor
// opens it, its panel model and protocols loaded, compiled, and the image
// run by the simulator's runtime with the keys that walk its screens.
#include "DspPrmCompiler.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "FuzzRuntime.h"
#include "FuzzSupport.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "ProjectProcedures.h"

#include <string>

namespace {

// The tool keeps its current folder.
class StayingHost : public IDocumentHost {
public:
    void SetCurrentFolder(const CString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SilenceMessages();
    CByteArray image;
    {
        // Each input starts from a fresh editor context.
        CEditorContext context;
        StayingHost host;
        CKQ820Doc document(&host);
        const CString path = CString::FromUtf8(fuzz::ScratchPath("project.ZVX"));
        if (document.OpenFromBytes(CByteArray(data, data + size), path) && PublishProject(*document.GetProject())) {
            CDspPrmCompiler compiler;
            compiler.Compile(*document.GetProject(), image);
        }
        document.ClearProject();
    }
    if (image.empty())
        return 0;
    const std::string imagePath = fuzz::WriteScratch("project.bin", image.data(), image.size());
    const uint8_t keys[] = {0, 1, 2, 3, 4, 5, 6, 0, 6}; // SET, UP, DOWN, LEFT, RIGHT, ESC, ENTER, SET, ENTER
    fuzz::RunImage(imagePath, keys, sizeof keys);
    return 0;
}
