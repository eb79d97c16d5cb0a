// SPDX-License-Identifier: MIT
// ChildProcess: runs another program (the game's own executable, for a simulation) and gathers
// what it prints, with a time limit and a cancel flag that stop it by its own process id.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace cl {

struct ChildOutcome {
    bool started = false;
    bool timedOut = false;
    bool cancelled = false;
    int status = 0;  // waitpid's
    std::string out;
    std::string err;
};

// Starts argv[0] with argv, stdin from /dev/null, stdout onto outFd and stderr onto errFd (the
// caller's, which it may close once this returns). On Linux the child is killed as soon as the
// thread that started it ends, so no child outlives an editor killed by a signal; elsewhere a
// child outlives such an editor (its normal close ends them all). Returns the child's id, or -1
// with *error.
pid_t SpawnChild(const std::vector<std::string>& argv, int outFd, int errFd, std::string* error);

// Runs argv[0] with argv (started by SpawnChild), stdin from /dev/null, and gathers its stdout and stderr (each cut off
// past maxOutput bytes). Kills it (by its own id) when the timeout passes or cancel is raised.
// onOutput, when given, hears stdout as it grows, from this thread.
ChildOutcome RunChild(const std::vector<std::string>& argv, double timeoutSeconds,
                      const std::atomic<bool>& cancel, std::size_t maxOutput = 64 * 1024,
                      const std::function<void(const std::string& out)>& onOutput = {});

// The last line a child printed (the last drawing of a progress bar redrawn with carriage
// returns), cut to a length a notice can show.
std::string LastLineOf(std::string text);

// True when the child ran to the end and exited with status 0.
bool ExitedCleanly(const ChildOutcome& outcome);

}  // namespace cl
