/*
 * Keeps one replaceable runner in the editor context and sends each sub-dialog through it, or
 * through exec() when it is empty.
 */
#include "SubDialogs.h"

#include "EditorContext.h"

#include <QDialog>

#include <utility>

namespace {

struct SubDialogSlot {
    SubDialogRunner runner;
};

} // namespace

int RunSubDialog(QDialog& dialog)
{
    // A copy: the dialog may install another runner while it runs.
    const SubDialogRunner runner = EditorObject<SubDialogSlot>().runner;
    return runner ? runner(dialog) : dialog.exec();
}

SubDialogRunner SetSubDialogRunner(SubDialogRunner runner)
{
    return std::exchange(EditorObject<SubDialogSlot>().runner, std::move(runner));
}

ScopedSubDialogRunner::ScopedSubDialogRunner(SubDialogRunner runner)
    : m_previous(SetSubDialogRunner(std::move(runner)))
{
}

ScopedSubDialogRunner::~ScopedSubDialogRunner()
{
    // Puts the earlier runner back, so nested scopes must end in reverse order.
    SetSubDialogRunner(std::move(m_previous));
}
