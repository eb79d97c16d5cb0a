// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/DataDirectory.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// Checks reading a text file under a size limit and replacing one atomically, each test working in
// its own temporary directory. The tests prepare and inspect files through the fixture's plain
// stream helpers and not through the functions under test, so an error in one cannot hide an error
// in the other. Directory listings are compared as well, because an atomic write goes through a
// temporary file beside the target that must not remain.
class TextFileTest : public ::testing::Test {
  protected:
    void Write(const fs::path& path, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends.
        // Binary mode keeps every byte as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Names in the directory, so a test sees any temporary left behind.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryDirectory dir{"chromalift-textfile-test-"};
    // Initialized from dir, so dir has to be declared before it.
    fs::path file = dir.path() / "level.json";
};

TEST_F(TextFileTest, ReadsEveryByteUpToTheLimit) {
    // Six bytes including the nul, hence the explicit length. A limit of 6 accepts them and 5
    // refuses, so the limit itself is still allowed.
    const std::string text("a\0b\r\n\xFF", 6);
    Write(file, text);
    EXPECT_EQ(ReadTextFile(file, 6), text);

    std::string reason;
    EXPECT_EQ(ReadTextFile(file, 5, &reason), std::nullopt);
    EXPECT_NE(reason.find("larger than the limit of 5 bytes"), std::string::npos) << reason;
}

TEST_F(TextFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    // Opening a pipe that has no writer would normally block, and /dev/zero never ends, so reading
    // either like a file would hang the test or run into the limit with another reason.
    const std::vector<fs::path> refused = {dir.path(), dir.path() / "pipe", "/dev/zero"};
    for (const fs::path& path : refused) {
        std::string reason;
        EXPECT_EQ(ReadTextFile(path, 1024, &reason), std::nullopt) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
    }
    std::string reason;
    EXPECT_EQ(ReadTextFile(dir.path() / "absent", 1024, &reason), std::nullopt);
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
}

TEST_F(TextFileTest, AtomicWriteCreatesAndReplacesLeavingNoTemporary) {
    ASSERT_TRUE(WriteTextFileAtomically(file, "first"));
    EXPECT_EQ(Read(file), "first");
    ASSERT_TRUE(WriteTextFileAtomically(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(Read(file), std::string("sec\0ond", 7));
    ASSERT_TRUE(WriteTextFileAtomically(file, ""));
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"level.json"});
}

TEST_F(TextFileTest, AtomicWriteRemovesTheTemporariesKilledWritersLeftBehind) {
    // A process that has ended: its id names no running process now.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    // Until it is waited for, an ended child still occupies its process id and would count as
    // existing.
    waitpid(dead, nullptr, 0);
    const std::string stale = ".level.json.tmp-" + std::to_string(dead) + "-0";
    // The parent of the test process is still running, so a temporary carrying its id may be in
    // use and must stay. The third name has a dead writer but belongs to another target.
    const std::string live = ".level.json.tmp-" + std::to_string(getppid()) + "-0";
    const std::string other = ".other.json.tmp-" + std::to_string(dead) + "-0";
    for (const std::string& name : {stale, live, other})
        std::ofstream(dir.path() / name) << std::string(1000, 'x');

    ASSERT_TRUE(WriteTextFileAtomically(file, "new"));
    std::vector<std::string> expected = {live, other, "level.json"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected) << "only the dead writer's temporary of this file went";
}

TEST_F(TextFileTest, AtomicWriteKeepsThePermissionBitsOfTheFileItReplaces) {
    Write(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteTextFileAtomically(file, "new"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFileTest, AtomicWriteThroughALinkReplacesTheLinkedFile) {
    const fs::path real = dir.path() / "real.json";
    Write(real, "old");
    // The target is now a link. Renaming a temporary over it would replace the link itself and
    // leave real.json with the old text.
    fs::create_symlink(real, file);
    ASSERT_TRUE(WriteTextFileAtomically(file, "new"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(Read(real), "new");
}

TEST_F(TextFileTest, FailedAtomicWriteSaysWhyAndLeavesEverythingAsItWas) {
    Write(file, "old");
    fs::create_directory(dir.path() / "folder");
    // Two different failures: the parent directory does not exist, and the target is itself a
    // directory.
    const std::vector<fs::path> targets = {dir.path() / "missing" / "level.json",
                                           dir.path() / "folder"};
    for (const fs::path& target : targets) {
        std::string reason;
        EXPECT_FALSE(WriteTextFileAtomically(target, "new", &reason)) << target;
        EXPECT_FALSE(reason.empty()) << target;
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "level.json"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
}

}  // namespace
}  // namespace cl
