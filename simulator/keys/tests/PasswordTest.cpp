#include "KeyTestRuntime.h"

#include "FuncKeyWidget.h"

using namespace keytest;
using displaytest::TestElement;
using screentest::Builder;

namespace {

constexpr int kAddKey = 4;

// Screen 1: key 4 adds 1 to LW10 (limit 100) and needs level 3; screen 2:
// the same key on LW11; screen 5: key 4 opens the password screen;
// password screen 8, saver screen 9.
Builder Screens(uint32_t keyBits = 0)
{
    Builder builder;
    builder.AddScreen(1, {FuncKey({.keyCode = kAddKey, .code = CFuncKeyWidget::kAdd, .params = {1, 100}, .level = 3,
                                   .bits = keyBits, .reg = LW(10)})});
    builder.AddScreen(2, {FuncKey({.keyCode = kAddKey, .code = CFuncKeyWidget::kAdd, .params = {1, 100}, .level = 3,
                                   .bits = keyBits, .reg = LW(11)})});
    builder.AddScreen(5, {FuncKey({.keyCode = kAddKey, .code = CFuncKeyWidget::kPasswordScreen})});
    builder.AddScreen(8, {TestElement(0, 0, 7, 7)});
    builder.AddScreen(9, {TestElement(0, 0, 7, 7)});
    return builder;
}

Settings Passwords()
{
    Settings settings;
    settings.passwords = {1111, 2222, 3333, 4444, 5555, 6666, 7777, 8888};
    return settings;
}

} // namespace

class PasswordTest : public KeyTest {};

TEST_F(PasswordTest, AProtectedKeyAsksForThePasswordAndActsOnce)
{
    Builder builder = Screens();
    StartWith(builder, Passwords());
    CDisplayManager& manager = GetDisplayManager();
    const CLoginState& login = GetLoginState();

    Click(kAddKey);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(manager.GetCurrentScreen(), 1); // the password screen is a pop-up
    EXPECT_EQ(Word(10), 0);
    ASSERT_TRUE(login.IsPending());
    EXPECT_EQ(login.GetTarget(), 1);
    EXPECT_EQ(login.GetReturnScreen(), 1);
    EXPECT_EQ(login.GetRequiredLevel(), 3);

    // A password of a lower level: the level rises, the action waits.
    EnterPassword(2222);
    Pass();
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(manager.GetUserLevel(), 2);
    EXPECT_EQ(Word(254), 0);
    EXPECT_EQ(Word(255), 0);
    EXPECT_FALSE(GetPanelMemory().IsPasswordEntryPending());
    EnterPassword(12345); // no level: nothing changes
    Pass();
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(manager.GetUserLevel(), 2);

    EnterPassword(3333);
    Pass();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Word(10), 1); // performed once
    EXPECT_EQ(manager.GetUserLevel(), 3);
    EXPECT_EQ(Word(253), 3);
    EXPECT_FALSE(login.IsPending());
    EXPECT_TRUE(manager.GetRequests().empty());
    Pass(5);
    EXPECT_EQ(Word(10), 1);

    // With the level the key acts at once.
    Click(kAddKey);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Word(10), 2);
}

TEST_F(PasswordTest, TheRestoreBitLowersTheLevelAgainAfterTheAction)
{
    Builder builder = Screens(CFuncKeyWidget::kRestoreLevel);
    StartWith(builder, Passwords());
    CDisplayManager& manager = GetDisplayManager();
    Click(kAddKey);
    ASSERT_EQ(Shown(), 8);
    EnterPassword(4444);
    Pass();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Word(10), 1);
    EXPECT_EQ(manager.GetUserLevel(), 0);
    EXPECT_EQ(Word(253), 0);
    // The next press asks again.
    Click(kAddKey);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(Word(10), 1);
}

TEST_F(PasswordTest, EscapeOnThePasswordScreenCancels)
{
    Builder builder = Screens();
    StartWith(builder, Passwords());
    Click(kAddKey);
    ASSERT_EQ(Shown(), 8);
    Click(kKeyEscape);
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(GetLoginState().IsPending());
    EXPECT_EQ(Word(10), 0);
    // Entering the password afterwards raises the level but acts on nothing.
    EnterPassword(3333);
    Pass();
    EXPECT_EQ(GetDisplayManager().GetUserLevel(), 3);
    EXPECT_EQ(Word(10), 0);

    // The password screen opened by a key, with nothing pending: escape
    // returns to the current screen.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 5);
    Pass();
    Click(kAddKey);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 5);
    Click(kKeyEscape);
    EXPECT_EQ(Shown(), 5);
}

TEST_F(PasswordTest, LevelsSharingAPasswordGiveTheHighestInUse)
{
    Builder builder = Screens();
    Settings settings = Passwords();
    settings.passwords[0] = 777; // level 1
    settings.passwords[2] = 777; // level 3
    settings.passwords[4] = 999; // level 5, not in use
    settings.levelMask = 0xFF & ~(1u << 4);
    StartWith(builder, settings);
    CDisplayManager& manager = GetDisplayManager();
    EnterPassword(777);
    Pass();
    EXPECT_EQ(manager.GetUserLevel(), 3);
    EXPECT_EQ(Word(253), 3);
    EnterPassword(999);
    Pass();
    EXPECT_EQ(manager.GetUserLevel(), 3);
    EXPECT_EQ(GetSystemSettings().MatchPassword(999), 0);
    EXPECT_EQ(GetSystemSettings().MatchPassword(8888), 8);
}

