// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/DataDirectory.hpp"
#include "platform/SqliteStore.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// Exercises the SQLite-backed key-value store, mostly by writing through one store object, closing
// it and reading back through a second one on the same directory, so that the checks see the file
// and not values held in memory. The inner blocks in the tests exist for that: leaving one
// destroys the store before the next is opened. Tests that need a killed process or a lowered file
// size limit run the writer in a forked child and judge it by its exit status and by what it left
// on disk. A parameterized fixture repeats one recovery check over several ways of damaging the
// file.
class StoreTest : public ::testing::Test {
  protected:
    // Clears the collected warnings first, so a later check of the stream sees only what the
    // latest open said and not what an earlier one in the same test reported.
    std::unique_ptr<Store> Open() {
        warnings.str("");
        return SqliteStore::Open(dir.path(), warnings);
    }
    fs::path StoreFile() const { return SqliteStore::FilePath(dir.path()); }

    TemporaryDirectory dir{"chromalift-store-test-"};
    std::ostringstream warnings;
};

// Files in the directory whose names start with "store.sqlite3.corrupt-".
std::vector<std::string> CorruptCopies(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        if (name.rfind("store.sqlite3.corrupt-", 0) == 0) names.push_back(name);
    }
    // Directory iteration has no defined order. After sorting, a copy's plain name comes before
    // the same name with "-shm" and then "-wal" appended, which the damage test relies on when it
    // indexes the result.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the exact bit pattern for comparison. Plain == would accept 0.0 for -0.0 and would reject
// a NaN even when it came back unchanged.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The reverse of Bits, needed to build a NaN with chosen payload bits, which no ordinary literal
// gives.
float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST_F(StoreTest, ValuesOfEveryTypeSurviveReopeningExactly) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0},
        {"minus", -1},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"nan payload", FromBits(0x7fc01234u)}};
    // The strings with an embedded nul are built with an explicit length (7 and 3), because
    // construction from a bare literal would stop at the nul and test only "nul" and "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"double as text", "0.10000000000000001"},
        {"exponent", "1.0000000000000001E-05"},
        {"escapes", "tab\there\nline\\slash"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"not utf-8", "\xff\xfe\x80"}};
    {
        auto store = Open();
        for (const auto& [key, value] : ints)
            store->SetInt(key, value);
        for (const auto& [key, value] : floats)
            store->SetFloat(key, value);
        for (const auto& [key, value] : texts)
            store->SetString(key, value);
    }
    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    // The fallbacks 42, 42.0f and "?" are not among the stored values, so a key that was lost
    // shows up as a mismatch.
    for (const auto& [key, value] : ints)
        EXPECT_EQ(store->GetInt(key, 42), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(Bits(store->GetFloat(key, 42.0f)), Bits(value)) << key;
    }
    for (const auto& [key, value] : texts)
        EXPECT_EQ(store->GetString(key, "?"), value) << key;
}

