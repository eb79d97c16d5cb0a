// SPDX-License-Identifier: MIT
// The level simulator: many plays in one process on worker threads, each exactly the headless
// bot's play of today for its seed; results that do not depend on the number of threads; shards
// that merge into one run; personas that win what cannot be lost and refuse what cannot be played.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/HeadlessRunner.hpp"
#include "app/ReplayPlayback.hpp"
#include "app/SimulateCommand.hpp"
#include "app/Simulator.hpp"
#include "board/Levels.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/TextFile.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

// The seed is left at its default, and the replay test below relies on that default being 1.
// Leaving bots empty is valid: the test that compares against headless plays expects one tally for
// its one level that way.
Options SimulateOptions(std::vector<int> levels, int plays, std::vector<std::string> bots = {}) {
    Options options;
    options.simulate = true;
    options.levelList = std::move(levels);
    options.plays = plays;
    options.bots = std::move(bots);
    options.jobs = 2;
    return options;
}

// Plans the run and then plays it, as two steps that can fail separately. A helper that returns a
// value cannot use ASSERT, so a failure is recorded and an empty tally comes back. A caller that
// indexes levels should check its size first.
SimulationTally Simulated(const Options& options) {
    std::ostringstream err;
    std::optional<SimulationPlan> plan =
        PlanSimulation(options, CHROMALIFT_EXECUTABLE, GameScenes(), err);
    EXPECT_TRUE(plan) << err.str();
    // EXPECT_TRUE records the failure but does not leave the function, so this return keeps an
    // empty plan from being dereferenced below.
    if (!plan) return {};
    std::optional<SimulationTally> tally = RunPlan(*plan, err);
    EXPECT_TRUE(tally) << err.str();
    return tally ? *tally : SimulationTally{};
}

// Reads the level file from the source tree, so the fixtures below start from the real catalogue
// and change only what they test. If the file cannot be read, the failure is recorded with its
// reason and the list is empty.
Levels::LevelList ShippedCatalogue() {
    std::string why;
    const std::optional<std::string> text =
        ReadTextFile(std::filesystem::path(CHROMALIFT_SOURCE_DIR) / "Assets/Resources/level.json",
                     Levels::kMaxFileBytes, &why);
    EXPECT_TRUE(text) << why;
    return text ? Levels::ReadLevelList(*text).levels : Levels::LevelList{};
}

// The `results` array of a JSON result: what a run found, without which shards made it.
std::string Results(const SimulationTally& tally) {
    const std::string json = tally.ToJson();
    // Keeps everything from the key to the end of the text, so header fields written before it
    // take no part in a comparison. If the key were absent, substr would throw std::out_of_range
    // and the test would fail.
    return json.substr(json.find("\"results\""));
}

// Two levels, two personas and six plays make 24 plays, run first on one worker as the reference
// and then on five. The whole JSON text is compared, header included, so neither the order in
// which threads finish nor the job count may show in it.
TEST(Simulator, SameResultWhateverTheNumberOfWorkers) {
    Options options = SimulateOptions({0, 4}, 6, {"greedy", "casual"});
    options.jobs = 1;
    const std::string one = Simulated(options).ToJson();
    options.jobs = 5;
    EXPECT_EQ(one, Simulated(options).ToJson());
}

