/*
 * Wraps a pane in a new parentless widget; the layout makes the pane that widget's child.
 */
#include "PanePlace.h"

#include "WindowHelpers.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget* PanePlace(QWidget* pane, int id)
{
    auto* place = new QWidget;
    SetDlgItemId(place, id);
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane);
    return place;
}
