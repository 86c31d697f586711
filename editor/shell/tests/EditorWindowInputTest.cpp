// The mouse and the keys in the real editor window, each event given to
// the window as the window system gives it (the window picks the control
// under the pointer; a grab counts): an insert waiting for its click holds
// the pointer only while the editor is the active window, and a modal
// window or another window becoming the active one ends it; a press off the
// canvas ends the insert and reaches the control under the pointer (another
// element key starts its own insert); one insert command makes at most one
// element; Escape on an open drop-down list only closes the list. A seeded
// random walk of presses, moves, releases, keys, commands and activation
// changes over the canvas and the controls around it holds the rules after
// every event.
#include "CommandIds.h"
#include "CommandActions.h"
#include "CursorClip.h"
#include "FramePropertyDlg.h"
#include "FunckeyGEPage.h"
#include "GraphElement.h"
#include "KQ820Project.h"
#include "NumEdit.h"
#include "SampleEditorWindow.h"
#include "ScopedEnv.h"
#include "ViewPanes.h"
#include "WindowHelpers.h"
#include "WrapToolBar.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <random>
#include <set>

namespace {

// --- Events as the window system gives them ------------------------------------

QWindow* WindowOf(const QWidget* widget)
{
    return widget->window()->windowHandle();
}

QPoint InWindow(const QWidget* widget, QPoint local)
{
    return widget->mapTo(widget->window(), local);
}

void Press(const QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(WindowOf(widget), button, {}, InWindow(widget, local));
}

void Release(const QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(WindowOf(widget), button, {}, InWindow(widget, local));
}

void Click(const QWidget* widget, QPoint local)
{
    Press(widget, local);
    Release(widget, local);
}

void Move(const QWidget* widget, QPoint local)
{
    QTest::mouseMove(WindowOf(widget), InWindow(widget, local));
}

QPoint Centre(const QWidget* widget)
{
    return widget->rect().center();
}

// --- The editor's controls -----------------------------------------------------------

// The element toolbar's key of an insert command.
QToolButton* ElementKey(const Editor& e, unsigned command)
{
    CWrapToolBar& bar = e.View().ElementToolBar();
    for (int i = 0; i < bar.EntryCount(); ++i)
        if (QToolButton* button = bar.Button(i); button && button->property("kqCommand").toUInt() == command)
            return button;
    return nullptr;
}

// The button of a command on the frame's toolbars (not the element
// toolbar's).
QToolButton* ToolbarButton(const Editor& e, unsigned command)
{
    for (QToolBar* bar : e.frame->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->data().toUInt() == command)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
    return nullptr;
}

// Where the menu bar shows the title of its nth menu.
QPoint MenuTitle(const Editor& e, int index)
{
    QMenuBar* bar = e.frame->menuBar();
    return bar->actionGeometry(bar->actions().at(index)).center();
}

// Every element of the project.
std::set<const CGraphElement*> AllElements(const Editor& e)
{
    std::set<const CGraphElement*> all;
    if (const CKQ820Project* project = e.Doc().GetProject())
        for (const auto& frame : project->m_Frames)
            for (const auto& element : frame->GetElementList())
                all.insert(element.get());
    return all;
}

// The kind an insert command creates.
int KindOf(unsigned command)
{
    static const std::map<unsigned, int> kinds = {
        {ID_INSERT_LAMP, kKindLed},       {ID_INSERT_FUNCKEY, kKindFunckey},  {ID_INSERT_STATIC_TEXT, kKindStaticText},
        {ID_INSERT_DYNAMIC_TEXT, kKindDynamicText}, {ID_INSERT_REGISTER, kKindRegister}, {ID_INSERT_BAR, kKindBar},
        {ID_INSERT_TREND, kKindTrend},    {ID_INSERT_ASCII, kKindAscii},      {ID_INSERT_EVENT_LIST, kKindEventList}};
    const auto found = kinds.find(command);
    return found == kinds.end() ? -1 : found->second;
}

// A field that takes Ctrl+E as End (as the X11 keyboard scheme binds it)
// before the window's keys are matched.
class EndOfLineOnCtrlE : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier)
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The editor, active, with its copy of the sample open.
struct OpenEditor : Editor {
    OpenEditor()
    {
        if (!QTest::qWaitForWindowActive(frame.get()))
            qWarning("the editor did not become the active window");
        frame->OpenProject(C(path));
        Flush();
    }
};

