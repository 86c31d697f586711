// The three parts of the main view the keyboard moves between with F6
// (Shift+F6 backwards), as desktop programs do: the project tree, the
// canvas and the page below it, in that order and round again.
#pragma once

#include <functional>

class QWidget;

enum class ViewPane { None, Tree, Canvas, Page };

// The pane F6 (`forward`) or Shift+F6 goes to from `current`, skipping those
// `canTakeFocus` refuses. From None (the focus is elsewhere, on an element
// key say) F6 starts at the tree and Shift+F6 at the page. None when no
// pane can take the focus.
ViewPane NextViewPane(ViewPane current, bool forward, const std::function<bool(ViewPane)>& canTakeFocus);

// The first control inside `container` that Tab would stop at (shown,
// enabled, taking the focus by Tab); null when none.
QWidget* FirstTabStop(QWidget* container);
