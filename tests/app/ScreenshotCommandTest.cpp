// SPDX-License-Identifier: MIT
// `chromalift --screenshot` as a command: the process ends as soon as the file is written, with
// the GL driver left to the exit. It must still say what it wrote (or why it could not), exit
// with the right status and leave no scratch data directory behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataDirectory.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

struct ShotCase {
    const char* name;
    bool writable;  // whether the picture's folder exists
    int status;     // the exit status
    const char* stdoutHas;
    const char* stderrHas;
};

struct ScreenshotCommandTest : ::testing::TestWithParam<ShotCase> {};

TEST_P(ScreenshotCommandTest, SaysWhatItDidExitsSoAndLeavesNoScratch) {
    const ShotCase c = GetParam();
    TemporaryDirectory dir("chromalift-screenshot-command-");
    const std::filesystem::path scratch = dir.path() / "tmp";
    std::filesystem::create_directory(scratch);
    const std::filesystem::path shot = dir.path() / (c.writable ? "" : "missing") / "shot.png";
    const std::string outLog = (dir.path() / "stdout.txt").string();
    const std::string errLog = (dir.path() / "stderr.txt").string();
    const std::string command =
        "timeout 120 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 TMPDIR=" +
        scratch.string() + " " + CHROMALIFT_EXECUTABLE + " --screenshot " + shot.string() +
        " --frames 2 --no-analytics >" + outLog + " 2>" + errLog;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status) << ReadFile(errLog);
    EXPECT_NE(ReadFile(outLog).find(c.stdoutHas), std::string::npos) << ReadFile(outLog);
    EXPECT_NE(ReadFile(errLog).find(c.stderrHas), std::string::npos) << ReadFile(errLog);
    EXPECT_EQ(std::filesystem::exists(shot), c.writable);
    if (c.writable) {
        EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
    }
    // The scratch data directory the run made is gone with it.
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ScreenshotCommandTest,
                         ::testing::Values(ShotCase{"Written", true, 0, "chromalift: wrote ", ""},
                                           ShotCase{"Unwritable", false, 1, "", "cannot write"}),
                         [](const ::testing::TestParamInfo<ShotCase>& shown) {
                             return shown.param.name;
                         });

}  // namespace
}  // namespace cl
