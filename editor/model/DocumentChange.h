// What one edit of the document changed, as the document tells its host:
// every edit the editor makes goes through one document operation (see
// KQ820Doc.h), which marks the document modified and reports exactly one
// DocumentChange. Views decide from it what to redraw or reload.
//
//   kind     the view message (ViewMessages.h) that names what the views do:
//            WM_ELEMENT_CHANGED  one element's properties changed: repaint it
//            WM_ELEMENT_MOVED    elements moved: refresh positions
//            WM_ELEMENT_RESIZED  an element's size changed: refresh its size
//            WM_REBUILD_TREE     elements or screens came, went, were
//                                reordered or renamed; with neither screen
//                                nor element (a screen removed, the ports
//                                changed) the shown pages are reloaded too
//            WM_RELOAD_PAGES     a project-wide setting changed (panel
//                                settings, alarms, transfers, languages,
//                                addresses re-bound or fallen back)
//   screen   the screen the change happened on; null when it concerns the
//            project as a whole
//   element  the one element changed, moved, resized or added; null when
//            several or none
//
// The pointers are borrowed: valid while the host handles the change (a
// removed element or screen is already gone and never named here).
#pragma once

class CGraphElement;
class CHMIFrame;

struct DocumentChange {
    unsigned kind = 0;
    CHMIFrame* screen = nullptr;
    CGraphElement* element = nullptr;

    bool operator==(const DocumentChange&) const = default;
};