// An insert waits for its click, its outline shown.
bool InsertWaits(const CDrawWnd& canvas)
{
    return canvas.ToolState().m_nCurrentShape == kShapeInsert && canvas.Model().IsTracking();
}

// The pointer is grabbed exactly while an insert waits in the active
// window; empty when so, else what is wrong.
QString GrabProblem(const Editor& e)
{
    CDrawWnd& canvas = e.Canvas();
    const bool waits = InsertWaits(canvas) && e.frame->isActiveWindow();
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber && !waits)
        return QStringLiteral("the pointer is grabbed with no insert waiting in the active window");
    if (waits && grabber != &canvas)
        return QStringLiteral("an insert waits in the active window without the canvas holding the pointer");
    return QString();
}


// --- The random walk -----------------------------------------------------------------

// A seeded walk through the editor: short sequences of events over the
// canvas and the controls around it, each sequence on the project as it was
// opened. After every event: an insert command has added at most one
// element (of its kind), and none is added without one; the canvas shows a
// render of the document and the tool state; the pointer is grabbed exactly
// while an insert waits in the active window. A failure names the seed, the
// sequence and its events; the same seed (KQ_WALK_SEED) replays it.
class CInputWalk {
public:
    CInputWalk(Editor& editor, unsigned seed) : m_e(editor), m_random(seed)
    {
        m_other.setWindowTitle(QStringLiteral("another window"));
        m_other.resize(160, 90);
        for (unsigned command : {ID_SHOW_LABELS, ID_EDIT_DELETE, ID_EDIT_COPY, ID_BRING_TO_FRONT, ID_SEND_TO_BACK,
                                 ID_ALIGN_LEFT, ID_EDIT_SELECT_ALL})
            if (ToolbarButton(m_e, command))
                m_toolbarCommands.push_back(command);
    }

    // Runs one sequence of `length` events from a freshly opened project;
    // empty when every rule held, else the failure with the events so far.
    QString RunSequence(int index, int length)
    {
        Reset();
        m_events.clear();
        for (int i = 0; i < length; ++i) {
            const auto before = AllElements(m_e);
            const unsigned command = GiveRandomEvent();
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                m_events.back() += QStringLiteral(", the pop-up closed");
            }
            Editor::Flush();
            const QString problem = Check(before, command);
            if (!problem.isEmpty())
                return QStringLiteral("sequence %1, event %2: %3\n  events: %4")
                    .arg(index)
                    .arg(i + 1)
                    .arg(problem, m_events.join(QStringLiteral("; ")));
        }
        return QString();
    }

