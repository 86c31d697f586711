// The language settings dialog as a user drives it: which rows it shows,
// which languages and faces it preselects, what OK refuses and what it
// stores, and that Cancel stores nothing.
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "LangFontChooser.h"
#include "LangSetDlg.h"
#include "Languages.h"
#include "MessageTexts.h"
#include "PageControls.h"
#include "PageTestSupport.h"
#include "PanelSetting.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "StringTable.h"
#include "SystemFonts.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Windows language identifiers, as the project stores them: 0x0804 is Chinese (PRC), 0x0409 is
// English (United States).
constexpr uint16_t kChinaId = 0x0804;
constexpr uint16_t kUsId = 0x0409;

// The cast gives null both for an unknown id and for a control of another type. qFatal then ends
// the test program, so callers use the result unchecked.
QComboBox* Combo(QWidget& dlg, int id)
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(&dlg, id));
    if (!combo)
        qFatal("no combo %d", id);
    return combo;
}

// The row counts from 0 and indexes the id array without a bounds check, so it has to stay below
// kRowCount.
QComboBox* LanguageRow(CLangSetDlg& dlg, int row)
{
    return Combo(dlg, CLangSetDlg::IDC_ROW_LANGUAGE[row]);
}

QComboBox* FontRow(CLangSetDlg& dlg, int row)
{
    return Combo(dlg, CLangSetDlg::IDC_ROW_FONT[row]);
}

