// The main view on a fixture project: the tree's texts and registry, its
// expansion across rebuilds, the screen commands and the tree's
// notifications, driven as a user does; a screenshot of the sample project.

#include "AsciiGE.h"
#include "BarGE.h"
#include "CanvasTestSupport.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "CopyFrameDlg.h"
#include "DrawWnd.h"
#include "DynamicText.h"
#include "EditorTestSupport.h"
#include "EventListGE.h"
#include "FramePropertyDlg.h"
#include "FunckeyGE.h"
#include "KQ820View.h"
#include "LedGE.h"
#include "Messages.h"
#include "NewFrameDlg.h"
#include "NumEdit.h"
#include "PageTestSupport.h"
#include "PictureGE.h"
#include "ProjectProcedures.h"
#include "ProjectTreeLabels.h"
#include "PropPage.h"
#include "QtText.h"
#include "RegisterGE.h"
#include "SampleProjectDocument.h"
#include "ViewPanes.h"
#include "ScopedProgramFolder.h"
#include "StaticText.h"
#include "SubDialogs.h"
#include "TreeCtrlEx.h"
#include "TreeItemRegistry.h"
#include "TrendGE.h"
#include "TrendGEPage.h"
#include "WrapToolBar.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// Lets comparisons run on QString, which Qt Test can print when they fail.
QString Q(const CString& text)
{
    return ToQString(text);
}

// Gives the first-column texts of the direct children, in order. A null item gives an empty list,
// so a missing item fails the comparison instead of crashing.
QStringList ChildTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    if (item)
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
    return texts;
}

// A project with screens 1, 3 ("desc": a trend graph and two lamps) and 5 on
// a 192 x 64 panel whose model has COM0, COM1 and a CAN port; COM0 speaks
// "ProtoX", COM1 is unused. The view is built on it and its tree filled.
class ViewFixture {
public:
    // The order matters: the hardware ports and the protocol name are in the editor state before
    // the view exists, the project is in the document before the view is built on it, and the tree
    // is filled last.
    ViewFixture()
    {
        CHardwareInfo& hardware = GetEditorState().HardwareInfo();
        // Port ids 0 and 1 are the serial ports; 3 is the port for which the tree shows no item.
        for (const int id : {0, 1, 3}) {
            HardwarePortEntry port;
            port.m_nId = id;
            hardware.m_Ports.push_back(port);
        }
        GetPLCConfig(0)->m_strName = u"ProtoX";
        doc.SetDisplaySize(192, 64);
        auto project = std::make_unique<CKQ820Project>();
        project->m_Com[0].m_bEnable = 1;
        project->m_Com[1].m_bEnable = 0;
        for (const uint16_t number : {1, 3, 5}) {
            auto screen = std::make_unique<CHMIFrame>();
            screen->SetNumber(number);
            // Only screen 3 gets elements, in a fixed order the tests index by: 0 the trend, 1 and
            // 2 the lamps. Screens 1 and 5 stay empty.
            if (number == 3) {
                screen->SetDesc(u"desc");
                auto trend = std::make_unique<CTrendGE>();
                trend->SetRect({0, 0, 40, 20});
                screen->AddElement(std::move(trend));
                for (int i = 0; i < 2; ++i) {
                    auto led = std::make_unique<CLedGE>();
                    led->SetRect({50 + 20 * i, 0, 16, 16});
                    screen->AddElement(std::move(led));
                }
            }
            project->AddFrame(std::move(screen));
        }
        doc.SetProject(std::move(project));
        // Taken from the document after the move: the local pointer is empty by then, and the
        // document owns the project.
        GetEditorState().g_pCurrentProject = doc.GetProject();
        view = std::make_unique<CKQ820View>(doc);
        // Every command the view sends is noted first and then carried out if the canvas knows it.
        // A test can so check both the id sent and its effect on the elements.
        view->SetCommandSink([this](unsigned id) {
            commands.push_back(id);
            if (view->Canvas().HasCommand(id))
                view->Canvas().RunCommand(id);
        });
        // Stands in for running a dialog modally. Each dialog takes the next queued answer; with
        // the queue empty it counts as cancelled, so an unexpected dialog does not block the test.
        SetSubDialogRunner([this](QDialog& dialog) {
            if (dialogAnswers.empty())
                return int(QDialog::Rejected);
            // The answer leaves the queue before it runs, so a dialog opened from within it would
            // get the next one.
            auto answer = std::move(dialogAnswers.front());
            dialogAnswers.pop_front();
            return answer(dialog);
        });
        view->RebuildTree();
        // Building the fixture is no edit. Cleared last, so a test that finds the flag set knows
        // its own steps did it.
        doc.SetModifiedFlag(false);
    }
    // Taken down against the order of building. The dialog runner goes first because it captures
    // this object, then the view, which refers to the document, then the global pointers, and the
    // project itself last, when nothing points to it any more.
    ~ViewFixture()
    {
        SetSubDialogRunner({});
        view.reset();
        SetCurrentView(nullptr);
        GetEditorState().g_pCurrentProject = nullptr;
        doc.ClearProject();
    }
    ViewFixture(const ViewFixture&) = delete;
    ViewFixture& operator=(const ViewFixture&) = delete;

    // Shows the view on screen; false when it did not appear.
    bool Show()
    {
        view->resize(800, 560);
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }
    QTreeWidgetItem* ScreenItem(uint16_t number) const { return view->Registry().FindScreenItem(number); }
    // The screen must exist, as the result of FindFrame is used unchecked; an index out of range
    // throws. The document keeps the ownership.
    CGraphElement* Element(uint16_t screen, size_t index) const
    {
        return doc.FindFrame(screen)->GetElementList().at(index).get();
    }
    // Clicks as the mouse does, on the tree's viewport. The item is scrolled to first, because its
    // rectangle is given in viewport coordinates and the click must fall within the visible part.
    void Click(QTreeWidgetItem* item)
    {
        CTreeCtrlEx& tree = view->Tree();
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    }
    // The next modal dialog gets `number` typed into its number field and
    // OK pressed; it answers as it closes.
    void AnswerNumber(int number, const QString& description = QString())
    {
        // The values are captured by copy, as the answer runs later, when the view opens its
        // dialog.
        dialogAnswers.push_back([number, description](QDialog& dialog) {
            auto* edit = qobject_cast<CNumEdit*>(GetDlgItem(&dialog, 1143));
            edit->setText(QString::number(number));
            // Control 1739 is optional: a dialog without it is answered by the number alone. Where
            // it exists the text is replaced, by an empty one if no description was given.
            if (auto* desc = qobject_cast<QLineEdit*>(GetDlgItem(&dialog, 1739)))
                desc->setText(description);
            // open() returns at once, unlike exec(), so the click on control 1013 can follow. It
            // closes the dialog and sets the result read in the next step.
            dialog.open();
            QTest::mouseClick(GetDlgItem(&dialog, 1013), Qt::LeftButton);
            return dialog.result();
        });
    }

