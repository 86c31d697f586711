/*
 * Sets up a temporary folder with bin and runs, points KQCONFIG_HOME and KQ_STUB_LOG at them, and
 * reads back which programs ran with which arguments. A test installs the stub under a program's
 * name, has it started, waits with WaitForRuns and inspects Runs. Nothing is cached: each call to
 * Runs reads the record files anew.
 */
#include "StubProgramFolder.h"

#include "EditorTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

CStubProgramFolder::CStubProgramFolder()
    : m_home("KQCONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/bin"))),
      m_log("KQ_STUB_LOG", QFile::encodeName(m_dir.path() + QStringLiteral("/runs")))
{
    m_valid = m_dir.isValid() && QDir(m_dir.path()).mkpath(QStringLiteral("bin")) &&
              QDir(m_dir.path()).mkpath(QStringLiteral("runs"));
}

CStubProgramFolder::~CStubProgramFolder() = default;

QString CStubProgramFolder::StubPath()
{
    return BuildDir() + QStringLiteral("/tests/kq_stub_program");
}

bool CStubProgramFolder::InstallStub(const QString& folder, const QString& name)
{
    const QString target = folder + QLatin1Char('/') + name;
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(target);
    return QFile::copy(StubPath(), target) &&
           QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString CStubProgramFolder::Path() const
{
    return m_dir.path() + QStringLiteral("/bin");
}

QString CStubProgramFolder::LogFolder() const
{
    return m_dir.path() + QStringLiteral("/runs");
}

std::vector<CStubProgramFolder::Run> CStubProgramFolder::Runs() const
{
    std::vector<Run> runs;
    const QDir folder(LogFolder());
    // Names begin with a time stamp padded to 20 digits, so name order is time order; .part files
    // still being written do not match.
    for (const QString& name : folder.entryList({QStringLiteral("*.args")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QList<QByteArray> fields = file.readAll().split('\0');
        // A record of prog, NUL, a, NUL splits into prog, a and an empty piece, which is no
        // argument.
        if (!fields.isEmpty())
            fields.removeLast(); // after the last NUL
        Run run;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString text = QFile::decodeName(fields[i]);
            if (i == 0)
                run.program = text;
            else {
                run.arguments.append(text);
                run.argumentBytes.append(fields[i]);
            }
        }
        runs.push_back(run);
    }
    return runs;
}

bool CStubProgramFolder::WaitForRuns(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // Counts before looking at the deadline, so even a timeout of 0 accepts runs that are already
    // there.
    while (static_cast<int>(Runs().size()) < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

void CStubProgramFolder::ClearRuns() const
{
    QDir folder(LogFolder());
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}
