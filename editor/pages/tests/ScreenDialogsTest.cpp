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
#include "PageTestSupport.h"
#include "QtText.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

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

std::vector<unsigned> RebuildsSent(const RecordingTarget& view)
{
    std::vector<unsigned> sent;
    for (const SentMessage& message : view.m_Messages)
        if (message.message == WM_REBUILD_TREE)
            sent.push_back(message.message);
    return sent;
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

    void DescriptionStoredAndTreeRebuiltPerKeystroke()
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
        // One change per keystroke, each a tree rebuild for this screen (the
        // tree shows the description); the page sends no rebuild of its
        // own, neither while typing nor on leaving the field.
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{4});
        for (const DocumentChange& change : fixture.Host().m_Changes) {
            QCOMPARE(change.kind, unsigned{WM_REBUILD_TREE});
            QCOMPARE(change.screen, &fixture.Screen());
            QCOMPARE(change.element, nullptr);
        }
        QVERIFY(RebuildsSent(fixture.View()).empty());
        LeaveField(desc);
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{4});
        QVERIFY(fixture.View().m_Messages.empty());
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
        const struct {
            const char* typed;
            bool accepted;
        } cases[] = {{"0", false}, {"65535", false}, {"", false}, {"1", true}, {"65534", true}};
        for (const auto& c : cases) {
            seams.messages.Clear();
            dialog.setResult(QDialog::Rejected);
            dialog.open();
            dialog.NumberEdit().setText(QString::fromLatin1(c.typed));
            QTest::mouseClick(GetDlgItem(&dialog, 1013), Qt::LeftButton);
            QCOMPARE(dialog.result() == QDialog::Accepted, c.accepted);
            QCOMPARE(dialog.isVisible(), !c.accepted);
            QCOMPARE(seams.messages.Texts().size(), size_t{c.accepted ? 0u : 1u});
            if (!c.accepted)
                QCOMPARE(seams.messages.Texts().at(0), NumEditRangeMessage(1, 1, 65534));
            dialog.hide();
        }
        dialog.DescriptionEdit().setText(QStringLiteral("x"));
        QCOMPARE(ToQString(dialog.GetDescription()), QStringLiteral("x"));
        dialog.open();
        QVERIFY(!ShowAndScreenshot(dialog, QStringLiteral("NewFrameDlg")).isEmpty());
        QTest::mouseClick(GetDlgItem(&dialog, 1012), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void CopyDialogAcceptsTheTopNumber()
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
        dialog.NumberEdit().setText(QStringLiteral("0"));
        QTest::mouseClick(GetDlgItem(&dialog, 1013), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(seams.messages.Texts(), std::vector<CString>{NumEditRangeMessage(1, 1, 65535)});
        dialog.NumberEdit().setText(QStringLiteral("65535"));
        QTest::mouseClick(GetDlgItem(&dialog, 1013), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetNewFrame(), 65535);
    }
};

QTEST_MAIN(ScreenDialogsTest)
#include "ScreenDialogsTest.moc"
