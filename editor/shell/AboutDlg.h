// The about box (100, "关于ZORVEK QW7400"): the program's picture, its line
// of description and the version text of the installation, which is the
// whole of version.txt in the program folder, or "版本号: V 1.0.0" when
// there is none.
#pragma once

#include "CString.h"

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    enum { IDD = 100 };
    enum ControlId { IDC_PICTURE = 1209, IDC_VERSION = 1210, IDC_OK = 1 };

    // The version text of `programFolder` (GetModulePath when empty).
    explicit CAboutDlg(QWidget* parent = nullptr, const CString& programFolder = CString());
};

// The about box's version text: version.txt of the folder read as text in
// the system's encoding (UTF-8; a file that is not valid UTF-8 is read as
// GBK, as older installations wrote it); the built-in text when there is
// no such file, and also (with the reason on stderr) when it is not a
// regular file or is larger than 64 KB.
CString ReadVersionText(const CString& programFolder);
