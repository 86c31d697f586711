/*
 * A combo box whose items can be disabled one by one through a bit in their user data.
 * IsItemEnabled reads that bit for the painting, the mouse filter and the key handling, so the
 * three agree. Inserting rows or changing their data leads to SyncItemFlags, which carries the bit
 * over to the model item's own enabled state. Keys choose through ChooseItem, which also sends the
 * signals of a user's choice.
 */
#include "DisabledItemCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// Tested in the item's user data; other bits are ignored here. An item without user data reads as
// 0 and so counts as disabled.
constexpr int kEnabledBit = 1;

// Draws the list's items as the combo's own: grey text for a disabled item,
// highlight only for a selected enabled one, the text 2 pixels in.
class CDisabledItemDelegate : public QStyledItemDelegate {
public:
    CDisabledItemDelegate(CDisabledItemCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Disabling the whole combo greys every row. Because `selected` builds on `enabled`, a
        // disabled row under the cursor gets no highlight.
        const bool enabled = m_combo->isEnabled() && m_combo->IsItemEnabled(index.row());
        const bool selected = enabled && (option.state & QStyle::State_Selected);
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
        painter->setPen(selected  ? palette.color(QPalette::HighlightedText)
                        : enabled ? palette.color(QPalette::Text)
                                  : QColor(128, 128, 128));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
    }

private:
    CDisabledItemCombo* m_combo;
};

} // namespace

CDisabledItemCombo::CDisabledItemCombo(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CDisabledItemDelegate(this));
    // Installed after the list's own filter, so it sees the clicks first.
    view()->viewport()->installEventFilter(this);
    // Both signals are needed: rowsInserted covers new rows, dataChanged covers flags set later,
    // as SetItemFlags does.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { SyncItemFlags(first, last); });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                SyncItemFlags(topLeft.row(), bottomRight.row());
            });
}

bool CDisabledItemCombo::IsItemEnabled(int index) const
{
    // An index outside the list, such as -1 for no current item, counts as enabled.
    if (index < 0 || index >= count())
        return true;
    return (itemData(index).toInt() & kEnabledBit) != 0;
}

void CDisabledItemCombo::SetItemFlags(int index, int flags)
{
    if (index < 0 || index >= count())
        return;
    setItemData(index, flags);
}

void CDisabledItemCombo::SyncItemFlags(int first, int last)
{
    // Only a QStandardItemModel has items that can be switched this way; with another model this
    // does nothing.
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items)
        return;
    for (int row = first; row <= last; ++row) {
        QStandardItem* item = items->item(row, modelColumn());
        if (!item)
            continue;
        const bool enabled = IsItemEnabled(row);
        // setEnabled raises dataChanged, which calls this function again. The comparison makes
        // that nested call find nothing to do, so it ends there.
        if (item->isEnabled() != enabled)
            item->setEnabled(enabled);
    }
}

bool CDisabledItemCombo::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // indexAt expects viewport coordinates, so only events of the viewport are examined. A
        // click beside the items gives an invalid index and goes on to the base class.
        if (watched == view()->viewport()) {
            const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QModelIndex index = view()->indexAt(point);
            // A click on a disabled item neither chooses it nor closes the list.
            if (index.isValid() && !IsItemEnabled(index.row()))
                return true;
        }
        break;
    default: break;
    }
    return QComboBox::eventFilter(watched, event);
}

int CDisabledItemCombo::FindEnabled(int from, int step) const
{
    // A start outside the list skips the loop and gives -1. Down on the last item and End in an
    // empty list both end this way, and ChooseItem ignores -1.
    for (int index = from; index >= 0 && index < count(); index += step)
        if (IsItemEnabled(index))
            return index;
    return -1;
}

int CDisabledItemCombo::FindByFirstCharacter(const QString& character) const
{
    const int n = count();
    // The search starts after the current item, wraps round and tries the current one last: with 5
    // items and index 3 the order is 4, 0, 1, 2, 3. Repeating a letter therefore walks through its
    // matches.
    for (int i = 1; i <= n; ++i) {
        const int index = (currentIndex() + i + n) % n;
        if (itemText(index).startsWith(character, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void CDisabledItemCombo::ChooseItem(int index)
{
    if (index < 0 || index == currentIndex())
        return;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so a choice
    // by key has to send both signals itself.
    emit activated(index);
    emit textActivated(itemText(index));
}

void CDisabledItemCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (event->modifiers() & Qt::AltModifier)
            break; // Alt+Down opens the list
        ChooseItem(FindEnabled(currentIndex() + 1, 1));
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (event->modifiers() & Qt::AltModifier)
            break;
        if (currentIndex() > 0)
            ChooseItem(FindEnabled(currentIndex() - 1, -1));
        return;
    case Qt::Key_Home: ChooseItem(FindEnabled(0, 1)); return;
    case Qt::Key_End: ChooseItem(FindEnabled(count() - 1, -1)); return;
    case Qt::Key_PageUp:
    // Swallowed, so the base class cannot move the choice by a page onto a disabled item.
    case Qt::Key_PageDown: return;
    default: break;
    }
    const QString text = event->text();
    // Space and Ctrl or Alt combinations go to the base class. Other printable keys end here even
    // without a match, which keeps the base class's own text search from choosing a disabled item.
    if (event->key() != Qt::Key_Space && !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int index = FindByFirstCharacter(text.left(1));
        if (index >= 0 && IsItemEnabled(index))
            ChooseItem(index);
        return;
    }
    QComboBox::keyPressEvent(event);
}
