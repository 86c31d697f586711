// The messages the document, the project and the editor's windows send each
// other (WM_USER + n). They are synchronous calls of the receiver's handler;
// every pointer they carry is borrowed.
#pragma once

inline constexpr unsigned WM_FRAME_SELECTED = 1028;       // a screen became current
inline constexpr unsigned WM_ELEMENT_SELECTED = 1029;     // an element was selected
inline constexpr unsigned WM_PROJECT_LOADED = 1030;       // a project was loaded
inline constexpr unsigned WM_PROJECT_CREATED = 1031;      // to the main frame: the wizard made a project
inline constexpr unsigned WM_CURSOR_POS = 1032;           // to the main frame: cursor in panel pixels
inline constexpr unsigned WM_ELEMENT_CHANGED = 1033;      // an element changed
inline constexpr unsigned WM_RELOAD_PAGES = 1035;         // reload the shown property pages
inline constexpr unsigned WM_ELEMENT_MOVED = 1036;        // the selection moved
inline constexpr unsigned WM_ELEMENT_RESIZED = 1038;      // an element was resized
inline constexpr unsigned WM_ELEMENT_SIZE_DRAGGED = 1039; // to the element page: a resize is under way
inline constexpr unsigned WM_REBUILD_TREE = 1042;         // rebuild the project tree
