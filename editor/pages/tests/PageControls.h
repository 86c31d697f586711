// Test aid: the controls of a page by dialog item id and type, and what the
// document and the view were told while a page was driven.
#pragma once

#include "PageTestSupport.h"
#include "ViewMessages.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <vector>

// The first control of type T with the item id among the page's children
// (ids of panes may repeat a page's own; the type tells them apart). Fails
// the test program when there is none.
template <class T>
T& PageControl(QWidget& page, int id)
{
    for (T* child : page.findChildren<T*>())
        if (child->property("kqId").toInt() == id)
            return *child;
    qFatal("no control %d of the asked type", id);
}

// The user clicks a check box or radio button on its box (a wide button
// takes clicks only on its box and text).
inline void Click(QAbstractButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
}

// The kinds of the changes the document told, in order.
inline std::vector<unsigned> ChangeKinds(const RecordingHost& host)
{
    std::vector<unsigned> kinds;
    for (const DocumentChange& change : host.m_Changes)
        kinds.push_back(change.kind);
    return kinds;
}

// The messages the current view got, in order.
inline std::vector<unsigned> ViewMessages(const RecordingTarget& view)
{
    std::vector<unsigned> messages;
    for (const SentMessage& sent : view.m_Messages)
        messages.push_back(sent.message);
    return messages;
}
