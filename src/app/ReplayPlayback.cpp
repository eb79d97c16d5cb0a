// SPDX-License-Identifier: MIT
#include "app/ReplayPlayback.hpp"

#include <algorithm>

#include "platform/MemoryStore.hpp"
#include "platform/Resources.hpp"
#include "platform/Store.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

// A catalogue in which the replay's level is the entry its level number plays; every other entry
// is a copy too, so the replay needs no level file.
std::string CatalogueFor(const Replay& replay) {
    LevelRecords::LevelList list;
    // The list must be long enough for the game's own levels and for the replay's entry. With 29
    // played levels, entry 5 gives 29 copies and entry 40 gives 41.
    list.levels.assign(static_cast<std::size_t>(std::max(kPlayedLevelCount, replay.entry + 1)),
                       replay.level);
    return LevelRecords::WriteLevelList(list);
}

}  // namespace

// Rebuilds the state the attempt began from. Store, resources, screen size, random generators and
// clock are all in place before the play scene loads, because the scene may read them while it
// builds its board.
ReplayPlayback::ReplayPlayback(const Replay& replay, const std::filesystem::path& assetsRoot,
                               std::vector<Engine::SceneBuilder> scenes)
    : replay_(replay), engine_(std::make_unique<Engine>(replay.seed)) {
    Engine& engine = *engine_;
    auto store = std::make_unique<MemoryStore>();
    for (const Store::Entry& e : replay.store) {
        if (e.type == Store::Entry::Type::Int)
            store->SetInt(e.key, e.intValue);
        else if (e.type == Store::Entry::Type::Float)
            store->SetFloat(e.key, e.floatValue);
        else
            store->SetString(e.key, e.text);
    }
    engine.SetStore(std::move(store));
    auto resources = std::make_unique<Resources>(assetsRoot);
    // The level text comes from the replay, but the user names are still read from the assets
    // root; if they cannot be loaded, an empty text stands in.
    auto texts = std::make_shared<Resources::TextMap>();
    (*texts)["level"] = CatalogueFor(replay);
    (*texts)["usernames"] = Resources(assetsRoot).LoadText("usernames").value_or("");
    resources->SetTexts(std::move(texts));
    engine.SetResources(std::move(resources));
    engine.display().SetScreenSize(replay.screenWidth, replay.screenHeight);
    engine.SetSceneList(std::move(scenes));
    // Attached before the scene loads, so that it can record the attempt from the start;
    // Difference() compares what it recorded with the replay.
    recorder_ = std::make_unique<ReplayRecorder>(engine, std::filesystem::path());
    // Both generators are put back to their seed and number of draws as late as possible, so draws
    // made during the set-up above cannot shift the sequence.
    engine.random().Restore(replay.seed, replay.draws);
    engine.looksRandom().Restore(replay.looksSeed, replay.looksDraws);
    engine.RestoreClock(replay.time, replay.frameCount);
    engine.SetExactDeltaTimes(true);
    engine.LoadScene(kPlaySceneIndex);
}

// Plays one recorded frame: first its resizes, then its inputs, then the step itself with the
// recorded frame time.
bool ReplayPlayback::StepFrame() {
    if (done()) return false;
    const auto frame = static_cast<std::int64_t>(next_);
    // The cursor only moves forward, so the resizes must be in frame order. With resizes at frames
    // 3, 3 and 7, frame 3 applies two and the third waits for frame 7.
    for (; nextResize_ < replay_.resizes.size() && replay_.resizes[nextResize_].frame <= frame;
         ++nextResize_)
        engine_->display().SetScreenSize(replay_.resizes[nextResize_].width,
                                         replay_.resizes[nextResize_].height);
    // Inputs follow the same rule and must be injected before Step, or they would reach the game a
    // frame late.
    for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame;
         ++nextInput_)
        engine_->input().Inject(replay_.inputs[nextInput_].event);
    engine_->Step(replay_.frames[next_]);
    ++next_;
    return true;
}

void ReplayPlayback::PlayToEnd() {
    while (StepFrame()) {
    }
}

// An empty result means the playback matched. It is meaningful only after PlayToEnd(), since the
// replay's side describes the end of the attempt.
std::string ReplayPlayback::Difference() const {
    const std::optional<Replay>& played = recorder_->attempt();
    if (!played) return "the playback's board was never built";
    std::string difference;
    if (played->endBoard != replay_.endBoard)
        difference += "the board ends as\n" + played->endBoard + "where the attempt ended as\n" +
                      replay_.endBoard;
    if (played->endAnalytics != replay_.endAnalytics) {
        difference += "the analytics events differ: played back";
        for (const std::string& e : played->endAnalytics)
            difference += "\n  " + e;
        difference += "\nrecorded";
        for (const std::string& e : replay_.endAnalytics)
            difference += "\n  " + e;
        difference += "\n";
    }
    return difference;
}

// On failure the reason goes to err and the result is empty, so the caller only has to stop.
std::optional<Replay> LoadReplayFile(const std::string& file, std::ostream& err) {
    std::string why;
    std::optional<Replay> replay = Replay::Load(file, &why);
    if (!replay) err << "chromalift: cannot play the replay: " << why << "\n";
    return replay;
}

int RunReplayHeadless(const Options& options, const std::filesystem::path& executablePath,
                      std::vector<Engine::SceneBuilder> scenes, std::ostream& out,
                      std::ostream& err) {
    const std::optional<Replay> replay = LoadReplayFile(options.replay, err);
    if (!replay) return 1;
    ReplayPlayback playback(*replay,
                            Resources::FindAssetsRoot(options.assetsDir, executablePath, &err),
                            std::move(scenes));
    playback.PlayToEnd();
    const std::string difference = playback.Difference();
    out << "chromalift: replayed level " << replay->levelNumber << " (entry " << replay->entry
        << "), " << replay->inputs.size() << " inputs over " << replay->frames.size()
        << " frames\n";
    if (!difference.empty()) {
        err << "chromalift: the replay did not come to the recorded end: " << difference;
        return 1;
    }
    // Reached only when Difference() was empty, which also means the recorder holds an attempt
    // whose end board can be printed.
    out << "chromalift: the same board and analytics events as recorded\n"
        << playback.played().endBoard;
    return 0;
}

}  // namespace cl
