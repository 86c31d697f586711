// The canvas always shows the document: the real editor (main frame, view,
// pages) on a copy of the sample project is driven through every road that
// changes what the canvas shows (each page's fields, drag, nudge, resize by
// handle, align, front and back, paste, cut, delete, the labels switch,
// another screen, close and open), and after each step the pixels the
// window shows for the canvas equal a fresh render of the document.
// The outlines that follow the mouse come from the tool state alone: event
// by event through inserts, drags and their ends, the window equals a fresh
// render of the document and the tool state, and what an ended insert or
// drag showed is gone. The tree's highlight follows the selection.
// Beside it: an unknown protocol is reported once on open, the labels switch
// and the save prompt agree, and the cursor pane never lays the status bar
// out again.
#include "AddrPage.h"
#include "BarGEPage.h"
#include "AsciiGE.h"
#include "CommandIds.h"
#include "DynamicTextPage.h"
#include "EditorState.h"
#include "FunckeyGEPage.h"
#include "GraphElement.h"
#include "KQ820App.h"
#include "KQ820Project.h"
#include "LedGE.h"
#include "LedGEPage.h"
#include "NewProjectName.h"
#include "NewProjectWizard.h"
#include "PageTestSupport.h"
#include "PictureGEPage.h"
#include "PositionPage.h"
#include "RegisterGEPage.h"
#include "SampleEditorWindow.h"
#include "ScopedEnv.h"
#include "SizePage.h"
#include "StaticTextPage.h"
#include "WindowHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>

#include <functional>

namespace {

// The user types `typed` over a field's text and leaves it.
void TypeInto(QWidget* field, const QString& typed)
{
    QVERIFY(field);
    field->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        text->selectAll();
    // One key at a time, the window painting in between as it does for a user.
    for (const QChar key : typed) {
        QTest::keyClicks(field, QString(key));
        Editor::Flush();
    }
    LeaveField(*field);
}

// The user picks the next entry of a combo box.
void ChooseNext(QWidget* control)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    QVERIFY(combo && combo->count() > 1);
    const int index = (combo->currentIndex() + 1) % combo->count();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Opens a state cell's editor, types over it and presses Enter.
void EditCell(QTableWidget* grid, int row, int column, const QString& typed)
{
    QVERIFY(grid);
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void Drag(QWidget* canvas, QPoint from, QPoint to)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

// Empty when the tree's current item is the current screen's; else what
// the tree shows instead.
QString TreeCurrentProblem(const CMainFrame& frame)
{
    const CHMIFrame* screen = frame.Document().m_pCurFrame;
    if (!screen)
        return QStringLiteral("no screen is current");
    const QTreeWidgetItem* expected = frame.View().Registry().FindScreenItem(screen->GetNumber());
    const QTreeWidgetItem* current = frame.View().Tree().currentItem();
    if (expected && current == expected)
        return QString();
    return QStringLiteral("the tree's current item is %1, not screen %2's")
        .arg(current ? current->text(0) : QStringLiteral("none"))
        .arg(screen->GetNumber());
}

} // namespace

class CanvasFollowsDocumentTest : public QObject {
    Q_OBJECT

    // The project locks go to a runtime folder of this run, named from
    // construction to destruction of the test object.
    const ScopedRuntimeFolder m_runtime;

private slots:
    void initTestCase() { QVERIFY(m_runtime.IsValid()); }

