// What the tests of property pages and panes share.
//
//   PageTestFixture fixture;                       // 192 x 64 display
//   CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 26, 26});
//   CMyPage page;
//   QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(led); }), QString());
//   ... drive the controls with QTest ...
//   QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
//   QVERIFY(!ShowAndScreenshot(page, "MyPage").isEmpty());
//
// The fixture holds a fresh editor state with the display size set, a
// document (the active one) with one screen, a host that records every
// change the document tells, a message sink that records every message, and
// a current view that records what it is sent.
#pragma once

#include "Addr.h"
#include "DocumentTestSupport.h"
#include "EditorContext.h"
#include "GraphElement.h"
#include "KQ820Doc.h"
#include "Messages.h"
#include "MsgTarget.h"
#include "PropPage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CHMIFrame;
class QLineEdit;
class QWidget;

// A message as a receiver got it.
struct SentMessage {
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    bool operator==(const SentMessage&) const = default;
};

// A receiver that records every message.
class RecordingTarget : public CMsgTarget {
public:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
    std::vector<SentMessage> m_Messages;
};

// A host page for panes: records the messages its panes send it.
class RecordingHostPage : public CPropPage {
public:
    explicit RecordingHostPage(QWidget* parent = nullptr) : CPropPage(0, parent) {}
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
    std::vector<SentMessage> m_Messages;
};

class PageTestFixture {
public:
    explicit PageTestFixture(int displayWidth = 192, int displayHeight = 64);
    ~PageTestFixture();
    PageTestFixture(const PageTestFixture&) = delete;
    PageTestFixture& operator=(const PageTestFixture&) = delete;

    // Puts the element on the screen with that rectangle; the document stays
    // unmodified and nothing is recorded.
    template <class Element>
    Element* AddElement(std::unique_ptr<Element> element, const CRect& rect)
    {
        Element* added = element.get();
        element->SetRect(rect);
        AddToScreen(std::move(element));
        return added;
    }

    CKQ820Doc& Document() { return m_Doc; }
    CHMIFrame& Screen() { return *m_pScreen; }
    RecordingHost& Host() { return m_Host; }
    RecordingMessageSink& Messages() { return m_Messages; }
    RecordingTarget& View() { return m_View; }

    // Adds screens with these numbers to the project, makes the project the
    // current one (as an open project is) and forgets what was recorded. The
    // caller puts the current project back to none when done.
    void AddScreensAndMakeCurrent(std::initializer_list<int> numbers);
    // Forgets what was recorded and clears the modified flag.
    void ClearRecords();
    // What `attachAndLoad` did to the document: an empty text when the
    // document stayed unmodified, its project stored the same bytes after as
    // before (StoredProjectChange), no change was told and no message shown;
    // else a description for the failure report.
    QString ChangesMadeBy(const std::function<void()>& attachAndLoad);

private:
    void AddToScreen(std::unique_ptr<CGraphElement> element);

    // First: the editor-wide objects of this test, fresh, alive throughout.
    CEditorContext m_Context;
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_MessageScope{m_Messages};
    RecordingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
    CHMIFrame* m_pScreen = nullptr;
    RecordingTarget m_View;
};

// An address of the panel's own registers (`name` "LW", "RW", "LW.B" ...).
CAddr PanelAddr(const char16_t* name, int kind, int address, int bit = 0);

// The document's project as a save would store it now (screens as they
// stand, nothing committed); empty without a project. A page that wrote
// into an element behind the document's back, or without marking it, shows
// here.
CByteArray StoredProject(CKQ820Doc& document);
// An empty text when the stored form `before` equals the document's stored
// project now; else where they first differ, for the failure report.
QString StoredProjectChange(const CByteArray& before, CKQ820Doc& document);

// The user middle-clicks behind the field's text while X11's primary
// selection holds `selection`: the middle button's paste. The field's
// window is shown first.
void PasteWithMiddleButton(QLineEdit& field, const QString& selection);

// True when one of the rectangles holds all of `rect`.
inline bool AnyCovers(const std::vector<CRect>& rects, const CRect& rect)
{
    for (const CRect& r : rects)
        if (r.left <= rect.left && r.top <= rect.top && r.right >= rect.right && r.bottom >= rect.bottom)
            return true;
    return false;
}

// What is wrong with the document's `change` for an edit of one element: it
// must be of `kind`, on `screen`, name `element` (alone), and damage both
// the element's old place `was` (its `before`) and its new place `now` (its
// `after`), so that the view repaints what the element left and where it
// is. Empty when all hold.
inline QString WrongElementChange(const DocumentChange& change, unsigned kind, const CHMIFrame* screen,
                                  const CGraphElement* element, const CRect& was, const CRect& now)
{
    QStringList wrong;
    if (change.kind != kind)
        wrong << QStringLiteral("kind %1, expected %2").arg(change.kind).arg(kind);
    if (change.screen != screen)
        wrong << QStringLiteral("another screen");
    if (change.element != element)
        wrong << QStringLiteral("another element");
    if (change.elements != std::vector<CGraphElement*>{const_cast<CGraphElement*>(element)})
        wrong << QStringLiteral("%1 elements listed").arg(change.elements.size());
    if (!change.wholeScreen && !AnyCovers(change.before, was))
        wrong << QStringLiteral("the old place is not damaged");
    if (!change.wholeScreen && !AnyCovers(change.after, now))
        wrong << QStringLiteral("the new place is not damaged");
    return wrong.join(QStringLiteral("; "));
}

// Shows the widget, waits until it is on screen and writes its screenshot
// (SaveScreenshot); the path written, or empty.
QString ShowAndScreenshot(QWidget& widget, const QString& name);

// The control with dialog item id `id` that belongs to `dialog` itself,
// not to a pane (a CPropPage) inside it: panes reuse the ids of their own
// template. Null when there is none.
QWidget* GetOwnDlgItem(QWidget* dialog, int id);
template <class T>
T* OwnItem(QWidget& dialog, int id)
{
    return qobject_cast<T*>(GetOwnDlgItem(&dialog, id));
}

// The user selects the field's text and types `typed` over it (an empty
// text: the field is emptied).
void RetypeField(QLineEdit& field, const QString& typed);
// The user clicks the button, check box or radio button with that id of
// the dialog itself (OwnItem).
void ClickOwnItem(QWidget& dialog, int id);

// The user leaves the field (it loses the focus to another control).
void LeaveField(QWidget& field);

// When KQ_DECIMAL_COMMA is set, the process runs under a locale that writes
// numbers with a decimal comma (Qt's default locale German; the C and C++
// locales too where the system has one), so that a test shows any number
// text that depends on the locale. Call from initTestCase.
void ApplyTestLocale();
