// The property page the main view shows for each element kind. The view
// makes one page per kind when it starts and keeps it for the session.
#pragma once

class CPropPage;
class QWidget;

// A new page for elements of `kind` (ElementKind), owned by `parent`; a
// plain page for a kind whose page has no controls of its own.
CPropPage* CreateElementPage(int kind, QWidget* parent);
