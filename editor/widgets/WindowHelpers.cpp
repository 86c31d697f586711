/*
 * Gives pages and dialogs one set of calls for finding controls by item id, showing and hiding
 * them, and reading or setting their text whatever the widget class. Ids are stored by
 * SetDlgItemId as a dynamic property, so GetDlgItem finds a control only after that call. Number
 * reading builds on the text functions, and the event tests let a field decide when to take its
 * text. The rest places child dialogs, switches wizard buttons and gives a numeric edit and its
 * spin box matching limits.
 */
#include "WindowHelpers.h"

#include "QtText.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWizard>

#include <algorithm>
#include <climits>

namespace {

const char* const kIdProperty = "kqId";

void SetWizardButton(QWizard* wizard, QWizard::WizardButton which, bool enable)
{
    if (wizard)
        if (QAbstractButton* button = wizard->button(which))
            button->setEnabled(enable);
}

} // namespace

void SetDlgItemId(QWidget* control, int id)
{
    if (control)
        control->setProperty(kIdProperty, id);
}

namespace {

// No window and no page lies between the control and the dialog: it is the
// dialog's own, not one of a pane embedded in it (whose item ids are its
// own business and may repeat the dialog's).
bool IsOwnControl(const QWidget* dialog, const QWidget* control)
{
    // The page class is matched by name through Qt's meta-object, which covers derived classes and
    // needs no include; renaming CPropPage means changing this string.
    for (const QWidget* w = control->parentWidget(); w && w != dialog; w = w->parentWidget())
        if (w->isWindow() || w->inherits("CPropPage"))
            return false;
    return true;
}

} // namespace

QWidget* GetDlgItem(QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    QWidget* embedded = nullptr;
    // The search is recursive, so controls inside group boxes are found as well as those of
    // embedded panes.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        const QVariant value = child->property(kIdProperty);
        // A control without an id would read as 0, so the validity test keeps it from matching id
        // 0.
        if (!value.isValid() || value.toInt() != id)
            continue;
        if (IsOwnControl(dialog, child))
            return child;
        // Only remembered: the dialog's own control may come later in the list and takes
        // precedence.
        if (!embedded)
            embedded = child;
    }
    return embedded;
}

void ShowWindows(QWidget* a, QWidget* b, QWidget* c)
{
    for (QWidget* w : {a, b, c})
        if (w)
            w->show();
}

void HideWindows(QWidget* a, QWidget* b, QWidget* c)
{
    for (QWidget* w : {a, b, c})
        if (w)
            w->hide();
}

bool IsWndVisible(const QWidget* window)
{
    return window && !window->isHidden();
}

void ShowWnd(QWidget* window)
{
    if (window && window->isHidden())
        window->show();
}

void HideWnd(QWidget* window)
{
    if (window && !window->isHidden())
        window->hide();
}

void ShowOrHideWnd(QWidget* window, bool show)
{
    show ? ShowWnd(window) : HideWnd(window);
}

void ShowDlgItem(QWidget* dialog, int id)
{
    ShowWnd(GetDlgItem(dialog, id));
}

void HideDlgItem(QWidget* dialog, int id)
{
    HideWnd(GetDlgItem(dialog, id));
}

CString GetWindowTextString(const QWidget* window)
{
    if (!window)
        return CString();
    if (auto* label = qobject_cast<const QLabel*>(window))
        return FromQString(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(window))
        return FromQString(button->text());
    if (auto* group = qobject_cast<const QGroupBox*>(window))
        return FromQString(group->title());
    if (auto* edit = qobject_cast<const QLineEdit*>(window))
        return FromQString(edit->text());
    if (auto* combo = qobject_cast<const QComboBox*>(window))
        return FromQString(combo->currentText());
    return FromQString(window->windowTitle());
}

// Tries the same classes as GetWindowTextString. A combo that is not editable has no text of its
// own to set, so the value becomes its window title; use ComboSelectString to pick an entry.
void SetWindowText(QWidget* window, const CString& text)
{
    if (!window)
        return;
    const QSignalBlocker blocker(window);
    const QString value = ToQString(text);
    if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(window))
        group->setTitle(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(window))
        edit->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(window); combo && combo->isEditable())
        combo->setEditText(value);
    else
        window->setWindowTitle(value);
}

void SetTextFromResource(QWidget* window, unsigned stringId)
{
    SetWindowText(window, LoadStringId(stringId));
}

