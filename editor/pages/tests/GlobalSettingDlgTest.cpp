// The panel settings dialog driven as a user does: what opening shows,
// what OK writes back (and what it keeps), the password check, the
// captions that follow the control address, and Cancel's question.
#include "AddrFixture.h"
#include "AddrPage.h"
#include "AddrPaneKeys.h"
#include "EditorState.h"
#include "GlobalSettingDlg.h"
#include "GlobalSettingRules.h"
#include "KQ820Project.h"
#include "EditorTestSupport.h"
#include "PageTestSupport.h"
#include "PanelSetting.h"
#include "QtText.h"
#include "StringTable.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>
#include <optional>

// Runs the real dialog against an in-memory project and compares the stored CPanelSetting before
// and after, alongside direct checks of the pure rule functions that parse passwords and pack
// option bits. Most dialog tests build a SettingsFixture, whose unusual settings make it visible
// which values survive OK, and get the dialog from Open(), which fails if opening changes
// anything. They then click or type through control ids and read back the project, the recorded
// messages and the document's modified flag. The address pane's key test uses AddrFixture instead.
// The fixture has to outlive its dialogs, since they are built on its document, so it is declared
// first in each test.
Q_DECLARE_METATYPE(std::optional<int32_t>)

namespace {

// A project with screens 1, 5 and 10 and settings unlike the defaults.
class SettingsFixture {
public:
    SettingsFixture()
    {
        // Screens 5 and 10 join screen 1, so the four screen settings below all name screens that
        // exist and the combo boxes can offer them.
        m_Fixture.AddScreensAndMakeCurrent({5, 10});
        CPanelSetting& settings = Settings();
        // Flashing focus, buzzer muted, common screen on, the English
        // prompts (bit 6) and a bit above 7.
        settings.m_nFlags = kPanelBuzzerMuted | (1u << kPanelFocusDisplayShift) | kPanelPromptsEnglish
                            | kPanelCommonScreen | 0x100;
        // The screen numbers differ where possible, so a combo box wired to the wrong field shows
        // up as a wrong number. Login and common screen share 10.
        settings.m_nStartScreen = 5;
        settings.m_nLoginScreen = 10;
        settings.m_nSaverScreen = 1;
        settings.m_nCommonScreen = 10;
        settings.m_nSaverMinutes = 25; // not offered
        // Stored levels count from 0 while the list counts from 1, so 4 is shown as "5".
        settings.m_nWakeLevel = 4;
        // Each level gets its own value, so a field bound to the wrong slot is noticed: level 1
        // holds 100 and level 8 holds 107.
        for (int level = 0; level < kPasswordLevels; ++level)
            settings.m_nPasswords[static_cast<size_t>(level)] = 100 + level;
        // Screen switch, report, common screen and two bits nobody sets.
        settings.m_nPlcControl = kPlcSelectsScreen | kPanelReportsScreen | kPanelCommonScreen | 0x04 | 0x40;
        settings.m_ControlAddr.Init(kAddrWord, true);
        // Word address 10 is what the captions show as LW10, with LW11 for the register after it.
        settings.m_ControlAddr.m_nAddress = 10;
        // The setup itself may leave records behind. Clearing them lets a test count only what its
        // dialog did, such as the single change expected after OK.
        m_Fixture.ClearRecords();
    }
    // The current project is a global. It is reset here, before m_Fixture is destroyed, so that it
    // does not go on pointing at this test's project when the next test starts.
    ~SettingsFixture() { GetEditorState().g_pCurrentProject = nullptr; }

    PageTestFixture& Fixture() { return m_Fixture; }
    // Returns the live settings inside the project, not a copy. A test that needs the earlier
    // values has to copy them before it clicks OK.
    CPanelSetting& Settings() { return m_Fixture.Document().GetProject()->m_PanelSetting; }

