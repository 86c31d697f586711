// A program's message boxes: every ShowMessage becomes a modal QMessageBox
// over the program's main window once there is one. Called on the
// user-interface thread only.
//
// The box has the buttons asked for; the default button (the one Enter
// presses) is the first of them unless the caller names another. Closing the box with
// Escape or the close box answers Cancel where there is one, No for Yes/No
// and Ok for Ok. A message without a caption gets the program's default
// caption.
#pragma once

#include "Messages.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class CQtMessageSink : public IMessageSink {
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    void SetDefaultCaption(const CString& caption) { m_defaultCaption = caption; }
    MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                       const CString& caption) override;
    MessageAnswer ShowWithDefault(const CString& text, MessageButtons buttons, MessageIcon icon,
                                  const CString& caption, MessageAnswer defaultButton) override;

private:
    QPointer<QWidget> m_parent;
    CString m_defaultCaption;
};

// The pieces of a box, apart so that they can be checked without showing one.
QMessageBox::Icon MessageBoxIcon(MessageIcon icon);
QMessageBox::StandardButtons MessageBoxButtons(MessageButtons buttons);
QMessageBox::StandardButton MessageBoxButton(MessageAnswer answer);
// The answer of a box closed with `clicked` (NoButton: closed without a button).
MessageAnswer MessageBoxAnswer(MessageButtons buttons, QMessageBox::StandardButton clicked);
