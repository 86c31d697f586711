#include "QtProcessRunner.h"

#include "QtText.h"

#include <QProcess>
#include <QStringList>

namespace {

QStringList ToQStringList(const std::vector<CString>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const CString& text : texts)
        list.append(ToQString(text));
    return list;
}

void Prepare(QProcess& process, const CString& program, const std::vector<CString>& arguments)
{
    process.setProgram(ToQString(program));
    process.setArguments(ToQStringList(arguments));
    // The program writes where the editor writes; nothing is read back.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
}

} // namespace

bool CQtProcessRunner::StartDetached(const CString& program, const std::vector<CString>& arguments)
{
    QProcess process;
    Prepare(process, program, arguments);
    return process.startDetached();
}

ProcessOutcome CQtProcessRunner::Run(const CString& program, const std::vector<CString>& arguments)
{
    ProcessOutcome outcome;
    QProcess process;
    Prepare(process, program, arguments);
    process.start();
    if (!process.waitForStarted(-1))
        return outcome;
    outcome.started = true;
    process.waitForFinished(-1);
    outcome.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = outcome.exitedNormally ? process.exitCode() : -1;
    return outcome;
}