    void EveryChangeRoadKeepsTheCanvasEqualToAFreshRender()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(e.frame.get()));
        struct Step {
            const char* name;
            std::function<void(Editor&)> act;
        };
        const Step steps[] = {
            {"open", [](Editor& e) { e.frame->OpenProject(C(e.path)); }},
            // Screen 1: lamps, texts, a register field, a dynamic text, keys.
            {"register field: X typed as 90 in the position pane",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(1, kKindRegister));
                 QVERIFY(page);
                 TypeInto(GetDlgItem(page, CPositionPage::IDC_LEFT), QStringLiteral("90"));
             }},
            {"register field: Y typed in the position pane",
             [](Editor& e) {
                 TypeInto(GetDlgItem(e.View().CurrentElementPage(), CPositionPage::IDC_TOP), QStringLiteral("30"));
             }},
            {"register field: character size chosen",
             [](Editor& e) { ChooseNext(GetDlgItem(e.View().CurrentElementPage(), CRegisterGEPage::IDC_SIZE)); }},
            {"register field: integer digits typed",
             [](Editor& e) {
                 TypeInto(GetDlgItem(e.View().CurrentElementPage(), CRegisterGEPage::IDC_INT_DIGITS),
                          QStringLiteral("2"));
             }},
            {"dynamic text: a long state typed in the grid",
             [](Editor& e) {
                 auto* page = e.Pick<CDynamicTextPage>(e.Element(1, kKindDynamicText));
                 QVERIFY(page);
                 EditCell(qobject_cast<QTableWidget*>(GetDlgItem(page, CDynamicTextPage::IDC_GRID)), 0, 1,
                          QStringLiteral("STOPPING NOW"));
             }},
            {"dynamic text: a state shortened in the grid",
             [](Editor& e) {
                 auto* page = e.Pick<CDynamicTextPage>(e.Element(1, kKindDynamicText));
                 QVERIFY(page);
                 auto* grid = qobject_cast<QTableWidget*>(GetDlgItem(page, CDynamicTextPage::IDC_GRID));
                 for (int row = 0; grid && row < grid->rowCount(); ++row)
                     if (grid->item(row, 1) && grid->item(row, 1)->text().size() > 1)
                         EditCell(grid, row, 1, QStringLiteral("S"));
             }},
            {"lamp: size chosen",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(1, kKindLed));
                 QVERIFY(page);
                 ChooseNext(GetDlgItem(page, CLedGEPage::IDC_SIZE));
             }},
            {"lamp: shape chosen",
             [](Editor& e) { ChooseNext(GetDlgItem(e.View().CurrentElementPage(), CLedGEPage::IDC_SHAPE)); }},
            {"static text: text typed",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(1, kKindStaticText));
                 QVERIFY(page);
                 TypeInto(GetDlgItem(page, CStaticTextPage::IDC_TEXT), QStringLiteral("AB"));
             }},
            {"static text: size chosen",
             [](Editor& e) { ChooseNext(GetDlgItem(e.View().CurrentElementPage(), CStaticTextPage::IDC_SIZE)); }},
            {"function key: key chosen",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(1, kKindFunckey));
                 QVERIFY(page);
                 ChooseNext(GetDlgItem(page, CFunckeyGEPage::IDC_KEY));
             }},
            // The canvas's own roads on screen 1.
            {"drag of two lamps",
             [](Editor& e) {
                 CGraphElement* a = e.Element(1, kKindLed, 0);
                 CGraphElement* b = e.Element(1, kKindLed, 1);
                 e.Pick(a);
                 e.Canvas().Model().AddToSelection(b, true);
                 Drag(&e.Canvas(), Editor::At(b->GetLeft() + 2, b->GetTop() + 2),
                      Editor::At(b->GetLeft() + 14, b->GetTop() + 10));
             }},
            {"nudge", [](Editor& e) { QTest::keyClick(&e.Canvas(), Qt::Key_Right); }},
            {"align left",
             [](Editor& e) {
                 e.Canvas().Model().AddToSelection(e.Element(1, kKindRegister), true);
                 QVERIFY(e.Run(ID_ALIGN_LEFT));
             }},
            {"send to back", [](Editor& e) { QVERIFY(e.Run(ID_SEND_TO_BACK)); }},
            {"bring to front", [](Editor& e) { QVERIFY(e.Run(ID_BRING_TO_FRONT)); }},
            {"copy and paste",
             [](Editor& e) {
                 QVERIFY(e.Run(ID_EDIT_COPY));
                 QVERIFY(e.Run(ID_EDIT_PASTE));
             }},
            {"cut", [](Editor& e) { QVERIFY(e.Run(ID_EDIT_CUT)); }},
            {"paste again", [](Editor& e) { QVERIFY(e.Run(ID_EDIT_PASTE)); }},
            {"delete", [](Editor& e) { QTest::keyClick(&e.Canvas(), Qt::Key_Delete); }},
            {"labels off", [](Editor& e) { QVERIFY(e.Run(ID_SHOW_LABELS)); }},
            {"labels on", [](Editor& e) { QVERIFY(e.Run(ID_SHOW_LABELS)); }},
            // Screen 2: trend, bar, texts, fields, keys.
            {"another screen", [](Editor& e) { e.PickScreen(2); }},
            {"bar: width typed in the size pane",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(2, kKindBar));
                 QVERIFY(page);
                 TypeInto(GetDlgItem(page, CSizePage::IDC_WIDTH), QStringLiteral("30"));
             }},
            {"bar: height typed in the size pane",
             [](Editor& e) {
                 TypeInto(GetDlgItem(e.View().CurrentElementPage(), CSizePage::IDC_HEIGHT), QStringLiteral("20"));
             }},
            {"bar: direction chosen",
             [](Editor& e) { ChooseNext(GetDlgItem(e.View().CurrentElementPage(), CBarGEPage::IDC_DIRECTION)); }},
            {"bar: resize by its bottom handle",
             [](Editor& e) {
                 CGraphElement* bar = e.Element(2, kKindBar);
                 const CRect r = bar->GetRect();
                 const QPoint handle = Editor::At((r.left + r.right) / 2, r.bottom - 1);
                 QTest::mousePress(&e.Canvas(), Qt::LeftButton, {}, handle);
                 QTest::mouseMove(&e.Canvas(), handle + QPoint(0, -12));
                 QTest::mouseMove(&e.Canvas(), handle + QPoint(0, -20));
                 QTest::mouseRelease(&e.Canvas(), Qt::LeftButton, {}, handle + QPoint(0, -20));
             }},
            {"trend: moved in the position pane",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(2, kKindTrend));
                 QVERIFY(page);
                 TypeInto(GetDlgItem(page, CPositionPage::IDC_LEFT), QStringLiteral("20"));
             }},
            // Screen 3: alarm list, ASCII field, picture, lamp.
            {"picture: width typed",
             [](Editor& e) {
                 CPropPage* page = e.Pick(e.Element(3, kKindPicture));
                 QVERIFY(page);
                 TypeInto(GetDlgItem(page, CPictureGEPage::IDC_WIDTH), QStringLiteral("8"));
             }},
            {"close with nothing selected",
             [](Editor& e) {
                 e.PickScreen(1);
                 e.seams.messages.QueueAnswer(MessageAnswer::No);
                 QVERIFY(e.Run(ID_FILE_CLOSE_PROJECT));
                 QVERIFY(!e.Doc().GetProject());
             }},
            {"open again", [](Editor& e) { e.frame->OpenProject(C(e.path)); }},
            {"close with a selection",
             [](Editor& e) {
                 e.Pick(e.Element(1, kKindLed));
                 QVERIFY(e.Run(ID_FILE_CLOSE_PROJECT));
             }},
        };
        QVERIFY2(CompareWithFresh(e.Canvas(), QStringLiteral("start")).isEmpty(), "start");
        // Every step is judged on its own: after a difference the whole
        // canvas is painted again before the next step.
        QStringList differences;
        for (const Step& step : steps) {
            step.act(e);
            if (QTest::currentTestFailed())
                QFAIL(step.name);
            const QString difference = CompareWithFresh(e.Canvas(), QString::fromUtf8(step.name));
            if (!difference.isEmpty()) {
                differences << difference;
                e.Canvas().Model().InvalidateAll();
                Shown(e.Canvas());
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("\n"))));
    }

    // Each event of each sequence is judged on its own: the window must
    // equal the render of the document and the tool state (RenderFresh
    // keeps nothing). A sequence that ends its insert or drag without an
    // edit leaves the canvas as it was before it, the pointer free and the
    // select tool current.
    void OutlinesComeFromTheToolStateAlone()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(e.frame.get()));
        e.frame->OpenProject(C(e.path));
        QVERIFY(e.Doc().m_pCurFrame);
        CDrawWnd& canvas = e.Canvas();
        using Event = std::pair<const char*, std::function<void(Editor&)>>;
        struct Sequence {
            const char* name;
            std::function<void(Editor&)> setup; // not judged
            std::vector<Event> events;
            bool leavesCanvasAsBefore;
        };
        const auto lamp = [](Editor& e) { return e.Element(1, kKindLed); };
        const auto lampPoint = [lamp](Editor& e, int dx, int dy) {
            const CRect r = lamp(e)->GetRect();
            return Editor::At(r.left + 2 + dx, r.top + 2 + dy);
        };
        const auto clickLamp = [lampPoint](Editor& e) {
            QTest::mouseClick(&e.Canvas(), Qt::LeftButton, {}, lampPoint(e, 0, 0));
        };
        // The steps of a drag of the lamp, the points from its place now.
        const Event pressOnLamp{"press on the lamp", [lampPoint](Editor& e) {
                                    QTest::mousePress(&e.Canvas(), Qt::LeftButton, {}, lampPoint(e, 0, 0));
                                }};
        const auto dragTo = [lampPoint](const char* name, int dx, int dy) {
            return Event{name, [lampPoint, dx, dy](Editor& e) { QTest::mouseMove(&e.Canvas(), lampPoint(e, dx, dy)); }};
        };
        const auto releaseAt = [lampPoint](int dx, int dy) {
            return Event{"left release", [lampPoint, dx, dy](Editor& e) {
                             QTest::mouseRelease(&e.Canvas(), Qt::LeftButton, {}, lampPoint(e, dx, dy));
                         }};
        };
        const auto key = [](const char* name, Qt::Key pressed) {
            return Event{name, [pressed](Editor& e) { QTest::keyClick(&e.Canvas(), pressed); }};
        };
        const Sequence sequences[] = {
            {"insert cancelled by a right click",
             {},
             {{"insert command", [](Editor& e) { QVERIFY(e.Run(ID_INSERT_LAMP)); }},
              {"moved", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(30, 20)); }},
              {"moved again", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(61, 33)); }},
              {"right click", [](Editor& e) { RightClick(e.Canvas(), Editor::At(61, 33)); }},
              {"next left click", [](Editor& e) { QTest::mouseClick(&e.Canvas(), Qt::LeftButton, {}, Editor::At(61, 33)); }}},
             true},
            {"a second insert command while one is pending",
             {},
             {{"trend insert", [](Editor& e) { QVERIFY(e.Run(ID_INSERT_TREND)); }},
              {"moved", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(40, 8)); }},
              {"lamp insert", [](Editor& e) { QVERIFY(e.Run(ID_INSERT_LAMP)); }},
              {"moved", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(100, 30)); }},
              {"right click", [](Editor& e) { RightClick(e.Canvas(), Editor::At(100, 30)); }},
              {"next left click", [](Editor& e) { QTest::mouseClick(&e.Canvas(), Qt::LeftButton, {}, Editor::At(100, 30)); }}},
             true},
            {"an insert ended with Escape",
             {},
             {{"bar insert", [](Editor& e) { QVERIFY(e.Run(ID_INSERT_BAR)); }},
              {"moved", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(120, 10)); }},
              {"Escape", [](Editor& e) { QTest::keyClick(&e.Canvas(), Qt::Key_Escape); }}},
             true},
            {"a right click during a drag",
             clickLamp,
             {pressOnLamp, dragTo("dragged", 9, 5), dragTo("dragged on", 17, 9),
              {"right click", [lampPoint](Editor& e) { RightClick(e.Canvas(), lampPoint(e, 17, 9)); }},
              dragTo("moved on", 25, 9), releaseAt(25, 9)},
             true},
            {"nudges during a drag",
             clickLamp,
             {pressOnLamp, dragTo("dragged", 9, 5), key("nudge right", Qt::Key_Right),
              key("nudge right again", Qt::Key_Right), key("nudge down", Qt::Key_Down), dragTo("dragged on", 17, 1),
              dragTo("dragged back", 1, 1), releaseAt(1, 1)},
             false},
            {"Ctrl+A during a drag",
             clickLamp,
             {pressOnLamp, dragTo("dragged", 9, 5),
              {"Ctrl+A",
               [](Editor& e) {
                   QTest::keyClick(&e.Canvas(), Qt::Key_A, Qt::ControlModifier);
                   QVERIFY(e.Canvas().Model().GetSelection().size() > 1);
               }},
              dragTo("dragged on", 17, 9), dragTo("dragged back", -9, -5), releaseAt(-9, -5)},
             false},
            {"a nudge during a pending insert",
             clickLamp,
             {{"insert command", [](Editor& e) { QVERIFY(e.Run(ID_INSERT_ASCII)); }},
              {"moved", [lampPoint](Editor& e) { QTest::mouseMove(&e.Canvas(), lampPoint(e, 0, 1)); }},
              {"nudge right", [](Editor& e) { QTest::keyClick(&e.Canvas(), Qt::Key_Right); }},
              {"moved away", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(150, 40)); }},
              {"right click", [](Editor& e) { RightClick(e.Canvas(), Editor::At(150, 40)); }},
              {"next left click", [](Editor& e) { QTest::mouseClick(&e.Canvas(), Qt::LeftButton, {}, Editor::At(150, 40)); }}},
             false},
            {"Ctrl+E during a pending insert, then an open and a click",
             {},
             {{"insert command", [](Editor& e) { QVERIFY(e.Run(ID_INSERT_LAMP)); }},
              {"moved", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(100, 40)); }},
              {"Ctrl+E",
               [](Editor& e) {
                   if (e.Doc().IsModified())
                       e.seams.messages.QueueAnswer(MessageAnswer::No);
                   QTest::keyClick(&e.Canvas(), Qt::Key_E, Qt::ControlModifier);
                   QVERIFY(!e.Doc().GetProject());
               }},
              {"moved with no project", [](Editor& e) { QTest::mouseMove(&e.Canvas(), Editor::At(60, 20)); }},
              {"open", [](Editor& e) { e.frame->OpenProject(C(e.path)); }},
              {"a click on the canvas",
               [](Editor& e) {
                   const size_t elements = ElementCount(e);
                   QTest::mouseClick(&e.Canvas(), Qt::LeftButton, {}, Editor::At(100, 40));
                   QCOMPARE(ElementCount(e), elements);
                   QVERIFY(!e.Doc().IsModified());
               }}},
             false},
        };
        QStringList failures;
        for (const Sequence& sequence : sequences) {
            const QString name = QString::fromUtf8(sequence.name);
            if (sequence.setup)
                sequence.setup(e);
            const QImage before = Shown(canvas);
            for (const auto& [eventName, act] : sequence.events) {
                act(e);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(eventName)));
                const QString difference = CompareWithFresh(canvas, name + QStringLiteral(", ") + QString::fromUtf8(eventName));
                if (!difference.isEmpty()) {
                    failures << difference;
                    canvas.Model().InvalidateAll();
                    Shown(canvas);
                }
            }
            if (QWidget::mouseGrabber())
                failures << name + QStringLiteral(": the pointer is still grabbed");
            if (canvas.ToolState().m_nCurrentShape != kShapeSelect || canvas.Model().IsTracking())
                failures << name + QStringLiteral(": the tools still hold an insert or drag");
            if (sequence.leavesCanvasAsBefore && Shown(canvas) != before) {
                failures << name + QStringLiteral(": the canvas differs from before");
                Shown(canvas).save(BuildDir() + QStringLiteral("/screenshots/CanvasOutlines-after.png"));
                before.save(BuildDir() + QStringLiteral("/screenshots/CanvasOutlines-before.png"));
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
    }

    // Whoever changes the selection, the tree's current item is the
    // anchor's, or the current screen's when nothing is selected.
    void TreeFollowsEverySelectionChange()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(e.frame.get()));
        e.frame->OpenProject(C(e.path));
        struct Case {
            const char* name;
            std::function<void(Editor&)> act;
        };
        const Case cases[] = {
            {"a click on empty canvas",
             [](Editor& e) {
                 e.Pick(e.Element(1, kKindLed));
                 QTest::mouseClick(&e.Canvas(), Qt::LeftButton, {}, Editor::At(180, 60));
             }},
            {"select none",
             [](Editor& e) {
                 e.Pick(e.Element(1, kKindLed));
                 QVERIFY(e.Run(ID_EDIT_SELECT_NONE));
             }},
            {"Ctrl+click takes the anchor out",
             [](Editor& e) {
                 CGraphElement* second = e.Element(1, kKindLed, 1);
                 e.Pick(e.Element(1, kKindLed));
                 const QPoint at = Editor::At(second->GetLeft() + 2, second->GetTop() + 2);
                 QTest::mouseClick(&e.Canvas(), Qt::LeftButton, Qt::ControlModifier, at);
                 QTest::mouseClick(&e.Canvas(), Qt::LeftButton, Qt::ControlModifier, at);
             }},
            {"select all", [](Editor& e) { QVERIFY(e.Run(ID_EDIT_SELECT_ALL)); }},
            {"delete",
             [](Editor& e) {
                 e.Pick(e.Element(1, kKindStaticText));
                 QVERIFY(e.Run(ID_EDIT_DELETE));
             }},
        };
        for (const Case& c : cases) {
            c.act(e);
            Editor::Flush();
            const CGraphElement* anchor = e.Canvas().Model().GetAnchor();
            QTreeWidgetItem* expected = anchor ? e.View().Registry().FindItem(anchor)
                                               : e.View().Registry().FindScreenItem(e.Doc().m_pCurFrame->GetNumber());
            QVERIFY2(expected, c.name);
            QVERIFY2(e.View().Tree().currentItem() == expected, c.name);
        }
    }

    // Every road that loads a project leaves the current screen's item
    // current in the tree: the start with a project, the open command, the
    // recent list, the wizard, files dropped on the window.
    void TreeShowsTheCurrentScreenAfterEveryLoad()
    {
        QStringList failures;
        {
            // The program started with a project, as from its command line.
            CEditorContext context;
            const ScopedEditorFolders work;
            const QString folder = QDir::currentPath();
            QByteArray program("KQconfig");
            QByteArray path = QFile::encodeName(CopySampleProject(work.Path()));
            char* argv[] = {program.data(), path.data(), nullptr};
            int argc = 2;
            CKQ820App app(argc, argv);
            QVERIFY(app.InitInstance());
            const QString problem = TreeCurrentProblem(*app.MainFrame());
            QCOMPARE(app.ExitInstance(), 0);
            QDir::setCurrent(folder);
            if (!problem.isEmpty())
                failures << QStringLiteral("start-up: ") + problem;
        }
        Editor e;
        struct Road {
            const char* name;
            std::function<void(Editor&)> load;
        };
        const Road roads[] = {
            {"the open command",
             [](Editor& e) {
                 e.seams.files.QueueAnswer(C(e.path));
                 QVERIFY(e.Run(ID_FILE_OPEN_PROJECT));
             }},
            {"the recent list", [](Editor& e) { QVERIFY(e.Run(ID_FILE_MRU_FILE1)); }},
            {"the wizard",
             [](Editor& e) {
                 SetSubDialogRunner([&e](QDialog& dialog) {
                     auto& wizard = dynamic_cast<CNewProjectWizard&>(dialog);
                     wizard.show();
                     wizard.namePage()->folderEdit()->setText(e.work.path() + QLatin1Char('/'));
                     QTest::keyClicks(wizard.namePage()->nameEdit(), "made");
                     e.seams.messages.QueueAnswer(MessageAnswer::Yes); // the model question
                     wizard.button(QWizard::FinishButton)->click();
                     return wizard.result();
                 });
                 QVERIFY(e.Run(ID_FILE_NEW_PROJECT));
                 SetSubDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
                 QVERIFY(e.Doc().GetProject());
             }},
            {"files dropped on the window", [](Editor& e) { e.frame->OpenDroppedFiles({e.path}); }},
        };
        for (const Road& road : roads) {
            // Each load follows a closed project (as any load does once the
            // open one is closed).
            QVERIFY(e.frame->CloseProject());
            road.load(e);
            Editor::Flush();
            const QString problem = TreeCurrentProblem(*e.frame);
            if (!problem.isEmpty())
                failures << QString::fromUtf8(road.name) + QStringLiteral(": ") + problem;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
    }

    // 设置 → 交换串口 with the page of an element on COM0 open: the page
    // shows the element's new port at once, as the tree does, and writes
    // nothing back (the address stays where the swap put it). Every page
    // with an address, in turn; swapped back, the old port again.
    void OpenPageFollowsAPortSwap()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(e.frame.get()));
        e.frame->OpenProject(C(e.path));
        const CHardwareInfo& model = GetEditorState().HardwareInfo();
        const QString com0 = ToQString(model.GetPortName(0));
        const QString com1 = ToQString(model.GetPortName(1));
        std::vector<CGraphElement*> elements;
        for (const auto& screen : e.Doc().GetProject()->m_Frames)
            for (const auto& element : screen->GetElementList())
                elements.push_back(element.get());
        const auto shownPorts = [](CPropPage* page) {
            QStringList ports;
            for (QComboBox* combo : page->findChildren<QComboBox*>())
                if (combo->property("kqId").toInt() == CAddrPage::IDC_PORT)
                    ports << combo->currentText();
            return ports;
        };
        QSet<int> kinds;
        for (CGraphElement* element : elements) {
            CPropPage* page = e.Pick(element);
            if (!page || !shownPorts(page).contains(com0))
                continue;
            kinds.insert(element->GetKind());
            const QStringList before = shownPorts(page);
            QStringList swapped;
            for (const QString& port : before)
                swapped << (port == com0 ? com1 : port);
            const QByteArray name = "kind " + QByteArray::number(element->GetKind()) + ", number " +
                                    QByteArray::number(element->GetId());
            QVERIFY(e.Run(ID_SWAP_COM_PORTS));
            QVERIFY2(shownPorts(page) == swapped, name.constData());
            QVERIFY2(e.View().CurrentElementPage() == page, name.constData());
            if (auto* ascii = dynamic_cast<CAsciiGE*>(element))
                QCOMPARE(ascii->m_Addr.m_nPort, 1);
            QVERIFY(e.Run(ID_SWAP_COM_PORTS));
            QVERIFY2(shownPorts(page) == before, name.constData());
            if (auto* ascii = dynamic_cast<CAsciiGE*>(element))
                QCOMPARE(ascii->m_Addr.m_nPort, 0);
        }
        // The sample has an element on COM0 of every kind with an address.
        QCOMPARE(kinds, (QSet<int>{kKindLed, kKindFunckey, kKindDynamicText, kKindRegister, kKindBar, kKindTrend,
                                   kKindAscii}));
    }

    // The open road publishes the project once: a port whose protocol is
    // not in the catalogue is reported once, the view loads what it gets.
    void UnknownProtocolIsReportedOnceOnOpen()
    {
        Editor e;
        {
            CKQ820Doc scratch;
            QVERIFY(scratch.OnOpenDocument(C(e.path)));
            CKQ820Project& project = *scratch.GetProject();
            project.m_Com[1].m_bEnable = 1;
            project.m_Com[1].m_nPlcId = 9999;
            QVERIFY(scratch.SaveToFile(C(e.path), true));
            scratch.ClearProject();
        }
        e.seams.messages.Clear();
        e.frame->OpenProject(C(e.path));
        QVERIFY(e.Doc().GetProject());
        int reports = 0;
        for (const CString& text : e.seams.messages.Texts())
            if (ToQString(text).contains(QStringLiteral("9999")))
                ++reports;
        QCOMPARE(reports, 1);
        QCOMPARE(GetEditorState().g_pCurrentProject, e.Doc().GetProject());
    }

    // The labels switch is no edit: the title shows no "*" and closing asks
    // nothing; a real edit afterwards is saved with the switch as it is.
    void LabelsSwitchAndSavePromptAgree()
    {
        Editor e;
        e.frame->OpenProject(C(e.path));
        const int before = e.Doc().GetProject()->m_bShowLabels;
        QVERIFY(e.Run(ID_SHOW_LABELS));
        QVERIFY(!e.Doc().IsModified());
        QVERIFY(!ToQString(e.Doc().GetWindowTitle()).contains(QLatin1Char('*')));
        e.seams.messages.Clear();
        QVERIFY(e.frame->CloseProject());
        QCOMPARE(e.seams.messages.Records().size(), size_t(0));

        e.frame->OpenProject(C(e.path));
        QCOMPARE(e.Doc().GetProject()->m_bShowLabels, before);
        QVERIFY(e.Run(ID_SHOW_LABELS));
        e.Pick(e.Element(1, kKindLed));
        QTest::keyClick(&e.Canvas(), Qt::Key_Down);
        QVERIFY(ToQString(e.Doc().GetWindowTitle()).contains(QLatin1Char('*')));
        e.seams.messages.QueueAnswer(MessageAnswer::Yes);
        QVERIFY(e.frame->CloseProject());
        QCOMPARE(e.seams.messages.Records().size(), size_t(1));
        e.frame->OpenProject(C(e.path));
        QCOMPARE(e.Doc().GetProject()->m_bShowLabels, before ? 0 : 1);
    }

    // A mouse move over the canvas writes the cursor pane without any new
    // layout of the status bar.
    void CursorPaneNeverLaysTheStatusBarOut()
    {
        Editor e;
        e.frame->OpenProject(C(e.path));
        QVERIFY(QTest::qWaitForWindowExposed(e.frame.get()));
        QCoreApplication::processEvents();
        struct LayoutCounter : QObject {
            int requests = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::LayoutRequest)
                    ++requests;
                return false;
            }
        } counter;
        e.frame->statusBar()->installEventFilter(&counter);
        const QString first = e.frame->CursorPane()->text();
        for (int x = 10; x < 100; x += 7)
            QTest::mouseMove(&e.Canvas(), Editor::At(x, 20));
        QCoreApplication::processEvents();
        QVERIFY(e.frame->CursorPane()->text() != first);
        QCOMPARE(counter.requests, 0);
    }
};

QTEST_MAIN(CanvasFollowsDocumentTest)
#include "CanvasFollowsDocumentTest.moc"