private:
    // The project as it was opened, the editor active, no button held.
    void Reset()
    {
        if (m_held)
            Release(m_e.frame.get(), QPoint(1, 1));
        m_held = false;
        if (!m_e.frame->isActiveWindow())
            MakeActive(m_e.frame.get());
        // Closing asks to save an edited project: no.
        if (m_e.Doc().IsModified())
            m_e.seams.messages.QueueAnswer(MessageAnswer::No);
        m_e.frame->OpenProject(C(m_e.path));
        m_lastInsert = 0;
        m_addedSinceInsert = 0;
        Editor::Flush();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // A control around the canvas (or the canvas) and a point on it; the
    // toolbars are left to the command events, which know what they start.
    std::pair<QWidget*, QPoint> RandomPlace()
    {
        QWidget* places[] = {&m_e.Canvas(), &m_e.Canvas(), m_e.View().Tree().viewport(), m_e.frame->menuBar(),
                             m_e.View().CurrentElementPage() ? static_cast<QWidget*>(m_e.View().CurrentElementPage())
                                                             : &m_e.View().FramePage()};
        QWidget* widget = places[Pick(int(std::size(places)))];
        const QPoint point(Pick(std::max(1, widget->width())), Pick(std::max(1, widget->height())));
        return {widget, point};
    }

    QString Describe(const QWidget* widget, QPoint point) const
    {
        const QString name = widget == &m_e.Canvas()               ? QStringLiteral("canvas")
                             : widget == m_e.View().Tree().viewport() ? QStringLiteral("tree")
                             : widget == m_e.frame->menuBar()         ? QStringLiteral("menu bar")
                                                                      : QStringLiteral("page");
        return QStringLiteral("%1 (%2, %3)").arg(name).arg(point.x()).arg(point.y());
    }

    void MakeActive(QWidget* window)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            m_events << QStringLiteral("(%1 did not become the active window)").arg(window->windowTitle());
    }

    // A press on a window that is not the active one makes it active first,
    // as the window manager does.
    void PressActivating(const QWidget* widget, QPoint point, Qt::MouseButton button)
    {
        if (!widget->isActiveWindow())
            MakeActive(widget->window());
        Press(widget, point, button);
    }

    // A click there (the button held until now goes up first, where the
    // click is).
    void LeftClick(const QWidget* widget, QPoint point)
    {
        if (m_held)
            Release(widget, point);
        m_held = false;
        PressActivating(widget, point, Qt::LeftButton);
        Release(widget, point);
    }

    // Gives one event and records it; the insert command it ran, or 0.
    unsigned GiveRandomEvent()
    {
        static const unsigned kInserts[] = {ID_INSERT_LAMP,   ID_INSERT_FUNCKEY, ID_INSERT_STATIC_TEXT,
                                            ID_INSERT_DYNAMIC_TEXT, ID_INSERT_REGISTER, ID_INSERT_BAR,
                                            ID_INSERT_TREND,  ID_INSERT_ASCII,   ID_INSERT_EVENT_LIST};
        const int kind = Pick(100);
        if (kind < 24) {
            const auto [widget, point] = RandomPlace();
            Move(widget, point);
            m_events << QStringLiteral("move to ") + Describe(widget, point);
        } else if (kind < 40) {
            const auto [widget, point] = RandomPlace();
            if (m_held) {
                Release(widget, point);
                m_events << QStringLiteral("release on ") + Describe(widget, point);
            } else {
                PressActivating(widget, point, Qt::LeftButton);
                m_events << QStringLiteral("press on ") + Describe(widget, point);
            }
            m_held = !m_held;
        } else if (kind < 52) {
            const auto [widget, point] = RandomPlace();
            LeftClick(widget, point);
            m_events << QStringLiteral("click on ") + Describe(widget, point);
        } else if (kind < 56) {
            const QPoint point(Pick(m_e.Canvas().width()), Pick(m_e.Canvas().height()));
            PressActivating(&m_e.Canvas(), point, Qt::RightButton);
            Release(&m_e.Canvas(), point, Qt::RightButton);
            m_events << QStringLiteral("right click on ") + Describe(&m_e.Canvas(), point);
        } else if (kind < 64) {
            static const std::pair<Qt::Key, const char*> keys[] = {
                {Qt::Key_Escape, "Escape"}, {Qt::Key_Right, "Right"}, {Qt::Key_Down, "Down"}, {Qt::Key_Delete, "Delete"}};
            const auto& [key, name] = keys[Pick(int(std::size(keys)))];
            if (QWindow* focus = QGuiApplication::focusWindow())
                QTest::keyClick(focus, key);
            m_events << QStringLiteral("key ") + QLatin1String(name);
        } else if (kind < 78) {
            const unsigned command = kInserts[Pick(int(std::size(kInserts)))];
            QToolButton* key = ElementKey(m_e, command);
            LeftClick(key, Centre(key));
            m_events << QStringLiteral("element key %1").arg(command);
            return command;
        } else if (kind < 82) {
            const unsigned command = kInserts[Pick(int(std::size(kInserts)))];
            m_e.Run(command);
            m_events << QStringLiteral("insert command %1").arg(command);
            return command;
        } else if (kind < 92 && !m_toolbarCommands.empty()) {
            const unsigned command = m_toolbarCommands[static_cast<size_t>(Pick(int(m_toolbarCommands.size())))];
            QToolButton* button = ToolbarButton(m_e, command);
            LeftClick(button, Centre(button));
            m_events << QStringLiteral("toolbar command %1").arg(command);
        } else {
            QWidget* next = m_e.frame->isActiveWindow() ? &m_other : m_e.frame.get();
            m_events << (next == &m_other ? QStringLiteral("another window active")
                                          : QStringLiteral("the editor active again"));
            MakeActive(next);
        }
        return 0;
    }

    // The rules after an event; empty when they hold.
    QString Check(const std::set<const CGraphElement*>& before, unsigned command)
    {
        std::vector<const CGraphElement*> added;
        for (const CGraphElement* element : AllElements(m_e))
            if (!before.count(element))
                added.push_back(element);
        if (command != 0) {
            if (!added.empty())
                return QStringLiteral("the insert command's own press added an element");
            m_lastInsert = command;
            m_addedSinceInsert = 0;
        } else if (!added.empty()) {
            m_addedSinceInsert += int(added.size());
            if (m_lastInsert == 0)
                return QStringLiteral("an element was added without an insert command");
            if (m_addedSinceInsert > 1)
                return QStringLiteral("one insert command added %1 elements").arg(m_addedSinceInsert);
            if (added.front()->GetKind() != KindOf(m_lastInsert))
                return QStringLiteral("the insert added kind %1").arg(added.front()->GetKind());
        }
        const QString shown = CompareWithFresh(m_e.Canvas(), QStringLiteral("the canvas"));
        if (!shown.isEmpty()) {
            // Judged anew after the next event.
            m_e.Canvas().Model().InvalidateAll();
            return shown;
        }
        return GrabProblem(m_e);
    }

    Editor& m_e;
    std::mt19937 m_random;
    QWidget m_other;
    std::vector<unsigned> m_toolbarCommands;
    QStringList m_events;
    bool m_held = false;
    unsigned m_lastInsert = 0;
    int m_addedSinceInsert = 0;
};

} // namespace

