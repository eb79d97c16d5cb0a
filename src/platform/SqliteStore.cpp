// SPDX-License-Identifier: MIT
#include "platform/SqliteStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <system_error>

#include "platform/RegularFile.hpp"

namespace cl {

namespace {

// Marks the file as ours, so a database of some other program is never taken for the store.
constexpr std::int32_t kApplicationId = 0x43684C66;
constexpr int kSchemaVersion = 1;

// Stored type codes; floats are kept as their 32-bit pattern in an integer column, which
// round-trips every value exactly (SQLite would turn a NaN into NULL in a REAL column).
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

enum class OpenStatus { Ok, NotAStore, Unavailable };

struct Connection {
    sqlite3* db = nullptr;
    OpenStatus status = OpenStatus::Unavailable;
    std::string reason;
    std::map<std::string, Store::Entry> entries;
    int skippedRows = 0;
};

bool MeansNotAStore(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Fails the connection with a status chosen from the SQLite error code.
Connection& Fail(Connection& c, int code) {
    c.status = MeansNotAStore(code) ? OpenStatus::NotAStore : OpenStatus::Unavailable;
    c.reason = c.db != nullptr ? sqlite3_errmsg(c.db) : sqlite3_errstr(code);
    return c;
}

Connection& Fail(Connection& c, OpenStatus status, std::string reason) {
    c.status = status;
    c.reason = std::move(reason);
    return c;
}

// Runs a statement that yields one integer (a pragma, a count).
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

int Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The whole file is checked once at open; the store is small, and a damaged page found later
// would otherwise surface as lost values in the middle of play. The full check, because the quick
// one passes keys stored out of order, under which a set can add a second row for its key.
int IntegrityCheck(sqlite3* db, bool& healthy) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    healthy = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            healthy = text != nullptr && std::strcmp(text, "ok") == 0;
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return data != nullptr ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Rows of an unknown type or with an out-of-range value are skipped, not fatal: the rest of the
// player's data is still good.
int LoadEntries(Connection& c) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM entries", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int keyType = sqlite3_column_type(stmt, 0);
        const int valueType = sqlite3_column_type(stmt, 2);
        const std::int64_t number = sqlite3_column_int64(stmt, 2);
        Store::Entry e;
        e.key = ColumnBytes(stmt, 0);
        bool valid = keyType == SQLITE_BLOB || keyType == SQLITE_TEXT;
        switch (sqlite3_column_int(stmt, 1)) {
            case kTypeInt:
                e.type = Store::Entry::Type::Int;
                valid = valid && valueType == SQLITE_INTEGER &&
                        number >= std::numeric_limits<std::int32_t>::min() &&
                        number <= std::numeric_limits<std::int32_t>::max();
                e.intValue = static_cast<int>(number);
                break;
            case kTypeFloat: {
                e.type = Store::Entry::Type::Float;
                valid = valid && valueType == SQLITE_INTEGER && number >= 0 &&
                        number <= std::numeric_limits<std::uint32_t>::max();
                const auto bits = static_cast<std::uint32_t>(number);
                std::memcpy(&e.floatValue, &bits, sizeof bits);
                break;
            }
            case kTypeText:
                e.type = Store::Entry::Type::Text;
                valid = valid && (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT);
                e.text = ColumnBytes(stmt, 2);
                break;
            default:
                valid = false;
        }
        if (valid) {
            std::string key = e.key;
            c.entries.insert_or_assign(std::move(key), std::move(e));
        } else {
            ++c.skippedRows;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int CreateSchema(sqlite3* db) {
    // IMMEDIATE takes the write lock first, so two launches at once cannot both create it.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS entries(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT "
        "NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) +
        ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
    const int rc = Execute(db, sql.c_str());
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
    return rc;
}

// Percent-escapes a path for an SQLite file: URI, so '?', '#' and '%' in a directory name do
// not end the path early.
std::string FileUri(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char ch : path.string()) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || std::strchr("/-._~", ch) != nullptr;
        if (plain && ch != 0) {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 0xf];
        }
    }
    return uri;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// True when the file's header says SQLite may not write it (a write or read format version
// above 2, bytes 18 and 19), which no store of ours ever has: damage, not a read-only disk.
bool HeaderMarksReadOnly(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return false;
    return static_cast<unsigned char>(header[18]) > 2 || static_cast<unsigned char>(header[19]) > 2;
}

enum class Access { ReadWrite, ReadOnly, Immutable };

Connection Connect(const std::filesystem::path& path, Access access) {
    Connection c;
    int rc;
    if (access == Access::ReadWrite) {
        rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    } else {
        // "immutable" reads the main file alone, with no -shm and no -wal.
        const std::string uri =
            FileUri(path) + (access == Access::Immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        rc = sqlite3_open_v2(uri.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    const bool readOnly = access != Access::ReadWrite;
    if (rc != SQLITE_OK) return Fail(c, rc);
    sqlite3_extended_result_codes(c.db, 1);
    // Another running copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(c.db, 2000);

    bool healthy = false;
    if ((rc = IntegrityCheck(c.db, healthy)) != SQLITE_OK) return Fail(c, rc);
    if (!healthy) return Fail(c, OpenStatus::NotAStore, "its pages are damaged");
    if (!readOnly && sqlite3_db_readonly(c.db, "main") == 1) {
        // Every save would fail from here on, at every launch.
        if (HeaderMarksReadOnly(path))
            return Fail(c, OpenStatus::NotAStore, "its header marks it read-only");
        return Fail(c, OpenStatus::Unavailable, "the file is read-only");
    }

    std::int64_t applicationId = 0;
    std::int64_t objects = 0;
    if ((rc = QueryInt(c.db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInt(c.db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) {
        return Fail(c, rc);
    }
    const bool blank = applicationId == 0 && objects == 0;
    if (!blank && applicationId != kApplicationId) {
        return Fail(c, OpenStatus::NotAStore, "it holds some other program's data");
    }
    if (blank && readOnly) {
        c.status = OpenStatus::Ok;  // an empty file: an empty store
        return c;
    }
    if (!readOnly) {
        // WAL: a write appends to the log and a kill mid-write leaves the last committed state.
        // synchronous=FULL syncs the log at every commit, so a completed set survives not only a
        // killed process (NORMAL would already give that) but also a power cut or an OS crash;
        // sets are rare (level ends, settings), so the sync per set costs nothing noticeable.
        if ((rc = Execute(c.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
            (rc = Execute(c.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
            return Fail(c, rc);
        }
        if (blank && (rc = CreateSchema(c.db)) != SQLITE_OK) return Fail(c, rc);
    }
    if ((rc = LoadEntries(c)) != SQLITE_OK) {
        // Our marker but no readable table: a damaged or foreign file all the same.
        if ((rc & 0xff) == SQLITE_ERROR) return Fail(c, OpenStatus::NotAStore, "no entries table");
        return Fail(c, rc);
    }
    c.status = OpenStatus::Ok;
    return c;
}

void CloseConnection(Connection& c) {
    sqlite3_close(c.db);
    c.db = nullptr;
}

// A read-only look at the store that creates and changes nothing. Without a -wal there is
// nothing to recover, so the main file is read alone. When the side files cannot be used (a full
// disk leaves a -shm too short to map) and the -wal is empty, the main file alone is still the
// whole store: an empty log holds no committed write to skip.
Connection ConnectReadOnly(const std::filesystem::path& path, bool& sideFilesSkipped) {
    sideFilesSkipped = false;
    std::error_code ec;
    const auto wal = WithSuffix(path, "-wal");
    if (!std::filesystem::exists(wal, ec)) return Connect(path, Access::Immutable);
    Connection c = Connect(path, Access::ReadOnly);
    const bool walEmpty = std::filesystem::file_size(wal, ec) == 0 && !ec;
    if (c.status != OpenStatus::Unavailable || !walEmpty) return c;
    Connection direct = Connect(path, Access::Immutable);
    if (direct.status != OpenStatus::Ok) {
        CloseConnection(direct);
        return c;
    }
    CloseConnection(c);
    sideFilesSkipped = true;
    return direct;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames the store and its -wal and -shm out of the way. The -wal must go too: left behind, it
// would be replayed onto the fresh store. Returns the new name of the main file, or empty on
// failure.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string stem = path.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = stem;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) ||
                    std::filesystem::exists(WithSuffix(target, "-wal"), ec);
         ++n) {
        target = stem + "-" + std::to_string(n);  // never overwrite an earlier corrupt copy
    }
    std::filesystem::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto from = WithSuffix(path, suffix);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    return target;
}

void WarnSkipped(std::ostream& warnings, const std::filesystem::path& path, int skipped) {
    if (skipped == 0) return;
    warnings << "chromalift: " << skipped << " unreadable entries of the store " << path.string()
             << " were ignored\n";
}

// SQLite opens the store and its side files by name and would wait for ever on a pipe put in
// their place: each is checked first. Empty when all are usable, else what is wrong.
std::string UnusableFile(const std::filesystem::path& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const auto file = WithSuffix(path, suffix);
        std::string why;
        if (!AbsentOrRegularFile(file, &why))
            return file.string() + " is " +
                   (why == "not a regular file" ? why : "unusable: " + why);
    }
    return {};
}

}  // namespace

std::filesystem::path SqliteStore::FilePath(const std::filesystem::path& dataDir) {
    return dataDir / kFileName;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& dataDir,
                                               std::ostream& warnings) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    const auto path = FilePath(dataDir);
    const char* memoryOnly = "; saving is off: progress is kept in memory only for this session\n";

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        warnings << "chromalift: cannot create the data directory " << dataDir.string() << " ("
                 << ec.message() << ")" << memoryOnly;
        store->ReportNotSaving();
        return store;
    }

    if (const std::string unusable = UnusableFile(path); !unusable.empty()) {
        warnings << "chromalift: cannot open the store: " << unusable << memoryOnly;
        store->ReportNotSaving();
        return store;
    }

    // A first look through a read-only connection: a writable one could rewrite or delete a
    // damaged file's -wal and -shm before we know to keep them. What it reads also serves the
    // session if the file turns out to be readable but not writable, and is carried into the
    // fresh store if it turns out to be readable but not usable.
    Connection probe;
    bool sideFilesSkipped = false;
    if (std::filesystem::exists(path, ec)) {
        probe = ConnectReadOnly(path, sideFilesSkipped);
        CloseConnection(probe);
    }
    // Moves a file that is not a store out of the way; false when it cannot be moved.
    const auto moveAside = [&](const std::string& reason) {
        std::string error;
        const auto aside = MoveAside(path, error);
        if (aside.empty()) {
            warnings << "chromalift: the store " << path.string() << " is not usable (" << reason
                     << ") and could not be moved aside (" << error << ")" << memoryOnly;
            store->ReportNotSaving();
            return false;
        }
        warnings << "chromalift: the store " << path.string() << " was not usable (" << reason
                 << "); it was moved to " << aside.string() << " and a fresh store begins\n";
        store->ReportKeptAside(aside.filename().string());
        return true;
    };
    // What the read-only look could read of a file that is moved aside.
    std::map<std::string, Entry> carried;
    if (probe.status == OpenStatus::NotAStore) {
        if (!moveAside(probe.reason)) return store;
        probe = Connection();
    }
    Connection c = Connect(path, Access::ReadWrite);
    if (c.status == OpenStatus::NotAStore) {
        // Damage the read-only look could not see (it found the file busy, or readable but
        // refusing writes).
        CloseConnection(c);
        if (probe.status == OpenStatus::Ok) carried = std::move(probe.entries);
        if (!moveAside(c.reason)) {
            store->Load(std::move(carried));
            return store;
        }
        probe = Connection();
        c = Connect(path, Access::ReadWrite);
    }
    if (c.status != OpenStatus::Ok) {
        CloseConnection(c);
        warnings << "chromalift: cannot open the store " << path.string() << " for writing ("
                 << c.reason << ")" << memoryOnly;
        store->ReportNotSaving();
        if (probe.status == OpenStatus::Ok) {
            if (sideFilesSkipped)
                warnings << "chromalift: its -shm and -wal files could not be used; the progress "
                            "shown is what the store file itself holds\n";
            store->Load(std::move(probe.entries));
        } else if (!carried.empty()) {
            store->Load(std::move(carried));
        }
        return store;
    }
    WarnSkipped(warnings, path, c.skippedRows);
    store->Load(std::move(c.entries));
    store->db = c.db;
    const char* put = "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)";
    const char* erase = "DELETE FROM entries WHERE key = ?1";
    if (sqlite3_prepare_v3(store->db, put, -1, SQLITE_PREPARE_PERSISTENT, &store->putStatement,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(store->db, erase, -1, SQLITE_PREPARE_PERSISTENT, &store->deleteStatement,
                           nullptr) != SQLITE_OK) {
        warnings << "chromalift: cannot use the store " << path.string() << " ("
                 << sqlite3_errmsg(store->db) << ")" << memoryOnly;
        store->ReportNotSaving();
        store->Close();
    }
    if (!carried.empty()) {
        // Written through like any set, so they are in the fresh file before play begins.
        for (const auto& [key, entry] : carried)
            store->WriteEntry(entry);
        warnings << "chromalift: " << carried.size()
                 << " values were carried from it into the fresh store\n";
        store->Load(std::move(carried));
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const std::filesystem::path& dataDir,
                                                       std::ostream& warnings) {
    const auto path = FilePath(dataDir);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    if (const std::string unusable = UnusableFile(path); !unusable.empty()) {
        warnings << "chromalift: cannot read the store: " << unusable << "\n";
        return nullptr;
    }
    bool sideFilesSkipped = false;
    Connection c = ConnectReadOnly(path, sideFilesSkipped);
    if (c.status != OpenStatus::Ok) {
        CloseConnection(c);
        warnings << "chromalift: cannot read the store " << path.string() << " (" << c.reason
                 << ")\n";
        return nullptr;
    }
    WarnSkipped(warnings, path, c.skippedRows);
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->Load(std::move(c.entries));
    // Nothing is written through a read-only store; its values are a snapshot of the file.
    CloseConnection(c);
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenShared(const std::filesystem::path& dataDir,
                                                     std::ostream& warnings) {
    std::unique_ptr<SqliteStore> store = OpenReadOnly(dataDir, warnings);
    if (!store) store.reset(new SqliteStore());
    store->ReportInUseElsewhere();
    return store;
}

SqliteStore::~SqliteStore() {
    Close();
}

void SqliteStore::Close() {
    sqlite3_finalize(putStatement);
    sqlite3_finalize(deleteStatement);
    putStatement = nullptr;
    deleteStatement = nullptr;
    sqlite3_close(db);
    db = nullptr;
}

void SqliteStore::WriteEntry(const Entry& e) {
    if (db != nullptr) {
        sqlite3_stmt* s = putStatement;
        // A refused bind (a value too big) must not go on to store a NULL in its place.
        int rc = sqlite3_bind_blob64(s, 1, e.key.data(), e.key.size(), SQLITE_TRANSIENT);
        switch (e.type) {
            case Entry::Type::Int:
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, e.intValue);
                break;
            case Entry::Type::Float: {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &e.floatValue, sizeof bits);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeFloat);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, bits);
                break;
            }
            case Entry::Type::Text:
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeText);
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_blob64(s, 3, e.text.data(), e.text.size(), SQLITE_TRANSIENT);
                }
                break;
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) ReportWriteFailure();
    }
}

void SqliteStore::EraseEntry(const std::string& key) {
    if (db != nullptr) {
        int rc = sqlite3_bind_blob64(deleteStatement, 1, key.data(), key.size(), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = sqlite3_step(deleteStatement);
        sqlite3_reset(deleteStatement);
        sqlite3_clear_bindings(deleteStatement);
        if (rc != SQLITE_DONE) ReportWriteFailure();
    }
}

void SqliteStore::EraseAll() {
    if (db != nullptr && !Exec("DELETE FROM entries")) ReportWriteFailure();
}

bool SqliteStore::Exec(const char* sql) {
    return Execute(db, sql) == SQLITE_OK;
}

void SqliteStore::ReportWriteFailure() {
    const std::string reason = sqlite3_errmsg(db);
    // A failed statement inside a transaction can leave it open; end it so later writes work.
    if (sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
    if (warnedWriteFailure) return;
    warnedWriteFailure = true;
    ReportNotSaving();
    std::cerr << "chromalift: cannot save to the store (" << reason
              << "); changes are kept in memory for this session\n";
}

}  // namespace cl
