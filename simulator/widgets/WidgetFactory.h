// The factory of element objects and the cache that keeps them while their
// screen is shown.
//
// Element kinds and their objects are listed in one table (WidgetFactory.cpp).
// Stateless kinds share one object, which is loaded again from the block of
// whichever element it stands for at each visit; every other kind gets an
// object of its own, kept in the cache under its block offset until its
// screen is unloaded. Kinds without an entry (8 and above 10) create
// nothing: their elements are skipped.
#pragma once

#include <cstdint>
#include <memory>

class CElementRef;
class CScreen;
class CWidget;

using WidgetCreator = std::unique_ptr<CWidget> (*)();

struct WidgetKind {
    WidgetCreator create = nullptr; // null: the kind creates nothing
    bool shared = false;
};

// The kinds table of the current runtime, with the shared objects.
class CWidgetKinds {
public:
    static constexpr int kKindCount = 16;

    CWidgetKinds();
    ~CWidgetKinds();

    // The entry of `kind`; an empty one outside the table.
    const WidgetKind& Get(int kind) const;
    // Replaces an entry (tests put their own kinds in).
    void Set(int kind, const WidgetKind& entry);
    // The shared object of a shared kind, made on first use; null otherwise.
    CWidget* GetShared(int kind);

private:
    WidgetKind m_kinds[kKindCount];
    std::unique_ptr<CWidget> m_shared[kKindCount];
};

CWidgetKinds& GetWidgetKinds();

// The element object of a reference of `screen`: from the cache, or made
// by CreateWidget. Brings the object's focus mark in line with the
// screen's focused reference and invalidates it when its reference asks
// for a repaint. Null for a kind that creates nothing or a block that
// cannot be read.
CWidget* GetWidget(CScreen& screen, CElementRef& ref);
// Makes (or takes the shared) object and loads it from the block. A shared
// kind's block that carries register bindings gets an object of its own:
// a value only stays between passes in an object that is kept.
CWidget* CreateWidget(CScreen& screen, CElementRef& ref);
// Frees the cached object of `key`, if any.
void DeleteCachedWidget(int32_t key);
