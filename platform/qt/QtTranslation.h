// The interface language. The programs' texts are Chinese; a translation set
// (a Qt .qm file) beside the program gives them in another language, and Qt's
// own texts (the buttons of message boxes and wizards, the file chooser) then
// stay Qt's English. Without the set Qt's own texts are Chinese too, from the
// system's Qt translations.
#pragma once

#include "CString.h"

#include <QTranslator>

#include <memory>

class QCoreApplication;

// Installs the interface language on `app`: the set "<setName>.qm" from the
// program folder when it is there and readable (a null name: none), else
// Chinese. The set, installed until it is destroyed; null for Chinese.
std::unique_ptr<QTranslator> InstallInterfaceLanguage(QCoreApplication& app, const char* setName);

// Loads the translation set at `path` and installs it on the application
// until the returned object is destroyed; null, with the reason on stderr,
// when the file is missing or is no set (not a regular file, too large, not
// a .qm).
std::unique_ptr<QTranslator> InstallTranslationSet(const CString& path);