void SetTextIfEmpty(QWidget* window, const CString& text)
{
    if (window && IsWindowTextEmpty(window))
        SetWindowText(window, text);
}

bool IsWindowTextEmpty(const QWidget* window)
{
    return GetWindowTextString(window).IsEmpty();
}

int DecimalTextToInt(const CString& text)
{
    const std::u16string& s = text.Str();
    size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    // The index steps past either sign, but only a minus sets the flag.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    int64_t value = 0;
    // Capping at each digit keeps the 64-bit value from overflowing on long input. The cap is
    // INT_MAX + 1 so that "-2147483648" still reaches INT_MIN; "99999999999" stops at 2147483648
    // and is clamped to 2147483647 below.
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (s[i] - u'0'), int64_t(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int GetWindowInt(const QWidget* window)
{
    return DecimalTextToInt(GetWindowTextString(window));
}

bool IsEnterOrEscKey(const QEvent* event)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool IsFieldLeftEvent(const QEvent* event)
{
    // The type is tested before the cast, since only focus events are QFocusEvent objects.
    return event && event->type() == QEvent::FocusOut &&
           static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}

// One edit can report done twice, on Enter and again when the focus leaves, so taking the text
// must bear repetition.
bool IsFieldDoneEvent(const QEvent* event)
{
    if (IsFieldLeftEvent(event))
        return true;
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void CreateChildDialogBelow(QWidget* child, QWidget* parent)
{
    if (!child || !parent)
        return;
    // Changing the parent hides a widget in Qt, hence the show() at the end.
    child->setParent(parent, Qt::Widget);
    const QSize area = parent->size();
    // A 200 x 100 parent gives a child of 198 x 79 at (1, 20), leaving one pixel free at the right
    // and bottom. The size is taken once and does not follow later resizing.
    child->setGeometry(1, 20, std::max(0, area.width() - 2), std::max(0, area.height() - 21));
    child->show();
}

void EnableChildWindows(QWidget* window, bool enable)
{
    if (!window)
        return;
    // Deeper controls follow their parent's state in Qt, so direct children are enough. Enabling
    // also turns on children that were disabled one by one before.
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(enable);
}

// QWizard updates its buttons itself, for instance on a page change, so this state may need
// setting again afterwards.
void EnableWizardBack(QWizard* wizard, bool enable)
{
    SetWizardButton(wizard, QWizard::BackButton, enable);
}

void EnableWizardNext(QWizard* wizard, bool enable)
{
    SetWizardButton(wizard, QWizard::NextButton, enable);
}

void EnableWizardFinish(QWizard* wizard, bool enable)
{
    SetWizardButton(wizard, QWizard::FinishButton, enable);
}

SpinEditSetup SpinEditLimits(int64_t minimum, int64_t maximum, bool decimal)
{
    constexpr int64_t kLowest = -(int64_t(1) << 31);
    constexpr int64_t kHighest = (int64_t(1) << 32) - 1;
    // Only the exact extremes move by one; 0 to 65535 passes unchanged.
    return SpinEditSetup{minimum == kLowest ? kLowest + 1 : minimum, maximum == kHighest ? kHighest - 1 : maximum,
                         decimal ? 10 : 8};
}

void SetupSpinEdit(INumEditSetup* edit, QSpinBox* spin, int64_t minimum, int64_t maximum, bool decimal)
{
    const SpinEditSetup setup = SpinEditLimits(minimum, maximum, decimal);
    // The edit gets the full 64-bit limits, while the spin is cut to int: a maximum of 4294967294
    // becomes 2147483647 there.
    if (edit)
        edit->SetNumberMode(decimal, setup.minimum, setup.maximum);
    if (spin) {
        // A new range can change the spin's value, which would otherwise signal like a user's
        // step.
        const QSignalBlocker blocker(spin);
        const int low = static_cast<int>(std::clamp<int64_t>(setup.minimum, INT_MIN, INT_MAX));
        const int high = static_cast<int>(std::clamp<int64_t>(setup.maximum, INT_MIN, INT_MAX));
        // Setting a range stops a held arrow's repeat: a pane that sets up
        // its fields again after each step keeps the arrow repeating.
        if (spin->displayIntegerBase() != setup.base)
            spin->setDisplayIntegerBase(setup.base);
        if (spin->minimum() != low || spin->maximum() != high)
            spin->setRange(low, high);
    }
}
