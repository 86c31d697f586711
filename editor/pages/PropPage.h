// CPropPage: the base of every property page and of the panes pages embed.
//
// How to write a page
// -------------------
// 1. Derive from CPropPage, give the base the page's template id, build the
//    controls in the constructor and give each its dialog item id
//    (SetDlgItemId, WindowHelpers.h) so hosts and tests find it by id.
// 2. Attach the object with a non-virtual SetElement(element) that stores
//    it and calls LoadFromElement; ClearElement forgets it. A page with
//    nothing attached ignores its controls. An element page also overrides
//    AttachElement (the view's call; null detaches) to cast and call its
//    SetElement.
// 3. LoadFromElement fills the controls inside a CLoading scope:
//        void CMyPage::LoadFromElement()
//        {
//            if (!m_pElement)
//                return;
//            const CLoading loading(*this);
//            m_Size->SetValue(m_pElement->GetWidth());
//        }
//    Qt notifies programmatic changes as well, so every handler starts with
//        if (!m_pElement || IsLoading())
//            return;
//    and filling writes nothing back. Prefer user-action signals
//    (activated, clicked) where the control has them.
// 4. Every change goes through the document: EditElement(*m_pElement,
//    [&](CMyElement& e) { e.SetThing(v); }) marks the project modified and
//    tells the views once. Never write the element directly.
// 5. OnElementMoved and OnElementResized refresh what depends on the
//    element's position and size when the canvas changed them; forward them
//    (and LoadFromElement) to embedded panes.
// 6. Enter and Escape that a page's control does not use go on to the
//    dialog around the page (OK and Cancel); a number field with the focus
//    first ends its edit, as when it is left. In the view they stop at the
//    page.
// 7. Messages to the user only through ShowMessage (Messages.h).
// 8. Test it with PageTestFixture (editor/tests/support/PageTestSupport.h):
//    attach + load leaves the document unmodified and tells no change.
#pragma once

#include "GraphElement.h"
#include "KQ820Doc.h"
#include "MsgTarget.h"

#include <QWidget>

class QKeyEvent;
class QLineEdit;

class CPropPage : public QWidget, public CMsgTarget {
    Q_OBJECT

public:
    CPropPage(int templateId, QWidget* parent);

    // The view shows this page for `element` (an element of the page's
    // kind): a page attaches it with its own SetElement, which loads it.
    // The base only loads.
    virtual void AttachElement(CGraphElement* element)
    {
        (void)element;
        LoadFromElement();
    }
    // Fills the controls from the attached object.
    virtual void LoadFromElement() {}
    // Refreshes what depends on the attached element's position.
    virtual void OnElementMoved() {}
    // Refreshes what depends on the attached element's size.
    virtual void OnElementResized() {}

    // The page is filling its controls: handlers write nothing back.
    bool IsLoading() const { return m_bLoading; }

    // The nearest page this one is embedded in (a pane's host); null for a
    // page of its own.
    CPropPage* GetHostPage() const;

protected:
    // Sets the loading flag for its lifetime; nests.
    class CLoading {
    public:
        explicit CLoading(CPropPage& page) : m_page(page), m_previous(page.m_bLoading) { page.m_bLoading = true; }
        ~CLoading() { m_page.m_bLoading = m_previous; }
        CLoading(const CLoading&) = delete;
        CLoading& operator=(const CLoading&) = delete;

    private:
        CPropPage& m_page;
        bool m_previous;
    };

    // Changes a property of an element through the active document, which
    // marks the project modified and tells the views one change. False (and
    // `edit` not called) without a document or when the element is not in
    // its project.
    template <class Element, class Edit>
    bool EditElement(Element& element, Edit&& edit)
    {
        CKQ820Doc* document = GetActiveDocument();
        return document && document->ChangeElement(element, std::forward<Edit>(edit));
    }
    // Writes the number in `field` (`emptyValue` when it is empty) with
    // `set` through EditElement; nothing when `get` already gives it.
    void EditElementNumber(CGraphElement& element, const QLineEdit& field, int emptyValue,
                           int (CGraphElement::*get)() const, void (CGraphElement::*set)(int));
    // Gives the element a new rectangle through the active document (the
    // views refresh the element's size). False as EditElement.
    bool ResizeElement(CGraphElement& element, const CRect& rect);

    // Enter and Escape that reach the page go on to a dialog around it;
    // elsewhere they stop here.
    void keyPressEvent(QKeyEvent* event) override;
    // In the view, the page claims Enter and Escape from the window's
    // command keys (Escape selects nothing there), so that they come to the
    // page's controls and then to keyPressEvent.
    bool event(QEvent* event) override;

private:
    // The number field of this page (not of a pane inside it) that has the
    // focus ends its edit, so that OK reads what leaving it would give.
    void EndFocusedFieldEdit();

    int m_nTemplateId;
    bool m_bLoading = false;
};
