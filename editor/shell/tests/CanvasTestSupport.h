// Test aids of the canvas tests: a document on a 192 x 64 panel with one
// current screen, a host that turns the document's changes into view
// messages as the editor does, and a view and an element page that record
// the messages they get.
#pragma once

#include "CanvasModel.h"
#include "DocumentHost.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "MsgTarget.h"
#include "ShellDocumentHost.h"
#include "ShellWindows.h"
#include "ViewMessages.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One message as a receiver got it.
struct ReceivedMessage {
    std::string receiver;
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    bool operator==(const ReceivedMessage&) const = default;
};

class CMessageLog {
public:
    std::vector<ReceivedMessage> entries;
    // Only the message numbers, in order.
    std::vector<unsigned> Messages() const
    {
        std::vector<unsigned> result;
        for (const ReceivedMessage& entry : entries)
            result.push_back(entry.message);
        return result;
    }
    void Clear() { entries.clear(); }
};

class CRecordingWindow : public CMsgTarget {
public:
    CRecordingWindow(std::string name, CMessageLog& log) : m_name(std::move(name)), m_log(log) {}
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override
    {
        m_log.entries.push_back({m_name, message, wParam, lParam});
        return 0;
    }

private:
    std::string m_name;
    CMessageLog& m_log;
};

// The document's changes reach the view as the editor routes them: the
// main view when it is the current view (it repaints and sends itself the
// messages), else the messages go to the recording view and the canvas
// given (if any) repaints what the change damaged, as the main view has it.
class CRoutingHost : public IDocumentHost {
public:
    void OnDocumentChanged(const DocumentChange& change) override
    {
        ++m_nChanges;
        if (m_canvas && !dynamic_cast<IDocumentView*>(GetCurrentView()))
            m_canvas->RepaintChange(change);
        DeliverDocumentChange(change);
    }
    void UpdateAllViews() override
    {
        DocumentChange whole;
        whole.wholeScreen = true;
        OnDocumentChanged(whole);
    }
    CCanvasModel* m_canvas = nullptr;
    // How many changes the document reported.
    size_t m_nChanges = 0;
};

// A document with a project on a 192 x 64 panel whose screen 1 is current,
// the view and the main frame recording, the project published.
class CCanvasFixture {
public:
    CCanvasFixture()
    {
        m_doc.SetDisplaySize(192, 64);
        auto project = std::make_unique<CKQ820Project>();
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(1);
        project->AddFrame(std::move(screen));
        m_doc.SetProject(std::move(project));
        GetEditorState().g_pCurrentProject = m_doc.GetProject();
        m_screen = m_doc.m_pCurFrame;
        SetCurrentView(&m_view);
        SetMainFrame(&m_frame, nullptr);
    }
    ~CCanvasFixture()
    {
        SetCurrentView(nullptr);
        SetMainFrame(nullptr, nullptr);
        GetEditorState().g_pCurrentProject = nullptr;
        m_doc.ClearProject();
    }
    CCanvasFixture(const CCanvasFixture&) = delete;
    CCanvasFixture& operator=(const CCanvasFixture&) = delete;

    // Adds an element with that rectangle to the screen (not through the
    // document: this is the fixture's setup) and gives it back.
    template <class Element>
    Element* Add(const CRect& rect)
    {
        auto element = std::make_unique<Element>();
        element->SetRect(rect);
        Element* added = element.get();
        m_screen->AddElement(std::move(element));
        m_doc.SetModifiedFlag(false);
        return added;
    }

    // A fresh editor context for each fixture, made before anything uses it.
    CEditorContext m_context;
    CMessageLog m_log;
    CRecordingWindow m_view{"view", m_log};
    // The main frame's messages (the cursor position) apart from the view's.
    CMessageLog m_frameLog;
    CRecordingWindow m_frame{"frame", m_frameLog};
    CRecordingWindow m_page{"page", m_log};
    CRoutingHost m_host;
    CKQ820Doc m_doc{&m_host};
    CHMIFrame* m_screen = nullptr;
};