TEST_F(StoreTest, AKeyOfAnotherTypeIsReadWhereThatIsSafe) {
    {
        auto store = Open();
        store->SetString("Level_ID", "176");
        store->SetInt("Currency", 720);
        store->SetFloat("Upgrade_Count_Currency", 150.0f);
        store->SetString("Negative", "-3");
        store->SetFloat("Half", 2.5f);
    }
    // Read back from the file, as the next launch reads it.
    auto store = Open();
    // Each fallback differs from the expected result, so these pass only if the stored value was
    // really converted: the text "176" to 176, the integer 720 to "720" and the float 150.0 to
    // 150.
    EXPECT_EQ(store->GetInt("Level_ID", 0), 176) << "a whole number in text";
    EXPECT_EQ(store->GetString("Currency", "-"), "720") << "an integer where text is expected";
    EXPECT_EQ(store->GetFloat("Currency", 0.0f), 720.0f);
    EXPECT_EQ(store->GetInt("Upgrade_Count_Currency", 3), 150) << "a whole-valued float";
    EXPECT_EQ(store->GetInt("Negative", 0), -3);
    EXPECT_EQ(store->GetInt("absent", 9), 9);
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(StoreTest, AValueThatCannotBeReadIsWarnedOnceAndKeptAsideWhenReplaced) {
    struct Case {
        const char* key;
        std::function<void(Store&)> store;  // the value the game cannot read as an int
    };
    // Three ways to fail as an int: text that is no number, a float with a fraction, and digits
    // beyond the int range, as 99999999999 is above 2147483647.
    const Case cases[] = {
        {"Level_ID", [](Store& s) { s.SetString("Level_ID", "level 12"); }},
        {"Half", [](Store& s) { s.SetFloat("Half", 2.5f); }},
        {"Big", [](Store& s) { s.SetString("Big", "99999999999"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The temporary store lives until the end of this statement, so it is closed again before
        // the next Open.
        c.store(*Open());
        std::ostringstream said;
        // Warnings about reading a value are looked for on std::cerr, not on the stream passed to
        // Open, so its buffer is swapped for the length of the block.
        std::streambuf* old = std::cerr.rdbuf(said.rdbuf());
        {
            auto store = Open();
            EXPECT_EQ(store->GetInt(c.key, 7), 7);
            // The second read must return the fallback again without a second warning.
            EXPECT_EQ(store->GetInt(c.key, 7), 7);
            store->SetInt(c.key, 8);
        }
        // Must be put back before "said" goes out of scope at the end of this iteration, or
        // std::cerr would keep writing to a destroyed buffer.
        std::cerr.rdbuf(old);
        const std::string text = said.str();
        EXPECT_NE(text.find(std::string("the stored \"") + c.key + "\""), std::string::npos)
            << text;
        // Searches again from one past the first match, so finding nothing means the word occurs
        // no more than once. The check above has already shown that the message is there.
        EXPECT_EQ(text.find("stored", text.find("stored") + 1), std::string::npos)
            << "warned once: " << text;

        auto reopened = Open();
        EXPECT_EQ(reopened->GetInt(c.key, 0), 8);
        const std::string aside = Store::KeptAsideKey(c.key);
        ASSERT_TRUE(reopened->HasKey(aside)) << "the unreadable value was kept";
        Store::Entry kept;
        for (const Store::Entry& e : reopened->Entries())
            if (e.key == aside) kept = e;
        // The entry kept aside must hold the original text or float. An Int here would mean that
        // the replacement 8 had been stored under the aside key instead.
        EXPECT_NE(kept.type, Store::Entry::Type::Int);
    }
}

TEST_F(StoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        auto store = Open();
        store->SetInt("key", 5);
        store->SetString("key", "five");
    }
    auto store = Open();
    // "five" is not a number, so the int read falls back to -1 and does not find the old 5. The
    // single entry shows that a key has one value whatever its type, and that replacing a readable
    // value leaves no copy aside.
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetString("key"), "five");
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
    {
        auto store = Open();
        store->SetInt("AudioMute", 1);
        store->SetInt("VibMute", 1);
        store->DeleteKey("AudioMute");
        // Deleting a key that does not exist must do nothing and leave the other keys alone.
        store->DeleteKey("never stored");
        EXPECT_FALSE(store->HasKey("AudioMute"));
        EXPECT_TRUE(store->HasKey("VibMute"));
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("AudioMute"));
        EXPECT_EQ(store->GetInt("VibMute"), 1);
        store->SetString("Currency", "120");
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("Vorlet_Debugger_Open", 1);  // a write right after a reset must stay
        store->Save();
    }
    auto store = Open();
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("Vorlet_Debugger_Open"), 1);
}

TEST_F(StoreTest, EntriesAreSortedByKeyBytes) {
    auto store = Open();
    // Covers the cases where orderings differ. Bytes compare as unsigned, so "\xff" comes last and
    // not first, "B" (0x42) comes before "a" (0x61), and the nul in "a\0b" puts it after its
    // prefix "a" but before "ab".
    const std::vector<std::string> given = {"b", "\xff", "a", "B", std::string("a\0b", 3), "ab"};
    for (const auto& key : given)
        store->SetInt(key, 1);
    std::vector<std::string> keys;
    for (const auto& e : store->Entries())
        keys.push_back(e.key);
    const std::vector<std::string> expected = {"B", "a", std::string("a\0b", 3), "ab", "b", "\xff"};
    EXPECT_EQ(keys, expected);
}

