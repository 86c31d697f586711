// What the editor's widget tests share.
//
// A page, dialog or window test is one Qt Test class in one program (see
// kq_add_editor_test in editor/CMakeLists.txt), run offscreen with many cases
// in one process. Each test:
// - installs a RecordingMessageSink (platform/Messages.h) with the answers it
//   scripts, and for file dialogs a scripted file-dialog seam;
// - drives the widgets as a user does (QTest clicks and keys);
// - writes a screenshot of what it built with SaveScreenshot.
#pragma once

#include "FileDialogs.h"
#include "Messages.h"
#include "ScopedEnv.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

class CKQ820Doc;
class CString;

// The seams a widget test scripts, installed for its lifetime: message boxes
// are recorded and answered from `messages` (QueueAnswer; unscripted boxes
// take their default button), file and folder choosers from `files`
// (QueueAnswer / QueueCancel; unscripted ones cancel).
class CShellTestSeams {
public:
    RecordingMessageSink messages;
    CScriptedFileDialogs files;

private:
    ScopedMessageSink m_scopedMessages{messages};
    ScopedFileDialogs m_scopedFiles{files};
};

// The build folder (KQ_BUILD_DIR).
QString BuildDir();
// The source folder (KQ_SOURCE_DIR).
QString SourceDir();

// The whole content of a file; empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes `widget` as <build>/screenshots/<name>.png; the path written, or an
// empty string when it could not be written.
QString SaveScreenshot(QWidget& widget, const QString& name);
// Copies the sample project samples/demo.ZVX into `folder` (made when
// missing) as `fileName`, with the logo.bmp it names beside it; the copy's
// path.
QString CopySampleProject(const QString& folder, const QString& fileName = QStringLiteral("demo.ZVX"));
// Opens the sample project samples/demo.ZVX into `doc` and publishes it as
// the current project. Opening makes the project's folder the current one;
// the test's own current folder is put back. False with the reason in
// `error` when the sample cannot be opened.
bool OpenSampleProject(CKQ820Doc& doc, CString& error);

// The folders of an editor made in this process, for one scope: a work
// folder of its own (Path) holding its settings, a runtime folder of its
// own for its locks and hand-over socket, the program folder at the source
// tree.
class ScopedEditorFolders {
public:
    QString Path() const { return m_work.path(); }

private:
    QTemporaryDir m_work;
    ScopedRuntimeFolder m_runtime;
    ScopedEnv m_config{"XDG_CONFIG_HOME", QFile::encodeName(m_work.path() + QStringLiteral("/config"))};
    ScopedEnv m_program{"KQCONFIG_HOME", QFile::encodeName(SourceDir())};
};