    // Opens the dialog; opening must write nothing.
    std::unique_ptr<CGlobalSettingDlg> Open()
    {
        std::unique_ptr<CGlobalSettingDlg> dialog;
        // Construction and show() both run inside the observed callback, so a write made by either
        // one counts as a change made by opening.
        const QString made = m_Fixture.ChangesMadeBy([&] {
            dialog = std::make_unique<CGlobalSettingDlg>(m_Fixture.Document(), nullptr);
            dialog->show();
        });
        if (!made.isEmpty())
            qWarning("opening wrote: %s", qPrintable(made));
        // QVERIFY cannot be used here because it returns without a value. A null pointer carries
        // the failure to the caller, whose own QVERIFY(dialog) then stops the test, and the
        // warning above tells what was written.
        return made.isEmpty() ? std::move(dialog) : nullptr;
    }

private:
    PageTestFixture m_Fixture;
};

// Levels count from 1 as the user sees them, while m_nPasswords counts from 0. Level 2 is the
// control IDC_PASSWORD_FIRST + 1 and is stored in m_nPasswords[1].
QLineEdit* Password(QWidget& dialog, int level)
{
    return OwnItem<QLineEdit>(dialog, CGlobalSettingDlg::IDC_PASSWORD_FIRST + level - 1);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. The tests share no members: each one that opens a dialog builds its own
// fixture, so they can run singly or in any order.
class GlobalSettingDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. It has to come before any dialog is built,
    // since the tests compare captions and list entries with literal Chinese text.
    void initTestCase() { ApplyTestLocale(); }

    void PasswordTexts_data()
    {
        QTest::addColumn<QString>("text");
        // An empty optional means the text is refused, which keeps a refusal apart from the valid
        // password 0. Qt can carry the type in a test column because of the metatype declaration
        // at global scope above.
        QTest::addColumn<std::optional<int32_t>>("password");
        QTest::newRow("largest") << "999999999" << std::optional<int32_t>(999999999);
        QTest::newRow("one above") << "1000000000" << std::optional<int32_t>();
        // Twenty digits exceed even an unsigned 64-bit number, so a parser that let its running
        // value wrap could take this for a small password.
        QTest::newRow("twenty digits") << "99999999999999999999" << std::optional<int32_t>();
        QTest::newRow("zero") << "0" << std::optional<int32_t>(0);
        QTest::newRow("blanks around") << "  42 " << std::optional<int32_t>(42);
        // Thirteen characters with the value 7: the limit applies to the value and not to the
        // number of digits typed.
        QTest::newRow("leading zeros") << "0000000000007" << std::optional<int32_t>(7);
        QTest::newRow("empty") << "" << std::optional<int32_t>();
        QTest::newRow("blanks only") << "   " << std::optional<int32_t>();
        QTest::newRow("negative") << "-5" << std::optional<int32_t>();
        QTest::newRow("letters") << "abc" << std::optional<int32_t>();
        QTest::newRow("inner blank") << "12 3" << std::optional<int32_t>();
    }
    void PasswordTexts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int32_t>, password);
        QCOMPARE(ParsePanelPassword(FromQString(text)), password);
    }

    void SaverMinutesAndWords()
    {
        // The argument is minutes and the result is a position in the list. The two agree up to 3
        // and then part: 5 minutes is entry 4 and 60 minutes is entry 10. A time that is not in
        // the list gives -1.
        QCOMPARE(SaverMinutesIndex(0), 0);
        QCOMPARE(SaverMinutesIndex(3), 3);
        QCOMPARE(SaverMinutesIndex(5), 4);
        QCOMPARE(SaverMinutesIndex(60), 10);
        QCOMPARE(SaverMinutesIndex(25), -1);
        PanelOptions options;
        // These options add 0x01 for the backlight, 0x10 for focus display 1 shifted to bit 4, and
        // 0x80 for the common screen. With 0x140 kept from the old flags the sum is 0x1D1, and the
        // old bits 1-3 (0x0E) go because their options are off.
        options.backlightOnly = true;
        options.focusDisplay = 1;
        options.commonScreen = true;
        options.plcSelectsScreen = true;
        // Bits 6 and 8 are kept; bits 1-3 follow the options.
        QCOMPARE(PanelFlagsFrom(0x14E, options), uint32_t{0x1D1});
        // The control word is built from the options alone, with no old value passed in: 0x80 for
        // the common screen plus 0x01 for the PLC selecting the screen.
        QCOMPARE(PlcControlFrom(options), uint32_t{0x81});
        options = {};
        options.panelReportsScreen = true;
        // With every old bit set and the flag options off, bits 0-5 and 7 are cleared, while bit 6
        // and everything from bit 8 up stay. The report option has no bit in the flags and appears
        // only in the control word below.
        QCOMPARE(PanelFlagsFrom(0xFFFFFFFF, options), uint32_t{0xFFFFFF40});
        QCOMPARE(PlcControlFrom(options), uint32_t{0x02});
    }

    // Opening shows the settings; OK at once writes them back except the
    // PLC control bits other than 0, 1 and 7, and the saver time the list
    // does not offer.
    void OpenAndOkKeepsWhatTheDialogDoesNotEdit()
    {
        SettingsFixture settings;
        // A copy, because Settings() returns a reference to the object that OK overwrites.
        const CPanelSetting before = settings.Settings();
        auto dialog = settings.Open();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The stored 25 minutes are not in the list, so the dialog falls back to 3 minutes. OK
        // then stores that 3, as checked below.
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_SAVER_MINUTES)->currentText(),
                 QStringLiteral("3分钟"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_START_SCREEN)->currentText(), QStringLiteral("5"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_LOGIN_SCREEN)->currentText(), QStringLiteral("10"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_COMMON_SCREEN)->currentText(), QStringLiteral("10"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_WAKE_LEVEL)->currentText(), QStringLiteral("5"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_FOCUS_DISPLAY)->currentText(), QStringLiteral("闪烁"));
        QVERIFY(OwnItem<QRadioButton>(*dialog, CGlobalSettingDlg::IDC_SAVER_SHOWS_SCREEN)->isChecked());
        QVERIFY(OwnItem<QCheckBox>(*dialog, CGlobalSettingDlg::IDC_BUZZER_MUTED)->isChecked());
        QVERIFY(!OwnItem<QCheckBox>(*dialog, CGlobalSettingDlg::IDC_PASSWORD_ON_WAKE)->isChecked());
        // The wake level is disabled while no password is asked on waking, yet its stored value
        // still has to come through OK unchanged.
        QVERIFY(!OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_WAKE_LEVEL)->isEnabled());
        QVERIFY(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_COMMON_SCREEN)->isEnabled());
        QCOMPARE(Password(*dialog, 8)->text(), QStringLiteral("107"));
        QVERIFY(!SaveScreenshot(*dialog, QStringLiteral("GlobalSettingDlg")).isEmpty());

        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_OK);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const CPanelSetting& after = settings.Settings();
        QCOMPARE(after.m_nFlags, before.m_nFlags);
        // The fixture's extra bits 0x04 and 0x40 are gone, because OK rebuilds this word from the
        // three options. Unknown bits in m_nFlags, such as 0x100, are kept instead.
        QCOMPARE(after.m_nPlcControl, uint32_t{kPlcSelectsScreen | kPanelReportsScreen | kPanelCommonScreen});
        QCOMPARE(after.m_nSaverMinutes, uint16_t{3});
        QCOMPARE(after.m_nStartScreen, before.m_nStartScreen);
        QCOMPARE(after.m_nLoginScreen, before.m_nLoginScreen);
        QCOMPARE(after.m_nSaverScreen, before.m_nSaverScreen);
        QCOMPARE(after.m_nCommonScreen, before.m_nCommonScreen);
        QCOMPARE(after.m_nWakeLevel, before.m_nWakeLevel);
        QCOMPARE(after.m_nPasswords, before.m_nPasswords);
        QVERIFY(SameAddr(after.m_ControlAddr, before.m_ControlAddr));
        QVERIFY(settings.Fixture().Document().IsModified());
        // One OK reports one change, however many fields it wrote.
        QCOMPARE(settings.Fixture().Host().m_Changes.size(), size_t{1});
    }

    // Stored values the controls cannot offer (screens the project lacks,
    // a focus display and a wake level beyond their lists, passwords the
    // field would refuse) show as stored where a list can show them and
    // come back unchanged from OK; a password the user retypes is checked.
    void StoredValuesTheControlsCannotOfferAreKept()
    {
        SettingsFixture settings;
        // A reference into the project: these assignments put the odd values straight into the
        // settings, as if they had been loaded that way, without passing any check of the dialog.
        CPanelSetting& stored = settings.Settings();
        stored.m_nStartScreen = 7;
        stored.m_nLoginScreen = 0;
        stored.m_nSaverScreen = 0;
        stored.m_nCommonScreen = 65535;
        // The value 3 fills both bits of the focus display field. The backlight choice also
        // disables the saver screen list, which still has to show and return its 0.
        stored.m_nFlags = (stored.m_nFlags & ~kPanelFocusDisplayMask) | (3u << kPanelFocusDisplayShift) |
                          kPanelSaverBacklightOnly;
        stored.m_nWakeLevel = 9;
        // One above the largest password the parser accepts. Level 2 gets a negative number, so
        // both ends of the range are covered.
        stored.m_nPasswords[0] = 1000000000;
        stored.m_nPasswords[1] = -5;
        const CPanelSetting before = stored;
        auto dialog = settings.Open();
        QVERIFY(dialog);
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_START_SCREEN)->currentText(), QStringLiteral("7"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_LOGIN_SCREEN)->currentText(), QStringLiteral("0"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_SAVER_SCREEN)->currentText(), QStringLiteral("0"));
        QCOMPARE(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_COMMON_SCREEN)->currentText(),
                 QStringLiteral("65535"));
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_OK);
        QVERIFY(!dialog->isVisible());
        // The refused passwords raise no message here, because their fields were not touched. Only
        // a changed field is checked.
        QVERIFY(settings.Fixture().Messages().Records().empty());
        // This reference stays bound to the live settings, so the later checks through it see what
        // the second dialog stored.
        const CPanelSetting& after = settings.Settings();
        QCOMPARE(after.m_nStartScreen, uint16_t{7});
        QCOMPARE(after.m_nLoginScreen, uint16_t{0});
        QCOMPARE(after.m_nSaverScreen, uint16_t{0});
        QCOMPARE(after.m_nCommonScreen, uint16_t{65535});
        QCOMPARE(after.m_nFlags, before.m_nFlags);
        QCOMPARE(after.m_nWakeLevel, uint8_t{9});
        QCOMPARE(after.m_nPasswords, before.m_nPasswords);

        // Chosen by the user, the lists' values are stored.
        auto again = settings.Open();
        QVERIFY(again);
        auto* focus = OwnItem<QComboBox>(*again, CGlobalSettingDlg::IDC_FOCUS_DISPLAY);
        focus->setCurrentIndex(1);
        // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand to make this count as the user's choice.
        emit focus->activated(1);
        RetypeField(*Password(*again, 2), QStringLiteral("12"));
        ClickOwnItem(*again, CGlobalSettingDlg::IDC_OK);
        QVERIFY(!again->isVisible());
        QCOMPARE(after.m_nFlags & kPanelFocusDisplayMask, 1u << kPanelFocusDisplayShift);
        QCOMPARE(after.m_nPasswords[1], 12);
        // Level 1 was left alone in the second dialog and keeps its out-of-range value, although
        // level 2 beside it was retyped and checked.
        QCOMPARE(after.m_nPasswords[0], 1000000000);
        // A stored password the user changes into another refused one is
        // checked.
        auto third = settings.Open();
        QVERIFY(third);
        // Being out of range before does not excuse a new value: changing 1000000000 to 1000000001
        // makes the field an edited one, and OK refuses it.
        Password(*third, 1)->setText(QStringLiteral("1000000001"));
        ClickOwnItem(*third, CGlobalSettingDlg::IDC_OK);
        QVERIFY(third->isVisible());
        QCOMPARE(settings.Fixture().Messages().Texts(), std::vector<CString>{LoadStringId(61263)});
    }

    // Each option control writes its own bit; the saver screen keeps its
    // value while the backlight choice disables it.
    void EditedOptionsReachTheSettings()
    {
        SettingsFixture settings;
        auto dialog = settings.Open();
        QVERIFY(dialog);
        QComboBox* saverScreen = OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_SAVER_SCREEN);
        QVERIFY(saverScreen->isEnabled());
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_SAVER_BACKLIGHT);
        QVERIFY(!saverScreen->isEnabled());
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_PASSWORD_ON_WAKE);
        QVERIFY(OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_WAKE_LEVEL)->isEnabled());
        // The fixture starts with the buzzer muted, the common screen on and the PLC selecting the
        // screen, so clicking those boxes turns them off. The backlight, wake password and double
        // word swap start off and are turned on.
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_BUZZER_MUTED);
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_DWORD_SWAP);
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_COMMON_ON);
        QVERIFY(!OwnItem<QComboBox>(*dialog, CGlobalSettingDlg::IDC_COMMON_SCREEN)->isEnabled());
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_PLC_SELECTS);
        RetypeField(*Password(*dialog, 2), QStringLiteral("999999999"));
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_OK);
        QVERIFY(!dialog->isVisible());
        const CPanelSetting& after = settings.Settings();
        // The buzzer and common screen bits are gone and the three new ones are set, while the
        // focus display, the prompt language and 0x100 come through untouched.
        QCOMPARE(after.m_nFlags, uint32_t{kPanelSaverBacklightOnly | kPanelPasswordOnWake | kPanelDWordSwapped
                                          | (1u << kPanelFocusDisplayShift) | kPanelPromptsEnglish | 0x100});
        QCOMPARE(after.m_nPlcControl, uint32_t{kPanelReportsScreen});
        // Still the 1 from the fixture: the list was disabled by the backlight choice, but its
        // value was neither cleared nor replaced.
        QCOMPARE(after.m_nSaverScreen, uint16_t{1});
        QCOMPARE(after.m_nPasswords[1], 999999999);
        QCOMPARE(after.m_nPasswords[0], 100);
    }

    // A password out of range, empty, blank or not a number keeps the
    // dialog open with 61263 and saves nothing.
    void BadPasswordsAreRefused_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // The rows use different levels, so the check has to cover the first and last field as
        // well as those between.
        QTest::newRow("too large") << 3 << "1000000000";
        QTest::newRow("empty") << 1 << "";
        QTest::newRow("blanks") << 8 << "   ";
        QTest::newRow("negative") << 5 << "-5";
    }
    void BadPasswordsAreRefused()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        SettingsFixture settings;
        auto dialog = settings.Open();
        QVERIFY(dialog);
        // Set as pasted text can bypass the typing filter.
        Password(*dialog, level)->setText(text);
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_OK);
        QVERIFY(dialog->isVisible());
        QCOMPARE(settings.Fixture().Messages().Texts(), std::vector<CString>{LoadStringId(61263)});
        QVERIFY(!settings.Fixture().Document().IsModified());
        // A successful OK drops the bits 0x04 and 0x40, so finding both still set shows that the
        // refused OK did not write the control word.
        QCOMPARE(settings.Settings().m_nPlcControl & 0x44u, 0x44u);
    }

    // The digits-only field drops what is not a digit as it is typed.
    void PasswordFieldTakesDigitsOnly()
    {
        SettingsFixture settings;
        auto dialog = settings.Open();
        QVERIFY(dialog);
        // The minus sign, the letter and the point are each refused as they are typed, and the
        // digits after them still go in, which leaves "123".
        RetypeField(*Password(*dialog, 1), QStringLiteral("-1a2.3"));
        QCOMPARE(Password(*dialog, 1)->text(), QStringLiteral("123"));
    }

    // The captions follow the control address: the switch register first,
    // the report register after it; an unchecked box reads its template.
    void CaptionsFollowTheControlAddress()
    {
        SettingsFixture settings;
        auto dialog = settings.Open();
        QVERIFY(dialog);
        QCheckBox* selects = OwnItem<QCheckBox>(*dialog, CGlobalSettingDlg::IDC_PLC_SELECTS);
        QCheckBox* reports = OwnItem<QCheckBox>(*dialog, CGlobalSettingDlg::IDC_PLC_REPORTS);
        QCOMPARE(selects->text(), QStringLiteral("自动变换显示画面，对应LW10"));
        QCOMPARE(reports->text(), QStringLiteral("报告当前画面号，对应LW11"));
        // The address pane is enabled as long as at least one of the two boxes is checked.
        QVERIFY(dialog->GetAddrPane()->isEnabled());
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_PLC_SELECTS);
        QCOMPARE(selects->text(), QStringLiteral("自动变换显示画面，对应"));
        // With the switch register out of use, the report register moves down from LW11 to the
        // control address itself.
        QCOMPARE(reports->text(), QStringLiteral("报告当前画面号，对应LW10"));
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_PLC_REPORTS);
        QCOMPARE(reports->text(), QStringLiteral("报告当前画面号，对应"));
        QVERIFY(!dialog->GetAddrPane()->isEnabled());
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_PLC_SELECTS);
        // The address typed in the pane: leaving the field re-captions.
        auto* address = OwnItem<QLineEdit>(*dialog->GetAddrPane(), CAddrPage::IDC_ADDRESS);
        RetypeField(*address, QStringLiteral("20"));
        // Typing alone is not the end of an edit. The captions and the dialog's address are
        // checked only after the field has been left.
        LeaveField(*address);
        QCOMPARE(selects->text(), QStringLiteral("自动变换显示画面，对应LW20"));
        QCOMPARE(dialog->GetControlAddr().m_nAddress, 20);
        // Nothing reaches the project before OK.
        QCOMPARE(settings.Settings().m_ControlAddr.m_nAddress, 10);
        QVERIFY(!settings.Fixture().Document().IsModified());
    }

    // Enter in a field of the control address pane is OK, after the field
    // ended its edit as leaving it does: a station typed below the
    // protocol's range (1 to 31) is stored put right, as OK reads the
    // address before the dialog closes. Escape there is Cancel, which asks.
    void EnterAndEscapeInTheControlAddressPane()
    {
        AddrFixture fixture(false, {0});
        CKQ820Doc& document = fixture.Page().Document();
        CPanelSetting& settings = document.GetProject()->m_PanelSetting;
        // One of the two PLC options has to be on, or the address pane would be disabled and its
        // fields could not take the keys.
        settings.m_nPlcControl = kPlcSelectsScreen;
        settings.m_ControlAddr = IndexedWordOnCom0();
        {
            CGlobalSettingDlg dialog(document, nullptr);
            // Declared after the dialog and so destroyed before it, also when a failing QVERIFY
            // returns early.
            const HiddenOnExit hidden(dialog);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* station = qobject_cast<QLineEdit*>(GetDlgItem(dialog.GetAddrPane(), CAddrPage::IDC_STATION));
            QVERIFY(station);
            station->setFocus();
            station->selectAll();
            QTest::keyClicks(station, QStringLiteral("0"));
            // The field accepts 0 while typing, although the range starts at 1. The correction
            // comes when the edit ends, which is why Enter has to end the edit before OK reads the
            // address.
            QCOMPARE(station->text(), QStringLiteral("0"));
            PressInPaneField(*dialog.GetAddrPane(), CAddrPage::IDC_STATION, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(settings.m_ControlAddr.m_nStation, 1u);
            // The station is corrected silently, and the empty list also means that the two
            // questions counted at the end both come from the Escape presses.
            QVERIFY(fixture.Page().Messages().Records().empty());
        }
        CGlobalSettingDlg dialog(document, nullptr);
        const HiddenOnExit hidden(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The answer has to be queued before the key is pressed, since the question is asked and
        // answered while the key is being handled.
        fixture.Page().Messages().QueueAnswer(MessageAnswer::No);
        PressInPaneField(*dialog.GetAddrPane(), CAddrPage::IDC_ADDRESS, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        fixture.Page().Messages().QueueAnswer(MessageAnswer::Yes);
        // Pressed in a different field than before, so Escape is tried from two kinds of control
        // in the pane.
        PressInPaneField(*dialog.GetAddrPane(), CAddrPage::IDC_TYPE, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(fixture.Page().Messages().Texts(), (std::vector<CString>{LoadStringId(61267), LoadStringId(61267)}));
    }

    // Cancel always asks; No keeps the edits, Yes discards them.
    void CancelAlwaysAsks()
    {
        SettingsFixture settings;
        {
            auto dialog = settings.Open();
            QVERIFY(dialog);
            // Nothing was edited in this dialog, and the question is expected all the same.
            settings.Fixture().Messages().QueueAnswer(MessageAnswer::Yes);
            ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_CANCEL);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(settings.Fixture().Messages().Records().size(), size_t{1});
            const RecordingMessageSink::Record& asked = settings.Fixture().Messages().Records().front();
            QCOMPARE(asked.text, LoadStringId(61267));
            QCOMPARE(asked.caption, LoadStringId(61260));
            QVERIFY(asked.buttons == MessageButtons::YesNo);
            // No is the default, so pressing Enter at the question keeps the dialog and its edits.
            QVERIFY(asked.defaultButton == MessageAnswer::No);
        }
        // Drops the first dialog's question, so the count of two at the end covers the second
        // dialog alone.
        settings.Fixture().ClearRecords();
        auto dialog = settings.Open();
        QVERIFY(dialog);
        ClickOwnItem(*dialog, CGlobalSettingDlg::IDC_BUZZER_MUTED);
        settings.Fixture().Messages().QueueAnswer(MessageAnswer::No);
        // Escape and, further down, closing the window have to ask the same question as the Cancel
        // button.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // The fixture starts muted, so the click above cleared the box. It is still clear after
        // No, which shows that the edit was kept.
        QVERIFY(!OwnItem<QCheckBox>(*dialog, CGlobalSettingDlg::IDC_BUZZER_MUTED)->isChecked());
        settings.Fixture().Messages().QueueAnswer(MessageAnswer::Yes);
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(settings.Fixture().Messages().Records().size(), size_t{2});
        QVERIFY(!settings.Fixture().Document().IsModified());
        // The project still has the buzzer muted: the cleared box was lost with the dialog and did
        // not reach the settings.
        QCOMPARE(settings.Settings().m_nFlags & kPanelBuzzerMuted, kPanelBuzzerMuted);
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(GlobalSettingDlgTest)
#include "GlobalSettingDlgTest.moc"
