#include "QtProcessRunner.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The program and its argument list as the bytes exec takes.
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

// Starts the program without forking this (threaded) process: the system
// makes the new process and runs nothing of ours in it before the exec,
// and an exec that fails comes back as the start's failure. The program
// starts with every signal unblocked and SIGPIPE at its default, as from a
// shell; with `ownSession` away from the editor's session, so a Ctrl+C
// meant for the editor's terminal does not end it. True with its id in
// `pid` when it runs.
bool Spawn(const ExecArguments& exec, bool ownSession, pid_t& pid)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownSession)
        flags |= POSIX_SPAWN_SETSID;
    const bool set = posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                     posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
                     posix_spawnattr_setflags(&attributes, flags) == 0;
    const bool started = set && posix_spawn(&pid, exec.Program(), nullptr, &attributes, exec.Vector(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    return started;
}

pid_t WaitFor(pid_t pid, int& status)
{
    pid_t result;
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

bool CQtProcessRunner::StartDetached(const CString& program, const std::vector<CString>& arguments)
{
    const ExecArguments exec(program, arguments);
    pid_t pid = -1;
    if (!exec.IsWhole() || !Spawn(exec, true, pid))
        return false;
    // Waited for aside, so it never stays a zombie of the editor. Should no
    // thread be had, it stays one until the editor ends: still started.
    try {
        std::thread([pid] {
            int status = 0;
            WaitFor(pid, status);
        }).detach();
    } catch (const std::system_error&) {
    }
    return true;
}

ProcessOutcome CQtProcessRunner::Run(const CString& program, const std::vector<CString>& arguments)
{
    ProcessOutcome outcome;
    const ExecArguments exec(program, arguments);
    pid_t pid = -1;
    if (!exec.IsWhole() || !Spawn(exec, false, pid))
        return outcome;
    outcome.started = true;
    int status = 0;
    if (WaitFor(pid, status) != pid)
        return outcome;
    outcome.exitedNormally = WIFEXITED(status);
    outcome.exitCode = outcome.exitedNormally ? WEXITSTATUS(status) : -1;
    return outcome;
}