    // A fresh editor context for each fixture, made before anything uses it.
    CEditorContext context;
    // Declared before the scope that refers to it. Message boxes are recorded here and answered
    // from its queue, so none of them waits for a user.
    RecordingMessageSink messages;
    ScopedMessageSink scope{messages};
    // Declared before the document, which is given its address. Its change counter lets a test see
    // notifications and not just the modified flag.
    CRoutingHost host;
    CKQ820Doc doc{&host};
    std::unique_ptr<CKQ820View> view;
    // The ids sent through the command sink, in order. Tests clear it between steps to see just
    // the last one.
    std::vector<unsigned> commands;
    // One entry for each dialog a test expects, used from the front.
    std::deque<std::function<int(QDialog&)>> dialogAnswers;
};

} // namespace

class KQ820ViewTest : public QObject {
    Q_OBJECT

private slots:
    // Kinds with a prefix give prefix and number. Kinds 8 and 11, and the invalid -1, have none
    // and show the bare number: (8, 4) becomes "4".
    void ElementLabelsByKind()
    {
        const struct {
            int kind;
            int number;
            const char16_t* label;
        } cases[] = {{0, 0, u"LED0"}, {1, 2, u"FK2"},   {2, 0, u"ST0"},  {3, 1, u"DT1"},
                     {4, 0, u"REG0"}, {5, 7, u"BAR7"},  {6, 0, u"TRD0"}, {7, 3, u"PIC3"},
                     {8, 4, u"4"},    {9, 0, u"ASC0"},  {10, 1, u"EV1"}, {11, 5, u"5"},
                     {-1, 0, u"0"}};
        for (const auto& c : cases)
            QCOMPARE(Q(ElementTreeLabel(c.kind, c.number)), Q(CString(c.label)));
    }

    // A screen's description on the one row of its item: each line break,
    // whatever its form, is one space; nothing else changes.
    void ScreenLabelsOnOneRow()
    {
        // In case 5 the four characters make three breaks, LF, CR LF and CR, and so three spaces.
        // Two equal characters in a row are two breaks, as in cases 6 and 7. Tabs and trailing
        // spaces are left as they are, as the row for 65535 shows.
        const struct {
            int number;
            const char16_t* description;
            const char16_t* label;
        } cases[] = {{1, u"", u"1:"},
                     {3, u"desc", u"3:desc"},
                     {1, u"..\n", u"1:.. "},
                     {2, u"a\r\nb", u"2:a b"},
                     {4, u"a\rb", u"4:a b"},
                     {5, u"\n\r\n\r", u"5:   "},
                     {6, u"a\n\nb", u"6:a  b"},
                     {7, u"a\r\rb\n", u"7:a  b "},
                     {65535, u"报警\t画面 ", u"65535:报警\t画面 "}};
        for (const auto& c : cases)
            QCOMPARE(Q(ScreenTreeLabel(c.number, CString(c.description))), Q(CString(c.label)));

        // In the tree, with the stored description as it was.
        ViewFixture f;
        CHMIFrame* screen = f.doc.FindFrame(3);
        // Changed through the document like a real edit. The line breaks are replaced in the label
        // alone; the description read back below still has them.
        QVERIFY(f.doc.ChangeFrame(*screen, [](CHMIFrame& s) { s.SetDesc(u"..\r\nnext\n"); }));
        f.view->RebuildTree();
        QCOMPARE(ChildTexts(f.view->ScreensRoot()), QStringList({"新建", "1:", "3:.. next ", "5:"}));
        QCOMPARE(Q(screen->GetDesc()), QStringLiteral("..\r\nnext\n"));
    }

    void RegistryLookups()
    {
        // The tree items and lamps are locals that the registry merely points to. It is declared
        // after them and so goes first.
        QTreeWidgetItem screen1, screen3, elementA, elementB, other;
        CLedGE a, b, c;
        CTreeItemRegistry registry;
        registry.AddGroup(1, &screen1);
        registry.AddGroup(3, &screen3);
        registry.AddItem(3, &elementA, &a);
        registry.AddItem(3, &elementB, &b);
        registry.AddItem(9, &other, &c); // no such group: nothing
        QCOMPARE(registry.FindElement(&elementB), static_cast<CGraphElement*>(&b));
        // A screen's item is known to the registry but stands for no element, so the element
        // lookup gives null for it, just as for an item that was never accepted.
        QCOMPARE(registry.FindElement(&screen3), static_cast<CGraphElement*>(nullptr));
        QCOMPARE(registry.FindElement(&other), static_cast<CGraphElement*>(nullptr));
        QCOMPARE(registry.FindItem(&a), &elementA);
        QCOMPARE(registry.FindItem(&c), static_cast<QTreeWidgetItem*>(nullptr));
        QCOMPARE(registry.FindScreenNumber(&screen3), uint16_t{3});
        // The lookup by item works for screen items only: an element's item gives 0, not the
        // number of the screen it belongs to.
        QCOMPARE(registry.FindScreenNumber(&elementA), uint16_t{0});
        QCOMPARE(registry.FindScreenItem(1), &screen1);
        QCOMPARE(registry.FindScreenItem(2), static_cast<QTreeWidgetItem*>(nullptr));
        // Removing one element leaves the other entries of the same group in place.
        registry.RemoveElement(&a);
        QCOMPARE(registry.FindItem(&a), static_cast<QTreeWidgetItem*>(nullptr));
        QCOMPARE(registry.FindItem(&b), &elementB);
        // Clear drops the groups as well, so even a screen's own item is no longer found.
        registry.Clear();
        QCOMPARE(registry.FindScreenItem(1), static_cast<QTreeWidgetItem*>(nullptr));
    }

    void TreeTextsOfTheFixture()
    {
        ViewFixture f;
        CTreeCtrlEx& tree = f.view->Tree();
        QStringList roots;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            roots << tree.topLevelItem(i)->text(0);
        QCOMPARE(roots, QStringList({"通讯设置", "全局设置", "报警设置", "语言设置", "画面"}));
        // The CAN port gets no item.
        QCOMPARE(ChildTexts(f.view->CommRoot()), QStringList({"COM0:ProtoX", "COM1:(未使用)"}));
        QCOMPARE(ChildTexts(f.view->ScreensRoot()), QStringList({"新建", "1:", "3:desc", "5:"}));
        // Numbers count within a kind: the trend is number 0 of its kind, and the lamps start at 0
        // again.
        QCOMPARE(ChildTexts(f.ScreenItem(3)), QStringList({"TRD0", "LED0", "LED1"}));
        QVERIFY(f.view->CommRoot()->isExpanded());
        QVERIFY(f.view->ScreensRoot()->isExpanded());
        QVERIFY(!f.doc.IsModified());

        // A model without serial ports: the communication root stays empty.
        GetEditorState().HardwareInfo().m_Ports.clear();
        // The port list is read anew at each rebuild, so clearing it is enough to empty the root.
        f.view->RebuildTree();
        QCOMPARE(f.view->CommRoot()->childCount(), 0);
    }

