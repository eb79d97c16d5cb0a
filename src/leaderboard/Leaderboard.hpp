// SPDX-License-Identifier: MIT
// Leaderboard: the rank service of the play scene. It keeps the player's rank in the store,
// lowers it after each win by a step that shrinks as the levels go up, and drives the popup
// (found in the scene or made from its template) that animates the change.
#pragma once

#include <functional>
#include <memory>

#include "leaderboard/PlayerInfo.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Scene.hpp"

namespace cl {

class LeaderBoardData;
class Popup;
class Routine;

class Leaderboard : public Component {
  public:
    // The store key of the player's rank (a 32-bit int, 1 the best).
    static constexpr const char* PlayerRankKey = "quillane.player.rank";

    // A range of rank steps: min inclusive, max exclusive.
    struct StepRange {
        int min;
        int max;
    };
    // The step range after a win of level number levelNumber (counted from 0): 500..699 up to
    // level 4, shrinking band by band to 5..14 from level 200 on.
    static StepRange StepForLevel(int levelNumber);

    std::shared_ptr<LeaderBoardData> data;
    // The popup template, copied when the scene holds no popup.
    Prefab leaderBoardPopup;
    // The sort order the copied popup's canvas takes, so it draws over the win screen.
    int popupSortOrder = 20;

    // The registered service of the loaded scene, or nullptr. Valid within the current call.
    static Leaderboard* Instance() { return _instance.Get(); }

    // The stored rank, or a fresh random first rank (not stored) when there is none.
    int GetRank();
    // Stores a fresh random first rank.
    void Reset();
    // After a win: the new rank is the stored one lowered by a random step for the level just
    // won (never below 1), stored at once, then shown from the next frame. onComplete (may be
    // empty) runs when the popup's animation ends.
    void Show(std::function<void()> onComplete);
    // Stores newRankPosition at once (ranks below 1 are stored as 1), then in this frame finds or
    // makes the popup and resets it, and in the next frame starts its animation from
    // oldRankPosition to newRankPosition. A later Show or a Hide before that frame supersedes it.
    void Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    // Closes the popup in use and then runs onComplete; without a popup in use, or with the popup
    // already hidden, nothing happens and onComplete does not run. Also cancels a show that has
    // not started its animation yet, so the popup does not come back after it was closed.
    void Hide(std::function<void()> onComplete);
    // A made-up other player, drawn from the game's random source.
    PlayerInfo CreatePlayerInfo();
    // Finds the popup in the scene (inactive ones too), or makes one from the template with its
    // canvas scaling against 1080 x 1920, matched half and half.
    void InitializeComponents();

    // The popup in use, or nullptr before the first show. Valid within the current call.
    Popup* popup() const { return _popup.Get(); }
    // From a Show until the popup's animation has finished (or was cut short): what the bot
    // waits for before it presses on.
    bool isAnimating() const;

  protected:
    void Awake() override;  // registers the service, or removes a second one

  private:
    Routine ShowRoutine(int oldRankPosition, int newRankPosition, std::function<void()> onComplete,
                        int token);

    static inline thread_local Ref<Leaderboard> _instance;
    Ref<Popup> _popup;
    // Tells the pending show (the one waiting for its frame) from one that was superseded.
    int showToken_ = 0;
};

}  // namespace cl
