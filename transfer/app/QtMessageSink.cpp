/*
 * Shows a message as a modal Qt message box and turns the pressed button into the program's own
 * answer. Show passes the icon and button set through two mapping functions, blocks until the user
 * answers, and falls back on the button set when the result names no known button.
 */
#include "QtMessageSink.h"

#include "QtText.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(MessageIcon icon)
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
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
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
    // A value that no case names still gets a button to close the box with.
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer CQtMessageSink::Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                                   const CString& caption)
{
    QMessageBox box(IconOf(icon), ToQString(caption), ToQString(text), ButtonsOf(buttons), m_parent.data());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // The fallback picks the least committing answer of the set: an unmatched result gives Cancel
    // for YesNoCancel, but No for YesNo, which offers no Cancel.
    default:
        break;
    }
    // Closed with the window's close box or Escape.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok
           : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                             : MessageAnswer::Cancel;
}
