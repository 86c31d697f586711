/*
 * Works out where the keyboard focus goes next: first which pane, then which control inside it.
 * Neither function moves the focus; the caller acts on the result.
 */
#include "ViewPanes.h"

#include <QWidget>

#include <array>

namespace {

constexpr std::array<ViewPane, 3> kPaneOrder = {ViewPane::Tree, ViewPane::Canvas, ViewPane::Page};

} // namespace

ViewPane NextViewPane(ViewPane current, bool forward, const std::function<bool(ViewPane)>& canTakeFocus)
{
    constexpr int count = static_cast<int>(kPaneOrder.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (kPaneOrder[static_cast<size_t>(i)] == current)
            at = i;
    // Going back adds count - 1 instead of subtracting 1, so the index never turns negative: from
    // Tree, (0 + 2) % 3 = 2, the page.
    const int step = forward ? 1 : count - 1;
    // From none, the first step lands on the first pane (the last one
    // going backwards).
    int index = at >= 0 ? at : (forward ? count - 1 : 0);
    // The last of the count tries is `current` itself, returned when no other pane accepts.
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step) % count;
        const ViewPane pane = kPaneOrder[static_cast<size_t>(index)];
        if (canTakeFocus(pane))
            return pane;
    }
    return ViewPane::None;
}

QWidget* FirstTabStop(QWidget* container)
{
    if (!container)
        return nullptr;
    // Qt's focus chain is a ring through the whole window, so the walk ends on returning to the
    // container.
    for (QWidget* widget = container->nextInFocusChain(); widget && widget != container;
         widget = widget->nextInFocusChain()) {
        if (container->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy())
            return widget;
    }
    return nullptr;
}
