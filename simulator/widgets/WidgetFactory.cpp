/*
 * Maps element kinds to objects and gives a screen's reference the one that stands for it.
 * GetWidget looks in the cache first and falls back on CreateWidget, which either reloads the
 * shared object of a kind or makes a new one and enters it in the cache under the reference's key.
 * Focus and repaint requests are kept in the reference and applied to the object when GetWidget is
 * called.
 */
#include "WidgetFactory.h"

#include "AsciiWidget.h"
#include "BarWidget.h"
#include "DynamicTextWidget.h"
#include "EventListWidget.h"
#include "FuncKeyWidget.h"
#include "LampWidget.h"
#include "PictureWidget.h"
#include "RegisterWidget.h"
#include "Runtime.h"
#include "Screen.h"
#include "StaticTextWidget.h"
#include "TrendWidget.h"
#include "Widget.h"
#include "WidgetCache.h"

namespace {

// Each instance has the plain function type WidgetCreator points to, so one table can hold
// creators of different classes.
template <class T>
std::unique_ptr<CWidget> Make()
{
    return std::make_unique<T>();
}

// Element kind -> object. Kind 8 (reserved) and the kinds above 10 stay
// empty.
struct KindEntry {
    int kind;
    WidgetKind entry;
};
const KindEntry kBuiltInKinds[] = {
    {0, {&Make<CLampWidget>, false}},        // lamp
    {1, {&Make<CFuncKeyWidget>, true}},      // function key
    {2, {&Make<CStaticTextWidget>, true}},   // static text
    {3, {&Make<CDynamicTextWidget>, false}}, // dynamic text
    {4, {&Make<CRegisterWidget>, false}},    // register field
    {5, {&Make<CBarWidget>, false}},         // bar graph
    {6, {&Make<CTrendWidget>, false}},       // trend graph
    {7, {&Make<CPictureWidget>, true}},      // picture
    {9, {&Make<CAsciiWidget>, false}},       // ASCII string
    {10, {&Make<CEventListWidget>, false}},  // alarm/event list
};

const WidgetKind kNoKind;

} // namespace

CWidgetKinds::CWidgetKinds()
{
    for (const KindEntry& k : kBuiltInKinds)
        m_kinds[k.kind] = k.entry;
}

CWidgetKinds::~CWidgetKinds() = default;

const WidgetKind& CWidgetKinds::Get(int kind) const
{
    return kind >= 0 && kind < kKindCount ? m_kinds[kind] : kNoKind;
}

void CWidgetKinds::Set(int kind, const WidgetKind& entry)
{
    if (kind < 0 || kind >= kKindCount)
        return;
    m_kinds[kind] = entry;
    // The shared object came from the old creator; dropping it makes GetShared build one from the
    // new entry, and pointers handed out before become invalid.
    m_shared[kind].reset();
}

CWidget* CWidgetKinds::GetShared(int kind)
{
    const WidgetKind& entry = Get(kind);
    if (!entry.shared || !entry.create)
        return nullptr;
    if (!m_shared[kind])
        m_shared[kind] = entry.create();
    return m_shared[kind].get();
}

CWidgetKinds& GetWidgetKinds()
{
    return CRuntime::Current().Manager<CWidgetKinds>();
}

CWidget* CreateWidget(CScreen& screen, CElementRef& ref)
{
    CWidgetKinds& kinds = GetWidgetKinds();
    const WidgetKind& kind = kinds.Get(ref.GetKind());
    if (!kind.create)
        return nullptr;
    if (kind.shared) {
        CWidget* shared = kinds.GetShared(ref.GetKind());
        if (!shared || !shared->Init(PanelRect(), &screen, ref.GetKey(), 0))
            return nullptr;
        if (!shared->HasBindings()) {
            // Shared objects are not cached, so this path runs again at each visit; invalidating
            // without the check would repaint the element every time.
            if (screen.IsJustLoaded())
                shared->Invalidate();
            return shared;
        }
    }
    std::unique_ptr<CWidget> own = kind.create();
    if (!own || !own->Init(PanelRect(), &screen, ref.GetKey(), 0))
        return nullptr;
    own->Invalidate();
    GetWidgetCache().Add(own->CacheLink(), ref.GetKey());
    // Only the requests of a screen being loaded go into the ports' lists
    // from which its polled blocks are built.
    if (screen.IsJustLoaded() && !ref.bRequestsQueued) {
        own->QueueRequests();
        ref.bRequestsQueued = true;
    }
    // The cache reaches the object through its link; DeleteCachedWidget unlinks and deletes it.
    return own.release();
}

CWidget* GetWidget(CScreen& screen, CElementRef& ref)
{
    auto* widget = static_cast<CWidget*>(GetWidgetCache().Find(ref.GetKey()));
    if (!widget)
        widget = CreateWidget(screen, ref);
    if (!widget)
        return nullptr;
    const bool focused = screen.GetFocusedRef() == &ref;
    // The mark last shown is kept in the reference, since a shared object stands for several
    // elements in turn.
    if (ref.bFocusShown != focused) {
        ref.bFocusShown = focused;
        widget->Invalidate();
    }
    widget->SetFlag(CVisual::kFocused, ref.bFocusShown);
    if (ref.bRepaint) {
        widget->Invalidate();
        ref.bRepaint = false;
    }
    return widget;
}

void DeleteCachedWidget(int32_t key)
{
    CWidgetCache& cache = GetWidgetCache();
    while (CCacheLink* link = cache.FindLink(key)) {
        // The link is a member of the object, so it has to leave the cache before the delete.
        cache.Remove(*link);
        delete static_cast<CWidget*>(link->Owner());
    }
}
