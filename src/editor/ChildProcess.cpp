// SPDX-License-Identifier: MIT
#include "editor/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

extern char** environ;

namespace cl {

pid_t SpawnChild(const std::vector<std::string>& argv, int outFd, int errFd, std::string* error) {
    const auto fail = [error](int code) -> pid_t {
        if (error) *error = std::error_code(code, std::generic_category()).message();
        return -1;
    };
    if (argv.empty()) return fail(EINVAL);
    // Everything the child needs is made before the fork: until its exec, a copy of a process
    // with threads may only make calls that take no lock.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0) return fail(errno);
    // The child's errno if it cannot exec comes back through this; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        const int code = errno;
        close(input);
        return fail(code);
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
#ifdef __linux__
        // Dies with the thread that started it. A parent gone before the prctl took effect was
        // reparented already and would never send the signal, hence the second check.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
#else
        (void)parent;
#endif
        if (dup2(input, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
            code = errno;
        } else {
            execve(args[0], args.data(), environ);
            code = errno;
        }
        (void)!write(report[1], &code, sizeof code);
        _exit(127);
    }
    const int forkError = errno;
    close(input);
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return fail(forkError);
    }
    int childError = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return fail(childError);
    }
    return pid;
}

ChildOutcome RunChild(const std::vector<std::string>& argv, double timeoutSeconds,
                      const std::atomic<bool>& cancel, std::size_t maxOutput,
                      const std::function<void(const std::string& out)>& onOutput) {
    ChildOutcome outcome;
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec, or children started at the same time by other threads would hold each
    // other's pipes open and no reader would ever see the end.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return outcome;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return outcome;
    }
    pid_t pid = SpawnChild(argv, outPipe[1], errPipe[1], &outcome.err);
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return outcome;
    }
    outcome.started = true;

    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(std::max(timeoutSeconds, 0.0));
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        if (!killed && (cancel.load() || std::chrono::steady_clock::now() > deadline)) {
            outcome.cancelled = cancel.load();
            outcome.timedOut = !outcome.cancelled;
            kill(pid, SIGKILL);
            killed = true;
        }
        if (poll(fds, 2, 100) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                if (sinks[i]->size() < maxOutput)
                    sinks[i]->append(buffer, static_cast<std::size_t>(got));
                if (i == 0 && onOutput) onOutput(outcome.out);
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    while (waitpid(pid, &outcome.status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
}

std::string LastLineOf(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::size_t at = text.rfind('\n');
    std::string line = at == std::string::npos ? text : text.substr(at + 1);
    if (const std::size_t cr = line.rfind('\r'); cr != std::string::npos)
        line = line.substr(cr + 1);
    return line.size() > 240 ? line.substr(0, 240) + "..." : line;
}

bool ExitedCleanly(const ChildOutcome& outcome) {
    return outcome.started && !outcome.timedOut && !outcome.cancelled &&
           WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0;
}

}  // namespace cl
