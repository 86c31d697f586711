// The static text page on a 192 x 64 display, driven as a user does. Widths
// are checked at the dot-font sizes (6 pixels a character at 8 and 12, 8 at
// 16), so the cases hold on any computer whatever fonts it has.
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "LangFontChooser.h"
#include "MessageTexts.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "QtText.h"
#include "StaticText.h"
#include "StaticTextPage.h"
#include "StringTable.h"
#include "TextPageQuestions.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The cast gives null when the control behind the id is not a line edit, and the tests use the
// result unchecked, so the id must stay tied to that widget class. The same holds for the two
// helpers below.
QLineEdit* TextField(CStaticTextPage& page)
{
    return qobject_cast<QLineEdit*>(GetDlgItem(&page, CStaticTextPage::IDC_TEXT));
}

QComboBox* Combo(CStaticTextPage& page, int id)
{
    return qobject_cast<QComboBox*>(GetDlgItem(&page, id));
}

QCheckBox* Check(CStaticTextPage& page, int id)
{
    return qobject_cast<QCheckBox*>(GetDlgItem(&page, id));
}

// Fills the element completely before handing it to the fixture, which takes the ownership. The
// returned pointer only borrows the element, so it must not be used after the fixture is gone.
CStaticText* AddText(PageTestFixture& fixture, const CString& text, int sizeIndex, bool dotFont)
{
    auto element = std::make_unique<CStaticText>();
    element->m_Text = text;
    element->m_SizeIndex = sizeIndex;
    element->m_UseDotFont = dotFont ? 1 : 0;
    // A face name that stands for a font the computer does not have, so a page that replaced it
    // with an installed face would show up as a change.
    element->m_FontName = u"Face Of Elsewhere";
    // The current project is a global, so it is pointed at this fixture's project before the
    // element is added. Each test that calls this function sets it again for its own fixture.
    GetEditorState().g_pCurrentProject = fixture.Document().GetProject();
    return fixture.AddElement(std::move(element), {0, 0, 40, 16});
}

