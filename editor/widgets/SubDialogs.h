// The one road by which the editor's windows run a modal sub-dialog (an
// entry, an address, the settings a command opens). The program runs it
// modally; a test installs a runner that drives the dialog as a user would
// (shows it, fills it, presses OK or Cancel) and gives its result, so no
// modal loop hangs an offscreen test. As the message seam (Messages.h), it
// is one object of the editor context: each test starts with none.
//
//     if (RunSubDialog(dialog) == QDialog::Accepted) ...
//
//     const ScopedSubDialogRunner runner([](QDialog& dialog) {
//         dialog.show();
//         ... drive it with QTest ...
//         return dialog.result();
//     });
#pragma once

#include <functional>

class QDialog;

using SubDialogRunner = std::function<int(QDialog& dialog)>;

// Runs the dialog through the installed runner, modally without one; gives
// QDialog::Accepted or QDialog::Rejected.
int RunSubDialog(QDialog& dialog);

// Installs the runner (empty: run modally again); gives the one installed
// before.
SubDialogRunner SetSubDialogRunner(SubDialogRunner runner);

// Installs a runner for the lifetime of this object.
class ScopedSubDialogRunner {
public:
    explicit ScopedSubDialogRunner(SubDialogRunner runner);
    ~ScopedSubDialogRunner();
    ScopedSubDialogRunner(const ScopedSubDialogRunner&) = delete;
    ScopedSubDialogRunner& operator=(const ScopedSubDialogRunner&) = delete;

private:
    SubDialogRunner m_previous;
};
