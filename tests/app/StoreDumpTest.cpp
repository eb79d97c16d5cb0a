// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "app/StoreDump.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/SqliteStore.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// Collects names only, in a set, because directory_iterator gives no fixed order. Comparing two
// listings shows files added, removed or renamed, but not changed contents.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

class StoreDumpTest : public ::testing::Test {
  protected:
    // The caller owns the store and closes it by letting it go. Any warning while opening fails
    // the test, so the later checks start from a clean open.
    std::unique_ptr<Store> OpenStore() {
        std::ostringstream warnings;
        auto store = SqliteStore::Open(dir.path(), warnings);
        EXPECT_EQ(warnings.str(), "");
        return store;
    }
    int Dump(const fs::path& dataDir) {
        // Both streams are emptied first, so a test that dumps twice sees only the output of the
        // latest dump.
        out.str("");
        err.str("");
        return RunStoreDump(dataDir, out, err);
    }

    TemporaryDirectory dir{"chromalift-dump-test-"};
    std::ostringstream out;
    std::ostringstream err;
};

// Keys are inserted out of order and must come out sorted by bytes, which puts capitals before
// small letters: Upgrade_Count_Currency precedes empty.
TEST_F(StoreDumpTest, PrintsEveryEntryInKeyByteOrderWithTypesAndEscapes) {
    {
        // The inner scope closes the store before the dump reads it.
        auto store = OpenStore();
        store->SetInt("Level_ID", 12);
        store->SetInt("StartLevel", -1);
        store->SetString("Currency", "0.10000000000000001");
        store->SetFloat("Upgrade_Count_Currency", 150.0f);
        store->SetFloat("tenth", 0.1f);
        // Floats print as the shortest text that reads back to the same float, so the smallest
        // denormal is 1e-45 and 0.1f is 0.1 without trailing digits.
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("negative zero", -0.0f);
        store->SetString("tab\tkey", "line\nbreak and back\\slash");
        store->SetString("empty", "");
        // Tab, newline and backslash have short escapes; other control bytes, carriage return
        // included, become \x and two hex digits. Escaping keeps each entry on one line with three
        // fields.
        store->SetString("zcontrol\r", "bell\a esc\x1b[2J del\x7f");
        store->SetInt("\xc3\xa9", 1);  // above every ASCII key in byte order
        store->SetInt("AudioMute", 0);
    }
    EXPECT_EQ(Dump(dir.path()), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(),
              "AudioMute\tint\t0\n"
              "Currency\ttext\t0.10000000000000001\n"
              "Level_ID\tint\t12\n"
              "StartLevel\tint\t-1\n"
              "Upgrade_Count_Currency\tfloat\t150\n"
              "empty\ttext\t\n"
              "negative zero\tfloat\t-0\n"
              "tab\\tkey\ttext\tline\\nbreak and back\\\\slash\n"
              "tenth\tfloat\t0.1\n"
              "tiny\tfloat\t1e-45\n"
              "zcontrol\\x0d\ttext\tbell\\x07 esc\\x1b[2J del\\x7f\n"
              "\xc3\xa9\tint\t1\n");
}

TEST_F(StoreDumpTest, NoStorePrintsNothingAndCreatesNothing) {
    const fs::path absent = dir.path() / "no" / "such" / "dir";
    EXPECT_EQ(Dump(absent), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(fs::exists(dir.path() / "no"));

    EXPECT_EQ(Dump(dir.path()), 0);  // the directory exists, the store does not
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(Listing(dir.path()).empty());
}

TEST_F(StoreDumpTest, LeavesAClosedStoreExactlyAsItWas) {
    // The temporary store is destroyed at the end of this statement, so it is already closed when
    // the first listing is taken.
    OpenStore()->SetInt("Level_ID", 1);
    const auto before = Listing(dir.path());
    EXPECT_EQ(Dump(dir.path()), 0);
    EXPECT_EQ(out.str(), "Level_ID\tint\t1\n");
    EXPECT_EQ(Listing(dir.path()), before);  // no -wal or -shm left behind
}

TEST_F(StoreDumpTest, ShowsTheLatestValuesWhileTheGameHoldsTheStoreOpen) {
    // The store stays open until the test ends, so the dump must read beside a live connection.
    auto game = OpenStore();
    game->SetInt("Level_ID", 1);
    game->SetInt("Level_ID", 2);
    EXPECT_EQ(Dump(dir.path()), 0);
    EXPECT_EQ(out.str(), "Level_ID\tint\t2\n");
}

TEST_F(StoreDumpTest, DamagedStoreIsReportedAndLeftInPlace) {
    // A SQLite file starts with a fixed header text, which 4096 equal bytes lack. Unlike a missing
    // store, this gives status 1, and the file must be neither renamed nor deleted.
    std::ofstream(SqliteStore::FilePath(dir.path()), std::ios::binary) << std::string(4096, '\x42');
    const auto before = Listing(dir.path());
    EXPECT_EQ(Dump(dir.path()), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot read the store"), std::string::npos) << err.str();
    EXPECT_EQ(Listing(dir.path()), before);
}

}  // namespace
}  // namespace cl
