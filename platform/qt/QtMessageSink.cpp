/*
 * Turns the core's message requests into QMessageBox values, runs the box and turns the pressed
 * button back into an answer. Show only picks the first button as the default and hands over to
 * ShowWithDefault, which builds every box. The mapping functions hold no state; the sink itself
 * keeps just the parent window and the default caption, both read anew for each box.
 */
#include "QtMessageSink.h"

#include "QtText.h"

QMessageBox::Icon MessageBoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // Reached for None and for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons MessageBoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value outside the enumeration still gets a button to close the box with.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton MessageBoxButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageAnswer MessageBoxAnswer(MessageButtons buttons, QMessageBox::StandardButton clicked)
{
    // The clicked button alone decides here; `buttons` matters only for a box closed without one
    // of these four.
    switch (clicked) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // Closed with the window's close box or Escape.
    return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
           : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                              : MessageAnswer::Cancel;
}

MessageAnswer CQtMessageSink::Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                                   const CString& caption)
{
    return ShowWithDefault(text, buttons, icon, caption, FirstButton(buttons));
}

MessageAnswer CQtMessageSink::ShowWithDefault(const CString& text, MessageButtons buttons, MessageIcon icon,
                                              const CString& caption, MessageAnswer defaultButton)
{
    // The QPointer gives null once the parent widget is destroyed, so the box then opens without a
    // parent.
    QMessageBox box(MessageBoxIcon(icon), ToQString(caption.IsEmpty() ? m_defaultCaption : caption),
                    ToQString(text.ForDisplay()),
                    MessageBoxButtons(buttons), m_parent.data());
    // A default the box does not have leaves Qt's own choice.
    if (MessageBoxButtons(buttons).testFlag(MessageBoxButton(defaultButton)))
        box.setDefaultButton(MessageBoxButton(defaultButton));
    // exec() runs its own event loop until the box closes and returns the pressed standard button
    // as an int.
    return MessageBoxAnswer(buttons, static_cast<QMessageBox::StandardButton>(box.exec()));
}
