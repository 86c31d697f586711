#include "QtProcessRunner.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program and its argument list as the bytes exec takes, made before
// the fork: the child may only call what is safe after a fork.
class ExecArguments {
public:
    ExecArguments(const CString& program, const std::vector<CString>& arguments)
    {
        m_bytes.reserve(arguments.size() + 1);
        m_bytes.push_back(program.ToFileName());
        for (const CString& argument : arguments)
            m_bytes.push_back(argument.ToFileName());
        for (std::string& bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    const char* Program() const { return m_bytes.front().c_str(); }
    char* const* Vector() const { return m_pointers.data(); }
    // An argument holding a NUL byte cannot be handed over whole.
    bool IsWhole() const
    {
        for (const std::string& bytes : m_bytes)
            if (bytes.find('\0') != std::string::npos)
                return false;
        return true;
    }

private:
    std::vector<std::string> m_bytes;
    std::vector<char*> m_pointers;
};

// In the child: the program replaces it, or the reason it could not goes
// down `report`. The program starts with every signal unblocked and SIGPIPE
// at its default, as from a shell.
[[noreturn]] void ExecOrReport(const ExecArguments& exec, int report)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    execv(exec.Program(), exec.Vector());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

pid_t WaitFor(pid_t pid, int& status)
{
    pid_t result;
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

// True when the exec reported on `report` succeeded: the pipe closed
// (close-on-exec) without a word.
bool ExecSucceeded(int report)
{
    int error = 0;
    ssize_t got;
    do {
        got = read(report, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == 0;
}

} // namespace

bool CQtProcessRunner::StartDetached(const CString& program, const std::vector<CString>& arguments)
{
    const ExecArguments exec(program, arguments);
    int report[2];
    if (!exec.IsWhole() || pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = fork();
    if (middle == 0) {
        close(report[0]);
        // Away from the editor's session: a Ctrl+C meant for the editor's
        // terminal does not end the program.
        setsid();
        const pid_t program = fork();
        if (program == 0)
            ExecOrReport(exec, report[1]);
        _exit(program < 0 ? 1 : 0);
    }
    close(report[1]);
    bool started = false;
    if (middle > 0) {
        int status = 0;
        const bool forked = WaitFor(middle, status) == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        started = ExecSucceeded(report[0]) && forked;
    }
    close(report[0]);
    return started;
}

ProcessOutcome CQtProcessRunner::Run(const CString& program, const std::vector<CString>& arguments)
{
    ProcessOutcome outcome;
    const ExecArguments exec(program, arguments);
    int report[2];
    if (!exec.IsWhole() || pipe2(report, O_CLOEXEC) != 0)
        return outcome;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        ExecOrReport(exec, report[1]);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return outcome;
    }
    outcome.started = ExecSucceeded(report[0]);
    close(report[0]);
    int status = 0;
    if (WaitFor(child, status) != child || !outcome.started)
        return outcome;
    outcome.exitedNormally = WIFEXITED(status);
    outcome.exitCode = outcome.exitedNormally ? WEXITSTATUS(status) : -1;
    return outcome;
}