// Reads exactly size bytes unless the pipe closes first.
bool ReadExactly(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        // Zero means that every write end is closed and a negative value is an error; both end the
        // reading. A short read is no failure: the loop moves on by n bytes and asks for the rest.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes key i with a type and value computed from i alone, so the parent can recompute what must
// be there without being told. For i = 3 that is the int 18, for i = 4 a float near 0.4, for i = 5
// the text "text 5". The counter is set last, so a counter of i means that key i was set before
// it.
void WriteNumbered(Store& store, std::int32_t i) {
    const std::string key = "key" + std::to_string(i);
    switch (i % 3) {
        case 0:
            store.SetInt(key, i * 7 - 3);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) * 0.1f);
            break;
        default:
            store.SetString(key, "text " + std::to_string(i));
    }
    store.SetInt("counter", i);
}

TEST_F(StoreTest, EveryCompletedSetSurvivesSigkill) {
    // Only an upper bound, so that the child cannot run forever. If it did get through all of them
    // it would exit with 2 and the check for SIGKILL below would fail.
    constexpr std::int32_t kMaxWrites = 100000;  // the child is killed long before this
    constexpr int kReportsBeforeKill = 120;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        std::ostringstream ignored;
        auto store = SqliteStore::Open(dir.path(), ignored);
        for (std::int32_t i = 0; i < kMaxWrites; ++i) {
            WriteNumbered(*store, i);
            // The number is sent only after both sets for i have returned, so each report the
            // parent receives stands for completed writes. Four bytes are far below the size up to
            // which a pipe write is atomic, so no report arrives in part.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        // _exit skips destructors and exit handlers, so the child neither closes the store in an
        // orderly way nor runs the test framework's own shutdown.
        _exit(2);
    }
    // The parent has to give up its copy of the write end. While it stayed open, the draining loop
    // below would never see the end of the pipe and would block after the child's death.
    close(fds[1]);
    std::int32_t last = -1;
    std::int32_t report = 0;
    for (int n = 0; n < kReportsBeforeKill && ReadExactly(fds[0], &report, sizeof report); ++n) {
        last = report;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe are completed sets too.
    while (ReadExactly(fds[0], &report, sizeof report))
        last = report;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the writer was cut off in the middle of its work. An exit code of 2 or 3 would
    // mean that it finished or lost the pipe, and the test would then show nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own, status " << status;
    // Reports count from 0, so 120 of them bring the last number to at least 119.
    ASSERT_GE(last, kReportsBeforeKill - 1);

    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    ASSERT_TRUE(store->persistent());
    for (std::int32_t i = 0; i <= last; ++i) {
        const std::string key = "key" + std::to_string(i);
        ASSERT_TRUE(store->HasKey(key)) << key;
        switch (i % 3) {
            case 0:
                EXPECT_EQ(store->GetInt(key), i * 7 - 3) << key;
                break;
            case 1:
                EXPECT_EQ(store->GetFloat(key), static_cast<float>(i) * 0.1f) << key;
                break;
            default:
                EXPECT_EQ(store->GetString(key), "text " + std::to_string(i)) << key;
        }
    }
    // The set after the last report may or may not have completed, never anything later.
    EXPECT_GE(store->GetInt("counter", -1), last);
    EXPECT_LE(store->GetInt("counter", -1), last + 1);
}

TEST_F(StoreTest, RefusedWriteWarnsOnceAndKeepsTheValueForTheSession) {
    const fs::path errors = dir.path() / "stderr.txt";
    // 4 MiB, against the limit of 1 MiB set in the child, so this value cannot fit in any file the
    // child writes.
    const std::string big(4 << 20, 'x');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Sends the child's standard error to a file, where the parent can count the warnings
        // after the child has gone.
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(3);
        std::ostringstream ignored;
        auto store = SqliteStore::Open(dir.path(), ignored);
        // Stored before the limit is lowered, so this value must still be in the file at the end.
        store->SetInt("before", 1);
        // A file size limit below the value's size stands in for a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // Reads the present limits first so that only the soft limit changes and the hard limit is
        // passed back as it was.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1 << 20;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        store->SetString("big", big);
        store->SetString("big2", big);
        store->SetInt("small after", 2);
        // Checked inside the child, since values that could not be saved exist only in its memory.
        // The result reaches the parent as the exit code.
        const bool kept = store->GetString("big") == big && store->GetString("big2") == big &&
                          store->GetInt("before") == 1 && store->GetInt("small after") == 2;
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer crashed, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values were not kept in memory";

    const std::string text = ReadFile(errors);
    std::size_t warningsSeen = 0;
    // Counts each occurrence by resuming one character after the last match. Two large values are
    // refused, yet exactly one warning is expected.
    for (std::size_t at = text.find("cannot save"); at != std::string::npos;
         at = text.find("cannot save", at + 1)) {
        ++warningsSeen;
    }
    EXPECT_EQ(warningsSeen, 1u) << text;

    // The refused writes left the file intact.
    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_FALSE(store->HasKey("big"));
}

// A store of some size, closed cleanly, so the whole of it is in the main file.
void MakeStoreWithManyEntries(const fs::path& dir) {
    std::ostringstream ignored;
    auto store = SqliteStore::Open(dir, ignored);
    for (int i = 0; i < 400; ++i) {
        store->SetString("entry " + std::to_string(i), std::string(200, 'a' + i % 26));
    }
}

// Makes a valid SQLite file whose only table is not the store's, so it opens without error and can
// be told apart only by its schema. A failed ASSERT here returns from this helper alone, not from
// the test that called it.
void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES('someone', 12);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// One way to spoil the store file, given the data directory. Lambdas without captures convert to
// the plain function pointer, and the name also becomes the suffix of the test's name.
struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& dir);
};

