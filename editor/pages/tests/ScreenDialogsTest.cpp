// The screen page and the new-screen and copy-screen dialogs driven as a user
// does: what loading leaves alone, what each field stores through the
// document, and which numbers OK refuses.
#include "CopyFrameDlg.h"
#include "EditorTestSupport.h"
#include "FramePropertyDlg.h"
#include "HMIFrame.h"
#include "NewFrameDlg.h"
#include "NumEdit.h"
#include "NumEditRules.h"
#include "PageControls.h"
#include "PageTestSupport.h"
#include "QtText.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

void Retype(QLineEdit& field, const QString& typed)
{
    field.setFocus();
    field.selectAll();
    if (typed.isEmpty())
        QTest::keyClick(&field, Qt::Key_Backspace);
    else
        QTest::keyClicks(&field, typed);
}

// OK with each end of the screen numbers and past them: 1 and 65534 close
// the dialog; 0, 65535 and an empty field keep it open with the range
// message. 65535 would give the new screen 0 as its Down target. OK by
// Enter in the field, which stays in it (a click on OK leaves the field
// first, and leaving puts a number below the range right).
void CheckNumberEnds(CScreenNumberDialog& dialog, CShellTestSeams& seams)
{
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"0", false}, {"65535", false}, {"", false}, {"1", true}, {"65534", true}};
    for (const auto& c : cases) {
        seams.messages.Clear();
        dialog.setResult(QDialog::Rejected);
        dialog.open();
        dialog.NumberEdit().setText(QString::fromLatin1(c.typed));
        QTest::keyClick(&dialog.NumberEdit(), Qt::Key_Return);
        QCOMPARE(dialog.result() == QDialog::Accepted, c.accepted);
        QCOMPARE(dialog.isVisible(), !c.accepted);
        QCOMPARE(seams.messages.Texts().size(), size_t{c.accepted ? 0u : 1u});
        if (!c.accepted)
            QCOMPARE(seams.messages.Texts().at(0), NumEditRangeMessage(1, 1, 65534));
        else
            QCOMPARE(dialog.Number(), QByteArray(c.typed).toInt());
        dialog.hide();
    }
}

} // namespace

class ScreenDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void PageLoadsWithoutWritingAndKeepsOldTextWithoutScreen()
    {
        PageTestFixture fixture;
        CHMIFrame& screen = fixture.Screen();
        screen.SetDesc(u"line");
        screen.SetPrev(4);
        screen.SetNext(9);
        CFramePropertyDlg page;
        QCOMPARE(fixture.ChangesMadeBy([&] {
            page.SetFrame(&screen);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
        }),
                 QString());
        QCOMPARE(page.NumberLabel().text(), QStringLiteral("1"));
        QCOMPARE(page.DescriptionEdit().toPlainText(), QStringLiteral("line"));
        QCOMPARE(page.UpEdit().text(), QStringLiteral("4"));
        QCOMPARE(page.DownEdit().text(), QStringLiteral("9"));
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("FramePropertyDlg")).isEmpty());

        // Shown again with no screen: what it showed stays.
        page.hide();
        page.SetFrame(nullptr);
        page.show();
        QCOMPARE(page.DescriptionEdit().toPlainText(), QStringLiteral("line"));
        // Reset clears everything.
        page.Reset();
        QVERIFY(page.DescriptionEdit().toPlainText().isEmpty());
        QVERIFY(page.NumberLabel().text().isEmpty());
        QVERIFY(page.UpEdit().text().isEmpty());
    }

    void DescriptionStoredPerKeystrokeTreeRebuiltOnLeaving()
    {
        PageTestFixture fixture;
        CFramePropertyDlg page;
        page.SetFrame(&fixture.Screen());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        fixture.ClearRecords();
        QPlainTextEdit& desc = page.DescriptionEdit();
        desc.setFocus();
        QTest::keyClicks(&desc, QStringLiteral("ab"));
        QCOMPARE(ToQString(fixture.Screen().GetDesc()), QStringLiteral("ab"));
        QTest::keyClick(&desc, Qt::Key_Return);
        QTest::keyClicks(&desc, QStringLiteral("c"));
        QCOMPARE(ToQString(fixture.Screen().GetDesc()), QStringLiteral("ab\nc"));
        QVERIFY(fixture.Document().IsModified());
        // One change per keystroke, none of which the tree acts on (its
        // current item stays while the user types).
        QCOMPARE(ChangeKinds(fixture.Host()), (std::vector<unsigned>(4, kUnshownChange)));
        for (const DocumentChange& change : fixture.Host().m_Changes)
            QCOMPARE(change.screen, &fixture.Screen());
        // Leaving the field: the tree is rebuilt once, for this screen.
        LeaveField(desc);
        QCOMPARE(ChangeKinds(fixture.Host()).size(), size_t{5});
        const DocumentChange& left = fixture.Host().m_Changes.back();
        QCOMPARE(left.kind, unsigned{WM_REBUILD_TREE});
        QCOMPARE(left.screen, &fixture.Screen());
        QCOMPARE(left.element, nullptr);
        QCOMPARE(ToQString(fixture.Screen().GetDesc()), QStringLiteral("ab\nc"));
        // Entering and leaving without typing rebuilds nothing.
        desc.setFocus();
        LeaveField(desc);
        QCOMPARE(ChangeKinds(fixture.Host()).size(), size_t{5});
        // The next edit: again one rebuild when left.
        desc.setFocus();
        QTest::keyClicks(&desc, QStringLiteral("d"));
        LeaveField(desc);
        QCOMPARE(ChangeKinds(fixture.Host()), (std::vector<unsigned>{kUnshownChange, kUnshownChange, kUnshownChange,
                                                              kUnshownChange, WM_REBUILD_TREE, kUnshownChange,
                                                              WM_REBUILD_TREE}));
        // The page itself sends the views nothing.
        QVERIFY(fixture.View().m_Messages.empty());
    }

    // The view attaches the next screen while the description still holds
    // the focus (a key moved the selection): the typing is finished on the
    // screen it was typed for, and the later leaving changes nothing.
    void DescriptionTypedThenOtherScreenFinishesTheFirst()
    {
        PageTestFixture fixture;
        CHMIFrame& first = fixture.Screen();
        auto added = std::make_unique<CHMIFrame>();
        added->SetNumber(2);
        added->SetDesc(u"two");
        QVERIFY(fixture.Document().AddFrame(std::move(added)));
        CHMIFrame& second = *fixture.Document().FindFrame(2);
        CFramePropertyDlg page;
        page.SetFrame(&first);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QPlainTextEdit& desc = page.DescriptionEdit();
        desc.setFocus();
        QTest::keyClicks(&desc, QStringLiteral("ab"));
        fixture.ClearRecords();

        // As the view shows another screen's properties.
        page.SetFrame(&second);
        page.LoadFrame();
        QCOMPARE(ChangeKinds(fixture.Host()), (std::vector<unsigned>{WM_REBUILD_TREE}));
        const DocumentChange& finished = fixture.Host().m_Changes.front();
        QCOMPARE(finished.screen, &first);
        QCOMPARE(finished.element, nullptr);
        QCOMPARE(ToQString(first.GetDesc()), QStringLiteral("ab"));
        QCOMPARE(desc.toPlainText(), QStringLiteral("two"));

        LeaveField(desc);
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
        QCOMPARE(ToQString(second.GetDesc()), QStringLiteral("two"));
        QCOMPARE(ToQString(first.GetDesc()), QStringLiteral("ab"));
    }

    // Tab in the description goes on to the Up target, as in the page's
    // other fields: no tab character is typed and nothing is stored.
    void TabInTheDescriptionMovesOn()
    {
        PageTestFixture fixture;
        fixture.Screen().SetDesc(u"line");
        CFramePropertyDlg page;
        page.SetFrame(&fixture.Screen());
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        fixture.ClearRecords();
        QPlainTextEdit& desc = page.DescriptionEdit();
        desc.setFocus();
        QTest::keyClick(&desc, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&page.UpEdit()));
        QCOMPARE(desc.toPlainText(), QStringLiteral("line"));
        QCOMPARE(ToQString(fixture.Screen().GetDesc()), QStringLiteral("line"));
        QVERIFY(!fixture.Document().IsModified());
        QVERIFY(fixture.Host().m_Changes.empty());
    }

    // The Up and Down targets are stored at once; the tree does not show
    // them, so no change rebuilds it; the spin arrows store too.
    void TargetsRebuildNoTree()
    {
        PageTestFixture fixture;
        CHMIFrame& screen = fixture.Screen();
        screen.SetPrev(4);
        screen.SetNext(2);
        CFramePropertyDlg page;
        page.SetFrame(&screen);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        fixture.ClearRecords();
        Retype(page.UpEdit(), QStringLiteral("12"));
        QCOMPARE(screen.GetPrev(), uint16_t{12});
        auto* downSpin = qobject_cast<QAbstractSpinBox*>(GetDlgItem(&page, 1021));
        QVERIFY(downSpin);
        downSpin->stepBy(1);
        QCOMPARE(screen.GetNext(), uint16_t{3});
        QCOMPARE(page.DownEdit().text(), QStringLiteral("3"));
        LeaveField(page.UpEdit());
        QCOMPARE(ChangeKinds(fixture.Host()), (std::vector<unsigned>(3, kUnshownChange)));
        QVERIFY(fixture.View().m_Messages.empty());
        QVERIFY(fixture.Document().IsModified());
    }

    void TargetsStoredWithinTheirRange()
    {
        PageTestFixture fixture;
        CHMIFrame& screen = fixture.Screen();
        screen.SetPrev(4);
        screen.SetNext(9);
        CFramePropertyDlg page;
        page.SetFrame(&screen);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        fixture.ClearRecords();

        Retype(page.UpEdit(), QStringLiteral("65535"));
        QCOMPARE(screen.GetPrev(), uint16_t{65535});
        Retype(page.DownEdit(), QStringLiteral("12"));
        QCOMPARE(screen.GetNext(), uint16_t{12});
        QVERIFY(fixture.Messages().Texts().empty());

        // 70000 is refused with the range message; the value stays.
        Retype(page.UpEdit(), QStringLiteral("7000"));
        QTest::keyClicks(&page.UpEdit(), QStringLiteral("0"));
        QCOMPARE(page.UpEdit().text(), QStringLiteral("7000"));
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{NumEditRangeMessage(1, 0, 65535)});
        QCOMPARE(screen.GetPrev(), uint16_t{7000});

        // Emptied: nothing stored; left: 0 shown and stored.
        Retype(page.DownEdit(), QString());
        QCOMPARE(page.DownEdit().text(), QString());
        QCOMPARE(screen.GetNext(), uint16_t{12});
        LeaveField(page.DownEdit());
        QCOMPARE(page.DownEdit().text(), QStringLiteral("0"));
        QCOMPARE(screen.GetNext(), uint16_t{0});
    }

    void NewScreenDialogRefusesTheEnds()
    {
        CShellTestSeams seams;
        CNewFrameDlg dialog;
        dialog.SetFrameNumber(65536 + 4); // the low 16 bits
        QCOMPARE(dialog.GetFrameNumber(), 4);
        CheckNumberEnds(dialog, seams);
        dialog.DescriptionEdit().setText(QStringLiteral("x"));
        QCOMPARE(ToQString(dialog.GetDescription()), QStringLiteral("x"));
        dialog.open();
        QVERIFY(!ShowAndScreenshot(dialog, QStringLiteral("NewFrameDlg")).isEmpty());
        QTest::mouseClick(GetDlgItem(&dialog, 1012), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The copy takes the numbers a new screen takes: 65535 would make a
    // screen whose Down target is 0.
    void CopyDialogRefusesTheEnds()
    {
        CShellTestSeams seams;
        CCopyFrameDlg dialog;
        dialog.SetSourceFrame(65536 + 3);
        dialog.SetNewFrame(8);
        QCOMPARE(dialog.GetSourceFrame(), uint16_t{3});
        QCOMPARE(GetWindowTextString(GetDlgItem(&dialog, 1147)), CString(u"3"));
        QCOMPARE(dialog.GetNewFrame(), 8);
        dialog.open();
        QVERIFY(!ShowAndScreenshot(dialog, QStringLiteral("CopyFrameDlg")).isEmpty());
        CheckNumberEnds(dialog, seams);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dialog.GetNewFrame(), 65534);
    }

    // Both dialogs open with the focus in the number field, its text
    // selected: digits typed at once replace the number, and Enter takes it.
    void DialogsOpenInTheNumberField()
    {
        CShellTestSeams seams;
        CNewFrameDlg newScreen;
        newScreen.SetFrameNumber(4);
        CCopyFrameDlg copy;
        copy.SetSourceFrame(3);
        copy.SetNewFrame(8);
        struct Row {
            const char* name;
            CScreenNumberDialog* dialog;
            QString preset;
        };
        for (const Row& row : {Row{"new screen", &newScreen, QStringLiteral("4")},
                               Row{"copy screen", &copy, QStringLiteral("8")}}) {
            CScreenNumberDialog& dialog = *row.dialog;
            dialog.open();
            QVERIFY2(QTest::qWaitForWindowActive(&dialog), row.name);
            QVERIFY2(QApplication::focusWidget() == &dialog.NumberEdit(), row.name);
            QCOMPARE(dialog.NumberEdit().selectedText(), row.preset);
            // As the user types: to the window, which hands the keys to its
            // focused control.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
            QCOMPARE(dialog.NumberEdit().text(), QStringLiteral("12"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Number(), 12);
        }
    }
};

QTEST_MAIN(ScreenDialogsTest)
#include "ScreenDialogsTest.moc"
