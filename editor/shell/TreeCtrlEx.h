// The project tree's control. It reports the item under the pointer for a
// click, a double click and a right click, and every key before the tree
// moves its selection. A double click never expands or collapses an item;
// the selected item keeps its highlight (RGB 50, 180, 255) while the tree
// lacks the focus.
#pragma once

#include <QIcon>
#include <QTreeWidget>

#include <vector>

class CTreeCtrlEx : public QTreeWidget {
    Q_OBJECT

public:
    explicit CTreeCtrlEx(QWidget* parent = nullptr);

    // The image list: the pictures items show by index.
    void SetImageList(std::vector<QIcon> images);
    int ImageCount() const { return static_cast<int>(m_Images.size()); }
    // Shows picture `index` of the image list on the item (none outside
    // the list).
    void SetItemImage(QTreeWidgetItem* item, int index);
    // The image index the item shows; -1 when none.
    static int ItemImage(const QTreeWidgetItem* item);

signals:
    // The item under the pointer (null when none was hit).
    void itemClick(QTreeWidgetItem* item);
    void itemDoubleClick(QTreeWidgetItem* item);
    void itemRightClick(QTreeWidgetItem* item, const QPoint& globalPos);
    // A key pressed while the tree has the focus, before the tree acts on it.
    void keyDown(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QIcon> m_Images;
};
