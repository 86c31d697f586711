// The one context object of the editor, as the simulator has its runtime.
// It owns every editor-wide object: the editor state (the open project, its
// model and protocols, the display size), the active document, the compile
// dictionaries and warnings, the catalogues of panel models and PLC
// protocols, the point-size cache, the font engine and the clocks. Each is
// created on first use by its accessor and destroyed with the context, in
// reverse order of creation. The names the rest of the editor knows them by
// stay as accessors into the current context: GetEditorState() (with
// `g_pCurrentProject` and the other g_ members), GetCompileState() (with
// `g_CompileDict1` and `g_CompileDict2`), GetActiveDocument(),
// GetHardwareCatalogue(), GetPLCLibrary(), FontEngine(), the point-size
// search and the event list's sample clock.
//
// A program relies on the process-wide context made on first use (or makes
// one for its whole run); a test makes a fresh one, so that nothing leaks
// from one test into the next:
//     class MyTest : public testing::Test {
//         CEditorContext m_Context; // first member: alive for the whole test
//         ...
//     };
// The newest context alive is the current one; when it is destroyed the
// newest one still alive becomes current again. The editor's model is used
// from one thread: contexts are made, used and destroyed on that thread.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

class CEditorContext {
public:
    CEditorContext();
    ~CEditorContext();
    CEditorContext(const CEditorContext&) = delete;
    CEditorContext& operator=(const CEditorContext&) = delete;

    // The context the accessors reach. Without any context alive, a
    // process-wide one made on first use.
    static CEditorContext& Current();

    // The context's object of type T, made (value-initialised) on first
    // use. Each owner keeps its object in a type of its own.
    template <class T>
    T& Object()
    {
        if (void* found = Find(typeid(T)))
            return *static_cast<T*>(found);
        return *static_cast<T*>(Adopt(typeid(T), std::make_shared<T>()));
    }

private:
    struct Entry {
        const std::type_info* type;
        std::shared_ptr<void> object;
    };
    struct ProcessWide {};
    explicit CEditorContext(ProcessWide);

    void* Find(const std::type_info& type) const;
    void* Adopt(const std::type_info& type, std::shared_ptr<void> object);

    std::vector<Entry> m_objects; // in order of creation
    bool m_registered = false;
};

// The current context's object of type T.
template <class T>
T& EditorObject()
{
    return CEditorContext::Current().Object<T>();
}
