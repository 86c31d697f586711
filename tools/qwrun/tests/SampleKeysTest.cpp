// The committed sample project, compiled by kqtool as the editor compiles
// it, run by qwrun's session with key clicks: its function keys as the
// editor wrote them jump, go back and ask for the password.
#include "DisplayManager.h"
#include "PanelMemory.h"
#include "QwrunSession.h"
#include "Runtime.h"
#include "SimPlcMemory.h"
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

} // namespace

TEST(SampleKeysTest, TheSampleKeysJumpReturnAndAskForThePassword)
{
    TempFolder folder;
    const std::string image = (folder.Path() / "demo.bin").string();
    const std::string command = "KQCONFIG_HOME='" + EnvOr("KQ_SOURCE_DIR", ".") + "' '" + EnvOr("KQ_BUILD_DIR", ".") +
                                "/bin/kqtool' compile '" + EnvOr("KQ_SOURCE_DIR", ".") + "/samples/demo.ZVX' '" +
                                image + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    CRuntime runtime;
    CQwrunSession session;
    ASSERT_TRUE(session.Start(image));
    session.AddPress(5, 3); // screen 1: key 5 jumps to screen 2
    session.AddPress(4, 6); // screen 2: key 4 goes back
    session.Run(5);
    CDisplayManager& manager = GetDisplayManager();
    EXPECT_EQ(manager.GetCurrentScreen(), 2);
    session.Run(3);
    EXPECT_EQ(manager.GetCurrentScreen(), 1);
    EXPECT_EQ(manager.GetPreviousScreen(), 2);

    // Key 3 sets the PLC word at address 10 to 0 and needs level 1. The
    // sample's password screen is screen 1 itself.
    const CAddressRef word(0, 0, 1, 5, 0x22, 1, 10);
    const uint8_t seventySeven[2] = {77, 0};
    ASSERT_TRUE(GetSimPlcMemory().Write(word, seventySeven, sizeof seventySeven));
    session.AddPress(3, 10);
    session.Run(4);
    uint8_t value[2] = {0, 0};
    ASSERT_TRUE(GetSimPlcMemory().Read(word, value, sizeof value));
    EXPECT_EQ(value[0], 77); // refused for now
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 1);

    const CAddressRef entry(0, CAddressRef::kPanelPort, 0, CAddressRef::kRegLW, 2, 2, 254);
    const uint8_t password[4] = {0x35, 0x14, 0, 0}; // 5173
    GetPanelMemory().Write(entry, password, sizeof password);
    session.Run(3);
    EXPECT_EQ(manager.GetUserLevel(), 8); // every level has 5173: the highest wins
    ASSERT_TRUE(GetSimPlcMemory().Read(word, value, sizeof value));
    EXPECT_EQ(value[0], 0);
}