// A count of zero or less skips the loop and gives an empty string.
QString Repeat(const QString& text, int times)
{
    QString repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and the slots share no members. Where a
// test makes both a fixture and a page, the fixture is declared first: locals are destroyed in
// reverse order, so the page goes before the element it points to. Keep that order in new tests.
class StaticTextPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    // Loading must be a pure read: the changes recorded while the page takes the element have to
    // come out as an empty string, even though filling the widgets could set off their change
    // signals.
    void LoadWritesNothingAndKeepsAFaceNotInstalled()
    {
        PageTestFixture fixture;
        // Size index 2 is 16 pixels. The dot font is off, so the Chinese characters are allowed
        // and the face name matters.
        CStaticText* text = AddText(fixture, u"温度 Temp", 2, false);
        text->SetReverse(true);
        CStaticTextPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(text); }), QString());
        QCOMPARE(ToQString(text->m_FontName), QStringLiteral("Face Of Elsewhere"));
        QCOMPARE(TextField(page)->text(), QStringLiteral("温度 Temp"));
        QCOMPARE(Combo(page, CStaticTextPage::IDC_SIZE)->currentIndex(), 2);
        // The combo has to show the stored face even without such a font on the computer. Falling
        // back to another entry would misreport the element, and a later write could then replace
        // its face.
        QCOMPARE(Combo(page, CStaticTextPage::IDC_FONT)->currentText(), QStringLiteral("Face Of Elsewhere"));
        QCOMPARE(Combo(page, CStaticTextPage::IDC_LANGUAGE)->currentIndex(), 0);
        QVERIFY(Check(page, CStaticTextPage::IDC_REVERSE)->isChecked());
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("StaticTextPage")).isEmpty());
        // Showing it again writes nothing either.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.LoadFromElement(); }), QString());
    }

    // Text that grows too wide is cut at its end, not at the caret, and without a message. The
    // caret has to stay behind the typed character, although the page puts a shortened text back
    // into the field.
    void TypingPastTheDisplayWidthIsCutWithTheCaretKept()
    {
        PageTestFixture fixture;
        // Size 8: 6 pixels a character, 32 characters fill 192 pixels.
        const QString full = Repeat(QStringLiteral("0123456789"), 3) + QStringLiteral("ab");
        CStaticText* text = AddText(fixture, FromQString(full), 0, true);
        CStaticTextPage page;
        page.SetElement(text);
        page.show();
        QLineEdit* field = TextField(page);
        field->setFocus();
        field->setCursorPosition(5);
        QTest::keyClick(field, 'X');
        // The X makes 33 characters, one more than fits. The result keeps "01234X", 6 characters,
        // and the next 26 of the old text, together 32 or 192 pixels, so only the final "b" is
        // lost.
        const QString expected = QStringLiteral("01234X") + full.mid(5, 26);
        QCOMPARE(field->text(), expected);
        QCOMPARE(field->cursorPosition(), 6);
        QCOMPARE(ToQString(text->m_Text), expected);
        QCOMPARE(text->GetWidth(), 192);
        QCOMPARE(Shown(fixture.Messages()), QStringList());

        // Typing on at the end changes nothing.
        field->end(false);
        // With the caret at the end, each new character would be the 33rd and is itself the one
        // cut off, so neither the field nor the element may differ from before.
        fixture.ClearRecords();
        QTest::keyClicks(field, QStringLiteral("yz"));
        QCOMPARE(field->text(), expected);
        QCOMPARE(ToQString(text->m_Text), expected);
    }

    // With the dot font on, a typed character outside printable ASCII is dropped without a
    // question, unlike a change of size or font, which asks before it strips existing text. Here
    // "ab" stays "ab" after the Chinese character and becomes "abc" with the next key.
    void DotFontTextKeepsPrintableAscii()
    {
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"ab", 0, true);
        CStaticTextPage page;
        page.SetElement(text);
        QLineEdit* field = TextField(page);
        field->end(false);
        // What typing a character that has no key does.
        field->insert(QStringLiteral("中"));
        QTest::keyClicks(field, QStringLiteral("c"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
        QCOMPARE(ToQString(text->m_Text), QStringLiteral("abc"));
        QCOMPARE(Shown(fixture.Messages()), QStringList());
    }

    // Qt Test calls the function ending in _data first and then runs the test once for each row.
    // The column name must match the variable name given to QFETCH.
    void SizeEightWithChineseAsks263_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no restores") << false;
        QTest::newRow("yes strips") << true;
    }
    // Size 8 exists only as dot font, so text with Chinese characters cannot move there unchanged.
    // The answer decides between stripping those characters and taking the size change back.
    void SizeEightWithChineseAsks263()
    {
        QFETCH(bool, yes);
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"AB中文C", 2, false);
        CStaticTextPage page;
        page.SetElement(text);
        fixture.ClearRecords();
        // The answer must be queued before the entry is chosen, because the question comes up
        // while the choice is being handled.
        fixture.Messages().QueueAnswer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        QComboBox* size = Combo(page, CStaticTextPage::IDC_SIZE);
        ChooseEntry(size, 0);
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(kIdsDropWideChars)});
        // "AB中文C" loses its two wide characters and leaves "ABC", 3 x 6 = 18 pixels. The element
        // was made with the dot font off, yet the box is now checked and the face combo disabled,
        // as size 8 demands.
        if (yes) {
            QCOMPARE(text->m_SizeIndex, 0);
            QCOMPARE(ToQString(text->m_Text), QStringLiteral("ABC"));
            QCOMPARE(TextField(page)->text(), QStringLiteral("ABC"));
            QCOMPARE(text->GetWidth(), 18);
            QVERIFY(Check(page, CStaticTextPage::IDC_DOT_FONT)->isChecked());
            QVERIFY(!Combo(page, CStaticTextPage::IDC_FONT)->isEnabled());
        } else {
            // After No the combo has to go back as well, or it would show a size the element does
            // not have. The document must not even be marked as modified.
            QCOMPARE(size->currentIndex(), 2);
            QCOMPARE(text->m_SizeIndex, 2);
            QCOMPARE(ToQString(text->m_Text), QStringLiteral("AB中文C"));
            QVERIFY(!fixture.Document().IsModified());
        }
    }

    void SizeThatNoLongerFitsAsks61273_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no restores") << false;
        QTest::newRow("yes cuts") << true;
    }
    // The text is plain ASCII in dot font, so the only obstacle is its width. Going from size
    // index 1 to 2 widens a character from 6 to 8 pixels, and 240 pixels do not fit on 192.
    void SizeThatNoLongerFitsAsks61273()
    {
        QFETCH(bool, yes);
        PageTestFixture fixture;
        // 30 characters: 180 pixels at 12 (dot font), 240 at 16.
        const QString thirty = Repeat(QStringLiteral("abcde"), 6);
        CStaticText* text = AddText(fixture, FromQString(thirty), 1, true);
        CStaticTextPage page;
        page.SetElement(text);
        fixture.ClearRecords();
        fixture.Messages().QueueAnswer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        ChooseEntry(Combo(page, CStaticTextPage::IDC_SIZE), 2);
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(kIdsCutTooWideText)});
        if (yes) {
            QCOMPARE(text->m_SizeIndex, 2);
            // 192 / 8 = 24 characters still fit, so the last 6 of the 30 are cut and the element
            // fills the display exactly.
            QCOMPARE(ToQString(text->m_Text), thirty.left(24));
            QCOMPARE(TextField(page)->text(), thirty.left(24));
            QCOMPARE(text->GetWidth(), 192);
        } else {
            QCOMPARE(Combo(page, CStaticTextPage::IDC_SIZE)->currentIndex(), 1);
            QCOMPARE(text->m_SizeIndex, 1);
            QCOMPARE(ToQString(text->m_Text), thirty);
            QVERIFY(!fixture.Document().IsModified());
        }
    }

    // No answer is queued, because none of the steps may ask: "Run" has no wide characters, and
    // its 3 characters fit at either size.
    void AsciiTextChangesSizeWithoutQuestion()
    {
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"Run", 1, true);
        CStaticTextPage page;
        page.SetElement(text);
        fixture.ClearRecords();
        ChooseEntry(Combo(page, CStaticTextPage::IDC_SIZE), 0);
        ChooseEntry(Combo(page, CStaticTextPage::IDC_SIZE), 2);
        // The dot font was on at the start and stays on through both size changes, so this click
        // switches it off. At size index 2 the box may be switched freely.
        Check(page, CStaticTextPage::IDC_DOT_FONT)->click();
        QCOMPARE(Shown(fixture.Messages()), QStringList());
        QCOMPARE(text->m_SizeIndex, 2);
        QCOMPARE(text->m_UseDotFont, 0);
        QCOMPARE(ToQString(text->m_Text), QStringLiteral("Run"));
    }

    // The click has already turned the box on when the question appears, so No must turn it off
    // again besides leaving the element alone.
    void DotFontBoxWithChineseAsks263AndNoLeavesItOff()
    {
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"温度", 1, false);
        CStaticTextPage page;
        page.SetElement(text);
        page.show();
        fixture.ClearRecords();
        fixture.Messages().QueueAnswer(MessageAnswer::No);
        QCheckBox* box = Check(page, CStaticTextPage::IDC_DOT_FONT);
        box->click();
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(kIdsDropWideChars)});
        QVERIFY(!box->isChecked());
        QCOMPARE(text->m_UseDotFont, 0);
        QCOMPARE(ToQString(text->m_Text), QStringLiteral("温度"));
        QVERIFY(!fixture.Document().IsModified());
    }

    // "wanted" is the flag stored in the element, "checked" what the box shows for it. Size index
    // 0 always shows the dot font, 1 and 2 follow the flag, 3 and 4 never show it. In each row the
    // language and face combos are enabled exactly when the box is unchecked.
    void FontControlsFollowTheSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("boxEnabled");
        QTest::addColumn<bool>("facesEnabled");
        QTest::newRow("8 always dot") << 0 << false << true << false << false;
        QTest::newRow("12 without") << 1 << false << false << true << true;
        QTest::newRow("12 with") << 1 << true << true << true << false;
        QTest::newRow("16 with") << 2 << true << true << true << false;
        // The stored flag is on, but this size has no dot font, so the box is unchecked and
        // disabled while the faces can be chosen.
        QTest::newRow("24 with: never") << 3 << true << false << false << true;
        QTest::newRow("32 without") << 4 << false << false << false << true;
    }
    void FontControlsFollowTheSize()
    {
        QFETCH(int, size);
        QFETCH(bool, wanted);
        QFETCH(bool, checked);
        QFETCH(bool, boxEnabled);
        QFETCH(bool, facesEnabled);
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"A", size, wanted);
        CStaticTextPage page;
        // The box may show something else than the stored flag, as in the first row and the
        // "never" row. Loading must not write that difference back into the element.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(text); }), QString());
        QCheckBox* box = Check(page, CStaticTextPage::IDC_DOT_FONT);
        QCOMPARE(box->isChecked(), checked);
        QCOMPARE(box->isEnabled(), boxEnabled);
        QCOMPARE(Combo(page, CStaticTextPage::IDC_LANGUAGE)->isEnabled(), facesEnabled);
        QCOMPARE(Combo(page, CStaticTextPage::IDC_FONT)->isEnabled(), facesEnabled);
    }

    // Here the view brings up the page for its element instead of the test attaching one, so this
    // covers the whole path from the typed key through the element to the drawn canvas.
    void TheViewShowsThePageForTheSelectedText()
    {
        auto element = std::make_unique<CStaticText>();
        element->m_Text = u"Hi";
        element->m_SizeIndex = 0;
        PageInView fixture(std::move(element), {10, 10, 22, 18});
        auto* page = fixture.ShowPage<CStaticTextPage>();
        // A failed QVERIFY leaves the test function, so the lines below can rely on the pointer.
        QVERIFY(page);
        QCOMPARE(page->GetElement(), fixture.Element());
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.StoredChange(), QString());
        // Taken before the typing, because the last check compares it with a canvas drawn after
        // "Hi" has become "High".
        const QImage before = fixture.Canvas();
        QLineEdit* field = TextField(*page);
        field->end(false);
        QTest::keyClicks(field, QStringLiteral("gh"));
        QCOMPARE(ToQString(static_cast<CStaticText*>(fixture.Element())->m_Text), QStringLiteral("High"));
        QVERIFY(fixture.Document().IsModified());
        QVERIFY(fixture.Canvas() != before);
    }

    // The element uses the second of two languages. When that one disappears from the project, its
    // index points past the end, and the page has to move it to a language that exists.
    void SettingsButtonShowsTheEditedLanguages()
    {
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"A", 2, false);
        // Index 1 means the second entry of the project's language list, which is put together
        // below.
        text->m_LanguageIndex = 1;
        CKQ820Project& project = *fixture.Document().GetProject();
        for (uint16_t id : {uint16_t{0x0409}, uint16_t{0x0804}}) {
            auto item = std::make_unique<CLangDefineItem>();
            item->m_nLangId = id;
            item->m_strFontFace = u"Face Of Elsewhere";
            project.m_Languages.m_Items.push_back(std::move(item));
        }
        // The entry that was there before the two new ones goes, so the list holds only the two
        // made here. The combo count of 2 checked below confirms it.
        project.m_Languages.m_Items.erase(project.m_Languages.m_Items.begin());
        CStaticTextPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(text); }), QString());
        QComboBox* language = Combo(page, CStaticTextPage::IDC_LANGUAGE);
        QCOMPARE(language->count(), 2);
        QCOMPARE(language->currentIndex(), 1);

        // The settings (run elsewhere) dropped the second language.
        project.m_Languages.m_Items.pop_back();
        // The project has already been changed, so the click only has to make the page read the
        // language list again.
        qobject_cast<QPushButton*>(GetDlgItem(&page, CStaticTextPage::IDC_LANG_SETTINGS))->click();
        QCOMPARE(language->count(), 1);
        // Index 1 no longer exists in a list of one, so both the combo and the element fall back
        // to 0. The face name survives the reload.
        QCOMPARE(language->currentIndex(), 0);
        QCOMPARE(text->m_LanguageIndex, 0);
        QCOMPARE(ToQString(text->m_FontName), QStringLiteral("Face Of Elsewhere"));
        QCOMPARE(Combo(page, CStaticTextPage::IDC_FONT)->currentText(), QStringLiteral("Face Of Elsewhere"));
    }

    // The check box has no leave or apply step: one click changes the element and gives exactly
    // one change notice.
    void ReverseIsWrittenAtOnce()
    {
        PageTestFixture fixture;
        CStaticText* text = AddText(fixture, u"A", 2, false);
        CStaticTextPage page;
        page.SetElement(text);
        page.show();
        // Drops what was recorded while the page was loaded and shown, so that the count below
        // covers the click alone.
        fixture.ClearRecords();
        Check(page, CStaticTextPage::IDC_REVERSE)->click();
        QVERIFY(text->IsReverse());
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{1});
    }
};

// Supplies main(), so this file is a test program of its own. The class with Q_OBJECT sits in a
// .cpp file, which is why its generated .moc has to be included after it.
QTEST_MAIN(StaticTextPageTest)
#include "StaticTextPageTest.moc"
