// SPDX-License-Identifier: MIT
#include "app/ReplayRecorder.hpp"

#include <iostream>

#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Store.hpp"
#include "platform/TextFile.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

// A long attempt without presses is still written now and then.
constexpr std::size_t kFramesBetweenWrites = 600;

}  // namespace

// Hooks into the engine in three places: the analytics pass through a tee that also fills events_,
// the frame observer is this object, and the input callback captures this. The recorder must
// therefore stay at one address while it is hooked in.
ReplayRecorder::ReplayRecorder(Engine& engine, std::filesystem::path file)
    : engine_(&engine), file_(std::move(file)) {
    engine.SetAnalytics(std::make_unique<AnalyticsTee>(engine.TakeAnalytics(), events_));
    engine.SetFrameObserver(this);
    engine.input().SetObserver([this](const InputEvent& event) {
        if (!attempt_) return;
        // FrameBegun has already pushed the current frame's time, so the index is that of the
        // frame last begun: with 3 times stored, the input belongs to frame 2. An input that comes
        // before the attempt's first frame gets -1.
        const auto frame = static_cast<std::int64_t>(attempt_->frames.size()) - 1;
        attempt_->inputs.push_back({frame, event});
        // Moves come every frame of a drag; the press and release around them are enough to
        // write at.
        if (event.kind != InputEvent::Kind::Move) inputThisFrame_ = true;
    });
}

// The engine must still be alive here, since both observers are taken off it before the last
// write.
ReplayRecorder::~ReplayRecorder() {
    engine_->SetFrameObserver(nullptr);
    engine_->input().SetObserver(nullptr);
    if (!written_) Write();
}

// The old attempt is written before it is reset, so its last frames are kept. The events are
// cleared with it, because FrameEnding compares their count with that of the new attempt.
void ReplayRecorder::SceneLoading(Engine& engine, int buildIndex) {
    if (attempt_ && !written_) Write();
    attempt_.reset();
    events_.Clear();
    if (buildIndex != kPlaySceneIndex) return;

    Replay r;
    // A seed alone would restart a stream from its beginning; the draw count says how far it had
    // run when the scene was loaded.
    r.seed = engine.random().seed();
    r.draws = engine.random().draws();
    r.looksSeed = engine.looksRandom().seed();
    r.looksDraws = engine.looksRandom().draws();
    r.time = engine.time().time;
    r.frameCount = engine.time().frameCount;
    r.screenWidth = engine.display().screenWidth();
    r.screenHeight = engine.display().screenHeight();
    r.store = engine.store().Entries();
    attempt_ = std::move(r);
    levelKnown_ = false;
    written_ = false;
}

void ReplayRecorder::FrameBegun(Engine& engine) {
    inputThisFrame_ = false;
    if (!attempt_) return;
    attempt_->frames.push_back(engine.time().deltaTime);
    const int width = engine.display().screenWidth();
    const int height = engine.display().screenHeight();
    // Compared with the last size noted, or the starting size, so a window resized once adds one
    // entry and not one for every later frame.
    const Replay::Resize* last = attempt_->resizes.empty() ? nullptr : &attempt_->resizes.back();
    const int lastWidth = last ? last->width : attempt_->screenWidth;
    const int lastHeight = last ? last->height : attempt_->screenHeight;
    if (width != lastWidth || height != lastHeight)
        attempt_->resizes.push_back(
            {static_cast<std::int64_t>(attempt_->frames.size()) - 1, width, height});
}

void ReplayRecorder::FrameEnding(Engine& engine) {
    if (!attempt_) return;
    if (GridManager* board = LoadedBoard(engine)) {
        // The level as the board read it, once it is built.
        if (!levelKnown_ && board->activeLevel) {
            // Copied once per attempt, when the board first has a level; until levelKnown_ is set,
            // Write puts nothing in the file.
            attempt_->level = *board->activeLevel;
            attempt_->entry = board->levelID;
            if (const LevelManager* levels = LevelManager::instance.Get())
                attempt_->levelNumber = levels->levelID;
            levelKnown_ = true;
        }
        attempt_->endBoard = BoardText(*board);
    }
    // Events are only cleared when a scene loads, so a differing count means that new ones came in
    // during this frame.
    const bool ended = events_.events().size() != attempt_->endAnalytics.size();
    if (ended) attempt_->endAnalytics = events_.EventTexts();
    // Marks this frame as unsaved, so that the next scene load or the destructor writes it even
    // when the line below does not.
    written_ = false;
    if (inputThisFrame_ || ended || attempt_->frames.size() % kFramesBetweenWrites == 0) Write();
}

void ReplayRecorder::Write() {
    written_ = true;
    // An attempt whose board never came up has nothing to play again.
    if (file_.empty() || !attempt_ || !levelKnown_) return;
    std::string why;
    if (!WriteTextFileAtomically(file_, attempt_->ToJson(), &why)) {
        // Said once: the game goes on without its replay.
        std::cerr << "chromalift: the replay of this attempt cannot be written (" << why << ")\n";
        // With the path empty, later calls return at the check above, so neither the attempt nor
        // the message is repeated.
        file_.clear();
    }
}

}  // namespace cl