class EditorWindowInputTest : public QObject {
    Q_OBJECT

    // The project locks go to a runtime folder of this run.
    const ScopedRuntimeFolder m_runtime;

private slots:
    void initTestCase() { QVERIFY(m_runtime.IsValid()); }

    // A lamp insert waits; a quick press and release on the dynamic-text
    // key (the pointer never came back onto the canvas in between) starts
    // the dynamic text's insert instead; the next canvas click adds one
    // element, that dynamic text, and the tool is the select tool again.
    void ElementKeyDuringAnInsertReplacesIt()
    {
        OpenEditor e;
        CDrawWnd& canvas = e.Canvas();
        const auto before = AllElements(e);
        Click(ElementKey(e, ID_INSERT_LAMP), {5, 5});
        Move(&canvas, Editor::At(60, 20));
        QVERIFY(InsertWaits(canvas));
        QCOMPARE(QWidget::mouseGrabber(), &canvas);

        QToolButton* dynamicText = ElementKey(e, ID_INSERT_DYNAMIC_TEXT);
        Click(dynamicText, {5, 5});
        QCOMPARE(AllElements(e), before);
        QVERIFY(InsertWaits(canvas));
        QCOMPARE(canvas.Model().GetInsertRect().Width(), 80);

        Move(&canvas, Editor::At(100, 40));
        Click(&canvas, Editor::At(100, 40));
        auto after = AllElements(e);
        for (const CGraphElement* element : before)
            after.erase(element);
        QCOMPARE(after.size(), size_t{1});
        QCOMPARE((*after.begin())->GetKind(), int(kKindDynamicText));
        QCOMPARE(canvas.ToolState().m_nCurrentShape, kShapeSelect);
        QVERIFY(!canvas.Model().IsTracking());
        QVERIFY(!QWidget::mouseGrabber());
        // The next click on the canvas only selects.
        const auto once = AllElements(e);
        Click(&canvas, Editor::At(100, 40));
        QCOMPARE(AllElements(e), once);
    }