const DamageCase kDamageCases[] = {
    {"garbage",
     [](const fs::path& dir) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i)
             bytes += static_cast<char>((i * 131 + 7) % 256);
         WriteFile(SqliteStore::FilePath(dir), bytes);
     }},
    {"truncated",
     [](const fs::path& dir) {
         MakeStoreWithManyEntries(dir);
         const auto path = SqliteStore::FilePath(dir);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"truncated header",
     [](const fs::path& dir) {
         MakeStoreWithManyEntries(dir);
         // SQLite's header is 100 bytes long, so 40 bytes leave even that incomplete.
         fs::resize_file(SqliteStore::FilePath(dir), 40);
     }},
    {"another schema",
     [](const fs::path& dir) { MakeForeignDatabase(SqliteStore::FilePath(dir)); }},
    // Every page is well formed but two keys trade places, so lookups by key go wrong: a set
    // could add a second row for a key instead of replacing the first.
    {"keys out of order",
     [](const fs::path& dir) {
         {
             std::ostringstream ignored;
             auto store = SqliteStore::Open(dir, ignored);
             store->SetInt("order-a", 1);
             store->SetInt("order-b", 2);
         }
         const auto path = SqliteStore::FilePath(dir);
         std::string bytes = ReadFile(path);
         // Both positions are found before either byte changes. After the first edit there would
         // be two copies of "order-b", and a search could hit the wrong one.
         const std::size_t a = bytes.find("order-a");
         const std::size_t b = bytes.find("order-b");
         ASSERT_NE(a, std::string::npos);
         ASSERT_NE(b, std::string::npos);
         // Offset 6 is the last letter of the seven-character key. Swapping single letters keeps
         // all lengths and offsets, so the page stays well formed and only the order is wrong.
         bytes[a + 6] = 'b';
         bytes[b + 6] = 'a';
         WriteFile(path, bytes);
     }},
};

class StoreDamageTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamageTest, UnreadableFileIsMovedAsideWithAWarningAndAFreshStoreWorks) {
    GetParam().damage(dir.path());
    // Taken before the open, since the bytes moved aside must match the damaged file exactly, with
    // no attempt at repair in between.
    const std::string damaged = ReadFile(StoreFile());
    // Leftovers of the damaged file's log must move with it, never be replayed onto the new one.
    WriteFile(dir.path() / "store.sqlite3-wal", "old log");
    WriteFile(dir.path() / "store.sqlite3-shm", "old index");
    {
        auto store = Open();
        EXPECT_NE(warnings.str().find("moved"), std::string::npos) << warnings.str();
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("Level_ID", 3);
    }
    const auto copies = CorruptCopies(dir.path());
    // The main file, "-shm" and "-wal", in that sorted order. An ASSERT, because the lines below
    // index all three.
    ASSERT_EQ(copies.size(), 3u);
    const std::string& main = copies[0];
    // store.sqlite3.corrupt-YYYYMMDDTHHMMSSZ
    ASSERT_EQ(main.size(), std::string("store.sqlite3.corrupt-20261223T180000Z").size()) << main;
    EXPECT_EQ(main[30], 'T');
    EXPECT_EQ(main.back(), 'Z');
    EXPECT_EQ(copies[1], main + "-shm");
    EXPECT_EQ(copies[2], main + "-wal");
    EXPECT_EQ(ReadFile(dir.path() / main), damaged);
    EXPECT_EQ(ReadFile(dir.path() / copies[2]), "old log");

    // The second open must be silent: the fresh store is sound, and the damage is reported once
    // and not at each launch.
    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(store->GetInt("Level_ID"), 3);
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& param) {
                             std::string name = param.param.name;
                             // Test names may not contain spaces, so "truncated header" becomes
                             // "truncated_header".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(StoreTest, HeaderMarkedReadOnlyIsKeptAsideAndItsValuesCarriedIntoAFreshStore) {
    {
        auto store = Open();
        store->SetInt("Level_ID", 12);
        store->SetString("Currency", "140");
        store->SetFloat("Upgrade_Count_Currency", 37.5f);
    }
    // Byte 18 of the header is the file format's write version; above 2, SQLite opens the file
    // but refuses every write, so progress would silently stop being saved.
    std::string bytes = ReadFile(StoreFile());
    // Guards the write to byte 18 below; a file that held no full header would make the test
    // meaningless.
    ASSERT_GT(bytes.size(), 100u);
    bytes[18] = 3;
    WriteFile(StoreFile(), bytes);
    {
        auto store = Open();
        const std::string said = warnings.str();
        EXPECT_NE(said.find("read-only"), std::string::npos) << said;
        EXPECT_NE(said.find("moved"), std::string::npos) << said;
        // The three values set above. Unlike in the damage cases the old content is still
        // readable, so it is copied over and not just moved aside.
        EXPECT_NE(said.find("3 values were carried"), std::string::npos) << said;
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->GetInt("Level_ID"), 12);
        store->SetInt("Level_ID", 13);
    }
    const auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    // The copy still has the altered byte 18, which shows that the original was set aside as found
    // and not patched.
    EXPECT_EQ(ReadFile(dir.path() / copies[0]), bytes);

    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(store->GetInt("Level_ID"), 13);
    EXPECT_EQ(store->GetString("Currency"), "140");
    EXPECT_EQ(store->GetFloat("Upgrade_Count_Currency"), 37.5f);
}

