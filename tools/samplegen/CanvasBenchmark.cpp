// canvasbench: what one step of editing costs on the screen canvas of the
// real main view (offscreen), on a screen of 12 elements and on a full
// screen of 585 (the elements of the compile benchmark's capacity project
// on one screen). Run it from the build folder, so that the catalogues
// beside the programs are found:
//     build/bin/canvasbench
// Each step is the document's operation as the page or the canvas makes it,
// then the repaint it asks for (the event loop's paint of the view):
//   PageEdit      a page switches an element's reverse display
//   ResizeStep    one mouse move of a resize by the bottom handle
//   DragMove      one mouse move of a drag with n elements selected
// Aims: the full screen's page edit and resize step cost at most 3 times the
// 12-element screen's; a drag move with the whole full screen selected at
// most 4 times one with 13 selected.
#include "DrawWnd.h"
#include "EditorContext.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820View.h"
#include "SampleProject.h"
#include "ShellDocumentHost.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kFills = 45; // 45 x 13 = 585 elements

// The editor's document and main view on the benchmark project, shown.
struct Editor {
    Editor()
    {
        CString error;
        if (!BuildCanvasProject(document, kFills, error))
            failure = error.ToUtf8();
        view = std::make_unique<CKQ820View>(document);
        view->ReloadFromDocument();
        view->resize(800, 560);
        view->show();
        Settle();
    }
    ~Editor()
    {
        view.reset();
        document.ClearProject();
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Every pending repaint is done.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    CHMIFrame* Screen(uint16_t number) { return document.FindFrame(number); }
    CDrawWnd& Canvas() { return view->Canvas(); }
    // Shows the screen, nothing selected.
    void Show(CHMIFrame* screen)
    {
        Canvas().Model().ClearSelection(false);
        document.SetCurrentFrame(screen);
        Canvas().Model().SelectOnly(nullptr);
        Settle();
    }

    CEditorContext context;
    CShellDocumentHost host;
    CKQ820Doc document{&host};
    std::unique_ptr<CKQ820View> view;
    std::string failure;
};

// Made by main once the application exists, gone before it goes.
Editor* g_editor = nullptr;

Editor& TheEditor()
{
    return *g_editor;
}

// False, with the benchmark skipped, when the editor could not be set up.
bool EditorReady(benchmark::State& state)
{
    if (TheEditor().failure.empty())
        return true;
    state.SkipWithError(TheEditor().failure.c_str());
    return false;
}

// Screen 1 (12 elements) or 2 (585).
CHMIFrame* ScreenOf(const benchmark::State& state)
{
    return TheEditor().Screen(state.range(0) == 12 ? 1 : 2);
}

void PageEdit(benchmark::State& state)
{
    if (!EditorReady(state))
        return;
    Editor& e = TheEditor();
    CHMIFrame* screen = ScreenOf(state);
    e.Show(screen);
    CGraphElement* element = screen->GetElementList().front().get();
    e.Canvas().Model().SelectOnly(element);
    Editor::Settle();
    for (auto _ : state) {
        e.document.ChangeElement(*element, [](CGraphElement& edited) { edited.SetReverse(!edited.IsReverse()); });
        Editor::Settle();
    }
    state.counters["elements"] = static_cast<double>(screen->GetElementList().size());
}

void ResizeStep(benchmark::State& state)
{
    if (!EditorReady(state))
        return;
    Editor& e = TheEditor();
    CHMIFrame* screen = ScreenOf(state);
    e.Show(screen);
    // A register field: its bottom handle is pulled one pixel down
    // and back up in turn.
    CGraphElement* element = nullptr;
    for (const auto& candidate : screen->GetElementList())
        if (candidate->GetKind() == kKindRegister && candidate->GetRect().bottom < 60) {
            element = candidate.get();
            break;
        }
    if (!element) {
        state.SkipWithError("no register field to resize");
        return;
    }
    e.Canvas().Model().SelectOnly(element);
    Editor::Settle();
    int step = 1;
    for (auto _ : state) {
        e.document.ResizeElementByHandle(*element, 3, 0, step);
        step = -step;
        Editor::Settle();
    }
    state.counters["elements"] = static_cast<double>(screen->GetElementList().size());
}

void DragMove(benchmark::State& state)
{
    if (!EditorReady(state))
        return;
    Editor& e = TheEditor();
    CHMIFrame* screen = e.Screen(2);
    e.Show(screen);
    CCanvasModel& model = e.Canvas().Model();
    const auto count = static_cast<size_t>(state.range(0));
    for (size_t i = 0; i < count && i < screen->GetElementList().size(); ++i)
        model.AddToSelection(screen->GetElementList()[i].get(), false);
    Editor::Settle();
    model.SetTracking(true);
    model.BeginDrag({40, 20});
    int x = 44;
    for (auto _ : state) {
        model.DragTo({x, 24});
        x = x == 44 ? 48 : 44;
        Editor::Settle();
    }
    model.EndDrag();
    model.ClearSelection(false);
    Editor::Settle();
    state.counters["selected"] = static_cast<double>(count);
}

} // namespace

BENCHMARK(PageEdit)->Arg(12)->Arg(585)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResizeStep)->Arg(12)->Arg(585)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragMove)->Arg(13)->Arg(585)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        Editor editor;
        g_editor = &editor;
        benchmark::RunSpecifiedBenchmarks();
        g_editor = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
