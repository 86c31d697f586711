#include "TreeCtrlEx.h"

#include <QKeyEvent>
#include <QMouseEvent>

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Highlight, QColor(50, 180, 255));
    setPalette(colours);
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        emit itemClick(item);
    else if (event->button() == Qt::RightButton)
        emit itemRightClick(item, event->globalPosition().toPoint());
}

void CTreeCtrlEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click is answered here and not passed on, so the item
    // neither expands nor collapses.
    if (event->button() == Qt::LeftButton)
        emit itemDoubleClick(itemAt(event->position().toPoint()));
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key());
    if (event->key() == Qt::Key_Delete)
        return;
    QTreeWidget::keyPressEvent(event);
}
