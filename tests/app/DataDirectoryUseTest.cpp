// SPDX-License-Identifier: MIT
// What happens to a player's data directory when two copies of the game use it, when a level is
// tried with --level, and when a file in it is not a file: real processes of the game on a real
// directory, since the lock and the pipes are the kernel's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSetup.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/DataDirectoryLock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SqliteStore.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneList.hpp"
#include "screens/AlreadyRunningNotice.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the game's executable, its output kept in files beside the data directory.
class GameProcess {
  public:
    GameProcess(const fs::path& logs, std::vector<std::string> args) : logs_(logs) {
        static int counter = 0;
        const std::string name = std::to_string(++counter);
        out_ = logs / ("out-" + name);
        err_ = logs / ("err-" + name);
        args.insert(args.begin(), CHROMALIFT_EXECUTABLE);
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit status, or -1 when it has not ended within the time (it is then killed).
    int Wait(std::chrono::seconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            std::this_thread::sleep_for(20ms);
        }
        Kill();
        return -1;
    }
    void Kill() {
        if (status_ >= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        status_ = 137;
    }
    pid_t pid() const { return pid_; }
    std::string out() const { return Slurp(out_); }
    std::string err() const { return Slurp(err_); }

  private:
    fs::path logs_, out_, err_;
    pid_t pid_ = -1;
    int status_ = -1;
};

class DataDirectoryUseTest : public ::testing::Test {
  protected:
    DataDirectoryUseTest() { fs::create_directories(data); }

