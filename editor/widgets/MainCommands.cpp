#include "MainCommands.h"

#include "CommandIds.h"
#include "EditorContext.h"

#include <utility>

namespace {

struct MainCommandSlot {
    MainCommandRunner runner;
};

} // namespace

void SetMainCommandRunner(MainCommandRunner runner)
{
    EditorObject<MainCommandSlot>().runner = std::move(runner);
}

void RunMainCommand(unsigned command)
{
    // A copy: the command may replace the runner (the frame closing).
    const MainCommandRunner runner = EditorObject<MainCommandSlot>().runner;
    if (runner)
        runner(command);
}

void OpenLanguageSettings()
{
    RunMainCommand(ID_LANGUAGE_SETTINGS);
}
