// Where a page puts an embedded pane: a placeholder with the item id of the
// template's group box, holding the pane.
#pragma once

class QWidget;

// A new placeholder with item id `id` that holds `pane` edge to edge.
QWidget* PanePlace(QWidget* pane, int id);
