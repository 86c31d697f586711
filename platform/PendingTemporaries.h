// Temporary files that a write has made beside its target and not yet
// renamed over it or removed. A command-line program ended by SIGTERM or
// SIGINT in the middle of a write would leave them behind as hidden
// ".kq-XXXXXX" files; with the handler installed it removes them first.
//
// The names sit in a fixed table of the program, set before the signal can
// see the file and cleared once it is gone, because a signal handler may
// neither allocate nor lock.
//
// For single-threaded programs (the command-line tools are): the signals
// are held only in the thread that makes the file, so in a program with
// other threads one of them could take the signal before the name is in
// the table.
#pragma once

#include <string>

// Sets the handler of SIGTERM and SIGINT (unless the signal is ignored, as a
// program started in the background finds SIGINT): it removes the pending
// temporaries, then ends the program as the signal would have. For the
// command-line tools; the editor ends through its own event loop.
void RemoveTemporariesWhenInterrupted();

// One temporary file, named in the table from its making until Forget (or
// the end of this object).
class CPendingTemporary {
public:
    CPendingTemporary() = default;
    ~CPendingTemporary() { Forget(); }
    CPendingTemporary(const CPendingTemporary&) = delete;
    CPendingTemporary& operator=(const CPendingTemporary&) = delete;

    // mkostemp on `pattern` (its "XXXXXX" replaced by the name made): the
    // open descriptor, closed on exec, or -1 with errno set. The name is in the table
    // before a signal can arrive; a name too long for the table, or a
    // table full of other writes, goes without.
    int Make(std::string& pattern);
    // The file has been renamed or removed: its name leaves the table.
    void Forget();

private:
    int m_slot = -1;
};