TEST_F(PasswordTest, TheLevelRegisterLowersButNeverRaises)
{
    Builder builder = Screens();
    StartWith(builder, Passwords());
    CDisplayManager& manager = GetDisplayManager();
    EnterPassword(6666);
    Pass();
    ASSERT_EQ(manager.GetUserLevel(), 6);
    GetPanelMemory().SetRegister(253, 2);
    Pass();
    EXPECT_EQ(manager.GetUserLevel(), 2);
    EXPECT_EQ(Word(253), 2);
    GetPanelMemory().SetRegister(253, 8);
    Pass();
    EXPECT_EQ(manager.GetUserLevel(), 2);
    EXPECT_EQ(Word(253), 2);
    GetPanelMemory().SetRegister(253, 0xFFFF); // not a way to -1 either
    Pass();
    EXPECT_EQ(manager.GetUserLevel(), 2);
    EXPECT_EQ(Word(253), 2);
}

TEST_F(PasswordTest, TheHalvesSettingDoesNotChangeThePasswordRead)
{
    Builder builder = Screens();
    Settings settings = Passwords();
    settings.flags |= kSettingsSwapHalves;
    settings.passwords[6] = 0x00012345; // level 7, both halves in use
    StartWith(builder, settings);
    // The password field writes the value coded with the halves exchanged.
    const CAddressRef entry(0, CAddressRef::kPanelPort, 0, CAddressRef::kRegLW, 2, 2, 254);
    uint8_t bytes[4] = {0x45, 0x23, 0x01, 0x00};
    EncodeValue(entry, bytes, sizeof bytes);
    GetPanelMemory().Write(entry, bytes, sizeof bytes);
    EXPECT_EQ(Word(254), 0x0001);
    Pass();
    EXPECT_EQ(GetDisplayManager().GetUserLevel(), 7);
}

TEST_F(PasswordTest, WakingAsksForTheWakePasswordWithoutEscape)
{
    Builder builder = Screens();
    Settings settings = Passwords();
    settings.saverMinutes = 1;
    settings.flags |= kSettingsPasswordOnWake;
    settings.wakeLevel = 2;
    StartWith(builder, settings);
    Pass(600);
    ASSERT_EQ(Shown(), 9);
    GetKeyScanner().SetKeyState(1u << 9);
    Pass();
    EXPECT_EQ(Shown(), 8);
    EXPECT_TRUE(GetLcdDevice().IsBacklightOn());
    const CLoginState& login = GetLoginState();
    ASSERT_TRUE(login.IsPending());
    EXPECT_EQ(login.GetTarget(), 1);
    EXPECT_EQ(login.GetReturnScreen(), 0);
    EXPECT_EQ(login.GetRequiredLevel(), 2);
    GetKeyScanner().SetKeyState(0);
    Pass();

    Click(kKeyEscape); // nowhere to escape to
    EXPECT_EQ(Shown(), 8);
    EXPECT_TRUE(login.IsPending());
    EnterPassword(1111); // level 1 is not enough
    Pass();
    EXPECT_EQ(Shown(), 8);
    EnterPassword(2222);
    Pass();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(login.IsPending());
    EXPECT_EQ(GetDisplayManager().GetUserLevel(), 2);
}

TEST_F(PasswordTest, TheSaverOverThePasswordScreenRemembersTheTarget)
{
    Builder builder = Screens();
    Settings settings = Passwords();
    settings.saverMinutes = 1;
    StartWith(builder, settings);
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Pass();
    Click(kAddKey);
    ASSERT_EQ(Shown(), 8);
    Pass(600);
    ASSERT_EQ(Shown(), 9);
    EXPECT_EQ(GetSystemSettings().GetRememberedScreen(), 2);
    // Waking returns to screen 2, where the waiting action asks again.
    Click(kKeyDown);
    EXPECT_EQ(Shown(), 8);
    EXPECT_TRUE(GetLoginState().IsPending());
    EnterPassword(3333);
    Pass();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(Word(11), 1);
}

TEST_F(PasswordTest, APasswordScreenThatIsTheTargetCompletesAtOnce)
{
    // The editor's default password screen is screen 1, the start screen:
    // no screen is loaded when the password is accepted.
    Builder builder = Screens();
    Settings settings = Passwords();
    settings.passwordScreen = 1;
    StartWith(builder, settings);
    Click(kAddKey);
    EXPECT_EQ(Shown(), 1);
    ASSERT_TRUE(GetLoginState().IsPending());
    EXPECT_EQ(Word(10), 0);
    EnterPassword(3333);
    Pass();
    EXPECT_EQ(Word(10), 1);
    EXPECT_FALSE(GetLoginState().IsPending());
    // Not again, later, when screen 1 is shown anew.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Pass();
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 1);
    Pass();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Word(10), 1);
}
