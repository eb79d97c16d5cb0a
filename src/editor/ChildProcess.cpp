#include "editor/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

extern char** environ;

namespace cl {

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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        outcome.err = std::error_code(spawned, std::generic_category()).message();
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
