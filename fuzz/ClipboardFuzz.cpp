// The element clipboard: a list of elements as another instance of the
// editor placed it, pasted into an open project.
#include "Archive.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "FuzzSupport.h"
#include "GraphElement.h"
#include "KQ820Project.h"

#include <exception>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SilenceMessages();
    // Each input starts from a fresh editor context.
    CEditorContext context;
    static const CClassRegistry registry = [] {
        CClassRegistry made;
        RegisterProjectClasses(made);
        return made;
    }();
    // Pictures on the clipboard join the current project's library.
    CKQ820Project project;
    project.m_nHardwareId = 1;
    GetEditorState().g_pCurrentProject = &project;
    try {
        CArchive ar(registry, CByteArray(data, data + size));
        std::vector<std::unique_ptr<CGraphElement>> elements;
        SerializeObjectList(ar, elements);
    } catch (const std::exception&) {
        // Refused as damaged: what the paste does too.
    }
    GetEditorState().g_pCurrentProject = nullptr;
    return 0;
}
