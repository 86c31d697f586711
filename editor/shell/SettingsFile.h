// The editor's settings file, an INI file as QSettings writes it, found by
// the bytes of its path. Qt opens a file only by a decoded name, and a name
// that is not UTF-8 does not survive the decoding (it would name a
// look-alike file); so the file's bytes are read and written by the
// platform's own functions, and QSettings works on a copy of them in a
// temporary folder of this process's own. The content stays what QSettings
// always wrote, and an older file still reads.
//
// The file is read only when it is a regular file of a sensible size (a
// named pipe would keep a reader waiting for ever), and written as every
// output of the suite is: whole or not at all, a link in its place replaced
// instead of written through, never into a pipe, device or folder, never
// over a file the user may not write.
#pragma once

#include "CString.h"

#include <functional>

class QSettings;

// A file missing reads as no settings. False, with `error` naming the file
// and why, when it cannot be read.
bool ReadSettingsFile(const CString& file, const std::function<void(QSettings&)>& read, CString& error);

// Reads the file as ReadSettingsFile, lets `change` change the settings
// and writes them back. The file's folder, and the folder that holds it,
// are made when missing (owner-only, as the XDG folders' rules ask);
// nothing above them, so a missing home is never made. False, with `error`
// naming the file and why, when it cannot be read or written; the file
// then stays as it was.
bool ChangeSettingsFile(const CString& file, const std::function<void(QSettings&)>& change, CString& error);
