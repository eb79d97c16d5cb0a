// SPDX-License-Identifier: MIT
// SqliteStore: the desktop's backing of the player's store, an SQLite file in WAL mode in the
// data directory, so that every completed set survives a crash or a kill.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/DataDirectoryLock.hpp"
#include "platform/Store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace cl {

class SqliteStore final : public Store {
  public:
    // The store's file name inside a data directory.
    static constexpr const char* kFileName = "store.sqlite3";
    static std::filesystem::path FilePath(const std::filesystem::path& dataDir);

    // Opens (or creates) the store in dataDir, creating the directory if needed. A file that is
    // not a usable store (unreadable, or a header that refuses every write) is moved aside as
    // store.sqlite3.corrupt-<UTC time> (with its -wal and -shm) and a fresh store begins,
    // holding whatever values could still be read from it. When the store cannot be opened for
    // writing (no permission, a read-only or full disk), the result starts from whatever could be
    // read (the main file alone when its side files are unusable and the -wal is empty) and
    // keeps changes in memory for the session. Problems are reported on `warnings`; never returns
    // null and never throws for a bad file.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dataDir,
                                             std::ostream& warnings);

    // Opens an existing store for reading without creating or changing anything. Returns null
    // when there is no store file, or when the file is not a readable store (reported on
    // `warnings`). Sets on the result stay in memory.
    static std::unique_ptr<SqliteStore> OpenReadOnly(const std::filesystem::path& dataDir,
                                                     std::ostream& warnings);

    // The store of a data directory whose writer is another running copy of the game: what the
    // file holds now (nothing when it cannot be read), with every set kept in memory.
    static std::unique_ptr<SqliteStore> OpenShared(const std::filesystem::path& dataDir,
                                                   std::ostream& warnings);

    // From now on sets stay in memory and the file keeps what it holds (a trial run).
    void StopSaving() { Close(); }

    // Keeps the data directory's lock for as long as this store lives.
    void KeepLock(std::unique_ptr<DataDirectoryLock> lock) { lock_ = std::move(lock); }

    ~SqliteStore() override;

    bool persistent() const override { return db != nullptr; }

  private:
    SqliteStore() = default;

    void WriteEntry(const Entry& entry) override;
    void EraseEntry(const std::string& key) override;
    void EraseAll() override;

    bool Exec(const char* sql);
    void ReportWriteFailure();
    void Close();

    sqlite3* db = nullptr;
    sqlite3_stmt* putStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    bool warnedWriteFailure = false;
    std::unique_ptr<DataDirectoryLock> lock_;
};

}  // namespace cl
