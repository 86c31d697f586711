// Qt's own texts (the buttons of message boxes and wizards, the file
// chooser) in the language of the interface: Chinese from the Qt
// translations of the system, unless a string table file replaces the
// built-in Chinese texts.
#pragma once

class QCoreApplication;

// Installs the translation on `app`; false when none was loaded (another
// language in use, or the system has no Qt translations).
bool InstallQtTranslation(QCoreApplication& app);
