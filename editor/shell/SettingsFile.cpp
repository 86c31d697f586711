/*
 * Lets a callback work through QSettings on a temporary copy of the file's bytes. Reading stops
 * after the callback; changing goes on to flush the copy, read it back, make the folders and
 * replace the real file. The real file is touched only in that last step, so an earlier failure
 * leaves it alone.
 */
#include "SettingsFile.h"

#include "FileErrors.h"
#include "Paths.h"
#include "QtText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

namespace {

// A few keys; a larger file is not this program's.
constexpr size_t kMaxSettingsFileBytes = size_t{1} << 20;

// The file's bytes; none when it is missing.
bool ReadBytes(const CString& file, CByteArray& bytes, CString& error)
{
    bytes.clear();
    // A missing file succeeds with no bytes, so the callback then sees an empty copy.
    return !PathExists(file) || ReadFileBytes(file, bytes, error, kMaxSettingsFileBytes);
}

// The copy of `bytes` QSettings works on, in `folder` under a name Qt keeps
// as it is; empty, with `error` naming `file`, when it cannot be made.
QString MakeCopy(const QTemporaryDir& folder, const CByteArray& bytes, const CString& file, FileAction action,
                 CString& error)
{
    QFile copy(folder.filePath(QStringLiteral("settings.conf")));
    // Comparing the written count with the size also catches a short write. The file object closes
    // on return, which flushes the bytes before QSettings opens the copy.
    const bool made = folder.isValid() && copy.open(QIODevice::WriteOnly) &&
                      copy.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
                          qint64(bytes.size());
    if (!made) {
        error = FileFailureText(action, file,
                                FromQString(folder.isValid() ? copy.errorString() : folder.errorString()));
        return QString();
    }
    return copy.fileName();
}

// Makes `folder` (owner-only) unless it is there; false with the system's
// reason in `reason`.
bool MakeFolder(const CString& folder, int& reason)
{
    // mkdir makes one level only, and an entry that already exists counts as success.
    if (folder.IsEmpty() || ::mkdir(NativePath(folder).c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    reason = errno;
    return false;
}

} // namespace

bool ReadSettingsFile(const CString& file, const std::function<void(QSettings&)>& read, CString& error)
{
    CByteArray bytes;
    if (!ReadBytes(file, bytes, error))
        return false;
    const QTemporaryDir folder;
    const QString copy = MakeCopy(folder, bytes, file, FileAction::Read, error);
    if (copy.isEmpty())
        return false;
    // Declared after the folder, so it is destroyed first, before the folder removes the copy.
    QSettings settings(copy, QSettings::IniFormat);
    read(settings);
    return true;
}

bool ChangeSettingsFile(const CString& file, const std::function<void(QSettings&)>& change, CString& error)
{
    CByteArray bytes;
    if (!ReadBytes(file, bytes, error))
        return false;
    const QTemporaryDir folder;
    const QString copy = MakeCopy(folder, bytes, file, FileAction::Write, error);
    if (copy.isEmpty())
        return false;
    {
        QSettings settings(copy, QSettings::IniFormat);
        change(settings);
        // Writes the changes out now, so that status can report a failure; the block's end then
        // closes the settings before the copy is reopened.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            // QSettings gives no system error number, so a general I/O error stands in as the
            // reason.
            error = FileFailureText(FileAction::Write, file, SystemErrorText(EIO));
            return false;
        }
    }
    QFile changed(copy);
    if (!changed.open(QIODevice::ReadOnly)) {
        error = FileFailureText(FileAction::Write, file, FromQString(changed.errorString()));
        return false;
    }
    const QByteArray content = changed.readAll();
    CString settingsFolder = file;
    StripFileName(settingsFolder, false);
    // For /home/u/.config/KQconfig/KQconfig.conf this is /home/u/.config, and settingsFolder is
    // the KQconfig folder below it.
    CString above = settingsFolder;
    StripFileName(above, false);
    int reason = 0;
    // The outer folder must come first, as the inner one cannot be made without it. Doing this
    // only after the change worked means a failed change creates no folders.
    if (!MakeFolder(above, reason) || !MakeFolder(settingsFolder, reason)) {
        error = FileFailureText(FileAction::Write, file, SystemErrorText(reason));
        return false;
    }
    return WriteFileAtomically(file, CByteArray(content.begin(), content.end()), error);
}
