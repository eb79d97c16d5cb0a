// SPDX-License-Identifier: MIT
// Popup: the leaderboard window that animates a rank change: it grows in, the list of made-up
// players with consecutive ranks scrolls while the player's floating row counts from the old rank
// to the new one, and at the end the player's name shows in its slot of the list.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Counter;
class Item;
class LeaderBoardData;
class RectTransform;
class ScrollView;
class Text;

class Popup : public Component {
  public:
    std::shared_ptr<LeaderBoardData> data;
    Ref<Text> title;
    Ref<Counter> playerRankCounter;  // the floating row's place, so the count runs old -> new
    Ref<Item> playerItem;            // the player's floating row
    Ref<GameObject> playerItemContainer;
    std::vector<Ref<Item>> allLeaders;  // the list's rows, top to bottom; at least three
    Ref<GameObject> popup;              // the window; its scale grows in and shrinks out
    // The window's place: it holds the window at its natural place and size; FitWindowBetween
    // moves and shrinks it. Optional.
    Ref<RectTransform> frame;
    Ref<ScrollView> scrollView;
    Ref<RectTransform> contentRect;

    // Before a show: shows this object with the window at scale 0, the list at its start and not
    // scrollable by the player.
    void Reset();
    // Sets up the rows for a change from oldRankPosition to newRankPosition (1 is the best rank)
    // and runs the animation: grow-in, then the count and the scroll side by side, then the
    // finish, which runs onComplete (may be empty). Call after Reset. A later Show or Hide cuts
    // this one short, and its onComplete then never runs.
    void Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    // Shrinks the window from its current size and hides this object, then runs onComplete (may
    // be empty). An inactive popup stays as it is and onComplete does not run.
    void Hide(std::function<void()> onComplete);
    // Scrolls the list from the middle to the top (isUp) or the bottom over the count's duration.
    void ScrollRank(bool isUp, std::function<void()> onComplete);
    // Animates the window's local scale from `from` to `to` over duration seconds.
    void ResizePopup(glm::vec3 from, glm::vec3 to, float duration,
                     std::function<void()> onComplete);

    // Keeps the window inside the screen band from bottom to top (screen pixels from the lower
    // left), between the pieces of the screen it shows over: where its natural place reaches
    // out of the band, it stands in the band's middle, shrunk to fit it with a small gap and to
    // fit the screen's width. Where the natural place lies inside, it stays there.
    void FitWindowBetween(float bottom, float top);

    // The row that takes the player's new rank: row newRank - 1 for the top two ranks, else row 2
    // after a rise or an unchanged rank, and row count - 3 after a fall; never a row whose rank
    // would fall below 1, and always a row of the list.
    static int PlayerSlot(bool isUp, int newRankPosition, int rowCount);

    // From Show until its finish (or until a Hide cuts it short or the popup is hidden).
    bool isShowAnimating() const { return showing_; }

  protected:
    void OnDisable() override { showing_ = false; }

  private:
    void StartCountAndScroll(int newRankPosition, bool isUp, int slot,
                             std::function<void()> onComplete);
    void Finish(int slot, const std::function<void()>& onComplete);
    Item* SlotItem(int slot) const;

    bool showing_ = false;
    bool naturalTaken_ = false;
    glm::vec2 naturalPosition_{0.0f};
};

}  // namespace cl