    // A rebuild keeps the tree's current item: an element, a screen renamed
    // by the edit, a port item, the "new" item.
    void RebuildKeepsTheCurrentItem()
    {
        ViewFixture f;
        CTreeCtrlEx& tree = f.view->Tree();
        int renames = 0;
        // Each call gives screen 5 another description, "five 1", "five 2" and so on, so that
        // every edit is a real change and has the tree rebuilt.
        const auto rename = [&] {
            ++renames;
            QVERIFY(f.doc.ChangeFrame(*f.doc.FindFrame(5), [renames](CHMIFrame& frame) {
                frame.SetDesc(CString::Format(u"five %d", renames));
            }));
        };
        CGraphElement* led = f.Element(3, 1);
        tree.setCurrentItem(f.view->Registry().FindItem(led));
        rename();
        // The item is looked up again after the edit. What must survive is the element that is
        // current, not a particular item object.
        QCOMPARE(tree.currentItem(), f.view->Registry().FindItem(led));
        tree.setCurrentItem(f.ScreenItem(5));
        rename();
        QCOMPARE(tree.currentItem(), f.ScreenItem(5));
        QVERIFY(tree.currentItem()->text(0).startsWith(QStringLiteral("5:five")));
        // The unary plus turns each lambda into a plain function pointer, which gives the list one
        // type. Functions are listed instead of items because the item has to be fetched afresh
        // after the rebuild.
        for (QTreeWidgetItem* (*item)(CKQ820View&) : {
                 +[](CKQ820View& v) { return v.CommRoot()->child(1); },
                 +[](CKQ820View& v) { return v.ScreensRoot()->child(0); },
             }) {
            tree.setCurrentItem(item(*f.view));
            // Copied before the edit, so the comparison does not reach back into an item from
            // before the rebuild.
            const QString text = tree.currentItem()->text(0);
            rename();
            QCOMPARE(tree.currentItem(), item(*f.view));
            QCOMPARE(tree.currentItem()->text(0), text);
        }
    }

    void ExpansionKeptAcrossAnEditButNotANewTree()
    {
        ViewFixture f;
        f.ScreenItem(3)->setExpanded(true);
        // The root is expanded after the first build, so closing it shows that the closed state is
        // kept as well as the open one.
        f.view->CommRoot()->setExpanded(false);
        // An edit that rebuilds the tree.
        QVERIFY(f.doc.ChangeFrame(*f.doc.FindFrame(5), [](CHMIFrame& frame) { frame.SetDesc(u"five"); }));
        QCOMPARE(ChildTexts(f.view->ScreensRoot()).last(), QStringLiteral("5:five"));
        QVERIFY(f.ScreenItem(3)->isExpanded());
        // Screen 5 was closed before the edit and stays so, although it is the screen that was
        // changed.
        QVERIFY(!f.ScreenItem(5)->isExpanded());
        QVERIFY(!f.view->CommRoot()->isExpanded());

        // The first build after a new or opened project restores nothing.
        CKQ820View::SetNewTree(true);
        f.view->RebuildTree();
        QVERIFY(!f.ScreenItem(3)->isExpanded());
        // ... and is the only one.
        f.ScreenItem(5)->setExpanded(true);
        f.view->RebuildTree();
        QVERIFY(f.ScreenItem(5)->isExpanded());
    }

    // Selection runs both ways: a click in the tree sets the current screen, the canvas selection
    // and the property page, and a selection on the canvas moves the tree's current item and
    // changes the page. Neither may count as an edit, hence the flag check at the end.
    void TreeClickSelectsOnTheCanvasAndShowsThePage()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        f.ScreenItem(3)->setExpanded(true);
        CGraphElement* trend = f.Element(3, 0);
        f.Click(f.view->Registry().FindItem(trend));
        // The click on an element also makes the screen that holds it current.
        QCOMPARE(f.doc.m_pCurFrame, f.doc.FindFrame(3));
        QCOMPARE(f.view->Canvas().Model().GetSelection(), std::vector<CGraphElement*>{trend});
        // Element pages are indexed by element kind: 6 is the trend's, 0 the lamp's.
        QCOMPARE(f.view->CurrentElementPage(), f.view->ElementPage(6));
        QCOMPARE(f.view->PageElement(6), trend);
        // The page shows the trend itself.
        auto* trendPage = qobject_cast<CTrendGEPage*>(f.view->ElementPage(6));
        QVERIFY(trendPage);
        QCOMPARE(static_cast<CGraphElement*>(trendPage->GetElement()), trend);
        QVERIFY(!f.view->FramePage().isVisible());

        // Selecting on the canvas selects the tree item.
        CGraphElement* led = f.Element(3, 2);
        f.view->Canvas().Model().SelectOnly(led);
        QCOMPARE(f.view->Tree().currentItem(), f.view->Registry().FindItem(led));
        QCOMPARE(f.view->CurrentElementPage(), f.view->ElementPage(0));

