// QWGui's message boxes: every ShowMessage becomes a modal QMessageBox over
// the window. User-interface thread only.
#pragma once

#include "Messages.h"

#include <QPointer>
#include <QWidget>

class CSimMessageSink : public IMessageSink {
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                       const CString& caption) override;

private:
    QPointer<QWidget> m_parent;
};
