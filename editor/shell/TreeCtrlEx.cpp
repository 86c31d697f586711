#include "TreeCtrlEx.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // A label is shown whole: the column is as wide as its widest shown
    // label, and the tree scrolls sideways when that is wider than the tree
    // (an English label may be).
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Highlight, QColor(50, 180, 255));
    setPalette(colours);
}

namespace {

// Where an item keeps its image index (the item's own data stays empty).
constexpr int kImageRole = Qt::UserRole + 100;

} // namespace

void CTreeCtrlEx::SetImageList(std::vector<QIcon> images)
{
    m_Images = std::move(images);
}

void CTreeCtrlEx::SetItemImage(QTreeWidgetItem* item, int index)
{
    if (!item)
        return;
    const bool inList = index >= 0 && index < ImageCount();
    item->setData(0, kImageRole, inList ? index : -1);
    item->setIcon(0, inList ? m_Images[static_cast<size_t>(index)] : QIcon());
}

int CTreeCtrlEx::ItemImage(const QTreeWidgetItem* item)
{
    if (!item)
        return -1;
    const QVariant index = item->data(0, kImageRole);
    return index.isValid() ? index.toInt() : -1;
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
