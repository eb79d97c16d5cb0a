// SPDX-License-Identifier: MIT
// DataDirectoryLock: makes one process at a time the writer of a data directory's store, so two
// copies of the game never overwrite each other's progress. It is an advisory lock on a file in
// the directory, which the kernel drops when the process ends however it ends: a killed game
// never leaves a stale lock behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace cl {

class DataDirectoryLock {
  public:
    static constexpr const char* kFileName = "chromalift.lock";

    enum class Outcome {
        Held,   // this process is the writer
        InUse,  // another running process holds the lock
        Failed  // no lock could be taken (no directory, no permission, not a regular file)
    };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<DataDirectoryLock> lock;  // set when Held
        std::string reason;                       // why, when Failed
        long holder = 0;                          // when InUse: the holder's process id, if known
    };

    // Creates the directory when needed and takes the lock without waiting.
    static Attempt TryAcquire(const std::filesystem::path& dataDir);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace cl