TEST(Simulator, PlayIIsTheHeadlessBotsPlayWithSeedSPlusI) {
    Options options = SimulateOptions({4}, 3);
    options.seed = 20;
    const SimulationTally tally = Simulated(options);
    ASSERT_EQ(tally.levels.size(), 1u);
    // The copy supplies the labels, such as level, persona, move limit and goal targets. The
    // counters and histograms are then cleared and built up again from the headless plays, so
    // those are what the comparison tests.
    LevelTally expected = tally.levels.front();
    expected.plays = expected.wins = expected.missedByOne = 0;
    expected.movesHistogram.clear();
    expected.winMovesHistogram.clear();
    for (auto& goal : expected.goals)
        goal.met = 0;
    // Seeds 20, 21 and 22 stand for plays 0, 1 and 2 of the run whose base seed is 20.
    for (std::uint32_t seed = 20; seed < 23; ++seed) {
        Options headless;
        // The goals field parsed below is asked for with reportGoals.
        headless.headless = headless.autoplay = headless.reportGoals = true;
        headless.noAnalytics = true;
        headless.level = 4;
        headless.seed = seed;
        std::ostringstream out, err;
        ASSERT_EQ(RunAutoplay(headless, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0);
        std::istringstream fields(out.str());
        AttemptResult play;
        std::string outcome, seconds, goals;
        // The first read into levelNumber only steps over the leading column, because the second
        // read overwrites it. The seconds are read to reach the goals field and then dropped,
        // since the tally is compared without them.
        fields >> play.levelNumber >> play.levelNumber >> play.catalogueIndex >> outcome >>
            play.movesUsed >> play.moveLimit >> seconds >> goals;
        play.won = outcome == "won";
        // goals=collected/target,collected/target,... one pair per goal of the level.
        std::istringstream pairs(goals.substr(goals.find('=') + 1));
        // For example, goals=5/10,3/3 loses its prefix up to the equals sign, splits at the comma
        // and gives the pairs {5, 10} and {3, 3}.
        for (std::string pair; std::getline(pairs, pair, ',');) {
            const std::size_t slash = pair.find('/');
            play.goals.push_back(
                {std::stoi(pair.substr(0, slash)), std::stoi(pair.substr(slash + 1))});
        }
        // The headless line does not judge losses; take the simulator's word for that count.
        expected.Add(play);
    }
    expected.missedByOne = tally.levels.front().missedByOne;
    EXPECT_EQ(Results(tally),
              Results(SimulationTally{tally.seed, tally.playsPerLevel, 1, {0}, {expected}}));
}

// Seven plays do not divide evenly by four, so the shards differ in size, and they are merged in
// the order 2, 0, 3, 1. The merged result must therefore depend neither on equal shares nor on the
// order of arrival.
TEST(Simulator, FourShardsMergedEqualOneRun) {
    const Options options = SimulateOptions({1, 5}, 7, {"greedy", "planner"});
    const SimulationTally whole = Simulated(options);
    std::optional<SimulationTally> merged;
    for (int shard : {2, 0, 3, 1}) {
        Options part = options;
        part.shard = std::to_string(shard) + "/4";
        const SimulationTally tally = Simulated(part);
        // A shard is numbered from 0, so the four parts are 0/4 to 3/4, and each tally carries the
        // number of the one shard it holds.
        EXPECT_EQ(tally.shards, std::vector<int>{shard});
        // Through the JSON text, as separate machines would hand them over.
        std::string error;
        std::optional<SimulationTally> read = SimulationTally::FromJson(tally.ToJson(), &error);
        ASSERT_TRUE(read) << error;
        if (!merged)
            merged = *read;
        else
            ASSERT_TRUE(merged->Merge(*read, &error)) << error;
    }
    EXPECT_TRUE(merged->complete());
    // A complete set reads as the run on one machine, header and all.
    EXPECT_EQ(merged->ToJson(), whole.ToJson());
    std::string error;
    // The merged tally already holds all four shards, so merging it with itself would count each
    // play again. The merge must refuse this and say so in the error.
    EXPECT_FALSE(merged->Merge(*merged, &error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(Simulator, EveryPersonaAlwaysWinsTheFirstTutorial) {
    const SimulationTally tally =
        Simulated(SimulateOptions({0}, 4, {"greedy", "casual", "planner"}));
    ASSERT_EQ(tally.levels.size(), 3u);
    // There is one tally per persona, each over four plays. A goal's met counts the plays that
    // reached it, so it must equal the wins when no play is lost.
    for (const LevelTally& t : tally.levels) {
        EXPECT_EQ(t.wins, 4) << t.bot;
        EXPECT_EQ(t.goals.front().met, 4) << t.bot;
    }
}

// A scratch assets root whose level 0 has its picker cell turned into a board cell.
class NoPickerLevel : public ::testing::Test {
  protected:
    // Runs before each test on a fresh fixture, so both tests write their own copy of the altered
    // catalogue. The other levels stay as shipped, which leaves level 0 as the only reason for a
    // refusal.
    void SetUp() override {
        Levels::LevelList list = ShippedCatalogue();
        list.levels[0].levelDesign = "{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}}";
        // The text is kept as well as written to disk, because one test reads it through the
        // assets folder and the other passes it in memory.
        levelText = Levels::WriteLevelList(list);
        std::filesystem::create_directories(dir.path() / "Assets/Resources");
        std::ofstream(dir.path() / "Assets/Resources/level.json") << levelText;
    }
    TemporaryDirectory dir{"chromalift-simulator-"};
    std::string levelText;
};

// The refusal has to come from planning, before the thousand plays begin. Status 2 and an empty
// output stream show that no result was printed, while the error stream names both the level and
// the picker.
TEST_F(NoPickerLevel, IsRefusedBeforeAnyPlayWithTheReason) {
    Options options = SimulateOptions({0}, 1000);
    options.assetsDir = dir.path().string();
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulate(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 2);
    EXPECT_NE(err.str().find("level 0 cannot be played"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("picker"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// Builds the PlaySetup by hand and so goes round PlanSimulation, which would have refused the
// level. This exercises the check a single play makes for itself: it must end with a failure text
// and no result, not wait for a move that cannot come.
TEST_F(NoPickerLevel, APlayOnItStopsSoonWithAClearMessage) {
    PlaySetup setup;
    setup.assetsRoot = dir.path();
    setup.texts = std::make_shared<Resources::TextMap>(Resources::TextMap{{"level", levelText}});
    setup.scenes = GameScenes();
    const PlayOutcome outcome = PlayOnce(setup, 0, PersonaKind::Casual, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_NE(outcome.failure.find("cannot be played"), std::string::npos) << outcome.failure;
}

// A draft folder: the shipped catalogue with two entries past the played range (copies of
// entries 5 and 6), and no user names file.
class EntriesPastThePlayedRange : public ::testing::Test {
  protected:
    void SetUp() override {
        Levels::LevelList list = ShippedCatalogue();
        // Cutting the list to the played range first fixes the new indices: with levels 0 to 28
        // played, the copy of entry 5 becomes entry 29 and the copy of entry 6 becomes entry 30.
        list.levels.resize(kPlayedLevelCount);
        list.levels.push_back(list.levels[5]);
        list.levels.push_back(list.levels[6]);
        std::filesystem::create_directories(dir.path() / "Assets/Resources");
        std::ofstream(dir.path() / "Assets/Resources/level.json") << Levels::WriteLevelList(list);
    }
    // Levels are the game's level numbers, while entries are indices into the file, which may lie
    // past the played range. Both kinds can be asked for in one run.
    Options Draft(std::vector<int> levels, std::vector<int> entries) {
        Options options = SimulateOptions(std::move(levels), 6);
        options.entryList = std::move(entries);
        options.assetsDir = dir.path().string();
        return options;
    }
    TemporaryDirectory dir{"chromalift-simulator-entries-"};
};

TEST_F(EntriesPastThePlayedRange, AnEntryIsRatedAsItStandsAndALevelSaysWhichEntryItPlays) {
    std::ostringstream err;
    std::optional<SimulationPlan> plan =
        PlanSimulation(Draft({5, 99}, {29, 5}), CHROMALIFT_EXECUTABLE, GameScenes(), err);
    ASSERT_TRUE(plan) << err.str();
    // The note appears only where number and entry differ: level 99 plays entry 24 and is
    // mentioned, while level 5 plays entry 5 and is not.
    EXPECT_NE(err.str().find("level 99 plays entry 24"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("level 5 plays"), std::string::npos) << err.str();
    // The missing names are said once for the whole run, before any play.
    const std::string before = err.str();
    // Equal first and last positions mean the message occurs at most once. They are also equal
    // when it is missing, as both are then npos, so the next check is needed to show that it
    // occurs at all.
    EXPECT_EQ(before.find("user names cannot be read"), before.rfind("user names cannot be read"));
    EXPECT_NE(before.find("user names cannot be read"), std::string::npos) << before;
    const std::optional<SimulationTally> tally = RunPlan(*plan, err);
    ASSERT_TRUE(tally) << err.str();
    // RunPlan was given the same stream, so unchanged text proves that the plays themselves added
    // no warnings.
    EXPECT_EQ(err.str(), before);
    ASSERT_EQ(tally->levels.size(), 3u);  // --entry 5 is level 5, asked for once
    EXPECT_EQ(tally->levels[1].entry, 24);
    const LevelTally& past = tally->levels[2];
    // An entry asked for directly has no level number. It is held as -1 in memory and written as
    // null in the JSON, and the round trip at the end of this test must preserve it.
    EXPECT_EQ(past.level, -1);
    EXPECT_EQ(past.entry, 29);
    // Entry 29 is a copy of entry 5, played on the same seeds: only the game's level number
    // differs (28, not 5), and past the tutorials and the bomb rule's start that changes nothing
    // the board deals.
    LevelTally same = past;
    same.level = 5;
    same.entry = 5;
    EXPECT_EQ(Results(SimulationTally{1, 6, 1, {0}, {same}}),
              Results(SimulationTally{1, 6, 1, {0}, {tally->levels[0]}}));
    EXPECT_NE(tally->ToJson().find("\"level\": null"), std::string::npos);
    std::string error;
    const std::optional<SimulationTally> read = SimulationTally::FromJson(tally->ToJson(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ToJson(), tally->ToJson());
}

// The draft file ends at entry 30, so 31 is the first index past its end.
TEST_F(EntriesPastThePlayedRange, AnEntryTheFileLacksIsRefused) {
    Options options = Draft({}, {31});
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulate(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 2);
    EXPECT_NE(err.str().find("entry 31: the level file has no such entry"), std::string::npos)
        << err.str();
}

// Asks for plays 0 and 2 of three, so play 1 is run but must leave no file. The replays folder is
// not created here; the simulator has to make it.
TEST(Simulator, WritesTheReplaysOfThePlaysAskedForAndEachPlaysBackToItsEnd) {
    TemporaryDirectory dir("chromalift-simulator-replays-");
    Options options = SimulateOptions({4}, 3, {"casual"});
    options.replayOut = (dir.path() / "replays").string();
    options.playsOf = {0, 2};
    std::ostringstream out, err;
    ASSERT_EQ(RunSimulate(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0) << err.str();
    for (int play : {0, 2}) {
        const std::filesystem::path file =
            dir.path() / "replays" /
            ("level-4-casual-play-" + std::to_string(play) + ".replay.json");
        EXPECT_NE(err.str().find("wrote " + file.string()), std::string::npos) << err.str();
        std::string why;
        const std::optional<Replay> replay = Replay::Load(file.string(), &why);
        ASSERT_TRUE(replay) << why;
        // The seed is the base seed plus the play's index, so play 2 was played with seed 3. The
        // replay must store that sum, or it would deal a different board.
        EXPECT_EQ(replay->seed, 1u + static_cast<std::uint32_t>(play));
        ReplayPlayback playback(*replay, CHROMALIFT_SOURCE_DIR, GameScenes());
        playback.PlayToEnd();
        EXPECT_EQ(playback.Difference(), "") << file;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "replays/level-4-casual-play-1.replay.json"));

    // Plays are counted from 0, so with three plays 3 is the first index refused.
    options.playsOf = {3};
    EXPECT_EQ(RunSimulate(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 2);
    EXPECT_NE(err.str().find("--plays-of 3: the run has plays 0 to 2"), std::string::npos);
}

// The bounds are those of the 95 % interval, z = 1.96. For 50 wins of 50 the lower bound is 50 /
// (50 + 1.96²) = 50 / 53.84, about 0.9287, and the upper bound must be exactly 1.
TEST(SimulationTally, WilsonIntervalAndExactHistogramMedians) {
    const RateInterval some = WilsonInterval(8, 10);
    EXPECT_NEAR(some.low, 0.4902, 1e-4);
    EXPECT_NEAR(some.high, 0.9433, 1e-4);
    const RateInterval all = WilsonInterval(50, 50);
    EXPECT_NEAR(all.low, 0.9287, 1e-4);
    EXPECT_DOUBLE_EQ(all.high, 1.0);
    // Without plays no rate is ruled out, so the upper bound is 1 and the zero count must not lead
    // to a division by zero.
    EXPECT_DOUBLE_EQ(WilsonInterval(0, 0).high, 1.0);

    // Moves 3, 3, 4, 7: the median of an even count lies between the middle two.
    const std::vector<int> histogram{0, 0, 0, 2, 1, 0, 0, 1};
    EXPECT_DOUBLE_EQ(HistogramMedian(histogram), 3.5);
    // Quantiles give a move count that was really played, unlike the median above: 0.90 of four
    // plays is 3.6, which falls to the fourth play, with 7 moves.
    EXPECT_DOUBLE_EQ(HistogramQuantile(histogram, 0.10), 3);
    EXPECT_DOUBLE_EQ(HistogramQuantile(histogram, 0.90), 7);
    // Three plays with 1, 3 and 4 moves have a middle one, so nothing is averaged.
    EXPECT_DOUBLE_EQ(HistogramMedian({0, 1, 0, 1, 1}), 3);
    EXPECT_DOUBLE_EQ(HistogramMedian({}), 0);
}

// The texts fail at successive depths: no JSON at all, an array instead of an object, another
// format name, missing fields, and finally a full document that claims 3 wins in 2 plays. The last
// shows that the values are checked against each other as well as the structure.
TEST(SimulationTally, RefusesDocumentsThatAreNotResults) {
    for (const char* text : {"", "[1,2]", "{\"format\":\"other\",\"version\":1}",
                             "{\"format\":\"chromalift-simulation\",\"version\":1}",
                             "{\"format\":\"chromalift-simulation\",\"version\":1,\"seed\":1,"
                             "\"plays_per_level\":2,\"shard_count\":1,\"shards\":[0],\"results\":"
                             "[{\"level\":0,\"entry\":0,\"bot\":\"greedy\",\"move_limit\":5,"
                             "\"plays\":2,\"wins\":3,\"missed_by_one\":0,\"moves_histogram\":[],"
                             "\"win_moves_histogram\":[],\"goals\":[]}]}"}) {
        // Declared inside the loop so that a message left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(SimulationTally::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace cl

namespace cl {
namespace {

TEST(TuneMoves, FindsTheSmallestLimitThatReachesTheTarget) {
    // Every bot wins the first tutorial with its first move, so one move is enough for 100 %.
    Options options;
    options.tuneMoves = true;
    options.levelList = {0};
    options.bots = {"casual"};
    options.plays = 3;
    options.jobs = 2;
    options.target = 1.0;
    std::ostringstream out, err;
    ASSERT_EQ(RunTuneMoves(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0) << err.str();
    // The leading newline ties the 1 to the start of a table row, so a row for 11 moves could not
    // match. The trailing newline in the last check likewise keeps 10 or more from passing as 1.
    EXPECT_NE(out.str().find("\n1\t100.0 %"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("played at 1 moves: 3 of 3 won"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("smallest move limit reaching the target: 1\n"), std::string::npos)
        << out.str();

    // Tuning works on one level at a time, so a second level in the list is refused with status 2.
    options.levelList = {0, 1};
    EXPECT_EQ(RunTuneMoves(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 2);
}

}  // namespace
}  // namespace cl
