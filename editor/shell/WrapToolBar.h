// A toolbar whose buttons break into rows: an entry with the wrapped flag
// is the last of its row. Entries are buttons (each showing one action) and
// separators, in order; a separator is a small gap in its row. The element
// toolbar beside the canvas is one: its ten insert keys, two to a row.
#pragma once

#include <QWidget>

#include <vector>

class QAction;
class QToolButton;

class CWrapToolBar : public QWidget {
    Q_OBJECT

public:
    explicit CWrapToolBar(QWidget* parent = nullptr);

    // A button for the action at the end (its picture, tip and enabled state
    // are the action's).
    QToolButton* AddButton(QAction* action);
    void AddSeparator();

    int EntryCount() const { return static_cast<int>(m_Entries.size()); }
    // The button of an entry; null for a separator or outside the list.
    QToolButton* Button(int index) const;
    bool IsWrapped(int index) const;
    void SetWrapped(int index, bool wrapped);
    // The buttons row by row, as laid out (separators left out).
    std::vector<std::vector<QToolButton*>> Rows() const;

    // Places the entries by their rows again.
    void Relayout();
    QSize sizeHint() const override;

private:
    struct Entry {
        QToolButton* button = nullptr; // null: separator
        bool wrapped = false;
    };
    std::vector<Entry> m_Entries;
    QSize m_Needed;
};

// For every entry i from 0 (separators counted): wrapped when (i + 1) is a
// multiple of n, not wrapped otherwise; then the toolbar is laid out again
// and its parent told. n below 1 changes nothing.
void WrapToolBar(CWrapToolBar& toolbar, int n);
