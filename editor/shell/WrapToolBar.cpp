/*
 * Places its buttons by hand, without a QLayout. Entries are appended to one list, and Relayout
 * walks it to set positions and the size that sizeHint reports. Changing a wrapped flag moves
 * nothing by itself, so Relayout must follow, as WrapToolBar does. Rows derives its rows from the
 * same flags.
 */
#include "WrapToolBar.h"

#include "ShellImages.h"

#include <QAction>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kButtonSize = kImageSize + 8;
constexpr int kSeparatorWidth = 6;
constexpr int kRowGap = 2;

} // namespace

CWrapToolBar::CWrapToolBar(QWidget* parent) : QWidget(parent) {}

QToolButton* CWrapToolBar::AddButton(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize(QSize(kImageSize, kImageSize));
    button->setFixedSize(kButtonSize, kButtonSize);
    // A child added to a parent that is already visible stays hidden until shown.
    button->show();
    m_Entries.push_back({button, false});
    Relayout();
    return button;
}

void CWrapToolBar::AddSeparator()
{
    m_Entries.push_back({nullptr, false});
    Relayout();
}

QToolButton* CWrapToolBar::Button(int index) const
{
    return index >= 0 && index < EntryCount() ? m_Entries[static_cast<size_t>(index)].button : nullptr;
}

bool CWrapToolBar::IsWrapped(int index) const
{
    return index >= 0 && index < EntryCount() && m_Entries[static_cast<size_t>(index)].wrapped;
}

void CWrapToolBar::SetWrapped(int index, bool wrapped)
{
    if (index >= 0 && index < EntryCount())
        m_Entries[static_cast<size_t>(index)].wrapped = wrapped;
}

std::vector<std::vector<QToolButton*>> CWrapToolBar::Rows() const
{
    std::vector<std::vector<QToolButton*>> rows(1);
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i].button)
            rows.back().push_back(m_Entries[i].button);
        // A wrapped flag on the last entry opens no new row.
        if (m_Entries[i].wrapped && i + 1 < m_Entries.size())
            rows.emplace_back();
    }
    // Rows of separators only show nothing.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& row) { return row.empty(); }), rows.end());
    return rows;
}

void CWrapToolBar::Relayout()
{
    int x = 0;
    int y = 0;
    int width = 0;
    bool rowHasButton = false;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& entry = m_Entries[i];
        if (entry.button) {
            entry.button->move(x, y);
            x += kButtonSize;
            rowHasButton = true;
        } else {
            x += kSeparatorWidth;
        }
        width = std::max(width, x);
        if (entry.wrapped && i + 1 < m_Entries.size()) {
            x = 0;
            // A row holding only separators takes no height, though it still counts towards the
            // width.
            if (rowHasButton)
                y += kButtonSize + kRowGap;
            rowHasButton = false;
        }
    }
    // Two rows of buttons give 2 * kButtonSize + kRowGap. With no button at all, y is 0 and one
    // button's height is still kept.
    m_Needed = QSize(width, rowHasButton || y == 0 ? y + kButtonSize : y);
    updateGeometry();
    update();
}

QSize CWrapToolBar::sizeHint() const
{
    return m_Needed;
}

void WrapToolBar(CWrapToolBar& toolbar, int n)
{
    if (n < 1)
        return;
    // Separators count: with n = 2, button, separator, button breaks after the separator, leaving
    // one button in each row.
    for (int i = 0; i < toolbar.EntryCount(); ++i)
        toolbar.SetWrapped(i, (i + 1) % n == 0);
    toolbar.Relayout();
    // Relayout notifies only the layout holding the toolbar; this call reaches the one holding its
    // parent.
    if (QWidget* parent = toolbar.parentWidget())
        parent->updateGeometry();
}
