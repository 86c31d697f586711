// How the editor's shell reaches the main frame and the current view without
// holding them: the frame and the view register themselves here (and
// unregister when they go), senders use the helpers. The registry is an
// object of the editor context, so each test starts with none. Every helper
// does nothing (result 0, null) when the window is missing.
//
// The document's typed change (which view message, which screen, which
// element) becomes a message by RouteViewMessage: the screen travels in
// wParam of WM_FRAME_SELECTED, the element in wParam of WM_ELEMENT_SELECTED
// and WM_ELEMENT_CHANGED; WM_PROJECT_CREATED and WM_CURSOR_POS go to the main
// frame, the element page's WM_ELEMENT_SIZE_DRAGGED is the canvas's own, the
// rest go to the current view.
#pragma once

#include "CString.h"
#include "MsgTarget.h"

class CGraphElement;
class CHMIFrame;
class CKQ820Doc;
class QWidget;

// The main frame: its message handler and its window (the owner of dialogs
// and message boxes).
void SetMainFrame(CMsgTarget* target, QWidget* window);
CMsgTarget* GetMainFrameTarget();
// The active view of the main frame.
void SetCurrentView(CMsgTarget* view);
CMsgTarget* GetCurrentView();

CKQ820Doc* GetActiveDoc();
void SetActiveDocModified(bool modified = true);

LRESULT SendToWindow(CMsgTarget* window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT SendToMainFrame(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT SendToCurrentView(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// WM_ELEMENT_CHANGED with the element to the current view.
void NotifyElementChanged(CGraphElement* element);
// Sends a view message for a change of the document to its receiver.
LRESULT RouteViewMessage(unsigned message, CHMIFrame* screen, CGraphElement* element);

// The enable rules of commands that need an open project / none.
bool EnableIfProjectOpen();
bool EnableIfNoProject();
void SetMainFrameTitle(const CString& title);

// The port tab the communication settings open on (0 = the first port):
// the project tree sets it while it runs the command from a port's item.
void SetCommPortTab(int tab);
int GetCommPortTab();

// The main frame's command router: the view runs the tree's commands
// through it.
class CCommandRouter;
void SetMainCommandRouter(CCommandRouter* router);
CCommandRouter* GetMainCommandRouter();
