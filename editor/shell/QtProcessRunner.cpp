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

// Forks with a pipe on which the child reports a failed exec. The child
// runs `child` with the pipe's write end and never returns; the parent gets
// the child's id, or -1 when it could not fork, and the read end in
// `report`.
template <typename Child>
pid_t ForkWithReport(int& report, Child&& child)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        child(ends[1]);
        _exit(127);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return -1;
    }
    report = ends[0];
    return pid;
}

} // namespace

bool CQtProcessRunner::StartDetached(const CString& program, const std::vector<CString>& arguments)
{
    const ExecArguments exec(program, arguments);
    if (!exec.IsWhole())
        return false;
    int report = -1;
    const pid_t middle = ForkWithReport(report, [&exec](int reportEnd) {
        // Away from the editor's session: a Ctrl+C meant for the editor's
        // terminal does not end the program.
        setsid();
        const pid_t started = fork();
        if (started == 0)
            ExecOrReport(exec, reportEnd);
        _exit(started < 0 ? 1 : 0);
    });
    if (middle < 0)
        return false;
    int status = 0;
    const bool forked = WaitFor(middle, status) == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const bool started = ExecSucceeded(report) && forked;
    close(report);
    return started;
}

ProcessOutcome CQtProcessRunner::Run(const CString& program, const std::vector<CString>& arguments)
{
    ProcessOutcome outcome;
    const ExecArguments exec(program, arguments);
    if (!exec.IsWhole())
        return outcome;
    int report = -1;
    const pid_t child = ForkWithReport(report, [&exec](int reportEnd) { ExecOrReport(exec, reportEnd); });
    if (child < 0)
        return outcome;
    outcome.started = ExecSucceeded(report);
    close(report);
    int status = 0;
    if (WaitFor(child, status) != child || !outcome.started)
        return outcome;
    outcome.exitedNormally = WIFEXITED(status);
    outcome.exitCode = outcome.exitedNormally ? WEXITSTATUS(status) : -1;
    return outcome;
}