    // While a lamp insert waits, a press anywhere off the canvas adds
    // nothing and takes the insert's outline away, and the control under
    // the pointer gets the press as if no insert had waited.
    void PressesOffTheCanvasEndTheInsert()
    {
        OpenEditor e;
        CDrawWnd& canvas = e.Canvas();
        const int labelsBefore = e.Doc().GetProject()->m_bShowLabels;
        struct Row {
            const char* name;
            std::function<QWidget*(Editor&)> target;
            std::function<QPoint(Editor&)> at;
            std::function<bool(Editor&)> reached;
            // Another insert waits afterwards, with its own outline.
            bool startsAnInsert = false;
        };
        const Row rows[] = {
            {"a page field",
             [](Editor& e) -> QWidget* { return &e.View().FramePage().UpEdit(); },
             [](Editor& e) { return Centre(&e.View().FramePage().UpEdit()); },
             [](Editor& e) { return QApplication::focusWidget() == &e.View().FramePage().UpEdit(); }},
            {"a screen in the tree",
             [](Editor& e) -> QWidget* { return e.View().Tree().viewport(); },
             [](Editor& e) {
                 QTreeWidgetItem* item = e.View().Registry().FindScreenItem(2);
                 return e.View().Tree().visualItemRect(item).center();
             },
             [](Editor& e) { return e.Doc().m_pCurFrame && e.Doc().m_pCurFrame->GetNumber() == 2; }},
            {"a toolbar command (labels)",
             [](Editor& e) -> QWidget* { return ToolbarButton(e, ID_SHOW_LABELS); },
             [](Editor& e) { return Centre(ToolbarButton(e, ID_SHOW_LABELS)); },
             [labelsBefore](Editor& e) { return e.Doc().GetProject()->m_bShowLabels != labelsBefore; }},
            {"another element key",
             [](Editor& e) -> QWidget* { return ElementKey(e, ID_INSERT_BAR); },
             [](Editor& e) { return Centre(ElementKey(e, ID_INSERT_BAR)); },
             [](Editor& e) {
                 const CRect outline = e.Canvas().Model().GetInsertRect();
                 return outline.Width() == 16 && outline.Height() == 48;
             },
             true},
            {"a menu",
             [](Editor& e) -> QWidget* { return e.frame->menuBar(); },
             [](Editor& e) { return MenuTitle(e, 2); },
             [](Editor&) { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }},
        };
        for (const Row& row : rows) {
            const QString name = QString::fromUtf8(row.name);
            Click(ElementKey(e, ID_INSERT_LAMP), {5, 5});
            Move(&canvas, Editor::At(60, 20));
            QVERIFY2(InsertWaits(canvas), qPrintable(name));
            const auto before = AllElements(e);
            QWidget* target = row.target(e);
            QVERIFY2(target, qPrintable(name));
            const QPoint at = row.at(e);
            Press(target, at);
            Release(target, at);
            Editor::Flush();
            QVERIFY2(row.reached(e), qPrintable(name + QStringLiteral(": the press did not reach its control")));
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QVERIFY2(AllElements(e) == before, qPrintable(name + QStringLiteral(": an element was added")));
            QCOMPARE(InsertWaits(canvas), row.startsAnInsert);
            if (!row.startsAnInsert) {
                QCOMPARE(canvas.ToolState().m_nCurrentShape, kShapeSelect);
                QVERIFY2(canvas.Model().GetXorFrames().empty(), qPrintable(name));
            }
            const QString grab = GrabProblem(e);
            QVERIFY2(grab.isEmpty(), qPrintable(name + QStringLiteral(": ") + grab));
            const QString shown = CompareWithFresh(canvas, name);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            // The next canvas click adds at most the one element its own
            // insert makes.
            Move(&canvas, Editor::At(150, 40));
            Click(&canvas, Editor::At(150, 40));
            QVERIFY2(AllElements(e).size() <= before.size() + (row.startsAnInsert ? 1 : 0), qPrintable(name));
            QCOMPARE(canvas.ToolState().m_nCurrentShape, kShapeSelect);
        }
    }

