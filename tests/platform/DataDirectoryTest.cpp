// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "platform/DataDirectory.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// One row of the rule table: the two environment values handed to DataDirectoryFor and the path it
// must return. A null pointer stands for a variable that is not set.
struct DataDirectoryCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class DataDirectoryRuleTest : public ::testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryRuleTest, FollowsTheBaseDirectoryRule) {
    const auto& c = GetParam();
    EXPECT_EQ(DataDirectoryFor(c.xdgDataHome, c.home), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirectoryRuleTest,
    ::testing::Values(DataDirectoryCase{"/xdg/data", "/home/player", "/xdg/data/chromalift"},
                      DataDirectoryCase{nullptr, "/home/player",
                                        "/home/player/.local/share/chromalift"},
                      DataDirectoryCase{"", "/home/player", "/home/player/.local/share/chromalift"},
                      // A relative XDG_DATA_HOME is invalid and ignored.
                      DataDirectoryCase{"relative/data", "/home/player",
                                        "/home/player/.local/share/chromalift"}));

TEST(DataDirectoryTest, WithoutAUsableHomeStillGivesADirectory) {
    // Only a non-empty result is required here, for null and for relative values alike; which
    // directory comes back is left open.
    EXPECT_FALSE(DataDirectoryFor(nullptr, nullptr).empty());
    EXPECT_FALSE(DataDirectoryFor("rel", "also-relative").empty());
}

TEST(TemporaryDirectoryTest, IsFreshAndRemovedWithItsContents) {
    // Declared outside the block so the path can still be checked after both directory objects are
    // gone.
    fs::path kept;
    {
        TemporaryDirectory a("chromalift-tmp/test-");
        TemporaryDirectory b("chromalift-tmp/test-");
        kept = a.path();
        ASSERT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        EXPECT_NE(a.path(), b.path());
        // The prefix contains a slash, yet the directory must sit directly in the temp directory.
        // The next check shows why that works: the slash becomes an underscore.
        EXPECT_EQ(a.path().parent_path(), fs::temp_directory_path());
        // rfind with position 0 can match only at the start, so a result of 0 means the name
        // begins with this prefix.
        EXPECT_EQ(a.path().filename().string().rfind("chromalift-tmp_test-", 0), 0u);
        // Nested content makes the removal check cover a whole tree, not just an empty directory.
        fs::create_directories(a.path() / "sub" / "deeper");
        std::ofstream(a.path() / "sub" / "file.txt") << "data";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryDirectoryTest, MovingHandsOverTheDirectory) {
    TemporaryDirectory first("chromalift-tmp-");
    const fs::path path = first.path();
    TemporaryDirectory second(std::move(first));
    EXPECT_EQ(second.path(), path);
    EXPECT_TRUE(fs::is_directory(path));
    {
        TemporaryDirectory third("chromalift-tmp-");
        const fs::path replaced = third.path();
        // Move assignment has two duties: remove the directory third already owned, then take over
        // the one from second without deleting it.
        third = std::move(second);
        EXPECT_FALSE(fs::exists(replaced));
        EXPECT_TRUE(fs::is_directory(path));
    }
    // Ownership went from first to second to third, so the end of third's scope removes the
    // directory although first and second still exist.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace cl
