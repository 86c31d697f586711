// Test aid: an element page inside the editor's main view, as the user meets
// it: a project on a 192 x 64 panel whose screen 1 holds one element, the
// document on the editor's own host (its changes reach the view and the
// canvas), the program folder at the source tree (the component pictures).
//
//   PageInView fixture(std::make_unique<CLedGE>(), {10, 10, 26, 26});
//   auto& page = fixture.ShowPage<CLedGEPage>();   // selected on the canvas
//   const QImage before = fixture.Canvas();
//   ... drive the page ...
//   QVERIFY(fixture.Canvas() != before);
#pragma once

#include "DrawWnd.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "Messages.h"
#include "PageTestSupport.h"
#include "PropPage.h"
#include "ScopedProgramFolder.h"
#include "ShellDocumentHost.h"

#include <QImage>
#include <QTest>

#include <memory>

class PageInView {
public:
    PageInView(std::unique_ptr<CGraphElement> element, const CRect& rect,
               const std::function<void(CKQ820Project&)>& prepare = {})
    {
        GetEditorState().g_bShowElementLabels = 0;
        m_Doc.SetDisplaySize(192, 64);
        auto project = std::make_unique<CKQ820Project>();
        if (prepare)
            prepare(*project);
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(1);
        m_pElement = element.get();
        element->SetRect(rect);
        screen->AddElement(std::move(element));
        project->AddFrame(std::move(screen));
        m_Doc.SetProject(std::move(project));
        GetEditorState().g_pCurrentProject = m_Doc.GetProject();
        m_pView = std::make_unique<CKQ820View>(m_Doc);
        m_pView->ReloadFromDocument();
        m_Doc.SetModifiedFlag(false);
    }
    ~PageInView()
    {
        m_pView.reset();
        GetEditorState().g_pCurrentProject = nullptr;
        m_Doc.ClearProject();
    }
    PageInView(const PageInView&) = delete;
    PageInView& operator=(const PageInView&) = delete;

    // Shows the view, selects the element on the canvas and gives the page
    // the view shows for it (null when it is not a T).
    template <class T>
    T* ShowPage()
    {
        m_pView->resize(800, 560);
        m_pView->show();
        if (!QTest::qWaitForWindowExposed(m_pView.get()))
            return nullptr;
        m_Stored = StoredProject(m_Doc);
        m_pView->Canvas().Model().SelectOnly(m_pElement);
        return dynamic_cast<T*>(m_pView->CurrentElementPage());
    }

    // The canvas as it shows now: repainted where it was invalidated.
    QImage Canvas() { return m_pView->Canvas().RenderToImage(); }

    CKQ820Doc& Document() { return m_Doc; }
    // Empty when the project stores the same bytes as just before ShowPage
    // selected the element, the view shown (StoredProjectChange): showing the
    // page wrote nothing. Else where they differ.
    QString StoredChange() { return StoredProjectChange(m_Stored, m_Doc); }
    CKQ820View& View() { return *m_pView; }
    CGraphElement* Element() const { return m_pElement; }

private:
    CEditorContext m_Context;
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_MessageScope{m_Messages};
    ScopedProgramFolder m_ProgramFolder{SourceDir().toStdString()};
    CShellDocumentHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
    CGraphElement* m_pElement = nullptr;
    std::unique_ptr<CKQ820View> m_pView;
    CByteArray m_Stored;
};
