#pragma once
// Runs a function in a forked child so a test can kill it at an arbitrary moment (crash tests).
// The child never returns into the test runner: it ends with _exit, skipping exit handlers.
// The body may call the ready function once to let WaitReady() in the parent return.

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class ChildProcess {
public:
    using ReadyFunction = std::function<void()>;

    // Starts the child at once; the body's return value is its exit code.
    explicit ChildProcess(const std::function<int(const ReadyFunction& ready)>& body)
    {
        int fds[2] = {-1, -1};
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid == 0) {
            ::close(fds[0]);
            const int writeEnd = fds[1];
            const int code = body([writeEnd] {
                const char byte = 1;
                [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
            });
            ::_exit(code);
        }
        ::close(fds[1]);
        readEnd = fds[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        if (IsRunning()) Kill();
        if (readEnd >= 0) ::close(readEnd);
    }

    bool IsStarted() const { return pid > 0; }

    // Blocks until the child calls ready; false if it ended first.
    bool WaitReady()
    {
        char byte = 0;
        for (;;) {
            const ssize_t got = ::read(readEnd, &byte, 1);
            if (got == 1) return true;
            if (got < 0 && errno == EINTR) continue;
            return false;
        }
    }

    // SIGKILL, then reaps; returns the wait status.
    int Kill()
    {
        ::kill(pid, SIGKILL);
        return Wait();
    }

    // Reaps the child; returns the wait status.
    int Wait()
    {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        return status;
    }

private:
    bool IsRunning() const { return pid > 0; }

    pid_t pid = -1;
    int readEnd = -1;
};

} // namespace testing_support