TEST_F(StoreTest, FullDiskSideFilesStillShowTheProgressAndSayThatSavingIsOff) {
    {
        auto store = Open();
        store->SetInt("Level_ID", 9);
        store->SetString("Currency", "260");
    }
    // What a session on a full disk leaves: an index file cut short and an empty log.
    WriteFile(dir.path() / "store.sqlite3-shm", "abc");
    WriteFile(dir.path() / "store.sqlite3-wal", "");
    const std::string before = ReadFile(StoreFile());
    const fs::path errors = dir.path() / "warnings.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file size limit below what the index needs stands in for the full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // 16 KiB. SQLite's shared-memory index is laid out in 32 KiB blocks, so it cannot be made
        // under this limit, while reading the existing store file is not affected.
        limit.rlim_cur = 16 << 10;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        std::ostringstream said;
        auto store = SqliteStore::Open(dir.path(), said);
        const bool shown = store->GetInt("Level_ID") == 9 && store->GetString("Currency") == "260";
        store->SetInt("Level_ID", 10);  // play goes on in memory
        const bool kept = store->GetInt("Level_ID") == 10 && !store->persistent();
        // Lifted before the warnings are written out, so that the report to the parent does not
        // fall under the simulated shortage.
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteFile(errors, said.str());
        _exit(shown ? (kept ? 0 : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game crashed, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: progress not shown, 2: not kept in memory; said: " << ReadFile(errors);
    EXPECT_NE(ReadFile(errors).find("saving is off"), std::string::npos) << ReadFile(errors);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty()) << "an intact store was moved aside";
    EXPECT_EQ(ReadFile(StoreFile()), before);

    // With room again, the store opens as it was.
    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    EXPECT_TRUE(store->persistent());
    // 9 and not 10: the child's later value lived only in its memory, as its warning said.
    EXPECT_EQ(store->GetInt("Level_ID"), 9);
}

TEST_F(StoreTest, SecondDamagedStoreDoesNotOverwriteTheFirstCopy) {
    WriteFile(StoreFile(), std::string(3000, '\x5a'));
    // The returned store is dropped at once, which closes the fresh file before the next line
    // overwrites it with new damage.
    Open();
    WriteFile(StoreFile(), std::string(3000, '\x6b'));  // within the same second, most likely
    Open();
    const auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadFile(dir.path() / copies[0]),
                                         ReadFile(dir.path() / copies[1])};
    // The test makes no claim about which copy's name sorts first, so the contents are sorted
    // instead; 0x5a comes before 0x6b.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], std::string(3000, '\x5a'));
    EXPECT_EQ(contents[1], std::string(3000, '\x6b'));
}

TEST_F(StoreTest, EmptyFileLeftByAFirstLaunchIsAFreshStoreNotADamagedOne) {
    WriteFile(StoreFile(), "");
    auto store = Open();
    EXPECT_EQ(warnings.str(), "");
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
    store->SetInt("FirstStartVorlet", 1);
    // Closes the store, so that the value read on the next line comes from the file.
    store.reset();
    EXPECT_EQ(Open()->GetInt("FirstStartVorlet"), 1);
}

TEST_F(StoreTest, DataDirectoryThatCannotBeMadeGivesAMemoryStoreAndAWarning) {
    WriteFile(dir.path() / "file", "not a directory");
    // A regular file stands where a parent directory is needed, so creating the path fails
    // whatever rights the user running the test has.
    auto store = SqliteStore::Open(dir.path() / "file" / "data", warnings);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(warnings.str().find("memory"), std::string::npos) << warnings.str();
    store->SetInt("Level_ID", 2);
    EXPECT_EQ(store->GetInt("Level_ID"), 2);
}

TEST_F(StoreTest, ReadOnlyOpenSeesAWriterThatIsStillRunningAndChangesNothing) {
    // Opening read-only must not create anything: a missing directory gives null and is still
    // missing afterwards.
    EXPECT_EQ(SqliteStore::OpenReadOnly(dir.path() / "absent", warnings), nullptr);
    EXPECT_FALSE(fs::exists(dir.path() / "absent"));

    auto writer = Open();
    writer->SetInt("Level_ID", 7);
    writer->SetString("Currency", "140");
    // The writer stays open, so its latest sets may still be in the log and not in this file. The
    // reader has to see them all the same, without folding the log into the main file.
    const std::string before = ReadFile(StoreFile());

    auto reader = SqliteStore::OpenReadOnly(dir.path(), warnings);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("Level_ID"), 7);
    EXPECT_EQ(reader->GetString("Currency"), "140");
    EXPECT_EQ(ReadFile(StoreFile()), before);
}

}  // namespace
}  // namespace cl
