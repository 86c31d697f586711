#include "PropPage.h"

#include "NumEdit.h"
#include "PaneRanges.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

CPropPage::CPropPage(int templateId, QWidget* parent) : QWidget(parent), m_nTemplateId(templateId)
{
}

namespace {

// The page `widget` is, or the nearest one it lies in; null when none.
CPropPage* NearestPage(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto* page = qobject_cast<CPropPage*>(widget))
            return page;
    return nullptr;
}

} // namespace

CPropPage* CPropPage::GetHostPage() const
{
    return NearestPage(parentWidget());
}

void CPropPage::EditElementNumber(CGraphElement& element, const QLineEdit& field, int emptyValue,
                                  int (CGraphElement::*get)() const, void (CGraphElement::*set)(int))
{
    const int value = PaneFieldValue(FromQString(field.text()), emptyValue);
    if (value != (element.*get)())
        EditElement(element, [value, set](CGraphElement& edited) { (edited.*set)(value); });
}

bool CPropPage::ResizeElement(CGraphElement& element, const CRect& rect)
{
    CKQ820Doc* document = GetActiveDocument();
    return document && document->ResizeElement(element, rect);
}

void CPropPage::keyPressEvent(QKeyEvent* event)
{
    if (!IsEnterOrEscKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A control that does not use the key passed it up. A dialog around the
    // page takes Enter for OK and Escape for Cancel, as from its own fields;
    // in the view nothing above a page wants them.
    if (!qobject_cast<QDialog*>(window())) {
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Escape)
        EndFocusedFieldEdit();
    event->ignore();
}

bool CPropPage::event(QEvent* event)
{
    // Qt offers a key to the focused control and its parents before it
    // looks for a command key; the first that accepts it gets it as a key.
    if (event->type() == QEvent::ShortcutOverride && !qobject_cast<QDialog*>(window())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CPropPage::EndFocusedFieldEdit()
{
    // OK does not take the focus from the field, so the field's edit would
    // end only after OK read it. A pane inside this page ends its own
    // field's edit before the key reaches this page.
    auto* field = qobject_cast<CNumEdit*>(window()->focusWidget());
    if (field && NearestPage(field) == this)
        field->EndEdit();
}
