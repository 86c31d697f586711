// The screen canvas as a user drives it: clicks, Ctrl+clicks, bands, drags
// and resizes with the mouse, nudges and Delete from the keyboard, the
// context menu, the insert commands and the picture insert; and the sample
// project's first screen as the canvas shows it.
#include "BarGE.h"
#include "CanvasTestSupport.h"
#include "CommandActions.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "CursorClip.h"
#include "DrawWnd.h"
#include "EditorTestSupport.h"
#include "FileDialogs.h"
#include "LedGE.h"
#include "Messages.h"
#include "OutlinePattern.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "RegisterGE.h"
#include "SampleProjectDocument.h"
#include "ScopedProgramFolder.h"
#include "StringTable.h"
#include "TempFolder.h"
#include "TestBmp.h"

#include <QMenu>
#include <QtTest>

#include <string>

// Drives the screen canvas with simulated mouse and keyboard input and compares selection, element
// rectangles, logged messages and rendered pixels with expected values. A test first builds a
// fixture, which owns the document and the recording receivers, and then a window round a canvas
// on that document; the window must go first, because the canvas and the host's repaint pointer
// refer to the fixture. Input changes the document, the host repaints the canvas and passes the
// change on to the recording view, and the test reads the log. Rendering is tested by comparing
// the canvas's kept picture with a fresh one. The sample project test works without the fixture,
// and the outline pattern test works on plain images. The metatype declared here lets a rectangle
// travel in a test data column.
Q_DECLARE_METATYPE(CRect)

namespace {

// A lamp that counts how often it is drawn.
class CCountingLed : public CLedGE {
public:
    // Counts before handing on to the real drawing, so a test can tell whether a repaint drew the
    // element again or only reused a kept picture.
    void Draw(CRaster& dc) override
    {
        ++draws;
        CLedGE::Draw(dc);
    }
    int draws = 0;
};

// Canvas pixel of a panel point (its top-left canvas pixel).
QPoint At(int x, int y)
{
    // The canvas shows each panel pixel as a 2 x 2 block, so panel point (10, 10) is canvas pixel
    // (20, 20).
    return {2 * x, 2 * y};
}

// The canvas in a window that carries the editor's keys, on the fixture's
// document; commands go canvas first, then `extra`.
struct CanvasWindow {
    // The order matters: the canvas gets its document before its model is handed to the host, and
    // the router has its route before the actions are made on it. The fixture is kept by reference
    // here and in the page source, so it must outlive this object.
    explicit CanvasWindow(CCanvasFixture& fixture) : host(fixture.m_host)
    {
        canvas = new CDrawWnd(&window);
        canvas->SetDocument(&fixture.m_doc);
        // Without this pointer the host would still deliver messages to the recording view, but
        // would not repaint what a change damaged.
        fixture.m_host.m_canvas = &canvas->Model();
        canvas->Model().SetElementPageSource([&fixture] { return &fixture.m_page; });
        router.SetRoute({canvas, &extra});
        canvas->SetCommandRouter(&router);
        actions = new CCommandActions(router, window);
        actions->InstallAccelerators();
        // The canvas fills the window exactly, so the screenshots of the window show the canvas
        // alone.
        window.resize(canvas->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        canvas->setFocus();
    }
    // Presses at the first point, moves through the others and releases at the last one; with no
    // further points the release is at the press. The modifiers go with the press and the release,
    // not with the moves.
    void Drag(QPoint from, std::initializer_list<QPoint> through, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, from);
        for (const QPoint& point : through)
            QTest::mouseMove(canvas, point);
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, through.size() ? *(through.end() - 1) : from);
    }

    // The fixture's document is cleared after this object is gone, and a change reported then must
    // not reach a destroyed canvas through the host.
    ~CanvasWindow() { host.m_canvas = nullptr; }
    CanvasWindow(const CanvasWindow&) = delete;
    CanvasWindow& operator=(const CanvasWindow&) = delete;

