// Test aid of the value pages' tests (register field, bar graph, trend
// graph): finding a page's controls by item id and driving them as a user.
#pragma once

#include "PageTestSupport.h"
#include "RegisterEdit.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>
#include <QtTest>

template <class Control>
Control& Item(QWidget& page, int id)
{
    auto* control = qobject_cast<Control*>(GetDlgItem(&page, id));
    if (!control)
        qFatal("no control %d of the expected class", id);
    return *control;
}

inline QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The user picks entry `index`.
inline void Choose(QComboBox& combo, int index)
{
    QVERIFY(index >= 0 && index < combo.count());
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// The user types `typed` over the field's text (empty: erases it).
inline void TypeOver(CRegisterEdit& field, const QString& typed)
{
    field.selectAll();
    if (typed.isEmpty())
        QTest::keyClick(&field, Qt::Key_Backspace);
    else
        QTest::keyClicks(&field, typed);
}

// TypeOver, then the user leaves the field.
inline void TypeAndLeave(CRegisterEdit& field, const QString& typed)
{
    TypeOver(field, typed);
    LeaveField(field);
}

// TypeOver, then the user presses Enter and stays in the field.
inline void TypeAndEnter(CRegisterEdit& field, const QString& typed)
{
    TypeOver(field, typed);
    QTest::keyClick(&field, Qt::Key_Return);
}

inline std::vector<unsigned> ChangeKinds(const RecordingHost& host)
{
    std::vector<unsigned> kinds;
    for (const DocumentChange& change : host.m_Changes)
        kinds.push_back(change.kind);
    return kinds;
}
