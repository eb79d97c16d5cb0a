// SPDX-License-Identifier: MIT
#include "editor/LevelPlay.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "editor/ChildProcess.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

// Starts game processes and keeps each in games_ until it is reaped. Start and StartReplay differ
// only in the arguments and assets they hand to Spawn, which launches the child with its output
// going to a log in that game's own temporary directory. Poll and WaitAll both go through Reap,
// which collects the exit status, reads the log and drops the entry. A child that is never reaped
// stays in games_, so running() falls only when one of the two is called.
constexpr std::size_t kMaxLogBytes = 64 * 1024;

}  // namespace

// SIGTERM comes first so that a game can close by itself; those still listed after three seconds
// get SIGKILL. Reaped games have already left games_, so the second round signals only the
// remaining ones. Closing can therefore take about six seconds.
LevelPlay::~LevelPlay() {
    for (const Game& game : games_)
        kill(game.pid, SIGTERM);
    if (!WaitAll(3.0)) {
        for (const Game& game : games_)
            kill(game.pid, SIGKILL);
        WaitAll(3.0);
    }
}

bool LevelPlay::Start(const Levels::LevelList& catalogue, int index, const PlaySettings& settings,
                      std::string* reason) {
    std::string why;
    std::optional<ScratchAssets> assets =
        WriteScratchAssets(catalogue, index, settings.usernamesFile, "chromalift-play-", &why);
    if (!assets) {
        if (reason) *reason = why;
        return false;
    }
    // The level number comes from the scratch assets, not from index, because an entry past the
    // played range is put in another entry's place.
    const std::vector<std::string> arguments = {"--assets", assets->root.path().string(),
                                                "--level",  std::to_string(assets->levelNumber),
                                                "--save",   "--no-analytics"};
    return Spawn(settings, arguments, std::move(assets), reason);
}

bool LevelPlay::StartReplay(const std::filesystem::path& replay, const PlaySettings& settings,
                            std::string* reason) {
    return Spawn(settings, {"--replay", replay.string()}, std::nullopt, reason);
}

// The directory is made for replays too, since the log lives there. The executable comes first,
// then the settings' extra arguments, then those of this call.
bool LevelPlay::Spawn(const PlaySettings& settings, std::vector<std::string> arguments,
                      std::optional<ScratchAssets> assets, std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    std::error_code error;
    if (settings.executable.empty() ||
        !std::filesystem::is_regular_file(settings.executable, error))
        return fail("the game's executable is not at " + settings.executable.string());
    std::optional<TemporaryDirectory> data;
    try {
        data.emplace("chromalift-play-store-");
    } catch (const std::system_error& e) {
        return fail(std::string("no folder for the game's store: ") + e.what());
    }
    const std::filesystem::path log = data->path() / "play.log";

    std::vector<std::string> argv = {settings.executable.string()};
    argv.insert(argv.end(), settings.extraArguments.begin(), settings.extraArguments.end());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // A replay keeps no store: only a play is given the fresh data directory.
    if (assets) {
        argv.push_back("--data-dir");
        argv.push_back(data->path().string());
    }
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (logFd < 0)
        return fail("the game did not start: no log file: " +
                    std::error_code(errno, std::generic_category()).message());
    std::string spawnError;
    const pid_t pid = SpawnChild(argv, logFd, logFd, &spawnError);
    // Closed before the pid is checked, so the descriptor is released on failure as well.
    close(logFd);
    if (pid < 0) return fail("the game did not start: " + spawnError);
    // Cleared only once a child exists: a start that fails leaves the former game's messages in
    // place.
    problem_.clear();
    lastOutput_.clear();
    games_.push_back(Game{pid, std::move(assets), std::move(*data), log});
    return true;
}

bool LevelPlay::Reap(std::size_t i, bool wait) {
    int status = 0;
    pid_t done = 0;
    // A signal can interrupt waitpid before it has a result, so EINTR means ask again. Any other
    // error falls through and counts as a failed game, which takes it off the list.
    do {
        done = waitpid(games_[i].pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return false;
    // Must come before the erase below, because the entry owns the directory that holds the log.
    const std::string output = ReadTextFile(games_[i].log, kMaxLogBytes).value_or("");
    if (i + 1 == games_.size()) lastOutput_ = output;
    const bool failed = done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    // A game closed with the editor is no failure of the level.
    const bool endedByUs = done > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    if (failed && !endedByUs) {
        const std::string last = LastLineOf(output);
        problem_ = "The game ended with an error" + (last.empty() ? "." : ": " + last);
    }
    games_.erase(games_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

void LevelPlay::Poll() {
    // Goes backwards because Reap erases entry i: only the entries after it shift, and those were
    // already visited.
    for (std::size_t i = games_.size(); i-- > 0;)
        Reap(i, false);
}

bool LevelPlay::WaitAll(double timeoutSeconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Polls before looking at the clock, so even a timeout of 0 collects the games that have
    // already ended.
    while (!games_.empty()) {
        Poll();
        if (games_.empty()) break;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace cl
