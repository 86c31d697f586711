// Window helpers of the pages and dialogs. Controls keep the dialog item ids
// of their templates as the "kqId" property (SetDlgItemId), so code that
// names a control by id finds it with GetDlgItem.
//
// Texts set by program tell nobody: SetWindowText blocks the control's
// signals, so a page that fills itself writes nothing back.
#pragma once

#include "CString.h"

#include <cstdint>

class QEvent;
class QSpinBox;
class QWidget;
class QWizard;

void SetDlgItemId(QWidget* control, int id);
// The dialog's own control with the id; else the first with the id in a pane
// (page) or window embedded in it; null when none has it.
QWidget* GetDlgItem(QWidget* dialog, int id);

// Shows (or hides) each non-null window.
void ShowWindows(QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr);
void HideWindows(QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr);
// The window is not hidden itself (whatever its parents are); false for null.
bool IsWndVisible(const QWidget* window);
void ShowWnd(QWidget* window);
void HideWnd(QWidget* window);
void ShowOrHideWnd(QWidget* window, bool show);
void ShowDlgItem(QWidget* dialog, int id);
void HideDlgItem(QWidget* dialog, int id);

// The text of a control: a label's, button's, group box's, line edit's,
// combo box's (its edit text or selection) text, else the window title.
CString GetWindowTextString(const QWidget* window);
void SetWindowText(QWidget* window, const CString& text);
void SetTextFromResource(QWidget* window, unsigned stringId);
void SetTextIfEmpty(QWidget* window, const CString& text);
bool IsWindowTextEmpty(const QWidget* window);
// The text as a decimal integer (leading blanks and a sign allowed, digits
// up to the first other character); 0 when empty or not a number.
int GetWindowInt(const QWidget* window);
int DecimalTextToInt(const CString& text);

// A key press of Enter or Escape.
bool IsEnterOrEscKey(const QEvent* event);
// The focus leaving a field for good: not for its context menu, after which
// the edit goes on.
bool IsFieldLeftEvent(const QEvent* event);
// What a field that takes its text when it is left also takes it on: the
// focus leaving it (IsFieldLeftEvent), or Enter pressed in it.
bool IsFieldDoneEvent(const QEvent* event);

// Makes `child` a child of `parent` filling its area below a 20-pixel band,
// 1 pixel inside the other edges, and shows it.
void CreateChildDialogBelow(QWidget* child, QWidget* parent);
// Enables or disables every direct child window.
void EnableChildWindows(QWidget* window, bool enable);
void EnableWizardBack(QWizard* wizard, bool enable);
void EnableWizardNext(QWizard* wizard, bool enable);
void EnableWizardFinish(QWizard* wizard, bool enable);

// The numeric edit's side of SetupSpinEdit, implemented by the numeric
// edit control of the pages.
class INumEditSetup {
public:
    virtual ~INumEditSetup() = default;
    virtual void SetNumberMode(bool decimal, int64_t minimum, int64_t maximum) = 0;
};

// What SetupSpinEdit gives the two controls: a minimum of -2^31 becomes
// -2^31 + 1, a maximum of 2^32 - 1 becomes 2^32 - 2; the spin counts in base
// 10 when decimal, else 8.
struct SpinEditSetup {
    int64_t minimum;
    int64_t maximum;
    int base;
};
SpinEditSetup SpinEditLimits(int64_t minimum, int64_t maximum, bool decimal);
// The spin's range is the limits within its own int range.
void SetupSpinEdit(INumEditSetup* edit, QSpinBox* spin, int64_t minimum, int64_t maximum, bool decimal);
