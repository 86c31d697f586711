/*
 * Turns a message request into a Qt box and waits in exec until the user closes it, then answers
 * from the button set asked for, not from what was clicked.
 */
#include "SimMessageSink.h"

#include <QMessageBox>

namespace {

QString ToQString(const CString& text)
{
    // The length is passed along, so the conversion does not stop at a null character inside the
    // text.
    return QString::fromUtf16(text.Str().data(), static_cast<qsizetype>(text.Str().size()));
}

} // namespace

MessageAnswer CSimMessageSink::Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                                    const CString& caption)
{
    // The simulator only ever tells; its boxes have one button.
    const QMessageBox::Icon boxIcon = icon == MessageIcon::Error         ? QMessageBox::Critical
                                      : icon == MessageIcon::Information ? QMessageBox::Information
                                      : icon == MessageIcon::None        ? QMessageBox::NoIcon
                                                                         : QMessageBox::Warning;
    QMessageBox box(boxIcon, caption.IsEmpty() ? QStringLiteral("QWGui") : ToQString(caption), ToQString(text),
                    QMessageBox::Ok, m_parent.data());
    box.exec();
    // exec's result is dropped: closing a YesNo box with Escape still answers Yes.
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    default:
        return MessageAnswer::Ok;
    }
}
