// Why a file could not be opened, read or written, in the interface
// language: one text for each kind of failure, shared by every reader and
// writer of files, so that a user reads the same words wherever it happens.
#pragma once

#include "CString.h"

enum class FileAction { Open, Read, Write };

// "无法打开文件“PATH”：REASON" (or read, write), translated.
CString FileFailureText(FileAction action, const CString& path, const CString& reason);

// The system's reason for `error` (an errno value), translated. The common
// reasons have texts of their own; any other is named by its number.
CString SystemErrorText(int error);

// Reasons that are not the system's.
enum class FileProblem {
    NotRegular, // a folder, a named pipe, a device
    TooLarge,   // larger than the reader takes
    ShortRead,  // ended before the size it had when it was opened
    TooShort,   // shorter than its format needs
    ReadOnly,        // a file this user may not write
    ReadOnlyFolder,  // a file in a folder this user may not write
    OtherUsersEntry, // another user's entry in a sticky folder that is not this user's
};
CString FileProblemText(FileProblem problem);
