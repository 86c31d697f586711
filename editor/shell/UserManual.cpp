#include "UserManual.h"

#include "Messages.h"
#include "Paths.h"
#include "QtText.h"

#include <QDesktopServices>
#include <QUrl>

CString UserManualPath(const CString& programFolder)
{
    return programFolder + u"/doc/User Manual.pdf";
}

bool OpenUserManual(const CString& programFolder, const std::function<bool(const CString&)>& openFile)
{
    CString folder = programFolder;
    if (folder.IsEmpty())
        GetModulePath(folder, false);
    const CString path = UserManualPath(folder);
    // The desktop is handed the file itself (no command line is built), and
    // only a file that is there.
    const bool opened = FileExists(path)
                        && (openFile ? openFile(path)
                                     : QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path))));
    if (!opened)
        ShowMessage(CString::Format(u"Open %s error, you may  open it manually !", u"\"" + path + u"\""),
                    MessageButtons::Ok, MessageIcon::Warning);
    return opened;
}