    // A player at level 20 (shown as 21) with 720 coins.
    void StoreProgress() {
        std::ostringstream warnings;
        auto store = SqliteStore::Open(data, warnings);
        store->SetInt("Level_ID", 20);
        store->SetInt("StartLevel", 20);
        store->SetInt("FirstStartVorlet", 1);
        VorletHelper::StoreSetDouble(*store, "Currency", 720);
    }
    std::pair<int, double> SavedProgress() {
        std::ostringstream warnings;
        auto store = SqliteStore::OpenReadOnly(data, warnings);
        if (!store) return {-1, -1.0};
        return {store->GetInt("Level_ID", 0), VorletHelper::StoreGetDouble(*store, "Currency", 0)};
    }
    // Waits until the game process holds the directory's lock: the holder writes its id into the
    // lock file once it has the lock. (Taking the lock to look would race with the game.)
    bool WaitForLock(const GameProcess& holder) {
        for (int i = 0; i < 1500; ++i) {
            if (Slurp(data / DataDirectoryLock::kFileName) == std::to_string(holder.pid()) + "\n")
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    GameProcess Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", data.string(), "--assets", CHROMALIFT_SOURCE_DIR});
        return GameProcess(scratch.path(), std::move(args));
    }

    TemporaryDirectory scratch{"chromalift-data-use-test-"};
    fs::path data = scratch.path() / "data";
};

TEST_F(DataDirectoryUseTest, ASecondHeadlessRunRefusesADirectoryInUseAndAKillLeavesNoLock) {
    StoreProgress();
    GameProcess first = Run({"--headless", "--frames", "100000000"});
    ASSERT_TRUE(WaitForLock(first)) << first.err();

    GameProcess bot = Run({"--headless", "--autoplay", "--levels", "3"});
    EXPECT_EQ(bot.Wait(), 1);
    EXPECT_NE(bot.err().find("is in use by another running chromalift"), std::string::npos)
        << bot.err();
    EXPECT_EQ(bot.out(), "") << "no attempt was played";

    // A read-only tool reads the store the game is writing.
    GameProcess dump = Run({"--store-dump"});
    EXPECT_EQ(dump.Wait(), 0) << dump.err();
    EXPECT_NE(dump.out().find("Level_ID\tint\t20"), std::string::npos) << dump.out();

    // The kernel drops the lock of a killed game: the next run is the writer.
    first.Kill();
    GameProcess after = Run({"--headless", "--autoplay", "--levels", "1"});
    EXPECT_EQ(after.Wait(), 0) << after.err();
    EXPECT_EQ(after.err().find("in use"), std::string::npos) << after.err();
}

TEST_F(DataDirectoryUseTest, ASecondGameOnTheSameProgressSaysSoOffersToQuitAndSavesNothing) {
    StoreProgress();
    GameProcess first = Run({"--headless", "--frames", "100000000"});
    ASSERT_TRUE(WaitForLock(first)) << first.err();

    GameConfig config;
    config.dataDir = data;
    config.assetsRoot = CHROMALIFT_SOURCE_DIR;
    config.whenInUse = GameConfig::WhenInUse::PlayWithoutSaving;
    std::ostringstream warnings;
    {
        std::unique_ptr<Engine> engine = CreateGameEngine(config, GameScenes(), warnings);
        ASSERT_NE(engine, nullptr);
        engine->LoadScene(0);
        for (int i = 0; i < 3; ++i)
            engine->Step(1.0f / 60.0f);
        AlreadyRunningNotice* notice = engine->scene().FindObjectOfType<AlreadyRunningNotice>();
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(notice->screen->activeSelf()) << "the window says so";
        EXPECT_NE(notice->message->text.find("with this progress: level 21, 720 coins"),
                  std::string::npos)
            << notice->message->text;
        // Whatever this copy does stays in memory.
        engine->store().SetInt("Level_ID", 1);
        VorletHelper::StoreSetDouble(engine->store(), "Currency", 40);
        notice->PlayOn();
        EXPECT_FALSE(notice->screen->activeSelf());
        notice->Quit();
        EXPECT_TRUE(engine->quitRequested());
    }
    EXPECT_NE(warnings.str().find("in use by another running chromalift"), std::string::npos);
    first.Kill();
    EXPECT_EQ(SavedProgress(), std::make_pair(20, 720.0)) << "nothing of the second copy's";
}

TEST_F(DataDirectoryUseTest, TryingALevelKeepsTheSavedProgressUnlessSaveIsGiven) {
    StoreProgress();
    GameProcess trial = Run({"--headless", "--frames", "30", "--level", "3"});
    EXPECT_EQ(trial.Wait(), 0) << trial.err();
    EXPECT_NE(trial.err().find("as a trial"), std::string::npos) << trial.err();
    EXPECT_EQ(SavedProgress(), std::make_pair(20, 720.0));

    GameProcess bot = Run({"--headless", "--autoplay", "--levels", "2", "--level", "0"});
    EXPECT_EQ(bot.Wait(), 0) << bot.err();
    EXPECT_EQ(SavedProgress(), std::make_pair(20, 720.0)) << "not the bot's wins either";

    GameProcess saved = Run({"--headless", "--frames", "30", "--level", "3", "--save"});
    EXPECT_EQ(saved.Wait(), 0) << saved.err();
    EXPECT_EQ(SavedProgress().first, 3);

    // The saved level itself plays and saves as ever.
    GameProcess same = Run({"--headless", "--autoplay", "--levels", "1", "--level", "3"});
    EXPECT_EQ(same.Wait(), 0) << same.err();
    EXPECT_EQ(same.err().find("trial"), std::string::npos) << same.err();
}

TEST_F(DataDirectoryUseTest, APipeInPlaceOfAFileIsRefusedAndNeverWaitedOn) {
    struct Case {
        const char* file;
        std::vector<std::string> args;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"store.sqlite3", {"--store-dump"}, 1, "not a regular file"},
        {"store.sqlite3", {"--headless", "--frames", "5"}, 0, "not a regular file"},
        {"store.sqlite3-wal", {"--store-dump"}, 1, "not a regular file"},
        {"analytics.jsonl", {"--headless", "--frames", "5"}, 0, "not a regular file"},
        {"chromalift.lock", {"--headless", "--frames", "5"}, 0, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.args.front());
        fs::remove_all(data);
        fs::create_directories(data);
        if (std::string(c.file) == "store.sqlite3-wal") StoreProgress();
        ASSERT_EQ(mkfifo((data / c.file).c_str(), 0600), 0);
        GameProcess run = Run(c.args);
        EXPECT_EQ(run.Wait(30s), c.status) << run.err();
        EXPECT_NE(run.err().find(c.said), std::string::npos) << run.err();
    }

    // The analytics report reads the log the same way.
    fs::remove_all(data);
    fs::create_directories(data);
    ASSERT_EQ(mkfifo((data / "analytics.jsonl").c_str(), 0600), 0);
    GameProcess report = GameProcess(scratch.path(), {"--report-analytics", data.string()});
    EXPECT_EQ(report.Wait(30s), 1);
    EXPECT_NE(report.err().find("not a regular file"), std::string::npos) << report.err();
}

}  // namespace
}  // namespace cl