// The user picks the entry with that text from the list.
void Choose(QComboBox* combo, const QString& text)
{
    // MatchFixedString compares the whole text but ignores case. The index is -1 when nothing
    // matches.
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user.
    // The signal is therefore emitted by hand, also when the entry was already current.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The click is delivered before this returns, so the caller can read the dialog's result and the
// project straight afterwards.
void Press(CLangSetDlg& dlg, int id)
{
    auto* button = qobject_cast<QPushButton*>(GetDlgItem(&dlg, id));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Expected texts come from the program's own name lookup, so the tests hold whatever name it gives
// a language.
QString Name(uint16_t langId)
{
    return ToQString(GetLanguageName(langId));
}

// Replaces the whole table; the order of the pairs becomes the order of the dialog's rows, and an
// empty list leaves no language. It writes into the project directly instead of through the
// document, which CancelChangesNothing relies on when it expects an unmodified document at the
// end.
void SetLanguages(CKQ820Project& project, const std::vector<std::pair<uint16_t, CString>>& languages)
{
    project.m_Languages.m_Items.clear();
    for (const auto& [id, face] : languages) {
        auto item = std::make_unique<CLangDefineItem>();
        item->m_nLangId = id;
        item->m_strFontFace = face;
        project.m_Languages.m_Items.push_back(std::move(item));
    }
}

// Returns copies in table order, so a snapshot taken before OK stays as it was and can be compared
// with the table afterwards.
std::vector<std::pair<uint16_t, QString>> StoredLanguages(const CKQ820Project& project)
{
    std::vector<std::pair<uint16_t, QString>> stored;
    for (const auto& item : project.m_Languages.m_Items)
        stored.emplace_back(item->m_nLangId, ToQString(item->m_strFontFace));
    return stored;
}

// Whether this computer offers faces for the language at all.
bool HasFaces(uint16_t langId)
{
    // Faces are looked up by charset, so the language id is converted first. Tests that need an
    // installed face call this and skip when there is none.
    std::vector<CString> faces;
    EnumFontsOfCharset(LangIdToCharset(langId), faces, false);
    return !faces.empty();
}

} // namespace

// Qt Test calls the private slots in turn; a slot whose name ends in _data supplies the rows for
// the slot of the same name without the ending. The class has no members, so a test that needs a
// project builds its own PageTestFixture and leaves nothing in the class for the next one.
class LangSetDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, ahead of any dialog being built.
    void initTestCase() { ApplyTestLocale(); }

    void LoadShowsTheProjectsLanguagesAndKeepsTheirFaces()
    {
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        // Neither face is expected on any machine, so a dialog that offered installed faces alone
        // would lose both.
        SetLanguages(project, {{kChinaId, u"No Such Face 9"}, {kUsId, u"Another Missing Face"}});
        // The second flag has no control in this test; it is set so that the comparison after OK
        // shows that other bits survive.
        project.m_PanelSetting.m_nFlags = kPanelPromptsEnglish | kPanelCommonScreen;

        std::unique_ptr<CLangSetDlg> dlg;
        // The dialog is built inside the measured call because its constructor does the loading.
        // An empty string means that no change was seen.
        QCOMPARE(fixture.ChangesMadeBy([&] { dlg = std::make_unique<CLangSetDlg>(fixture.Document(), nullptr); }),
                 QString());
        QCOMPARE(Combo(*dlg, CLangSetDlg::IDC_COUNT)->currentText(), QStringLiteral("2"));
        for (int row = 0; row < CLangSetDlg::kRowCount; ++row) {
            const bool shown = row < 2;
            // The dialog has not been shown yet, so isVisible would be false for each row.
            // isHidden tells the rows that were hidden explicitly from those that will appear with
            // the dialog.
            QCOMPARE(LanguageRow(*dlg, row)->isHidden(), !shown);
            QCOMPARE(FontRow(*dlg, row)->isHidden(), !shown);
            QCOMPARE(GetDlgItem(dlg.get(), CLangSetDlg::IDC_ROW_NUMBER[row])->isHidden(), !shown);
        }
        QCOMPARE(LanguageRow(*dlg, 0)->currentText(), Name(kChinaId));
        QCOMPARE(LanguageRow(*dlg, 1)->currentText(), Name(kUsId));
        // Faces not installed here stay what the project says.
        QCOMPARE(FontRow(*dlg, 0)->currentText(), QStringLiteral("No Such Face 9"));
        QCOMPARE(FontRow(*dlg, 1)->currentText(), QStringLiteral("Another Missing Face"));
        QCOMPARE(Combo(*dlg, CLangSetDlg::IDC_PROMPT_LANGUAGE)->currentText(), QStringLiteral("英文"));

        // OK without touching anything stores the same table.
        Press(*dlg, CLangSetDlg::IDC_OK);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(StoredLanguages(project), (std::vector<std::pair<uint16_t, QString>>{
                                               {kChinaId, QStringLiteral("No Such Face 9")},
                                               {kUsId, QStringLiteral("Another Missing Face")}}));
        // Compares the whole flag word, so a lost or an added bit fails as well.
        QCOMPARE(project.m_PanelSetting.m_nFlags, kPanelPromptsEnglish | kPanelCommonScreen);
    }

    // The sample's language, Chinese in "宋体", and a face this machine
    // lacks: OK without a change stores them as they were, whatever the
    // machine lists for the language.
    void OkUnchangedKeepsTheStoredFaces()
    {
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        SetLanguages(project, {{kChinaId, u"宋体"}, {kUsId, u"No Such Face 9"}});
        CLangSetDlg dlg(fixture.Document(), nullptr);
        dlg.show();
        // Checked before OK, so a face lost while loading is told apart from one lost while
        // storing.
        QCOMPARE(FontRow(dlg, 0)->currentText(), QStringLiteral("宋体"));
        QCOMPARE(FontRow(dlg, 1)->currentText(), QStringLiteral("No Such Face 9"));
        Press(dlg, CLangSetDlg::IDC_OK);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(StoredLanguages(project), (std::vector<std::pair<uint16_t, QString>>{
                                               {kChinaId, QStringLiteral("宋体")},
                                               {kUsId, QStringLiteral("No Such Face 9")}}));
    }

    void LanguageListsKeyboardFirstThenTheOtherLocales()
    {
        PageTestFixture fixture;
        LanguageLists lists;
        // kUsId is in both lists and must appear once, in the keyboard part. The four entries thus
        // give three rows: 乙键盘, 甲共有, 丙地区. 丙 (U+4E19) sorts before 乙 (U+4E59) and 甲 (U+7532), so
        // one merged and sorted list would put it first and fail.
        lists.keyboard = {{u"乙键盘", 0x0111}, {u"甲共有", kUsId}};
        lists.locale = {{u"甲共有", kUsId}, {u"丙地区", kChinaId}};
        CLangSetDlg dlg(fixture.Document(), nullptr, lists);
        QComboBox* row = LanguageRow(dlg, 0);
        QStringList entries;
        for (int i = 0; i < row->count(); ++i)
            entries << row->itemText(i);
        // Each part in the lists' name order (std::map over UTF-16 units).
        QStringList expected;
        for (const auto& [name, id] : lists.keyboard)
            expected << ToQString(name);
        expected << QStringLiteral("丙地区");
        QCOMPARE(entries, expected);
    }

    void CountThreeThenBackToOneStoresOneLanguage()
    {
        PageTestFixture fixture;
        // Read before the dialog exists, as the language that row 0 must still store at the end.
        const uint16_t first = GetLanguageId(0);
        if (!HasFaces(first))
            QSKIP("no installed face for the project's language");
        // OK refuses a row that has no face, as the case with message 261 shows; that is why a
        // machine without fonts for this language is skipped above.
        CLangSetDlg dlg(fixture.Document(), nullptr);
        dlg.show();
        QComboBox* count = Combo(dlg, CLangSetDlg::IDC_COUNT);
        Choose(count, QStringLiteral("3"));
        // isVisible can be used here because the dialog has been shown. With a count of 3, rows 0
        // to 2 appear and later ones stay hidden.
        for (int row = 0; row < CLangSetDlg::kRowCount; ++row)
            QCOMPARE(LanguageRow(dlg, row)->isVisible(), row < 3);
        // An index of -1 would mean that a newly shown row has no language, which OK refuses. The
        // row number is the failure text.
        for (int row = 0; row < 3; ++row)
            QVERIFY2(LanguageRow(dlg, row)->currentIndex() >= 0, qPrintable(QString::number(row)));
        // A row the project has no language for starts at the first entry of the list.
        QCOMPARE(LanguageRow(dlg, 1)->currentIndex(), 0);

        Choose(count, QStringLiteral("1"));
        QVERIFY(LanguageRow(dlg, 0)->isVisible());
        QVERIFY(!LanguageRow(dlg, 1)->isVisible());
        QVERIFY(!FontRow(dlg, 2)->isVisible());
        // Taken from the screen before OK: what the user sees in row 0 is what must be stored.
        const QString face = FontRow(dlg, 0)->currentText();

        // Drops what was recorded so far, so the checks below see the effects of OK alone.
        fixture.ClearRecords();
        Press(dlg, CLangSetDlg::IDC_OK);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Shown(fixture.Messages()), QStringList());
        QCOMPARE(StoredLanguages(*fixture.Document().GetProject()),
                 (std::vector<std::pair<uint16_t, QString>>{{first, face}}));
        // OK tells its whole result as a single reload of the pages, not as one change for each
        // setting.
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_RELOAD_PAGES});
        QVERIFY(fixture.Document().IsModified());
    }

    void ChoosingALanguagePreselectsTheSongFace()
    {
        PageTestFixture fixture;
        if (!HasFaces(kChinaId))
            QSKIP("no installed face for Chinese");
        CLangSetDlg dlg(fixture.Document(), nullptr);
        Choose(LanguageRow(dlg, 0), Name(kChinaId));
        QComboBox* fonts = FontRow(dlg, 0);
        QVERIFY(fonts->count() > 0);
        // "宋体" when offered (directly or by a full name), else the first.
        std::vector<CString> entries;
        // The entries are collected in list order, so the index FindFontEntry returns can be
        // compared directly with the combo's. The expectation thus adapts to the fonts installed.
        for (int i = 0; i < fonts->count(); ++i)
            entries.push_back(FromQString(fonts->itemText(i)));
        QCOMPARE(fonts->currentIndex(), FindFontEntry(entries, u"宋体"));
        // The list is sorted.
        for (int i = 1; i < fonts->count(); ++i)
            QVERIFY(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive) <= 0);
        // Choosing a language changes the dialog's controls; the document stays unmodified as long
        // as OK is not pressed.
        QCOMPARE(fixture.Document().IsModified(), false);
    }

    void OkRefusesIncompleteRows_data()
    {
        // A languageCount of 0 empties the project's table, and any other value stores one Chinese
        // row. The two flags choose the lists the dialog gets, and message is the number of the
        // text OK must show.
        QTest::addColumn<int>("languageCount");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("emptyLists");
        QTest::addColumn<unsigned>("message");
        QTest::newRow("no language count") << 0 << false << false << 259u;
        // The project does have a language here, but with both lists empty the row has no entry to
        // select.
        QTest::newRow("a row without language") << 1 << false << true << 260u;
        // The one keyboard entry is preselected, and its face list is empty, which leads to
        // message 261.
        QTest::newRow("keyboard-only language without faces") << 1 << true << false << 261u;
    }
    void OkRefusesIncompleteRows()
    {
        QFETCH(int, languageCount);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, emptyLists);
        QFETCH(unsigned, message);
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        if (languageCount == 0)
            SetLanguages(project, {});
        else
            SetLanguages(project, {{kChinaId, u"宋体"}});
        // Starts with both lists empty and stays so for the emptyLists case. The case without a
        // language count gets the system's lists, so the count is its one gap.
        LanguageLists lists;
        if (keyboardOnly) {
            lists.keyboard = {{u"只有键盘的语言", 0x0111}};
            // The Chinese language stored above is in neither list, so the dialog cannot select it
            // and falls back to its first entry.
            lists.locale = {{Name(kUsId).toStdU16String(), kUsId}};
        } else if (!emptyLists) {
            lists = SystemLanguageLists();
        }
        CLangSetDlg dlg(fixture.Document(), nullptr, lists);
        dlg.show();
        if (keyboardOnly) {
            // The project's language is not listed: the first entry stands.
            QCOMPARE(LanguageRow(dlg, 0)->currentText(), QStringLiteral("只有键盘的语言"));
            QCOMPARE(FontRow(dlg, 0)->count(), 0);
        }
        // Taken after loading and before OK, as the table a refused OK must leave alone.
        const auto before = StoredLanguages(project);
        fixture.ClearRecords();
        Press(dlg, CLangSetDlg::IDC_OK);
        QCOMPARE(Shown(fixture.Messages()), QStringList{Message(message)});
        QVERIFY(dlg.isVisible());
        // Rejected is 0, which is also the result of a dialog that has not finished. The
        // visibility check above is what shows that it stayed open.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(StoredLanguages(project), before);
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{0});
    }

    void PromptLanguageIsBitSixOnly_data()
    {
        QTest::addColumn<uint32_t>("flags");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<uint32_t>("stored");
        // Bit 6 is 0x40. 0x8D | 0x40 is 0xCD, 0xFF without 0x40 is 0xBF, and 0x41 already has the
        // bit and stays 0x41. The other bits differ between the rows to show that they pass
        // through unchanged.
        QTest::newRow("英文 sets bit 6") << 0x8Du << QStringLiteral("英文") << 0xCDu;
        QTest::newRow("中文 clears bit 6") << 0xFFu << QStringLiteral("中文") << 0xBFu;
        QTest::newRow("英文 kept") << 0x41u << QStringLiteral("英文") << 0x41u;
    }
    void PromptLanguageIsBitSixOnly()
    {
        QFETCH(uint32_t, flags);
        QFETCH(QString, prompt);
        QFETCH(uint32_t, stored);
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        // A face of its own keeps OK independent of the installed fonts.
        SetLanguages(project, {{kUsId, u"Any Face"}});
        // Set before the dialog is built, because its constructor loads the prompt language from
        // the flags.
        project.m_PanelSetting.m_nFlags = flags;
        CLangSetDlg dlg(fixture.Document(), nullptr);
        Choose(Combo(dlg, CLangSetDlg::IDC_PROMPT_LANGUAGE), prompt);
        Press(dlg, CLangSetDlg::IDC_OK);
        QCOMPARE(Shown(fixture.Messages()), QStringList());
        QCOMPARE(project.m_PanelSetting.m_nFlags, stored);
        QCOMPARE(StoredLanguages(project),
                 (std::vector<std::pair<uint16_t, QString>>{{kUsId, QStringLiteral("Any Face")}}));
    }

    void CancelChangesNothing()
    {
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        SetLanguages(project, {{kUsId, u"Any Face"}});
        // Bit 6 is clear, so choosing 英文 below would give 0x41 if Cancel stored it.
        project.m_PanelSetting.m_nFlags = 0x01;
        CLangSetDlg dlg(fixture.Document(), nullptr);
        dlg.show();
        // Changes the count, a language and the prompt language, so each of these would show in
        // the project if Cancel let it through. Choose ends the program if Chinese is not in the
        // system's lists.
        Choose(Combo(dlg, CLangSetDlg::IDC_COUNT), QStringLiteral("4"));
        Choose(LanguageRow(dlg, 0), Name(kChinaId));
        Choose(Combo(dlg, CLangSetDlg::IDC_PROMPT_LANGUAGE), QStringLiteral("英文"));
        QVERIFY(!SaveScreenshot(dlg, QStringLiteral("LangSetDlg")).isEmpty());
        Press(dlg, CLangSetDlg::IDC_CANCEL);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // A new count or language would show here as more rows or another id.
        QCOMPARE(StoredLanguages(project),
                 (std::vector<std::pair<uint16_t, QString>>{{kUsId, QStringLiteral("Any Face")}}));
        QCOMPARE(project.m_PanelSetting.m_nFlags, 0x01u);
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{0});
    }

    // A stored face shows as itself, never as another name of the font it
    // stands for: where the list names the stand-in of "宋体" by its
    // localized family name (as a Chinese desktop lists it) and lacks "宋体"
    // itself, "宋体" is added and selected, and so is a face by its family
    // name where the list shows a full name of it.
    void AStoredFaceShowsAsItself_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("the stand-in of 宋体 listed by its localized name") << QStringLiteral("宋体");
        QTest::newRow("a family listed by its full name") << QStringLiteral("WenQuanYi Zen Hei Sharp");
        QTest::newRow("a face of another machine") << QStringLiteral("Face Of Another Machine");
    }
    void AStoredFaceShowsAsItself()
    {
        // Works on a bare combo box without dialog or project. None of the three faces is in the
        // list by its exact text, so each one has to be added: two entries become three.
        QFETCH(QString, face);
        QComboBox combo;
        combo.addItems({QStringLiteral("Liberation Sans"), QStringLiteral("文泉驿点阵正黑")});
        SelectOrAddFace(&combo, FromQString(face));
        QCOMPARE(combo.currentText(), face);
        QCOMPARE(combo.count(), 3);
        // Listed under its own name, it is selected as it is.
        SelectOrAddFace(&combo, u"文泉驿点阵正黑");
        // The face was listed from the start, so this second call moves the selection and leaves
        // the count at 3.
        QCOMPARE(combo.currentIndex(), combo.findText(QStringLiteral("文泉驿点阵正黑")));
        QCOMPARE(combo.count(), 3);
    }

    // The choosers the text pages and the alarm list share.
    void ChooserLoadShowsLanguagesAndKeepsAMissingFace()
    {
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        SetLanguages(project, {{kChinaId, u"宋体"}, {kUsId, u"Missing Latin Face"}});
        // The chooser is given no document, so the project is handed over through the global
        // editor state, and before Load is called.
        GetEditorState().g_pCurrentProject = &project;
        QWidget host;
        // 1096 and 1125 are the ids under which the host finds the settings button and the face
        // combo, as checked further down.
        CLangFontChooser chooser(&host, 1094, 1096, 1125);
        // The spies are connected before the first Load, so the zero counts at the end cover both
        // calls: loading must not look like a choice by the user.
        QSignalSpy languages(&chooser, &CLangFontChooser::LanguageChosen);
        QSignalSpy faces(&chooser, &CLangFontChooser::FaceChosen);
        QCOMPARE(fixture.ChangesMadeBy([&] { chooser.Load(1, u"Face Of Another Machine"); }), QString());
        QComboBox* language = chooser.GetLanguageCombo();
        QCOMPARE(language->count(), 2);
        // The number in the text counts from 1, while Load and GetLanguageIndex count from 0:
        // index 1 is the entry that starts with "2 ".
        QCOMPARE(language->itemText(0), QStringLiteral("1 ") + Name(kChinaId));
        QCOMPARE(language->itemText(1), QStringLiteral("2 ") + Name(kUsId));
        QCOMPARE(chooser.GetLanguageIndex(), 1);
        QCOMPARE(ToQString(chooser.GetFace()), QStringLiteral("Face Of Another Machine"));
        QCOMPARE(chooser.GetFaceCombo()->findText(QStringLiteral("Face Of Another Machine")),
                 chooser.GetFaceCombo()->currentIndex());
        QVERIFY(GetDlgItem(&host, 1125) == chooser.GetFaceCombo());
        QVERIFY(GetDlgItem(&host, 1096) == chooser.GetSettingsButton());

        // An index past the languages shows the first.
        chooser.Load(5, u"Face Of Another Machine");
        QCOMPARE(chooser.GetLanguageIndex(), 0);
        QCOMPARE(languages.size(), 0);
        QCOMPARE(faces.size(), 0);
    }

    void ChooserUserPicksALanguage()
    {
        PageTestFixture fixture;
        CKQ820Project& project = *fixture.Document().GetProject();
        SetLanguages(project, {{kUsId, u"Missing Latin Face"}, {kChinaId, u"Its Own Face"}});
        GetEditorState().g_pCurrentProject = &project;
        QWidget host;
        CLangFontChooser chooser(&host, 1094, 1096, 1125);
        chooser.Load(0, u"Missing Latin Face");
        // Connected after Load, so the one signal counted below is the user's choice.
        QSignalSpy languages(&chooser, &CLangFontChooser::LanguageChosen);
        Choose(chooser.GetLanguageCombo(), QStringLiteral("2 ") + Name(kChinaId));
        QCOMPARE(languages.size(), 1);
        // The signal carries the index from 0, so the entry "2 " arrives as 1.
        QCOMPARE(languages.at(0).at(0).toInt(), 1);
        // The faces of the chosen language, with the language's own face.
        QCOMPARE(ToQString(chooser.GetFace()), QStringLiteral("Its Own Face"));
        // The face of the language shown before must not stay behind in the new language's list.
        QCOMPARE(chooser.GetFaceCombo()->findText(QStringLiteral("Missing Latin Face")), -1);
        // Disables the two lists but leaves the settings button in use.
        chooser.EnableChoosers(false);
        QVERIFY(!chooser.GetLanguageCombo()->isEnabled());
        QVERIFY(!chooser.GetFaceCombo()->isEnabled());
        QVERIFY(chooser.GetSettingsButton()->isEnabled());
        // The chooser reports a choice by its signal alone; writing it to the document is left to
        // the owner.
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{0});
    }

    void RunWithoutProjectDoesNothing()
    {
        PageTestFixture fixture;
        // Nothing in this test would close a dialog, so the call below has to come back by itself,
        // with false.
        fixture.Document().ClearProject();
        QVERIFY(!RunLangSetDlg(fixture.Document(), nullptr));
    }
};

// QTEST_MAIN supplies main with the application object that widgets need. The .moc file is
// included below because a Q_OBJECT class declared in a .cpp file needs its generated code in the
// same file.
QTEST_MAIN(LangSetDlgTest)
#include "LangSetDlgTest.moc"