        // A screen item: its screen current, the screen page shown.
        f.Click(f.ScreenItem(5));
        QCOMPARE(f.doc.m_pCurFrame, f.doc.FindFrame(5));
        // Choosing a screen drops the element selection, so no element page remains current and
        // the screen page takes the place.
        QVERIFY(f.view->Canvas().Model().GetSelection().empty());
        QVERIFY(f.view->FramePage().isVisible());
        QCOMPARE(f.view->FramePage().GetFrame(), f.doc.FindFrame(5));
        QCOMPARE(f.view->CurrentElementPage(), static_cast<CPropPage*>(nullptr));
        QVERIFY(!f.doc.IsModified());
    }

    // The frame's actions take over the element keys; handing them over a
    // second time (or others) deletes only the toolbar's own first actions,
    // never one the frame still holds.
    void ElementKeysTakeTheFramesActions()
    {
        ViewFixture f;
        CWrapToolBar& bar = f.view->ElementToolBar();
        QToolButton* lampKey = bar.Button(0);
        QVERIFY(lampKey);
        // A QPointer turns null when its object is deleted, which is how the test sees whether an
        // action still lives.
        const QPointer<QAction> own = lampKey->defaultAction();
        // Plays the part of the frame window: parent and owner of the actions handed over.
        QObject frame;
        std::map<unsigned, QAction*> first;
        std::map<unsigned, QAction*> second;
        // Makes an action at the first request for an id and returns the same one afterwards, so
        // the map's size tells how many different commands the toolbar asked for.
        const auto handOver = [&frame](std::map<unsigned, QAction*>& actions) {
            return [&frame, &actions](unsigned id) {
                QAction*& action = actions[id];
                if (!action)
                    action = new QAction(&frame);
                return action;
            };
        };
        f.view->UseCommandActions(handOver(first));
        QVERIFY(own.isNull());
        QCOMPARE(lampKey->defaultAction(), first.at(ID_INSERT_LAMP));
        const QPointer<QAction> firstLamp = first.at(ID_INSERT_LAMP);
        f.view->UseCommandActions(handOver(second));
        // The first set belongs to the frame, so replacing it on the keys must not delete it. The
        // frame would otherwise be left with dangling pointers in its map.
        QVERIFY(!firstLamp.isNull());
        QCOMPARE(lampKey->defaultAction(), second.at(ID_INSERT_LAMP));
        // Ten insert keys make ten actions at each handing over, and all twenty still exist below
        // the frame.
        QCOMPARE(first.size(), size_t{10});
        QCOMPARE(frame.findChildren<QAction*>().size(), qsizetype{20});
    }

    // The element toolbar wraps every fourth entry, separators counted: its
    // ten insert keys stand two to a row. Another count moves the breaks.
    void ElementToolBarRows()
    {
        ViewFixture f;
        CWrapToolBar& bar = f.view->ElementToolBar();
        // Reads the layout back as command ids, row by row. Each button carries its id in a
        // dynamic property; separators do not appear in the rows.
        const auto rows = [&bar] {
            std::vector<std::vector<unsigned>> ids;
            for (const auto& row : bar.Rows()) {
                ids.emplace_back();
                for (const QToolButton* button : row)
                    ids.back().push_back(button->property("kqCommand").toUInt());
            }
            return ids;
        };
        const std::vector<std::vector<unsigned>> twoToARow = {{ID_INSERT_LAMP, ID_INSERT_FUNCKEY},
                                                             {ID_INSERT_STATIC_TEXT, ID_INSERT_DYNAMIC_TEXT},
                                                             {ID_INSERT_REGISTER, ID_INSERT_BAR},
                                                             {ID_INSERT_TREND, ID_INSERT_PICTURE},
                                                             {ID_INSERT_ASCII, ID_INSERT_EVENT_LIST}};
        QCOMPARE(rows(), twoToARow);
        // Ten keys and eight separators: four rows of four entries, then the last two keys.
        QCOMPARE(bar.EntryCount(), 18);
        // Two keys and two separators to a row: entries 3, 7, 11 and 15 end
        // one; the last row (16, 17) ends with the bar.
        const std::set<int> rowEnds = {3, 7, 11, 15};
        for (int i = 0; i < bar.EntryCount(); ++i)
            QCOMPARE(bar.IsWrapped(i), rowEnds.count(i) == 1);
        // Laid out as listed: a row's keys side by side, the rows downwards,
        // inside the place beside the canvas.
        const auto placed = bar.Rows();
        // Checks real positions, since the list of rows alone would not show keys drawn in the
        // wrong place.
        for (size_t r = 0; r < placed.size(); ++r) {
            QCOMPARE(placed[r][0]->y(), placed[r][1]->y());
            QVERIFY(placed[r][0]->x() < placed[r][1]->x());
            if (r > 0)
                QVERIFY(placed[r][0]->y() > placed[r - 1][0]->y());
        }
        QVERIFY(bar.sizeHint().width() <= bar.width() && bar.sizeHint().height() <= bar.height());
        // Each key with its command's tip.
        QCOMPARE(placed[3][0]->toolTip(), Q(ToolTipText(ID_INSERT_TREND)));

        // Every third entry: the separators make some rows shorter.
        WrapToolBar(bar, 3);
        const std::vector<std::vector<unsigned>> everyThird = {{ID_INSERT_LAMP, ID_INSERT_FUNCKEY},
                                                              {ID_INSERT_STATIC_TEXT, ID_INSERT_DYNAMIC_TEXT},
                                                              {ID_INSERT_REGISTER},
                                                              {ID_INSERT_BAR},
                                                              {ID_INSERT_TREND, ID_INSERT_PICTURE},
                                                              {ID_INSERT_ASCII, ID_INSERT_EVENT_LIST}};
        QCOMPARE(rows(), everyThird);
        // Every entry ends a row now. A row holding nothing but a separator is not listed, so the
        // 18 entries give ten rows.
        WrapToolBar(bar, 1);
        QCOMPARE(rows().size(), size_t{10});
        WrapToolBar(bar, 0); // nothing changes
        QCOMPARE(rows().size(), size_t{10});
        // Going back to 4 restores the first layout exactly: the breaks are set from the count and
        // do not pile up.
        WrapToolBar(bar, 4);
        QCOMPARE(rows(), twoToARow);
    }

    // The tree's items show the pictures of the image list by the index the
    // roots, ports, screens and element kinds use.
    void TreeItemsShowTheirImages()
    {
        ViewFixture f;
        const CTreeCtrlEx& tree = f.view->Tree();
        QCOMPARE(tree.ImageCount(), 19);
        // Positions in the list: 205, 203, 204, 192, 193, 191, 194 ... 202,
        // 206, 207, 208, 209.
        QCOMPARE(CTreeCtrlEx::ItemImage(f.view->CommRoot()), 1);
        QCOMPARE(CTreeCtrlEx::ItemImage(f.view->CommRoot()->child(0)), 2);
        QCOMPARE(CTreeCtrlEx::ItemImage(tree.topLevelItem(1)), 3);  // global settings
        QCOMPARE(CTreeCtrlEx::ItemImage(tree.topLevelItem(2)), 4);  // alarm settings
        QCOMPARE(CTreeCtrlEx::ItemImage(tree.topLevelItem(3)), 15); // languages
        QCOMPARE(CTreeCtrlEx::ItemImage(f.view->ScreensRoot()), 16);
        QCOMPARE(CTreeCtrlEx::ItemImage(f.view->ScreensRoot()->child(0)), 17); // "新建"
        QCOMPARE(CTreeCtrlEx::ItemImage(f.ScreenItem(3)), 5);
        QCOMPARE(CTreeCtrlEx::ItemImage(f.ScreenItem(3)->child(0)), 12); // the trend
        QCOMPARE(CTreeCtrlEx::ItemImage(f.ScreenItem(3)->child(1)), 6);  // a lamp
        QVERIFY(!f.ScreenItem(3)->child(1)->icon(0).isNull());
        // Items keep no data of their own.
        QVERIFY(!f.ScreenItem(3)->data(0, Qt::UserRole).isValid());
        // Here the picture id is checked, not the position. Kind 8 shares the lamp's 194, and kind
        // 11 shares 203, which the communication root shows.
        const struct {
            int kind;
            unsigned image;
        } kinds[] = {{0, 194}, {1, 195}, {2, 196}, {3, 197}, {4, 198}, {5, 199},
                     {6, 200}, {7, 201}, {8, 194}, {9, 202}, {10, 209}, {11, 203}};
        for (const auto& k : kinds)
            QCOMPARE(ElementTreeImage(k.kind), k.image);
    }

    // A trend graph of 20 points pulled on the canvas by its right handle
    // from 40 to 16 pixels: the size reaches the trend page at each step,
    // which keeps the points within what the width allows (16 - 3 = 13),
    // through the document.
    void ResizingATrendOnTheCanvasLimitsItsPoints()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        auto* trend = static_cast<CTrendGE*>(f.Element(3, 0));
        // Set before the element is clicked, so the page meets the 20 points when it first shows
        // the trend.
        trend->m_PointCount = 20;
        f.ScreenItem(3)->setExpanded(true);
        f.Click(f.view->Registry().FindItem(trend));
        QCOMPARE(f.view->CurrentElementPage(), f.view->ElementPage(6));
        auto* page = qobject_cast<CTrendGEPage*>(f.view->ElementPage(6));
        QVERIFY(page);

        CDrawWnd& canvas = f.view->Canvas();
        // The canvas takes widget pixels, two to a panel dot.
        const auto at = [](int x, int y) { return QPoint(2 * x, 2 * y); };
        // The right edge's handle of (0, 0) - (40, 20).
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at(40, 10));
        // Makes sure the press met the handle. A drag that moved the trend instead would leave the
        // width at 40.
        QVERIFY(canvas.Model().IsResizing());
        // Several steps, as a real drag sends them. A width of 24 still allows 21 points, so the
        // 20 stand; at 20 dots 17 are allowed, and at 16 just 13.
        for (const int x : {36, 30, 24, 20, 16})
            QTest::mouseMove(&canvas, at(x, 10));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(16, 10));
        QCOMPARE(trend->GetWidth(), 16);
        QCOMPARE(trend->m_PointCount, 13);
        QVERIFY(f.doc.IsModified());
        SaveScreenshot(*f.view, QStringLiteral("KQ820View-trend-resized"));
    }

    // The view hands the keyboard focus it is given on to the canvas.
    void FocusGoesToTheCanvas()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        // A widget gets the keyboard focus only in the active window, and activation may take a
        // moment. That is why the focus checks below retry instead of testing once.
        f.view->activateWindow();
        // Puts the focus on the tree first, so that finding it on the canvas afterwards is the
        // work of setFocus().
        f.Click(f.ScreenItem(5));
        QTRY_VERIFY(f.view->Tree().hasFocus());
        f.view->setFocus();
        QTRY_VERIFY(f.view->Canvas().hasFocus());
    }

    // An element's tree item goes: its page lets it go, the screen page is
    // shown, the registry forgets it; the element stays in the document.
    void RemoveElementItemDetachesItsPage()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        f.ScreenItem(3)->setExpanded(true);
        CGraphElement* trend = f.Element(3, 0);
        f.Click(f.view->Registry().FindItem(trend));
        QCOMPARE(f.view->PageElement(6), trend);
        // Works on the tree and the pages alone. The page must let go of the element here, since
        // the element may be destroyed next and the page would keep a stale pointer.
        f.view->RemoveElementItem(trend);
        QCOMPARE(f.view->PageElement(6), static_cast<CGraphElement*>(nullptr));
        QCOMPARE(f.view->Registry().FindItem(trend), static_cast<QTreeWidgetItem*>(nullptr));
        QVERIFY(f.view->FramePage().isVisible());
        QCOMPARE(f.view->FramePage().GetFrame(), f.doc.FindFrame(3));
        QCOMPARE(f.Element(3, 0), trend);
        f.view->RemoveElementItem(nullptr); // nothing to remove
        QVERIFY(!f.doc.IsModified());
    }

    void DoubleClickNeverTogglesAndRunsTheRootCommands()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        CTreeCtrlEx& tree = f.view->Tree();
        // A screen and the screens root: the usual double click of a tree would open or close
        // them. Here the state stays as it was, and no command is sent for either.
        for (QTreeWidgetItem* item : {f.ScreenItem(3), f.view->ScreensRoot()}) {
            const bool expanded = item->isExpanded();
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
            QCOMPARE(item->isExpanded(), expanded);
        }
        QVERIFY(f.commands.empty());
        // The position of a root in the tree against the command its double click sends. The root
        // of the screens, position 4, has none.
        const struct {
            int root;
            unsigned command;
        } roots[] = {{1, ID_GLOBAL_SETTINGS}, {2, ID_ALARM_SETTINGS}, {3, ID_LANGUAGE_SETTINGS}, {0, ID_COMM_SETTINGS}};
        for (const auto& r : roots) {
            // Cleared for each root, so the comparison also fails when a double click sends its
            // command twice.
            f.commands.clear();
            QTreeWidgetItem* item = tree.topLevelItem(r.root);
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
            QCOMPARE(f.commands, std::vector<unsigned>{r.command});
        }
    }

    // Deletes screen by screen until none is left. From 1, 3 and 5 it takes 3 (5 follows), then 5
    // (no next one, so back to 1), then 1.
    void DeleteScreensMiddleCurrentAndLast()
    {
        ViewFixture f;
        // Screen 3 current with its elements selected and its page attached.
        f.view->OnTreeClick(f.view->Registry().FindItem(f.Element(3, 0)));
        f.view->Canvas().Model().AddToSelection(f.Element(3, 1), true);
        QCOMPARE(f.view->Canvas().Model().GetSelection().size(), size_t{2});
        // Answers are queued before the call, because the question is asked and answered inside
        // it.
        f.messages.QueueAnswer(MessageAnswer::Ok);
        f.view->OnDeleteFrame();
        QCOMPARE(f.messages.Records().at(0).text, CString(u"删除画面 3?"));
        QCOMPARE(f.messages.Records().at(0).caption, CString(u"删除画面"));
        QVERIFY(f.messages.Records().at(0).buttons == MessageButtons::OkCancel);
        QVERIFY(!f.doc.FindFrame(3));
        QCOMPARE(f.doc.m_pCurFrame, f.doc.FindFrame(5)); // the next one
        QVERIFY(f.view->Canvas().Model().GetSelection().empty());
        // The trend was destroyed together with its screen, so the selection and the page must
        // have let it go by now.
        QCOMPARE(f.view->PageElement(6), static_cast<CGraphElement*>(nullptr));
        QCOMPARE(f.view->FramePage().GetFrame(), f.doc.FindFrame(5));
        QCOMPARE(ChildTexts(f.view->ScreensRoot()), QStringList({"新建", "1:", "5:"}));
        QVERIFY(f.doc.IsModified());

        // The last in the list: the one before it becomes current.
        f.messages.QueueAnswer(MessageAnswer::Ok);
        f.view->OnDeleteFrame();
        QCOMPARE(f.doc.m_pCurFrame, f.doc.FindFrame(1));

        // Cancel keeps the screen.
        f.messages.QueueAnswer(MessageAnswer::Cancel);
        f.view->OnDeleteFrame();
        QVERIFY(f.doc.FindFrame(1));

        // The only screen: no current screen, the screen page hidden.
        f.messages.QueueAnswer(MessageAnswer::Ok);
        f.view->OnDeleteFrame();
        // With no screen left every holder of one is empty: the document's current screen, the
        // screen page's frame, and the tree except for its "new" item.
        QVERIFY(!f.doc.m_pCurFrame);
        QVERIFY(!f.view->FramePage().GetFrame());
        QVERIFY(!f.view->FramePage().isVisible());
        QCOMPARE(ChildTexts(f.view->ScreensRoot()), QStringList({"新建"}));
    }

    void DeleteKeyOnTheTree()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        f.ScreenItem(3)->setExpanded(true);
        // Fetched before anything is deleted, as the indexes shift with the first deletion.
        CGraphElement* trend = f.Element(3, 0);
        CGraphElement* firstLed = f.Element(3, 1);
        CGraphElement* lastLed = f.Element(3, 2);
        CTreeCtrlEx& tree = f.view->Tree();

        // On an element: the canvas selection (that element) goes, the next
        // sibling becomes selected.
        f.Click(f.view->Registry().FindItem(firstLed));
        QCOMPARE(tree.currentItem(), f.view->Registry().FindItem(firstLed));
        // The view sends the delete command through the sink, and the fixture runs it on the
        // canvas. The id is checked first, then what it did to screen 3.
        QTest::keyClick(&tree, Qt::Key_Delete);
        QCOMPARE(f.commands, std::vector<unsigned>{ID_EDIT_DELETE});
        QCOMPARE(f.doc.FindFrame(3)->GetElementList().size(), size_t{2});
        QCOMPARE(tree.currentItem(), f.view->Registry().FindItem(lastLed));
        QCOMPARE(f.view->Canvas().Model().GetSelection(), std::vector<CGraphElement*>{lastLed});
        // The remaining lamp keeps its number: the tree shows LED1, not a renumbered LED0.
        QCOMPARE(ChildTexts(f.ScreenItem(3)), QStringList({"TRD0", "LED1"}));

        // The last child: the previous sibling.
        f.commands.clear();
        // The last lamp is current from the step before, so no click is needed. It has no sibling
        // after it, and the choice falls on the trend before it.
        QTest::keyClick(&tree, Qt::Key_Delete);
        QCOMPARE(tree.currentItem(), f.view->Registry().FindItem(trend));
        QCOMPARE(f.view->Canvas().Model().GetSelection(), std::vector<CGraphElement*>{trend});

        // Arrows: the item the key moves to becomes current.
        f.Click(f.ScreenItem(1));
        // Moving by key has the same effect as a click: screen 3 follows screen 1, and it becomes
        // the document's current screen too.
        QTest::keyClick(&tree, Qt::Key_Down);
        QCOMPARE(f.doc.m_pCurFrame, f.doc.FindFrame(3));
        QCOMPARE(tree.currentItem(), f.ScreenItem(3));

        // On a screen: the delete-screen command.
        f.commands.clear();
        // The same key, but the kind of the current item decides: a screen's item sends the
        // command for the whole screen instead of the one for elements.
        QTest::keyClick(&tree, Qt::Key_Delete);
        QCOMPARE(f.commands, std::vector<unsigned>{ID_DELETE_FRAME});
    }

    void CopyScreen()
    {
        ViewFixture f;
        // The source of the copy is the current screen, so it is chosen first.
        f.view->OnTreeClick(f.ScreenItem(3));
        // Onto its own number: nothing.
        f.AnswerNumber(3);
        f.view->OnCopyFrame();
        QVERIFY(f.messages.Records().empty());
        QVERIFY(!f.doc.IsModified());
        QCOMPARE(ChildTexts(f.view->ScreensRoot()).size(), 4);

        // Onto an existing one: asked; Cancel keeps both.
        f.AnswerNumber(5);
        f.messages.QueueAnswer(MessageAnswer::Cancel);
        f.view->OnCopyFrame();
        QCOMPARE(f.messages.Records().size(), size_t{1});
        QCOMPARE(f.messages.Records().at(0).text, CString(u"该画面号已存在，是否覆盖?"));
        QCOMPARE(f.messages.Records().at(0).caption, CString(u"复制画面"));
        QVERIFY(f.doc.FindFrame(5)->GetElementList().empty());
        QVERIFY(!f.doc.IsModified());

        // OK: screen 5 replaced by the copy.
        f.AnswerNumber(5);
        f.messages.QueueAnswer(MessageAnswer::Ok);
        f.view->OnCopyFrame();
        // Looked up again, as the screen that had number 5 before has been replaced.
        CHMIFrame* copy = f.doc.FindFrame(5);
        QCOMPARE(copy->GetElementList().size(), size_t{3});
        QCOMPARE(Q(copy->GetName()), QStringLiteral("HMI5"));
        QCOMPARE(Q(copy->GetDesc()), QStringLiteral("desc"));
        // Name and neighbours follow the new number and are not taken from screen 3: "HMI5", 5 - 1
        // = 4 and 5 + 1 = 6, although screens 4 and 6 do not exist. The description is copied.
        QCOMPARE(copy->GetPrev(), uint16_t{4});
        QCOMPARE(copy->GetNext(), uint16_t{6});
        QCOMPARE(f.doc.m_pCurFrame, copy);
        // The elements are copied, not moved: the source still has its three.
        QCOMPARE(f.doc.FindFrame(3)->GetElementList().size(), size_t{3});
        QCOMPARE(ChildTexts(f.view->ScreensRoot()), QStringList({"新建", "1:", "3:desc", "5:desc"}));
        QVERIFY(f.doc.IsModified());

        // A cancelled dialog: nothing.
        f.doc.SetModifiedFlag(false);
        // No answer is queued, so the fixture's runner rejects the dialog.
        f.view->OnCopyFrame();
        QVERIFY(!f.doc.IsModified());
    }

    void NewScreen()
    {
        ViewFixture f;
        // The preset is the first free number.
        int preset = 0;
        // This answer just looks at the preset and rejects. With screens 1, 3 and 5 the first gap
        // is 2.
        f.dialogAnswers.push_back([&preset](QDialog& dialog) {
            preset = static_cast<CNewFrameDlg&>(dialog).GetFrameNumber();
            return int(QDialog::Rejected);
        });
        f.view->OnNewFrame();
        QCOMPARE(preset, 2);
        QVERIFY(!f.doc.IsModified());

        // A free number: the screen is added without a question and becomes current, in the
        // document as well as on the screen page.
        f.AnswerNumber(7, QStringLiteral("seven"));
        f.view->OnNewFrame();
        CHMIFrame* added = f.doc.FindFrame(7);
        QVERIFY(added);
        QCOMPARE(Q(added->GetDesc()), QStringLiteral("seven"));
        QCOMPARE(added->GetPrev(), uint16_t{6});
        QCOMPARE(added->GetNext(), uint16_t{8});
        QCOMPARE(f.doc.m_pCurFrame, added);
        QCOMPARE(f.view->FramePage().GetFrame(), added);
        QCOMPARE(ChildTexts(f.view->ScreensRoot()).last(), QStringLiteral("7:seven"));
        QVERIFY(f.doc.IsModified());

        // Over the current screen 7 holding a selection: asked, replaced.
        f.view->OnTreeClick(f.ScreenItem(3));
        // The selected element belongs to the screen about to be replaced, so the canvas must not
        // hold on to it when the screen goes.
        f.view->Canvas().Model().SelectOnly(f.Element(3, 0));
        f.AnswerNumber(3, QStringLiteral("again"));
        f.messages.QueueAnswer(MessageAnswer::Ok);
        f.view->OnNewFrame();
        // One message in the whole test: the screens before were added on free numbers and asked
        // nothing.
        QCOMPARE(f.messages.Texts(), std::vector<CString>{CString(u"该画面号已存在，是否覆盖?")});
        QVERIFY(f.doc.FindFrame(3)->GetElementList().empty());
        // The new screen takes the dialog's description. Nothing of the replaced one remains,
        // neither the text nor the elements.
        QCOMPARE(Q(f.doc.FindFrame(3)->GetDesc()), QStringLiteral("again"));
        QCOMPARE(f.doc.m_pCurFrame, f.doc.FindFrame(3));
    }

    // Going from one element to another of the same kind and back writes
    // nothing: what a page keeps for the element it shows (a data width, a
    // text length, an address kind) comes from that element, never from the
    // one shown before. The two elements of each kind differ in every value
    // their page holds.
    void SelectingElementsOneAfterAnotherWritesNothing()
    {
        ViewFixture f;
        QVERIFY(f.Show());
        // Screen 5 is empty in the fixture, so the elements added below are its only ones.
        f.view->OnTreeClick(f.ScreenItem(5));
        CHMIFrame* screen = f.doc.FindFrame(5);
        QCOMPARE(f.doc.m_pCurFrame, screen);
        std::vector<std::pair<CGraphElement*, CGraphElement*>> pairs;
        // Keeps a plain pointer before the move, because the screen owns the element afterwards.
        // The pairs hold such pointers and are good as long as the screen keeps its elements.
        const auto add = [screen](std::unique_ptr<CGraphElement> element, const CRect& rect) {
            element->SetRect(rect);
            CGraphElement* added = element.get();
            screen->AddElement(std::move(element));
            return added;
        };
        const auto pair = [&](auto a, auto b, const CRect& rectA, const CRect& rectB) {
            pairs.emplace_back(add(std::move(a), rectA), add(std::move(b), rectB));
        };
        // Name and number are set after Init, so they are the values that stand. The flag chooses
        // between the two word areas, RW and LW.
        const auto panelWord = [](CAddr& addr, int word, bool retentive) {
            addr.Init(kAddrWord, true);
            addr.m_strRegName = retentive ? u"RW" : u"LW";
            addr.m_nAddress = word;
        };
        const auto panelBit = [](CAddr& addr, int word, int bit) {
            addr.Init(kAddrBit, true);
            addr.m_nAddress = word;
            addr.m_nBit = bit;
        };
        {
            // The first lamp stays at its defaults, the second departs from them in address, shape
            // and flashing, so a value carried over from one to the other would show.
            auto a = std::make_unique<CLedGE>();
            auto b = std::make_unique<CLedGE>();
            panelBit(b->m_Addr, 7, 3);
            b->m_Shape = kLedSquare;
            b->m_bNegative = 1;
            b->m_bFlash = 1;
            b->m_FlashMode = kLedFlashWhileOn;
            b->m_FlashPeriod = 7;
            pair(std::move(a), std::move(b), {0, 0, 26, 26}, {40, 0, 56, 16});
        }
        {
            auto a = std::make_unique<CStaticText>();
            a->SetDotFont(true);
            a->SetText(u"AB");
            auto b = std::make_unique<CStaticText>();
            b->SetDotFont(true);
            b->SetSizeIndex(1);
            b->SetText(u"LONGER");
            pair(std::move(a), std::move(b), {0, 30, 16, 46}, {20, 30, 80, 42});
        }
        pair(std::make_unique<CPictureGE>(), std::make_unique<CPictureGE>(), {0, 0, 20, 20}, {100, 30, 140, 60});
        {
            // The two keys differ in the kind of action, and with it in which of the page's fields
            // apply.
            auto jump = std::make_unique<CFunckeyGE>();
            jump->SetKeyCode(0);
            auto word = std::make_unique<CFunckeyGE>();
            word->SetActionKind(kActionWord);
            word->SetSizeIndex(1);
            panelWord(word->m_Addr, 40, true);
            word->m_Addr.m_nLength = 2;
            word->m_WordSet.m_Mode = kWordIncrease;
            word->m_WordSet.m_Value = 5;
            word->m_WordSet.m_Limit = 100;
            word->m_WordSet.m_Speed = 3;
            pair(std::move(jump), std::move(word), {0, 0, 32, 32}, {60, 20, 84, 44});
        }
        {
            auto a = std::make_unique<CRegisterGE>();
            panelWord(a->m_Addr, 1, false);
            auto b = std::make_unique<CRegisterGE>();
            panelWord(b->m_Addr, 2, true);
            b->m_Addr.m_nLength = 2;
            b->m_DataWidth = 1;
            b->SetDisplayType(kRegisterFloat);
            b->SetIntDigits(5);
            b->SetDecDigits(2);
            b->SetSizeIndex(1);
            b->m_UpperLimit = 500.0;
            pair(std::move(a), std::move(b), {0, 0, 40, 16}, {0, 20, 80, 32});
        }
        // Bars and trends share width, type and address, so one builder serves both. Width 1 gives
        // RW 11 with length 2 and 11 points or full scale 101; width 0 gives LW 10 with length 1
        // and 10 points or full scale 100.
        for (const bool trend : {false, true}) {
            const auto graph = [&](int width, int type) -> std::unique_ptr<CGraphElement> {
                // Generic, so that it returns the concrete type: the point count and the full
                // scale exist in one class each and are set before the element is returned as its
                // base.
                const auto bind = [&](auto element) {
                    element->m_DataWidth = width;
                    element->m_DataType = type;
                    panelWord(element->m_Addr, 10 + width, width == 1);
                    element->m_Addr.m_nLength = width + 1;
                    return element;
                };
                if (trend) {
                    auto element = bind(std::make_unique<CTrendGE>());
                    element->m_PointCount = 10 + width;
                    return element;
                }
                auto element = bind(std::make_unique<CBarGE>());
                element->m_FullScale = 100.0 + width;
                return element;
            };
            pair(graph(1, 0), graph(0, 1), {0, 0, 40, 40}, {100, 10, 132, 60});
        }
        {
            auto a = std::make_unique<CAsciiGE>();
            panelWord(a->m_Addr, 30, false);
            // Two characters go into a word, rounded up: 10 characters take 5 words, 3 take 2. The
            // lengths must agree, as a page that corrected one would write to the element.
            a->m_CharCount = 10;
            a->m_Addr.m_nLength = 5;
            auto b = std::make_unique<CAsciiGE>();
            panelWord(b->m_Addr, 31, true);
            b->m_CharCount = 3;
            b->m_Addr.m_nLength = 2;
            b->SetSizeIndex(0);
            pair(std::move(a), std::move(b), {0, 0, 80, 16}, {0, 40, 24, 48});
        }
        {
            // One text on a bit, the other on a word, so the page has to switch the address kind
            // between them.
            auto bit = std::make_unique<CDynamicText>();
            bit->SetDotFont(true);
            panelBit(bit->m_Addr, 4, 1);
            auto word = std::make_unique<CDynamicText>();
            word->SetDotFont(true);
            word->SetSizeIndex(1);
            panelWord(word->m_Addr, 50, true);
            pair(std::move(bit), std::move(word), {0, 0, 40, 16}, {50, 40, 100, 52});
        }
        {
            auto a = std::make_unique<CEventListGE>();
            auto b = std::make_unique<CEventListGE>();
            b->m_ShowSerial = 0;
            b->m_ShowDate = 1;
            b->m_FourDigitYear = 1;
            b->m_Marquee = 1;
            b->m_MarqueeStep = 3;
            pair(std::move(a), std::move(b), {0, 0, 192, 64}, {0, 10, 96, 42});
        }
        // Each element as its page leaves it when shown alone.
        for (const auto& [a, b] : pairs)
            for (CGraphElement* element : {a, b})
                f.view->Canvas().Model().SelectOnly(element);
        f.view->Canvas().Model().SelectOnly(nullptr);
        // The reference state is taken in this order: selection empty, flag cleared, then the
        // stored bytes and the change count. Anything that differs later comes from the loop
        // below.
        f.doc.SetModifiedFlag(false);
        const CByteArray stored = StoredProject(f.doc);
        const size_t changes = f.host.m_nChanges;

        for (const auto& [a, b] : pairs) {
            const CString kind = ElementTreeLabel(*a);
            // Back to a at the end, so that carrying over is tested in both directions, a to b and
            // b to a.
            for (CGraphElement* element : {a, b, a}) {
                f.view->Canvas().Model().SelectOnly(element);
                QVERIFY2(f.view->CurrentElementPage() == f.view->ElementPage(element->GetKind()),
                         kind.ToUtf8().c_str());
            }
            // Three separate signs of a write: a change reported to the host, the modified flag,
            // and the stored bytes. The last one also finds a value altered without any notice.
            QVERIFY2(f.host.m_nChanges == changes, kind.ToUtf8().c_str());
            QVERIFY2(!f.doc.IsModified(), kind.ToUtf8().c_str());
            QCOMPARE(StoredProjectChange(stored, f.doc), QString());
        }
    }

    // Showing the page of every element of the sample project, screen by
    // screen, writes nothing: the sample holds what its pages leave. So
    // also when what its COM0 speaks, or its panel model, did not load here:
    // the addresses stay on COM0 as stored.
    void EveryElementOfTheSampleLoadsItsPageWithoutAChange_data()
    {
        // The column names what is taken away after loading; an empty text leaves the sample as it
        // was loaded.
        QTest::addColumn<QString>("lost");
        QTest::newRow("all loaded") << QString();
        QTest::newRow("COM0's protocol") << QStringLiteral("protocol");
        QTest::newRow("the panel model") << QStringLiteral("model");
    }
    void EveryElementOfTheSampleLoadsItsPageWithoutAChange()
    {
        QFETCH(QString, lost);
        SampleProjectDocument sample;
        CKQ820Doc& doc = sample.doc;
        CString error;
        // The error text is passed along, so a failure to open the sample tells its reason.
        QVERIFY2(sample.Open(error), error.ToUtf8().c_str());
        // Published again as it would be where the catalogue lacks them.
        if (!lost.isEmpty()) {
            CKQ820Project& project = *doc.GetProject();
            (lost == QLatin1String("model") ? project.m_nHardwareId : project.m_Com[0].m_nPlcId) = 9999;
            QVERIFY(!PublishProject(project));
        }
        {
            CKQ820View view(doc);
            view.resize(800, 560);
            // The view is filled as in the running editor, by the message that a project was
            // loaded, not by calling the rebuild directly.
            SendMessage(&view, WM_PROJECT_LOADED);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // Taken when the view is loaded and shown, so that just the showing of the pages is
            // measured.
            const CByteArray stored = StoredProject(doc);
            // Another screen shown is a repaint, no edit.
            size_t changes = 0;
            // The first callback notes the change count, the second compares it and the stored
            // bytes. An empty result means no difference; anything else describes the problem and
            // is what the test prints.
            const QString problem = ShowEveryElementPage(
                view, doc, [&] { changes = sample.host.m_nChanges; },
                [&] {
                    if (sample.host.m_nChanges != changes)
                        return QStringLiteral("the document reported a change");
                    return StoredProjectChange(stored, doc);
                });
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY(!doc.IsModified());
        }
        // The inner block has ended, so the view is gone before the global pointers are cleared
        // and the project is destroyed. Another order would leave the view on a project that no
        // longer exists.
        SetCurrentView(nullptr);
        GetEditorState().g_pCurrentProject = nullptr;
        doc.ClearProject();
    }

    void MainViewOfTheSampleProject()
    {
        SampleProjectDocument sample;
        CKQ820Doc& doc = sample.doc;
        CString error;
        QVERIFY2(sample.Open(error), error.ToUtf8().c_str());
        {
            CKQ820View view(doc);
            view.resize(776, 560);
            SendMessage(&view, WM_PROJECT_LOADED);
            view.Tree().expandAll();
            // The "new" item is always one child of this root in these tests, so more than one
            // means that the sample brought screens.
            QVERIFY(view.ScreensRoot()->childCount() > 1);
            QVERIFY(!doc.IsModified());
            // An empty result would mean that no picture was made.
            QVERIFY(!SaveScreenshot(view, QStringLiteral("KQ820View-demo")).isEmpty());
        }
        SetCurrentView(nullptr);
        GetEditorState().g_pCurrentProject = nullptr;
        doc.ClearProject();
    }

    // F6 goes tree, canvas, page and round again; Shift+F6 the other way;
    // a pane that cannot take the focus is passed over.
    void F6GoesRoundThePanes()
    {
        using P = ViewPane;
        // The pane with the focus, the direction, the panes that cannot take it, and the pane
        // expected. From none, forward starts at the tree and backward at the page. If no other
        // pane is available the focus stays where it is, and if none at all is, the result is
        // none.
        struct Row {
            P from;
            bool forward;
            std::vector<P> unavailable;
            P to;
        };
        const Row rows[] = {
            {P::Tree, true, {}, P::Canvas},
            {P::Canvas, true, {}, P::Page},
            {P::Page, true, {}, P::Tree},
            {P::None, true, {}, P::Tree},
            {P::Tree, false, {}, P::Page},
            {P::Page, false, {}, P::Canvas},
            {P::Canvas, false, {}, P::Tree},
            {P::None, false, {}, P::Page},
            {P::Canvas, true, {P::Page}, P::Tree},
            {P::Tree, false, {P::Page}, P::Canvas},
            {P::None, true, {P::Tree}, P::Canvas},
            {P::Tree, true, {P::Canvas, P::Page}, P::Tree},
            {P::None, true, {P::Tree, P::Canvas, P::Page}, P::None},
        };
        for (const Row& row : rows) {
            // The predicate handed to NextViewPane: a pane can take the focus unless the row lists
            // it as unavailable. From the canvas, forward with the page unavailable, the page is
            // refused and the tree comes next.
            const auto can = [&](P pane) {
                return std::find(row.unavailable.begin(), row.unavailable.end(), pane) == row.unavailable.end();
            };
            // Compared as numbers, so that a failing row prints its values.
            QCOMPARE(int(NextViewPane(row.from, row.forward, can)), int(row.to));
        }
    }
};

QTEST_MAIN(KQ820ViewTest)
#include "KQ820ViewTest.moc"
