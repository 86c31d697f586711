// The texts of the project tree's items, as plain functions.
#pragma once

#include "CString.h"

class CGraphElement;
class CHMIFrame;
class CKQ820Project;

// The tree's prefix of an element kind ("LED", "FK", ... "TRD", "ASC",
// "EV"); empty for kind 8 and unknown kinds.
CString ElementTreePrefix(int kind);
// "%s%d": the kind's prefix and the element's number ("TRD0").
CString ElementTreeLabel(int kind, int number);
CString ElementTreeLabel(const CGraphElement& element);
// The icon (resource id of the tree's image list) of an element kind: 194
// to 202 for lamp to ASCII string, 209 for the alarm/event list, the lamp's
// for kind 8, 203 for unknown kinds.
unsigned ElementTreeImage(int kind);
// A text on one row: every line break (CR LF, LF or CR) becomes one space.
// A tree item has a single row; the text itself is kept as it is.
CString OneRowText(const CString& text);
// "%d:%s": the screen's number and description on one row ("3:desc").
CString ScreenTreeLabel(int number, const CString& description);
CString ScreenTreeLabel(const CHMIFrame& screen);
// "COM%d:%s": the port's number and, when the project uses the port, the
// name of the protocol loaded for it, else string 251 "(未使用)".
CString PortTreeLabel(const CKQ820Project& project, int port);
