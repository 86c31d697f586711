// The ASCII string page driven as a user does: the count bounded by the
// display width per size, the register length that follows the count,
// and what loading leaves alone.
#include "AddrPage.h"
#include "AsciiGE.h"
#include "AsciiGEPage.h"
#include "AsciiPageRules.h"
#include "EditorTestSupport.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// Picks a size entry as the user does.
void ChooseSize(CAsciiGEPage& page, int index)
{
    QComboBox* size = OwnItem<QComboBox>(page, CAsciiGEPage::IDC_SIZE);
    size->setCurrentIndex(index);
    emit size->activated(index);
}

// A field of `count` characters whose registers already hold them.
CAsciiGE* AddField(PageTestFixture& fixture, int sizeIndex, int count)
{
    auto field = std::make_unique<CAsciiGE>();
    field->m_SizeIndex = sizeIndex;
    field->m_CharCount = count;
    field->m_Addr.Init(kAddrWord, true);
    field->m_Addr.m_nLength = (count + 1) / 2;
    field->RecalcSize();
    const CRect rect{0, 0, field->GetWidth(), field->GetHeight()};
    return fixture.AddElement(std::move(field), rect);
}

} // namespace

class AsciiGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void LargestCounts_data()
    {
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("largest");
        QTest::newRow("192, 8 px") << 192 << 0 << 24;
        QTest::newRow("192, 12 px") << 192 << 1 << 32;
        QTest::newRow("192, 16 px") << 192 << 2 << 24;
        QTest::newRow("128, 12 px") << 128 << 1 << 21;
        QTest::newRow("240, 16 px") << 240 << 2 << 30;
        QTest::newRow("no display") << 0 << 2 << 1;
    }
    void LargestCounts()
    {
        QFETCH(int, displayWidth);
        QFETCH(int, sizeIndex);
        QFETCH(int, largest);
        QCOMPARE(AsciiLargestCount(displayWidth, sizeIndex), largest);
    }

    void CountTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("empty") << "" << 1 << false;
        QTest::newRow("blanks") << "  " << 1 << false;
        QTest::newRow("five") << " 5 " << 5 << false;
        QTest::newRow("zero") << "0" << 1 << true;
        QTest::newRow("zeros") << " 00 " << 1 << true;
        QTest::newRow("largest") << "24" << 24 << false;
        QTest::newRow("above") << "30" << 24 << true;
        QTest::newRow("far above") << "99999999999" << 24 << true;
    }
    void CountTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, rewrite);
        QCOMPARE(AsciiCountFromText(FromQString(text), 24), (AsciiCountInput{count, rewrite}));
    }

    void LoadingWritesNothing()
    {
        PageTestFixture fixture;
        CAsciiGE* field = AddField(fixture, 1, 5);
        field->SetReverse(true);
        CAsciiGEPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(field); }), QString());
        QCOMPARE(OwnItem<QComboBox>(page, CAsciiGEPage::IDC_SIZE)->currentText(), QStringLiteral("12"));
        QCOMPARE(OwnItem<QLineEdit>(page, CAsciiGEPage::IDC_COUNT)->text(), QStringLiteral("5"));
        QVERIFY(OwnItem<QCheckBox>(page, CAsciiGEPage::IDC_REVERSE)->isChecked());
        QCOMPARE(page.AddrPane()->GetCountRule(), AddrCountRule::FromLength);
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("AsciiGEPage")).isEmpty());
        QCOMPARE(fixture.ChangesMadeBy([&] { page.LoadFromElement(); }), QString());
    }

    // Reloaded after a change made behind it (a port swap moves every
    // address; here the register changes): the page shows the address as
    // stored now and writes nothing back, also not the one it showed before.
    void ReloadingShowsTheStoredAddress()
    {
        PageTestFixture fixture;
        CAsciiGE* field = AddField(fixture, 1, 5);
        CAsciiGEPage page;
        page.SetElement(field);
        auto* address = qobject_cast<QLineEdit*>(GetDlgItem(page.AddrPane(), CAddrPage::IDC_ADDRESS));
        QVERIFY(address);
        QCOMPARE(address->text(), QString::number(field->m_Addr.m_nAddress));
        const int moved = field->m_Addr.m_nAddress + 7;
        QVERIFY(fixture.Document().ChangeElement(*field, [moved](CAsciiGE& e) { e.m_Addr.m_nAddress = moved; }));
        fixture.ClearRecords();
        QCOMPARE(fixture.ChangesMadeBy([&] { page.LoadFromElement(); }), QString());
        QCOMPARE(field->m_Addr.m_nAddress, moved);
        QCOMPARE(address->text(), QString::number(moved));
    }

    // A field as the insert command makes it (three characters on a panel
    // word) already has the two words its count takes: its page loads
    // without writing anything.
    void FreshFieldLoadsWithoutAChange()
    {
        PageTestFixture fixture;
        auto made = std::make_unique<CAsciiGE>();
        QCOMPARE(made->m_Addr.m_nLength, 2);
        CAsciiGE* field = fixture.AddElement(std::move(made), {0, 0, 24, 16});
        CAsciiGEPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(field); }), QString());
        QCOMPARE(field->m_Addr.m_nLength, 2);
        QCOMPARE(field->m_CharCount, 3);
    }

    // Choosing the size already shown changes nothing and marks nothing.
    void ChoosingTheShownSizeMarksNothing_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("count");
        QTest::newRow("8 px") << 0 << 5;
        QTest::newRow("12 px, the largest count") << 1 << 32;
        QTest::newRow("16 px") << 2 << 3;
    }
    void ChoosingTheShownSizeMarksNothing()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, count);
        PageTestFixture fixture;
        CAsciiGE* field = AddField(fixture, sizeIndex, count);
        CAsciiGEPage page;
        page.SetElement(field);
        fixture.ClearRecords();
        ChooseSize(page, sizeIndex);
        QVERIFY(!fixture.Document().IsModified());
        QVERIFY(fixture.Host().m_Changes.empty());
        QCOMPARE(field->m_CharCount, count);
    }

    // The count typed sets the count, the size and the register length:
    // (count + 1) / 2 words; an empty field counts 1; a count of 0 or above
    // the largest is put right in the field too, at once.
    void CountSetsTheRegisterLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("words");
        QTest::newRow("empty") << "" << 1 << "" << 1;
        QTest::newRow("five") << "5" << 5 << "5" << 3;
        QTest::newRow("six") << "6" << 6 << "6" << 3;
        QTest::newRow("zero") << "0" << 1 << "1" << 1;
        QTest::newRow("largest of 12 px") << "32" << 32 << "32" << 16;
        QTest::newRow("above") << "40" << 32 << "32" << 16;
    }
    void CountSetsTheRegisterLength()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QString, shown);
        QFETCH(int, words);
        PageTestFixture fixture;
        CAsciiGE* field = AddField(fixture, 1, 3);
        CAsciiGEPage page;
        page.SetElement(field);
        page.show();
        QLineEdit* edit = OwnItem<QLineEdit>(page, CAsciiGEPage::IDC_COUNT);
        RetypeField(*edit, typed);
        QCOMPARE(field->m_CharCount, count);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(field->m_Addr.m_nLength, words);
        QCOMPARE(field->GetWidth(), count * 6);
        QCOMPARE(field->GetHeight(), 12);
        QVERIFY(fixture.Document().IsModified());
        // The page tells the views only through the document.
        QVERIFY(fixture.View().m_Messages.empty());
    }

    // 12 -> 16 pixels with 30 characters on a 192-pixel display: 24.
    void LargerSizeCutsTheCount()
    {
        PageTestFixture fixture;
        CAsciiGE* field = AddField(fixture, 1, 30);
        CAsciiGEPage page;
        page.SetElement(field);
        fixture.ClearRecords();
        ChooseSize(page, 2);
        QCOMPARE(field->GetSizeIndex(), 2);
        QCOMPARE(field->m_CharCount, 24);
        QCOMPARE(OwnItem<QLineEdit>(page, CAsciiGEPage::IDC_COUNT)->text(), QStringLiteral("24"));
        QCOMPARE(field->m_Addr.m_nLength, 12);
        QCOMPARE(field->GetHeight(), 16);
        QVERIFY(field->GetLeft() + field->GetWidth() <= 192);
        // A size whose largest count is not reached keeps the count.
        ChooseSize(page, 1);
        QCOMPARE(field->m_CharCount, 24);
        QCOMPARE(field->GetHeight(), 12);
        QVERIFY(fixture.View().m_Messages.empty());
    }

    void ReverseIsOneEdit()
    {
        PageTestFixture fixture;
        CAsciiGE* field = AddField(fixture, 2, 3);
        CAsciiGEPage page;
        page.SetElement(field);
        page.show();
        fixture.ClearRecords();
        OwnItem<QCheckBox>(page, CAsciiGEPage::IDC_REVERSE)->click();
        QVERIFY(field->IsReverse());
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
        // Without an element the controls do nothing.
        page.ClearElement();
        OwnItem<QCheckBox>(page, CAsciiGEPage::IDC_REVERSE)->click();
        QVERIFY(field->IsReverse());
    }

    // In the main view: selecting a field shows this page with it; a new
    // count repaints the field on the canvas.
    void InTheView()
    {
        auto made = std::make_unique<CAsciiGE>();
        made->m_Addr.Init(kAddrWord, true);
        made->m_Addr.m_nLength = 2;
        PageInView fixture(std::move(made), {10, 10, 58, 26});
        auto* page = fixture.ShowPage<CAsciiGEPage>();
        QVERIFY(page);
        QCOMPARE(static_cast<CGraphElement*>(page->GetElement()), fixture.Element());
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.StoredChange(), QString());
        const QImage before = fixture.Canvas();
        RetypeField(*OwnItem<QLineEdit>(*page, CAsciiGEPage::IDC_COUNT), QStringLiteral("8"));
        QVERIFY(fixture.Document().IsModified());
        QVERIFY(fixture.Canvas() != before);
        RetypeField(*OwnItem<QLineEdit>(*page, CAsciiGEPage::IDC_COUNT), QStringLiteral("3"));
        QCOMPARE(fixture.Canvas(), before);
    }
};

QTEST_MAIN(AsciiGEPageTest)
#include "AsciiGEPageTest.moc"
