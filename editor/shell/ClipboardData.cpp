#include "ClipboardData.h"

#include "Archive.h"
#include "EditorState.h"
#include "GraphElement.h"

#include <exception>

namespace {

const CClassRegistry& ElementRegistry()
{
    static const CClassRegistry registry = [] {
        CClassRegistry r;
        RegisterElementClasses(r);
        return r;
    }();
    return registry;
}

// Pictures write and read their own bitmap only when no project file is
// being written or read at the same time.
class CNoSerializingProject {
public:
    CNoSerializingProject() : m_saved(GetEditorState().g_pSerializingProject)
    {
        GetEditorState().g_pSerializingProject = nullptr;
    }
    ~CNoSerializingProject() { GetEditorState().g_pSerializingProject = m_saved; }
    CNoSerializingProject(const CNoSerializingProject&) = delete;
    CNoSerializingProject& operator=(const CNoSerializingProject&) = delete;

private:
    CKQ820Project* m_saved;
};

} // namespace

CByteArray WriteClipboardData(const CString& projectPath, uint16_t screenNumber,
                              const std::vector<CGraphElement*>& elements)
{
    CNoSerializingProject noProject;
    CArchive ar(ElementRegistry());
    ar.WriteU16(kClipboardMarker);
    ar.WriteString(projectPath);
    ar.WriteU16(screenNumber);
    ar.WriteCount(static_cast<uint32_t>(elements.size()));
    for (CGraphElement* element : elements)
        ar.WriteObject(element);
    return ar.Bytes();
}

std::optional<CClipboardContent> ReadClipboardData(const CByteArray& bytes)
{
    CNoSerializingProject noProject;
    try {
        CArchive ar(ElementRegistry(), bytes);
        if (ar.ReadU16() != kClipboardMarker)
            return std::nullopt;
        CClipboardContent content;
        content.projectPath = ar.ReadString();
        content.screenNumber = ar.ReadU16();
        // Only element classes are registered, and each entry must be an
        // element; the list is owned here until it is complete.
        SerializeObjectList(ar, content.elements);
        return content;
    } catch (const std::exception&) {
        // Archive errors, and anything an element refuses while reading.
        return std::nullopt;
    }
}
