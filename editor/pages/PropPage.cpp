#include "PropPage.h"

#include "PaneRanges.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>

CPropPage::CPropPage(int templateId, QWidget* parent) : QWidget(parent), m_nTemplateId(templateId)
{
}

CPropPage* CPropPage::GetHostPage() const
{
    for (QWidget* window = parentWidget(); window; window = window->parentWidget())
        if (auto* page = qobject_cast<CPropPage*>(window))
            return page;
    return nullptr;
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
    // A control that does not use the key passes it up; a dialog above
    // would take Enter for its default button and Escape for Cancel.
    if (IsEnterOrEscKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
