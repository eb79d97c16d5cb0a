// SPDX-License-Identifier: MIT
// The editor's children (a Play window, a simulation) die with it when it is killed by a signal,
// which leaves it no chance to end them itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/LevelPlay.hpp"
#include "editor/SimulatorRun.hpp"
#include "platform/DataDirectory.hpp"

namespace cl {
namespace {

Levels::LevelList OneLevel() {
    Levels::LevelList catalogue;
    catalogue.levels.push_back({12, 3, {{11, 6}}, "{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 2, 2, 0}}"});
    return catalogue;
}

// A launcher process, standing for the editor, runs start (which starts the children) and is then
// killed with SIGKILL. This process, made the reaper of the orphans below it, gathers how each of
// them ended; an orphan still running after 10 s is counted as surviving (and then killed).
struct Orphans {
    std::vector<int> statuses;
    int survivors = 0;
};

Orphans KillTheLauncherOf(const std::function<bool()>& start) {
    Orphans orphans;
    // Scratch assets and stores of the children go here, not into the machine's temp folder: the
    // killed launcher cannot remove them.
    TemporaryDirectory scratch("chromalift-orphans-");
    EXPECT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t launcher = fork();
    if (launcher == 0) {
        setpgid(0, 0);  // its children too, so a survivor can be killed at the end
        setenv("TMPDIR", scratch.path().c_str(), 1);
        close(ready[0]);
        char started = start() ? 1 : 0;
        // Children may be started on threads of their own: wait till one exists (waitpid then
        // answers 0, "none has ended", instead of "no child"). One that ends already fails.
        for (int tries = 0; started; ++tries) {
            const pid_t ended = waitpid(-1, nullptr, WNOHANG);
            if (ended == 0) break;
            if (ended > 0 || tries == 3000) started = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        (void)!write(ready[1], &started, 1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char started = 0;
    const bool heard = read(ready[0], &started, 1) == 1;
    close(ready[0]);
    EXPECT_TRUE(heard && started)
        << "the launcher's children did not start, or ended by themselves";
    kill(launcher, SIGKILL);
    while (waitpid(launcher, nullptr, 0) < 0 && errno == EINTR) {
    }

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool killedTheRest = false;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            if (killedTheRest)
                ++orphans.survivors;
            else
                orphans.statuses.push_back(status);
        } else if (done < 0 && errno == ECHILD) {
            break;
        } else {
            if (!killedTheRest && std::chrono::steady_clock::now() > until) {
                killedTheRest = true;
                kill(-launcher, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    return orphans;
}

// Each child died by the signal its parent's death sends, or, killed between its fork and the
// moment it asked for that signal, saw its parent gone and left with 127 (the simulation's
// child is forked on a thread of its own, so the launcher may be killed that early).
void ExpectEveryChildKilled(const Orphans& orphans, std::size_t expected) {
    EXPECT_EQ(orphans.survivors, 0);
    EXPECT_EQ(orphans.statuses.size(), expected);
    for (const int status : orphans.statuses) {
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool leftAtOnce = WIFEXITED(status) && WEXITSTATUS(status) == 127;
        EXPECT_TRUE(killed || leftAtOnce)
            << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                    : "exit status " + std::to_string(WEXITSTATUS(status)));
    }
}

TEST(ChildLifetime, PlayedGamesDieWithAKilledEditor) {
    const Orphans orphans = KillTheLauncherOf([] {
        static LevelPlay play;  // never destroyed: the launcher is killed before
        PlaySettings settings;
        settings.executable = CHROMALIFT_EXECUTABLE;
        // Headless, idle on its level for far longer than the test waits.
        settings.extraArguments = {"--headless", "--frames", "100000000"};
        std::string reason;
        return play.Start(OneLevel(), 0, settings, &reason) &&
               play.Start(OneLevel(), 0, settings, &reason);
    });
    ExpectEveryChildKilled(orphans, 2);
}

TEST(ChildLifetime, ASimulationDiesWithAKilledEditor) {
    const Orphans orphans = KillTheLauncherOf([] {
        static SimulatorRun run;
        SimulatorSettings settings;
        settings.executable = CHROMALIFT_EXECUTABLE;
        settings.jobs = 1;
        std::string reason;
        return run.Start(OneLevel(), 0, "casual", 1000000, std::nullopt, settings, &reason);
    });
    ExpectEveryChildKilled(orphans, 1);
}

}  // namespace
}  // namespace cl
