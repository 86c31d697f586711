// What one edit of the document changed, as the document tells its host:
// every edit the editor makes goes through one document operation (see
// KQ820Doc.h), which marks the document modified and reports exactly one
// DocumentChange. It says everything the views need: which messages they
// act on (the pages reload, the tree is rebuilt) and exactly which part of
// the screen must be painted again.
//
//   kind     the view message (ViewMessages.h) that names what the views do:
//            WM_ELEMENT_CHANGED  elements' properties changed
//            WM_ELEMENT_MOVED    elements moved: refresh positions
//            WM_ELEMENT_RESIZED  an element's size changed: refresh its size
//                                (and its position when its corner moved)
//            WM_REBUILD_TREE     elements or screens came, went, were
//                                reordered or renamed; with neither screen
//                                nor element (a screen removed, the ports
//                                changed) the shown pages are reloaded too
//            WM_RELOAD_PAGES     a project-wide setting changed (panel
//                                settings, alarms, transfers, languages,
//                                addresses re-bound or fallen back)
//            kUnshownChange      a screen changed where no view shows it
//                                (its Up and Down targets, a description
//                                still being typed): the views do nothing
//            kRepaintOnly        nothing for pages or tree: the views only
//                                paint again (the element labels were
//                                switched, another screen became current);
//                                this is no edit and marks nothing modified
//   screen   the screen the change happened on; null when it concerns the
//            project as a whole
//   element  the one element changed, moved, resized or added; null when
//            several or none
//   elements every element changed, moved, resized, added or reordered that
//            still exists, in the screen's order of the operation
//   before   the rectangles (panel pixels) the touched elements covered
//            before the change, removed ones included
//   after    the rectangles they cover after it
//   wholeScreen
//            the whole screen must be painted again (another screen, a
//            project-wide setting that any element may show)
//
// The damage a view repaints is every rectangle of `before` and `after`,
// each with its element's label (the canvas adds the label's area to an
// element's rectangle), or the whole screen. An edit that moves an element
// from A to B damages A and B, so nothing the element left behind stays
// on the canvas.
//
// The pointers are borrowed: valid while the host handles the change (a
// removed element or screen is already gone and never named here).
#pragma once

#include "Geometry.h"

#include <vector>

class CGraphElement;
class CHMIFrame;

// The kind of a change that only repaints (see above).
inline constexpr unsigned kRepaintOnly = 0;
// The kind of a change no view shows (see above).
inline constexpr unsigned kUnshownChange = 1;

struct DocumentChange {
    unsigned kind = kRepaintOnly;
    CHMIFrame* screen = nullptr;
    CGraphElement* element = nullptr;
    std::vector<CGraphElement*> elements;
    std::vector<CRect> before;
    std::vector<CRect> after;
    bool wholeScreen = false;

    bool operator==(const DocumentChange&) const = default;
};
