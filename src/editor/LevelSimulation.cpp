#include "editor/LevelSimulation.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "editor/ScratchAssets.hpp"

extern char** environ;

namespace cl {
namespace {

// What a child may print before it is cut off: one report line is a few dozen bytes.
constexpr std::size_t kMaxChildOutput = 64 * 1024;

bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

struct ChildOutcome {
    bool started = false;
    bool timedOut = false;
    bool cancelled = false;
    int status = 0;  // waitpid's
    std::string out;
    std::string err;
};

// Runs argv[0] with argv, stdin from /dev/null, and gathers its stdout and stderr. Kills it (by
// its own id) when the timeout passes or cancel is raised.
ChildOutcome RunChild(const std::vector<std::string>& argv, double timeoutSeconds,
                      const std::atomic<bool>& cancel) {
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
                if (sinks[i]->size() < kMaxChildOutput)
                    sinks[i]->append(buffer, static_cast<std::size_t>(got));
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

std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.size() > 200 ? line.substr(0, 200) + "..." : line;
}

}  // namespace

std::optional<AttemptLine> ParseAttemptLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() < 7) return std::nullopt;
    AttemptLine parsed;
    int attempt = 0;
    if (!ParseInt(fields[0], attempt) || !ParseInt(fields[1], parsed.levelNumber) ||
        !ParseInt(fields[2], parsed.catalogueIndex) || !ParseInt(fields[4], parsed.movesUsed) ||
        !ParseInt(fields[5], parsed.moveLimit))
        return std::nullopt;
    if (fields[3] != "won" && fields[3] != "lost") return std::nullopt;
    parsed.won = fields[3] == "won";
    const std::string seconds(fields[6]);
    char* end = nullptr;
    parsed.seconds = std::strtod(seconds.c_str(), &end);
    if (end != seconds.c_str() + seconds.size()) return std::nullopt;
    for (std::size_t i = 7; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        if (field == "continued") {
            parsed.continued = true;
        } else if (field.starts_with("goals=")) {
            const std::string_view list = field.substr(6);
            if (list.empty()) continue;
            for (std::string_view goal : Split(list, ',')) {
                const std::size_t slash = goal.find('/');
                std::pair<int, int> counts;
                if (slash == goal.npos || !ParseInt(goal.substr(0, slash), counts.first) ||
                    !ParseInt(goal.substr(slash + 1), counts.second))
                    return std::nullopt;
                parsed.goals.push_back(counts);
            }
        }
    }
    return parsed;
}

double SimulationSummary::Quantile(const std::vector<int>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(at));
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

LevelSimulation::~LevelSimulation() {
    cancel_ = true;
    JoinWorkers();
}

void LevelSimulation::JoinWorkers() {
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
}

bool LevelSimulation::Start(const Levels::LevelList& catalogue, int index,
                            const SimulationSettings& settings, std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (running()) return fail("a simulation is still running");
    if (index < 0 || index >= static_cast<int>(catalogue.levels.size()))
        return fail("there is no level " + std::to_string(index));
    std::error_code error;
    if (settings.executable.empty() ||
        !std::filesystem::is_regular_file(settings.executable, error))
        return fail("the game's executable is not at " + settings.executable.string());
    JoinWorkers();

    std::string why;
    std::optional<ScratchAssets> assets =
        WriteScratchAssets(catalogue, index, settings.usernamesFile, "chromalift-simulate-", &why);
    if (!assets) return fail(why);
    levelNumber_ = assets->levelNumber;
    scratch_ = std::move(assets->root);
    settings_ = settings;
    settings_.runs = std::max(settings.runs, 0);
    {
        std::lock_guard lock(mutex_);
        summary_ = {};
        summary_.total = settings_.runs;
    }
    cancel_ = false;
    nextRun_ = 0;
    started_ = true;
    const int threads = std::clamp(settings.parallel, 1, std::max(settings_.runs, 1));
    liveWorkers_ = threads;
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
    return true;
}

void LevelSimulation::Cancel() {
    cancel_ = true;
    std::lock_guard lock(mutex_);
    summary_.cancelled = true;
}

SimulationSummary LevelSimulation::summary() const {
    std::lock_guard lock(mutex_);
    return summary_;
}

void LevelSimulation::Work() {
    while (!cancel_.load()) {
        const int run = nextRun_++;
        if (run >= settings_.runs) break;
        const std::vector<std::string> argv = {
            settings_.executable.string(),
            "--headless",
            "--autoplay",
            "--report-goals",
            "--no-analytics",
            "--assets",
            scratch_->path().string(),
            "--level",
            std::to_string(levelNumber_),
            "--levels",
            "1",
            "--seed",
            std::to_string(settings_.firstSeed + static_cast<std::uint32_t>(run))};
        const ChildOutcome outcome = RunChild(argv, settings_.attemptTimeoutSeconds, cancel_);
        if (outcome.cancelled) break;
        std::optional<AttemptLine> line;
        for (std::string_view each : Split(outcome.out, '\n'))
            if ((line = ParseAttemptLine(each))) break;
        std::string failure;
        if (!outcome.started)
            failure = "could not start the game: " + outcome.err;
        else if (outcome.timedOut)
            failure = "an attempt did not end within " +
                      std::to_string(static_cast<int>(settings_.attemptTimeoutSeconds)) + " s";
        else if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0 || !line)
            failure =
                outcome.err.empty() ? "the game stopped without a report" : FirstLine(outcome.err);
        Record(failure.empty() ? line : std::nullopt, failure);
    }
    --liveWorkers_;
}

void LevelSimulation::Record(const std::optional<AttemptLine>& line, const std::string& failure) {
    std::lock_guard lock(mutex_);
    ++summary_.finished;
    if (!line) {
        ++summary_.failures;
        if (summary_.firstFailure.empty()) summary_.firstFailure = failure;
        return;
    }
    ++summary_.played;
    if (line->won) ++summary_.wins;
    summary_.moveLimit = line->moveLimit;
    summary_.movesUsed.insert(
        std::upper_bound(summary_.movesUsed.begin(), summary_.movesUsed.end(), line->movesUsed),
        line->movesUsed);
    if (summary_.goalTargets.empty()) {
        for (const auto& goal : line->goals)
            summary_.goalTargets.push_back(goal.second);
        summary_.goalsMet.assign(line->goals.size(), 0);
    }
    for (std::size_t g = 0; g < line->goals.size() && g < summary_.goalsMet.size(); ++g)
        if (line->goals[g].first >= line->goals[g].second) ++summary_.goalsMet[g];
}

}  // namespace cl
