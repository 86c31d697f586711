// How pages and dialogs run one of the main frame's commands, as its menu
// would, without knowing the frame: the frame installs its runner in the
// editor context while it lives. Without a runner nothing happens.
#pragma once

#include <functional>

using MainCommandRunner = std::function<void(unsigned command)>;

void SetMainCommandRunner(MainCommandRunner runner);
void RunMainCommand(unsigned command);

// The language settings (command 32783): what the language choosers of the
// text pages and the alarm list open; it runs to its end.
void OpenLanguageSettings();
