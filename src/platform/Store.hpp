// The player's key-value store: ints, floats and texts by key, kept in SQLite so that every
// completed set survives a crash or a kill. Everything the player earns lives here.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cl {

class Store {
  public:
    // One stored value. Keys and texts are byte strings, kept exactly as given.
    struct Entry {
        enum class Type { Int, Float, Text };
        std::string key;
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };

    // The store's file name inside a data directory.
    static constexpr const char* kFileName = "store.sqlite3";
    static std::filesystem::path FilePath(const std::filesystem::path& dataDir);

    // Opens (or creates) the store in dataDir, creating the directory if needed. A file that is
    // not a readable store is moved aside as store.sqlite3.corrupt-<UTC time> (with its -wal and
    // -shm) and a fresh store begins. When the store cannot be opened for writing (no
    // permission, a read-only disk), the result starts from whatever could be read and keeps
    // changes in memory for the session. Problems are reported on `warnings`; never returns null
    // and never throws for a bad file.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir,
                                       std::ostream& warnings);

    // Opens an existing store for reading without creating or changing anything. Returns null
    // when there is no store file, or when the file is not a readable store (reported on
    // `warnings`). Sets on the result stay in memory.
    static std::unique_ptr<Store> OpenReadOnly(const std::filesystem::path& dataDir,
                                               std::ostream& warnings);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Reads: a missing key, or a key stored with another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, std::string defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Writes: each one is on disk when it returns, replacing any value of any type under the
    // key. If the disk refuses (full, read-only), a warning goes to stderr once per session and
    // the value is kept in memory, so the session plays on.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A flush point for callers that expect one; every write is already durable.
    void Save();

    // Every entry, sorted by the bytes of the key. A snapshot: later writes do not change it.
    std::vector<Entry> Entries() const;

    // False when the values live in memory only (the file could not be opened).
    bool persistent() const { return db != nullptr; }

  private:
    Store() = default;

    void Put(Entry entry);
    bool Exec(const char* sql);
    void ReportWriteFailure();
    void Close();

    sqlite3* db = nullptr;
    sqlite3_stmt* putStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    bool warnedWriteFailure = false;
    std::map<std::string, Entry> entries;  // the whole store; it is small and read often
};

}  // namespace cl