    CRoutingHost& host;
    // Declared before the window, and so destroyed after it: the canvas and the actions, which go
    // with the window, use the router.
    CCommandRouter router;
    // Second in the route: a test registers handlers here for commands that the canvas leaves
    // alone, such as paste.
    CCmdTarget extra;
    QWidget window;
    // A child of the window and deleted with it, unless a test deletes it earlier and clears this
    // pointer.
    CDrawWnd* canvas = nullptr;
    CCommandActions* actions = nullptr; // owned by the window
};

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the rows for the
// test of the same name, which then runs once for each row. Fixtures and windows are local to a
// test, so no selection or log passes from one to the next.
class DrawWndTest : public QObject {
    Q_OBJECT

private slots:
    // One continuous session: each step starts from the selection and positions the last one left,
    // so a step cannot be moved or dropped without working out the later numbers again.
    void ClicksBandsDragsAndResizesAsTheUserDoes()
    {
        CCanvasFixture f;
        RecordingMessageSink messages;
        // Collects the messages meant for the user during the whole session; the end of the test
        // requires that there were none.
        ScopedMessageSink scope(messages);
        CLedGE* a = f.Add<CLedGE>({8, 8, 24, 24});
        CLedGE* b = f.Add<CLedGE>({40, 8, 56, 24});
        CBarGE* bar = f.Add<CBarGE>({100, 8, 116, 56});
        CanvasWindow w(f);
        // Twice the 192 x 64 panel.
        QCOMPARE(w.canvas->size(), QSize(384, 128));
        QVERIFY(!f.m_doc.IsModified()); // attaching the document writes nothing

        QTest::mouseClick(w.canvas, Qt::LeftButton, {}, At(10, 10));
        QCOMPARE(w.canvas->Model().GetSelection(), (std::vector<CGraphElement*>{a}));
        QTest::mouseClick(w.canvas, Qt::LeftButton, Qt::ControlModifier, At(45, 10));
        QCOMPARE(w.canvas->Model().GetSelection(), (std::vector<CGraphElement*>{a, b}));
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_ELEMENT_SELECTED, WM_ELEMENT_SELECTED}));

        // Drag the pair by 9 panel pixels right and 3 down: 8 and 0.
        f.m_log.Clear();
        // The press is on the second lamp, which is already selected, so the pair stays selected
        // and both move.
        w.Drag(At(45, 10), {At(47, 11), At(54, 13)});
        QCOMPARE(Text(a->GetRect()), Text(CRect{16, 8, 32, 24}));
        QCOMPARE(Text(b->GetRect()), Text(CRect{48, 8, 64, 24}));
        // The whole drag gives two messages: one selection message, and a single move message
        // although two elements moved.
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_ELEMENT_SELECTED, WM_ELEMENT_MOVED}));
        QVERIFY(!w.canvas->Model().IsTracking());

        // A band round the bar from empty canvas: only the bar.
        w.Drag(At(95, 4), {At(120, 40), At(120, 60)});
        // The band spans x 95 to 120 and y 4 to 60 and so encloses the bar at 100 to 116 by 8 to
        // 56; the lamps, which now end at x 64, lie outside it.
        QCOMPARE(w.canvas->Model().GetSelection(), (std::vector<CGraphElement*>{bar}));
        QVERIFY(w.canvas->Model().GetXorFrames().empty());

        // Pull the bar's bottom handle 4 pixels down, then past the display's
        // bottom: the pointer is held on the canvas, so the bar ends at the
        // display's bottom edge.
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, At(108, 56));
        QVERIFY(w.canvas->Model().IsResizing());
        // Cleared after the press, so the log holds just what the first move of the resize sends.
        f.m_log.Clear();
        QTest::mouseMove(w.canvas, At(108, 60));
        // The document's resize (the corner stays: no move), then the size
        // to the page.
        const std::vector<ReceivedMessage> step = {{"view", WM_ELEMENT_RESIZED, 0, 0},
                                                   {"page", WM_ELEMENT_SIZE_DRAGGED, 16, 52}};
        QCOMPARE(f.m_log.entries, step);
        // Panel y 70 is canvas y 140, below the canvas's 128 rows; the bar's bottom stops at 64.
        QTest::mouseMove(w.canvas, At(108, 70));
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, At(108, 70));
        QCOMPARE(Text(bar->GetRect()), Text(CRect{100, 8, 116, 64}));
        QVERIFY(!w.canvas->Model().IsResizing());
        QVERIFY(messages.Texts().empty());
        SaveScreenshot(w.window, QStringLiteral("DrawWnd-after-edits"));
    }

    // An element's name wider than the usual label area is shown whole, and
    // goes whole when the element moves or goes.
    void AWideLabelIsRepaintedWhole()
    {
        CCanvasFixture f;
        CLedGE* lamp = f.Add<CLedGE>({8, 24, 24, 40});
        lamp->m_Name = CString(u"LED_WITH_A_LONG_NAME");
        f.Add<CLedGE>({100, 40, 116, 56});
        CanvasWindow w(f);
        // Guards the test itself: with a narrow label the comparisons below would pass without
        // trying the case.
        QVERIFY(lamp->GetNameRect().Width() > 100);
        QStringList differing;
        // Compares the picture the canvas keeps up to date with one drawn from scratch; a label
        // left behind or cut off makes them differ. The steps are collected, so that one run names
        // every step that went wrong.
        const auto compare = [&](const QString& step) {
            if (w.canvas->RenderToImage() != w.canvas->RenderFresh())
                differing << step;
        };
        compare(QStringLiteral("shown"));
        QTest::mouseClick(w.canvas, Qt::LeftButton, {}, At(10, 30));
        QCOMPARE(w.canvas->Model().GetAnchor(), lamp);
        compare(QStringLiteral("selected"));
        QTest::keyClick(w.canvas, Qt::Key_Down);
        compare(QStringLiteral("nudged"));
        // The lamp's top is at 25 after the nudge, so the press at y 31 is still inside it.
        w.Drag(At(10, 31), {At(30, 35), At(60, 31)});
        compare(QStringLiteral("dragged"));
        QTest::keyClick(w.canvas, Qt::Key_Delete);
        compare(QStringLiteral("deleted"));
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    }

    // Takes the draw and render counts after the press has been painted and requires them
    // unchanged through 23 moves, from x 12 to x 78 in steps of 3. An outline must cost no redraw
    // of the elements.
    void NoElementIsDrawnWhileAnOutlineMoves()
    {
        CCanvasFixture f;
        auto* lamp = f.Add<CCountingLed>({8, 8, 24, 24});
        f.Add<CCountingLed>({40, 8, 56, 24});
        CanvasWindow w(f);
        // Painted at once rather than when events are next handled, so that the first drawing is
        // not counted into the drag.
        w.canvas->repaint();
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, At(10, 10));
        w.canvas->repaint(); // the new selection frame is drawn once
        const int draws = lamp->draws;
        const int renders = w.canvas->SceneRenderCount();
        for (int x = 12; x < 80; x += 3) {
            QTest::mouseMove(w.canvas, At(x, 12));
            w.canvas->repaint();
        }
        QCOMPARE(lamp->draws, draws);
        QCOMPARE(w.canvas->SceneRenderCount(), renders);
        // One element is dragged, so there is one outline.
        QCOMPARE(w.canvas->Model().GetXorFrames().size(), size_t{1});
        // The outline is shown over the picture in the outline colour mixed
        // by exclusive or: on the unlit panel green it shows white.
        const QImage shown = w.canvas->RenderToImage();
        const CRect frame = w.canvas->Model().GetXorFrames().front();
        // A point on the outline's left edge, three pixels below its corner. Green (84, 188, 13)
        // turns white when mixed by exclusive or with (171, 67, 242).
        QCOMPARE(QColor(shown.pixel(frame.left, frame.top + 3)), QColor(255, 255, 255));
        // Three pixels further in there is no outline, and the panel green shows unchanged.
        QCOMPARE(QColor(shown.pixel(frame.left + 3, frame.top + 3)), QColor(84, 188, 13));
        SaveScreenshot(w.window, QStringLiteral("DrawWnd-drag-outline"));
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, At(78, 12));
        // The pointer went from x 10 to x 78, which is 68 pixels, and the lamp's left edge from 8
        // to 76.
        QCOMPARE(lamp->GetLeft(), 76);
        w.canvas->repaint();
        QVERIFY(lamp->draws > draws); // the drop redraws the screen
    }

    void KeysNudgeDeleteAndReachTheCommands()
    {
        CCanvasFixture f;
        CLedGE* a = f.Add<CLedGE>({8, 8, 24, 24});
        CLedGE* edge = f.Add<CLedGE>({176, 8, 192, 24});
        CanvasWindow w(f);
        std::vector<unsigned> ran;
        // Stands in the route after the canvas and notes whether the cut command ever arrives.
        w.extra.OnCommand(ID_EDIT_CUT, [&ran] { ran.push_back(ID_EDIT_CUT); });

        // A disabled Qt action does not answer its shortcut, so the actions are brought up to date
        // with the selection before a key that goes through them.
        w.actions->UpdateCommandUI();
        QTest::keyClick(w.canvas, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.canvas->Model().GetSelection().size(), size_t{2});
        // The second lamp's right edge is at 192, the panel's width, and so the whole selection
        // stays where it is.
        QTest::keyClick(w.canvas, Qt::Key_Right); // the edge lamp cannot: none moves
        QCOMPARE(a->GetLeft(), 8);
        w.actions->UpdateCommandUI();
        QTest::keyClick(w.canvas, Qt::Key_Escape);
        QVERIFY(w.canvas->Model().GetSelection().empty());
        QTest::mouseClick(w.canvas, Qt::LeftButton, {}, At(10, 10));
        // Each step starts where the last one ended: (8, 8), (9, 8), (9, 9), (8, 9) and back to
        // (8, 8). The modifiers differ from step to step to show that the nudge is one pixel with
        // or without them.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            CPoint topLeft;
        } nudges[] = {{Qt::Key_Right, {}, {9, 8}},
                      {Qt::Key_Down, Qt::ShiftModifier, {9, 9}},
                      {Qt::Key_Left, Qt::ControlModifier, {8, 9}},
                      {Qt::Key_Up, Qt::AltModifier, {8, 8}}};
        for (const auto& nudge : nudges) {
            QTest::keyClick(w.canvas, nudge.key, nudge.modifiers);
            QCOMPARE(Text(CPoint{a->GetLeft(), a->GetTop()}), Text(nudge.topLeft));
        }
        // Ctrl+L brings the lamp to the front.
        w.actions->UpdateCommandUI();
        QTest::keyClick(w.canvas, Qt::Key_L, Qt::ControlModifier);
        // The list runs from the back of the screen to the front, so the front element is the last
        // one; this lamp was added first.
        QCOMPARE(f.m_screen->GetElementList().back().get(), a);
        // Shift+Delete deletes: the canvas takes Delete before the cut key.
        w.actions->UpdateCommandUI();
        QTest::keyClick(w.canvas, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{1});
        // The lamp that was not selected remains.
        QCOMPARE(f.m_screen->GetElementList().front().get(), edge);
        QVERIFY(ran.empty());
        QVERIFY(w.canvas->Model().GetSelection().empty());
        // Ctrl+D deletes too.
        w.canvas->Model().SelectOnly(edge);
        w.actions->UpdateCommandUI();
        QTest::keyClick(w.canvas, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(f.m_screen->GetElementList().empty());
        // Undo has no handler: its keys do nothing.
        QVERIFY(!w.router.IsEnabled(ID_EDIT_UNDO));
    }

    // The commands fall into groups by the number of selected elements they need: at least one,
    // two or three. Each row expects the groups up to its count to be enabled and the rest
    // disabled. The plus joins the lists before the shift operator puts them in the row.
    void CommandsFollowTheirEnableRules_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<unsigned>>("enabled");
        QTest::addColumn<QList<unsigned>>("disabled");
        const QList<unsigned> one = {ID_EDIT_DELETE, ID_EDIT_SELECT_NONE, ID_MOVE_LEFT, ID_BRING_TO_FRONT,
                                     ID_CENTER_BOTH};
        const QList<unsigned> two = {ID_ALIGN_LEFT, ID_ALIGN_BOTTOM};
        const QList<unsigned> three = {ID_SPACE_HORIZONTAL, ID_SPACE_VERTICAL};
        // Select all and insert need no selection, though they are asked for on a screen that has
        // three lamps.
        QTest::addRow("none") << 0 << QList<unsigned>{ID_EDIT_SELECT_ALL, ID_INSERT_LAMP} << one + two + three;
        QTest::addRow("one") << 1 << one << two + three;
        QTest::addRow("two") << 2 << one + two << three;
        QTest::addRow("three") << 3 << one + two + three << QList<unsigned>{};
    }
    void CommandsFollowTheirEnableRules()
    {
        QFETCH(int, selected);
        QFETCH(QList<unsigned>, enabled);
        QFETCH(QList<unsigned>, disabled);
        CCanvasFixture f;
        CanvasWindow w(f);
        // All three lamps are added in every row and only the first ones are selected, so the rows
        // differ in the selection and not in the screen's content.
        for (int i = 0; i < 3; ++i) {
            CLedGE* lamp = f.Add<CLedGE>({20 * i, 0, 20 * i + 16, 16});
            if (i < selected)
                w.canvas->Model().AddToSelection(lamp, false);
        }
        for (unsigned id : enabled)
            QVERIFY2(w.router.IsEnabled(id), qPrintable(QString::number(id)));
        for (unsigned id : disabled)
            QVERIFY2(!w.router.IsEnabled(id), qPrintable(QString::number(id)));
    }

    // The outlines start at the panel's origin with the size each kind begins with; the event list
    // takes the whole 192 x 64 panel. The kinds are cast to int because the column holds int, and
    // the types must match when the test fetches them.
    void InsertCommandsSetTheOutline_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("kind");
        QTest::addColumn<CRect>("outline");
        QTest::addRow("lamp") << ID_INSERT_LAMP << int(kKindLed) << CRect{0, 0, 16, 16};
        QTest::addRow("function key") << ID_INSERT_FUNCKEY << int(kKindFunckey) << CRect{0, 0, 16, 16};
        QTest::addRow("static text") << ID_INSERT_STATIC_TEXT << int(kKindStaticText) << CRect{0, 0, 48, 16};
        QTest::addRow("dynamic text") << ID_INSERT_DYNAMIC_TEXT << int(kKindDynamicText) << CRect{0, 0, 80, 16};
        QTest::addRow("register") << ID_INSERT_REGISTER << int(kKindRegister) << CRect{0, 0, 40, 16};
        QTest::addRow("bar") << ID_INSERT_BAR << int(kKindBar) << CRect{0, 0, 16, 48};
        QTest::addRow("trend") << ID_INSERT_TREND << int(kKindTrend) << CRect{0, 0, 96, 48};
        QTest::addRow("ascii") << ID_INSERT_ASCII << int(kKindAscii) << CRect{0, 0, 24, 16};
        QTest::addRow("event list") << ID_INSERT_EVENT_LIST << int(kKindEventList) << CRect{0, 0, 192, 64};
    }
    void InsertCommandsSetTheOutline()
    {
        QFETCH(unsigned, command);
        QFETCH(int, kind);
        QFETCH(CRect, outline);
        CCanvasFixture f;
        CanvasWindow w(f);
        // Starts at -1, so that a command that does not call the starter fails the comparison
        // whatever kind the row expects.
        int started = -1;
        w.canvas->SetInsertStarter([&started](int k, int) { started = k; });
        QVERIFY(w.router.Execute(command));
        QCOMPARE(started, kind);
        QVERIFY(w.canvas->Model().IsTracking());
        QCOMPARE(Text(w.canvas->Model().GetInsertRect()), Text(outline));
        // A right click cancels the pending insert: no menu.
        w.canvas->OnContextMenu(w.canvas->mapToGlobal(QPoint(10, 10)));
        QVERIFY(!w.canvas->Model().IsTracking());
        QVERIFY(w.canvas->Model().GetInsertRect().IsRectEmpty());
        QVERIFY(!w.canvas->LastContextMenu());
    }

    void ContextMenuEnablesByTheSelection()
    {
        CCanvasFixture f;
        CLedGE* lamp = f.Add<CLedGE>({8, 8, 24, 24});
        CanvasWindow w(f);
        // Gives the menu's items in order as on or off. The third follows the paste rule, and the
        // fourth deletes the selection, as the end of the test shows.
        const auto enabledItems = [&w] {
            QStringList result;
            for (QAction* action : w.canvas->LastContextMenu()->actions())
                result << (action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
            return result;
        };
        // Paste follows its own rule (the clipboard's, not the canvas's).
        bool canPaste = false;
        // The third argument is the enable rule. It reads the local variable by reference, so
        // changing the variable is enough for the next menu.
        w.extra.OnCommand(ID_EDIT_PASTE, [] {}, [&canPaste] { return canPaste; });
        // Closes the menu of the last step before asking for a new one, so that the items read
        // afterwards belong to this step.
        const auto menuAt = [&w](QPoint point) {
            if (w.canvas->LastContextMenu())
                w.canvas->LastContextMenu()->close();
            w.canvas->OnContextMenu(w.canvas->mapToGlobal(point));
            QVERIFY(w.canvas->LastContextMenu());
        };
        menuAt(QPoint(100, 100));
        QCOMPARE(enabledItems(), (QStringList{"off", "off", "off", "off"}));
        canPaste = true;
        menuAt(QPoint(100, 100));
        QCOMPARE(enabledItems(), (QStringList{"off", "off", "on", "off"}));
        canPaste = false;
        w.canvas->Model().SelectOnly(lamp);
        // Canvas (20, 20) is panel (10, 10), inside the lamp; canvas (100, 100) above is panel
        // (50, 50), which is empty.
        menuAt(QPoint(20, 20));
        QCOMPARE(enabledItems(), (QStringList{"on", "on", "off", "on"}));
        SaveScreenshot(*w.canvas->LastContextMenu(), QStringLiteral("DrawWnd-context-menu"));
        w.canvas->LastContextMenu()->actions().at(3)->trigger();
        QVERIFY(f.m_screen->GetElementList().empty());
    }

    // While an insert or a drag is under way the pointer stays on the
    // canvas (an insert keeps it on the canvas's window, which is the
    // canvas here): every move that leaves it puts the pointer back on the
    // edge and counts there. The end of the insert or the drag frees it.
    void PointerStaysOnTheCanvasDuringInsertAndDrag()
    {
        CCanvasFixture f;
        CLedGE* lamp = f.Add<CLedGE>({8, 8, 24, 24});
        CanvasWindow w(f);
        CDrawWnd* canvas = w.canvas;
        QCursor::setPos(canvas->mapToGlobal(QPoint(3, 3)));
        // Tried out first, because on some platforms Qt cannot place the pointer, and then the
        // positions below would say nothing about the canvas.
        if (QCursor::pos() != canvas->mapToGlobal(QPoint(3, 3)))
            QSKIP("this platform does not move the pointer");
        // The event is built by hand so that it can carry a position outside the canvas and the
        // buttons held. It is sent directly, so the canvas has handled it before the next line
        // looks at the pointer.
        const auto moveTo = [canvas](QPoint local, Qt::MouseButtons buttons) {
            QMouseEvent move(QEvent::MouseMove, QPointF(local), canvas->mapToGlobal(QPointF(local)), Qt::NoButton,
                             buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &move);
        };
        // The last pixel that still belongs to the canvas: (383, 127) for a canvas of 384 x 128.
        const QPoint bottomRight = canvas->mapToGlobal(QPoint(canvas->width() - 1, canvas->height() - 1));

        // The insert: the pointer at the canvas's origin, confined.
        QVERIFY(canvas->RunCommand(ID_INSERT_LAMP));
        QVERIFY(IsCursorClipped());
        QCOMPARE(QCursor::pos(), canvas->mapToGlobal(QPoint(0, 0)));
        moveTo(QPoint(canvas->width() + 200, canvas->height() + 90), Qt::NoButton);
        QCOMPARE(QCursor::pos(), bottomRight);
        // The outline follows to the bottom right corner, inside the display.
        QCOMPARE(Text(canvas->Model().GetInsertRect()), Text(CRect{176, 48, 192, 64}));
        moveTo(QPoint(-50, 40), Qt::NoButton);
        // Only x was outside, so only x is put back and y stays 40.
        QCOMPARE(QCursor::pos(), canvas->mapToGlobal(QPoint(0, 40)));
        QTest::mousePress(canvas, Qt::LeftButton, {}, At(100, 20));
        // The press already ends the confinement; the release must not start it again.
        QVERIFY(!IsCursorClipped());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, At(100, 20));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{2});
        QVERIFY(!IsCursorClipped());

        // A drag of the lamp: confined while the button is held.
        QTest::mousePress(canvas, Qt::LeftButton, {}, At(10, 10));
        QCOMPARE(canvas->Model().GetSelection(), std::vector<CGraphElement*>{lamp});
        QVERIFY(IsCursorClipped());
        moveTo(QPoint(-300, 20), Qt::LeftButton);
        QCOMPARE(QCursor::pos(), canvas->mapToGlobal(QPoint(0, 20)));
        // Released at the point where the pointer was held, not at the -300 it was moved to.
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(0, 20));
        QVERIFY(!IsCursorClipped());
        // Taken at the edge: the lamp went to the display's left edge.
        QCOMPARE(lamp->GetRect().left, 0);

        // A click on empty canvas starts a band, not a drag: nothing confined.
        QTest::mousePress(canvas, Qt::LeftButton, {}, At(150, 50));
        QVERIFY(!IsCursorClipped());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, At(150, 50));
    }

    // A canvas that goes while its insert holds the pointer frees it; a
    // press afterwards calls nothing of the canvas.
    void ACanvasGoneFreesThePointerItHeld()
    {
        CCanvasFixture f;
        CanvasWindow w(f);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.canvas->RunCommand(ID_INSERT_LAMP));
        // The pending insert takes the mouse for the canvas, which is what the deletion below has
        // to undo.
        QCOMPARE(QWidget::mouseGrabber(), w.canvas);
        // Cleared before the canvas is deleted, since the host would otherwise keep a pointer into
        // a destroyed model.
        w.host.m_canvas = nullptr;
        delete w.canvas;
        // Deleting a child widget also takes it out of its parent, so the window will not delete
        // it again.
        w.canvas = nullptr;
        QVERIFY(!IsCursorClipped());
        QVERIFY(!QWidget::mouseGrabber());
        // Sent to the native window, so that Qt itself picks the receiver; a grab left over would
        // lead it to the deleted canvas.
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{0});
    }

    void CursorPositionGoesToTheFrameInPanelPixels()
    {
        CCanvasFixture f;
        CanvasWindow w(f);
        // Showing the window may report where the pointer already was.
        QCoreApplication::processEvents();
        f.m_frameLog.Clear();
        // (QTest takes the point (0, 0) for the widget's centre.)
        QMouseEvent origin(QEvent::MouseMove, QPointF(0, 0), w.canvas->mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
        // Sent by hand at the exact corner, which must be reported as panel (0, 0).
        QCoreApplication::sendEvent(w.canvas, &origin);
        QTest::mouseMove(w.canvas, QPoint(9, 6));
        QTest::mouseMove(w.canvas, QPoint(383, 127));
        // Canvas 383 halves to 192: outside the display, nothing is sent.
        QStringList got;
        for (const ReceivedMessage& entry : f.m_frameLog.entries)
            got << QStringLiteral("%1 %2 %3").arg(entry.message).arg(entry.wParam).arg(entry.lParam);
        // Canvas (9, 6) halves to 4.5 and 3, and the half goes up, giving 5 and 3. In the same way
        // 383 gives 192, one past the last panel column 191.
        QCOMPARE(got, (QStringList{"1032 0 0", "1032 5 3"}));
    }

    // Tries the size limit from both sides: 192 x 64 is accepted, while 193 wide or 65 high is
    // refused. Depth and file format have messages of their own. A width of 0 tells the test to
    // write two letters instead of a bitmap.
    void PictureInsertTakesMonochromeBitmapsThatFit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<unsigned>("message"); // 0: accepted
        QTest::addRow("display size") << 192 << 64 << 1 << 0u;
        QTest::addRow("small") << 8 << 4 << 1 << 0u;
        QTest::addRow("one wider") << 193 << 64 << 1 << 61206u;
        QTest::addRow("one higher") << 192 << 65 << 1 << 61206u;
        QTest::addRow("four-bit") << 8 << 4 << 4 << 104u;
        QTest::addRow("not a bitmap") << 0 << 0 << 1 << 61205u;
    }
    void PictureInsertTakesMonochromeBitmapsThatFit()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bitCount);
        QFETCH(unsigned, message);
        CCanvasFixture f;
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CScriptedFileDialogs dialogs;
        ScopedFileDialogs dialogScope(dialogs);
        TempFolder folder;
        const std::string path = (folder.Path() / "picture.bmp").string();
        if (width == 0) {
            WriteTestFile(path, CByteArray{'n', 'o'});
        } else {
            TestBmpOptions options;
            options.bitCount = bitCount;
            WriteTestFile(path, MakeTestBmp(std::vector<std::string>(height, std::string(width, '#')), options));
        }
        CanvasWindow w(f);
        int pictureId = 0;
        // Keeps the second argument, the picture's id; it stays 0 when no insert is started.
        w.canvas->SetInsertStarter([&pictureId](int, int id) { pictureId = id; });
        const QString before = QDir::currentPath();
        // The answer must be queued before the command runs, because the chooser is asked during
        // the command.
        dialogs.QueueAnswer(CString::FromUtf8(path));
        QVERIFY(w.router.Execute(ID_INSERT_PICTURE));
        // Choosing a file in another folder must leave the program's current folder as it was.
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(dialogs.Requests().front().filter, CString(u"bitmap files (*.bmp;)|*.bmp;||"));
        if (message == 0) {
            QVERIFY(messages.Texts().empty());
            QVERIFY(pictureId > 0);
            QVERIFY(w.canvas->Model().IsTracking());
            QCOMPARE(Text(w.canvas->Model().GetInsertRect()), Text(CRect{0, 0, width, height}));
        } else {
            QCOMPARE(messages.Texts(), std::vector<CString>{LoadStringId(message)});
            QVERIFY(!w.canvas->Model().IsTracking());
            QCOMPARE(pictureId, 0);
        }
        // A pending insert is not yet a change: the document stays unmodified in the accepted rows
        // too.
        QVERIFY(!f.m_doc.IsModified());
        // Cancelling the chooser inserts nothing and says nothing.
        w.canvas->Model().ResetTracking();
        messages.Clear();
        dialogs.QueueCancel();
        QVERIFY(w.router.Execute(ID_INSERT_PICTURE));
        QVERIFY(messages.Texts().empty());
        QVERIFY(!w.canvas->Model().IsTracking());
    }

    void ACrowdedScreenShowsWhatAFreshRenderShows()
    {
        // Forty overlapping elements: the picture is put together from the
        // kept pictures, the top one first, and a drag of all of them moves
        // one outline pattern. Both must show what drawing everything
        // afresh shows.
        CCanvasFixture f;
        ScopedProgramFolder programFolder(SourceDir().toStdString());
        // A fixed seed gives the same layout on each run, so a difference can be reproduced.
        uint32_t seed = 7;
        // A linear congruential generator on 32 bits, where unsigned overflow wraps as wanted. The
        // low eight bits are dropped because they repeat after short periods. From seed 7 the next
        // state is 3429651764, which shifted is 13397077, and modulo 160 that gives 117, the first
        // x.
        const auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
        };
        std::vector<CGraphElement*> added;
        for (int i = 0; i < 40; ++i) {
            // The ranges keep the elements on the panel: x is at most 159 and a register 32 wide,
            // which makes 191, and y is at most 43 and a bar 20 high, which makes 63.
            const int x = next(160);
            const int y = next(44);
            if (i % 3 == 0)
                added.push_back(f.Add<CBarGE>({x, y, x + 16, y + 20}));
            else if (i % 3 == 1)
                added.push_back(f.Add<CLedGE>({x, y, x + 16, y + 16}));
            else
                added.push_back(f.Add<CRegisterGE>({x, y, x + 32, y + 16}));
        }
        CanvasWindow w(f);
        QStringList differing;
        const auto compare = [&](const QString& step) {
            w.canvas->repaint();
            // Both images are brought to one format, because images of different formats compare
            // as unequal even when they look the same.
            const QImage shown = w.canvas->RenderToImage().convertToFormat(QImage::Format_RGB32);
            const QImage fresh = w.canvas->RenderFresh().convertToFormat(QImage::Format_RGB32);
            if (shown != fresh)
                differing << step;
        };
        compare(QStringLiteral("shown"));
        const auto reverse = [](CGraphElement& element) { element.SetReverse(!element.IsReverse()); };
        // Changed through the document, so that the change is reported to the host and the canvas
        // repaints the damaged part. Element 4 is a lamp low in the stack; element 39, a bar, lies
        // on top.
        f.m_doc.ChangeElement(*added[4], reverse);
        compare(QStringLiteral("an element under others changed"));
        f.m_doc.ChangeElement(*added[39], reverse);
        compare(QStringLiteral("the top element changed"));
        QVERIFY(w.router.Execute(ID_EDIT_SELECT_ALL));
        compare(QStringLiteral("all selected"));
        const CRect top = added[39]->GetRect();
        // Two pixels inside the top element, so no other element can take the press.
        const QPoint from = At(top.left + 2, top.top + 2);
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            // Each move adds 6 by 2 canvas pixels, which is 3 by 1 panel pixels.
            QTest::mouseMove(w.canvas, from + QPoint(6 * step, 2 * step));
            compare(QStringLiteral("dragging all, move %1").arg(step));
        }
        // Each of the forty selected elements has its own outline, even where outlines overlap.
        QCOMPARE(w.canvas->Model().GetXorFrames().size(), added.size());
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, from + QPoint(24, 8));
        compare(QStringLiteral("dropped"));
        SaveScreenshot(w.window, QStringLiteral("DrawWnd-crowded"));
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    }

    // Takes the frames drawn singly as the reference and compares the pattern's result pixel by
    // pixel. One pattern object serves all cases in turn, so what it keeps from one case meets the
    // next.
    void AnOutlinePatternMovedEqualsTheFramesDrawnOneByOne()
    {
        // Frames that share edges, nest, stick out of the image and are
        // empty; applied to images showing different parts of the canvas,
        // after moves and after a change of shape.
        std::vector<CRect> frames;
        // The frames are 24 by 16. The first, from (-10, -4) to (14, 12), sticks out at the top
        // left; the last starts at x 130, beyond an image 120 wide.
        for (int i = 0; i < 36; ++i)
            frames.push_back({4 * i - 10, (i * 7) % 30 - 4, 4 * i + 14, (i * 7) % 30 + 12});
        frames.push_back({20, 10, 20, 30}); // empty
        frames.push_back({0, 0, 60, 40});   // shares edges with the image
        frames.push_back({0, 0, 60, 40});   // the same again: they cancel
        // Takes the list by value, so the frames it is given stay as they are for the other cases.
        const auto moved = [](std::vector<CRect> list, int dx, int dy) {
            for (CRect& frame : list)
                frame = {frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy};
            return list;
        };
        struct Case {
            std::vector<CRect> frames;
            // The canvas point that the image's top left pixel shows.
            QPoint origin;
            QSize size;
        };
        std::vector<CRect> reshaped = frames;
        // One frame grows by 5, so this list is no shifted copy of the earlier ones.
        reshaped[3].right += 5;
        // The order is part of the test: the same shape at several offsets, then out of sight,
        // then a changed shape, that shape moved on an image one pixel wide, and last a shorter
        // list.
        const Case cases[] = {
            {frames, {0, 0}, {120, 48}},
            {moved(frames, 3, 1), {0, 0}, {120, 48}},
            {moved(frames, -7, 5), {10, 6}, {50, 20}},
            {moved(frames, 200, 0), {0, 0}, {120, 48}}, // moved out of sight
            {reshaped, {0, 0}, {120, 48}},
            {moved(reshaped, 1, 1), {33, 2}, {1, 40}},
            {std::vector<CRect>(frames.begin(), frames.begin() + 5), {0, 0}, {120, 48}},
        };
        COutlinePattern pattern;
        int index = 0;
        for (const Case& c : cases) {
            // A background that varies in all three channels, so that a pixel wrongly mixed or
            // left out shows against its neighbours.
            QImage base(c.size, QImage::Format_RGB32);
            for (int y = 0; y < base.height(); ++y)
                for (int x = 0; x < base.width(); ++x)
                    base.setPixel(x, y, qRgb((x * 13) & 0xFF, (y * 29) & 0xFF, (x + y) & 0xFF));
            QImage expected = base;
            XorFrames(expected, c.origin, c.frames);
            QImage shown = base;
            pattern.Apply(shown, c.origin, c.frames);
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("case %1").arg(index)));
            ++index;
        }
    }

    void SampleProjectFirstScreenAsThePicture()
    {
        SampleProjectDocument sample;
        CKQ820Doc& doc = sample.doc;
        CString error;
        QVERIFY2(sample.Open(error), error.ToUtf8().c_str());
        // The canvas takes its size from the document, so the display size is set before the
        // canvas gets the document.
        doc.SetDisplaySize(GetEditorState().g_nDisplayWidth, GetEditorState().g_nDisplayHeight);
        QVERIFY(doc.m_pCurFrame && !doc.m_pCurFrame->GetElementList().empty());
        // Declared after the sample document, and so destroyed before it.
        CDrawWnd canvas;
        canvas.SetDocument(&doc);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        CGraphElement* first = doc.m_pCurFrame->GetElementList().front().get();
        CGraphElement* last = doc.m_pCurFrame->GetElementList().back().get();
        canvas.Model().AddToSelection(first, false);
        // On a screen with a single element the first is also the last and must not be added
        // twice.
        if (last != first)
            canvas.Model().AddToSelection(last, false);
        const QImage image = canvas.RenderToImage();
        QCOMPARE(image.size(), QSize(2 * doc.GetDisplayWidth(), 2 * doc.GetDisplayHeight()));
        // Lit panel pixels show in the dark dot colour somewhere.
        bool lit = false;
        // Stops at the first lit pixel; one is enough to show that the screen is not blank.
        for (int y = 0; y < image.height() && !lit; ++y)
            for (int x = 0; x < image.width() && !lit; ++x)
                lit = image.pixel(x, y) == qRgb(0x20, 0x20, 0x20);
        QVERIFY(lit);
        // Saving an image does not create its folder.
        QDir().mkpath(BuildDir() + QStringLiteral("/screenshots"));
        QVERIFY(image.save(BuildDir() + QStringLiteral("/screenshots/DrawWnd-demo-screen.png")));
        SaveScreenshot(canvas, QStringLiteral("DrawWnd-demo-widget"));
        // Opening, selecting and rendering must not mark the project as changed.
        QVERIFY(!doc.IsModified());
        canvas.Model().ClearSelection(false);
        // The editor state is shared and outlives the sample document, so it must not go on
        // pointing at its project.
        GetEditorState().g_pCurrentProject = nullptr;
    }

private:
    // Turns a rectangle into text such as (16,8,32,24), so that a failed comparison prints both
    // values. It stands in a plain private section because Qt Test would take a slot for a test.
    static QString Text(const CRect& r)
    {
        return QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    }
    static QString Text(const CPoint& p) { return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y); }
};

// Supplies the main function, with the application object that widgets need. The generated file
// included after it is required because the class with Q_OBJECT is defined in a source file, not
// in a header.
QTEST_MAIN(DrawWndTest)
#include "DrawWndTest.moc"
