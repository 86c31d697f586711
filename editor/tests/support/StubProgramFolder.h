// A temporary program folder with stub programs (StubProgram.cpp) under the
// names of the programs the editor starts, for the tests of the starts.
// While it lives, KQCONFIG_HOME names it and KQ_STUB_LOG names its record
// folder; the destructor restores both.
#pragma once

#include "ScopedEnv.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

class CStubProgramFolder {
public:
    struct Run {
        // The file that ran.
        QString program;
        QStringList arguments;
        // The arguments' bytes as the program got them.
        QList<QByteArray> argumentBytes;
    };

    CStubProgramFolder();
    ~CStubProgramFolder();
    CStubProgramFolder(const CStubProgramFolder&) = delete;
    CStubProgramFolder& operator=(const CStubProgramFolder&) = delete;

    // The stub program as built (next to the test programs).
    static QString StubPath();
    // Copies the stub into `folder` as `name`; false when it cannot.
    static bool InstallStub(const QString& folder, const QString& name);

    bool IsValid() const { return m_valid; }
    QString Path() const;
    // Installs the stub in this folder as `name`.
    bool Install(const QString& name) { return InstallStub(Path(), name); }

    // Every run recorded so far, oldest first.
    std::vector<Run> Runs() const;
    // Waits until at least `count` runs are recorded.
    bool WaitForRuns(int count, int timeoutMs = 10000) const;
    void ClearRuns() const;

private:
    QString LogFolder() const;

    QTemporaryDir m_dir;
    bool m_valid = false;
    ScopedEnv m_home;
    ScopedEnv m_log;
};
