// Test aids of the canvas and view tests: the sample project opened as the
// editor has it, and a walk through every element's page.
#pragma once

#include "CanvasTestSupport.h"
#include "DrawWnd.h"
#include "EditorTestSupport.h"
#include "KQ820View.h"
#include "ProjectTreeLabels.h"
#include "QtText.h"
#include "ScopedProgramFolder.h"

#include <QString>

#include <functional>

// The sample project in a fresh editor context: its messages recorded, its
// changes routed (and counted) as the main view has them. Open() reads it.
struct SampleProjectDocument {
    CEditorContext context;
    ScopedProgramFolder programFolder{SourceDir().toStdString()};
    RecordingMessageSink messages;
    ScopedMessageSink scope{messages};
    CRoutingHost host;
    CKQ820Doc doc{&host};

    bool Open(CString& error) { return OpenSampleProject(doc, error); }
};

// Every element of the document as a user goes through them: each screen
// clicked in the view's tree, then each of its elements selected, its
// kind's page shown. `screenShown` (if any) runs once a screen is current,
// `elementShown` once an element's page is up and says what is wrong
// (empty when nothing). The first problem, named by its screen and
// element; empty when every element was shown, more than ten, without one.
inline QString ShowEveryElementPage(CKQ820View& view, const CKQ820Doc& doc, const std::function<void()>& screenShown,
                                    const std::function<QString()>& elementShown)
{
    size_t shown = 0;
    for (const auto& screen : doc.GetProject()->m_Frames) {
        view.OnTreeClick(view.Registry().FindScreenItem(screen->GetNumber()));
        if (doc.m_pCurFrame != screen.get())
            return QStringLiteral("screen %1 is not current after its click").arg(screen->GetNumber());
        if (screenShown)
            screenShown();
        for (const auto& element : screen->GetElementList()) {
            view.Canvas().Model().SelectOnly(element.get());
            const QString where =
                QStringLiteral("screen %1, %2").arg(screen->GetNumber()).arg(ToQString(ElementTreeLabel(*element)));
            if (view.CurrentElementPage() != view.ElementPage(element->GetKind()))
                return where + QStringLiteral(": its page is not shown");
            if (const QString problem = elementShown(); !problem.isEmpty())
                return where + QStringLiteral(": ") + problem;
            ++shown;
        }
    }
    return shown > 10 ? QString() : QStringLiteral("only %1 elements shown").arg(shown);
}