    // A modal window opened over the editor, or another window (of this
    // program, or any other) becoming the active one, ends a waiting
    // insert: the pointer is free, the outline gone, and coming back later
    // brings no insert back.
    void WindowTakingThePointerEndsAWaitingInsert()
    {
        struct Row {
            const char* name;
            // The window that takes the pointer, shown.
            std::function<std::unique_ptr<QWidget>(Editor&)> takeAway;
        };
        const Row rows[] = {
            {"a modal window",
             [](Editor& e) {
                 auto dialog = std::make_unique<QDialog>(e.frame.get());
                 dialog->setWindowModality(Qt::ApplicationModal);
                 dialog->show();
                 return std::unique_ptr<QWidget>(std::move(dialog));
             }},
            {"another window active",
             [](Editor&) {
                 auto other = std::make_unique<QWidget>();
                 other->setWindowTitle(QStringLiteral("another window"));
                 other->resize(200, 100);
                 other->show();
                 if (!QTest::qWaitForWindowActive(other.get()))
                     qWarning("the other window did not become the active window");
                 return other;
             }},
        };
        for (const Row& row : rows) {
            OpenEditor e;
            CDrawWnd& canvas = e.Canvas();
            const QImage before = Shown(canvas);
            Click(ElementKey(e, ID_INSERT_LAMP), {5, 5});
            Move(&canvas, Editor::At(60, 20));
            QCOMPARE(QWidget::mouseGrabber(), &canvas);
            QVERIFY(IsCursorClipped());

            std::unique_ptr<QWidget> window = row.takeAway(e);
            QVERIFY2(!QWidget::mouseGrabber(), row.name);
            QVERIFY2(!IsCursorClipped(), row.name);
            QVERIFY2(!InsertWaits(canvas), row.name);
            QCOMPARE(canvas.ToolState().m_nCurrentShape, kShapeSelect);
            QVERIFY2(Shown(canvas) == before, row.name);
            window.reset();
            QVERIFY2(Shown(canvas) == before, row.name);

            e.frame->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(e.frame.get()));
            QVERIFY2(!QWidget::mouseGrabber(), row.name);
            const auto elements = AllElements(e);
            Click(&canvas, Editor::At(60, 20));
            QVERIFY2(AllElements(e) == elements, row.name);
            QVERIFY2(!e.Doc().IsModified(), row.name);
        }
    }

    // Escape on the function key's open key list closes the list and
    // nothing else: the key stays selected, its page shown; Escape on the
    // canvas then selects nothing, as always.
    void EscapeOnAnOpenDropDownOnlyClosesIt()
    {
        OpenEditor e;
        CGraphElement* key = e.Element(1, kKindFunckey);
        CPropPage* page = e.Pick(key);
        QVERIFY(page);
        // As the window's idle update has it by the time the user looks.
        e.frame->Actions().UpdateCommandUI();
        auto* keys = qobject_cast<QComboBox*>(GetDlgItem(page, CFunckeyGEPage::IDC_KEY));
        QVERIFY(keys);
        const int chosen = keys->currentIndex();
        Click(keys, Centre(keys));
        QTRY_VERIFY(keys->view()->isVisible());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        Editor::Flush();
        QVERIFY(!keys->view()->isVisible());
        QCOMPARE(keys->currentIndex(), chosen);
        QCOMPARE(e.Canvas().Model().GetSelection(), std::vector<CGraphElement*>{key});
        QCOMPARE(e.View().CurrentElementPage(), page);
        QVERIFY(page->isVisible());
        QVERIFY(!e.Doc().IsModified());

        e.Canvas().setFocus();
        QTest::keyClick(WindowOf(&e.Canvas()), Qt::Key_Escape);
        QVERIFY(e.Canvas().Model().GetSelection().empty());
    }

    // The window's command keys reach their commands from a page's number
    // field, as from the tree: Ctrl+E closes the project (the save prompt
    // answered "no"); the field keeps Ctrl+A, C, X, V and Z for its text.
    // The field takes Ctrl+E as End, as the X11 keyboard scheme has it (the
    // offscreen one does not bind Ctrl+E).
    void CommandKeysReachTheirCommandsFromAField()
    {
        OpenEditor e;
        e.PickScreen(1);
        CNumEdit& up = e.View().FramePage().UpEdit();
        Click(&up, Centre(&up));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&up));
        EndOfLineOnCtrlE endOfLine;
        up.installEventFilter(&endOfLine);
        QWindow* window = WindowOf(&up);
        const QString before = up.text();
        QVERIFY(!before.isEmpty());

        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(up.selectedText(), before);
        QVERIFY(e.Canvas().Model().GetSelection().empty());
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
        QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(up.text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(up.text(), before + before);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(up.text(), before);
        QVERIFY(e.Doc().GetProject());

        e.seams.messages.Clear();
        e.seams.messages.QueueAnswer(MessageAnswer::No);
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        Editor::Flush();
        QVERIFY(!e.Doc().GetProject());
        // The screen's Up target was changed: the save prompt asked.
        QCOMPARE(e.seams.messages.Records().size(), size_t{1});
    }

    // Escape in a field of an element's page stays at the page: the element
    // stays selected and its page shown (the window's Escape selects
    // nothing only from the canvas and the tree).
    void EscapeInAPageFieldStaysAtThePage()
    {
        OpenEditor e;
        CGraphElement* field = e.Element(1, kKindRegister);
        QVERIFY(field);
        CPropPage* page = e.Pick(field);
        QVERIFY(page);
        e.frame->Actions().UpdateCommandUI();
        QWidget* first = FirstTabStop(page);
        QVERIFY(first);
        first->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(WindowOf(first), Qt::Key_Escape);
        Editor::Flush();
        QCOMPARE(e.Canvas().Model().GetSelection(), std::vector<CGraphElement*>{field});
        QCOMPARE(e.View().CurrentElementPage(), page);
        QVERIFY(page->isVisible());
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(!e.Doc().IsModified());
    }

    // The keyboard reaches the tree from every page: Tab and Shift+Tab
    // from the page's first field come round to the tree, and F6 goes from
    // the page to the tree, then the canvas, then the page's first field;
    // Shift+F6 goes back.
    void TabAndF6ReachTheTree()
    {
        OpenEditor e;
        CTreeCtrlEx* tree = &e.View().Tree();
        std::vector<CPropPage*> pages;
        for (const int kind : {kKindDynamicText, kKindRegister, kKindFunckey, kKindTrend, kKindEventList}) {
            CGraphElement* element = nullptr;
            for (uint16_t screen = 1; screen <= 3 && !element; ++screen)
                element = e.Element(screen, kind);
            QVERIFY(element);
            CPropPage* page = e.Pick(element);
            QVERIFY(page);
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                QWidget* first = FirstTabStop(page);
                QVERIFY(first);
                first->setFocus(Qt::MouseFocusReason);
                bool reached = false;
                for (int i = 0; i < 100 && !reached; ++i) {
                    QTest::keyClick(QGuiApplication::focusWindow(), key,
                                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    reached = QApplication::focusWidget() == tree;
                }
                QVERIFY2(reached, qPrintable(QStringLiteral("%1 from the page of kind %2")
                                                 .arg(key == Qt::Key_Tab ? "Tab" : "Shift+Tab")
                                                 .arg(element->GetKind())));
            }
        }
        e.frame->Actions().UpdateCommandUI();
        CPropPage* page = e.View().CurrentElementPage();
        QWidget* first = FirstTabStop(page);
        first->setFocus(Qt::MouseFocusReason);
        QWidget* const round[] = {tree, &e.Canvas(), first, tree};
        for (QWidget* next : round) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F6);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QWidget* const back[] = {first, &e.Canvas(), tree};
        for (QWidget* previous : back) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F6, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), previous);
        }
        // The page is the one shown before; the element still selected.
        QCOMPARE(e.View().CurrentElementPage(), page);
    }

    // The seeded random walk (KQ_WALK_SEED replays a run, KQ_WALK_SEQUENCES
    // makes it longer or shorter).
    void RandomWalkKeepsTheRules()
    {
        OpenEditor e;
        const unsigned seed = qEnvironmentVariableIsSet("KQ_WALK_SEED")
                                  ? qEnvironmentVariable("KQ_WALK_SEED").toUInt()
                                  : 20260101u;
        const int sequences = qEnvironmentVariableIsSet("KQ_WALK_SEQUENCES")
                                  ? qEnvironmentVariableIntValue("KQ_WALK_SEQUENCES")
                                  : 200;
        CInputWalk walk(e, seed);
        std::mt19937 lengths(seed);
        for (int i = 0; i < sequences; ++i) {
            const int length = std::uniform_int_distribution<int>(2, 8)(lengths);
            const QString failure = walk.RunSequence(i, length);
            QVERIFY2(failure.isEmpty(),
                     qPrintable(QStringLiteral("walk with KQ_WALK_SEED=%1, ").arg(seed) + failure));
        }
    }
};

QTEST_MAIN(EditorWindowInputTest)
#include "EditorWindowInputTest.moc"
