// SPDX-License-Identifier: MIT
#include "leaderboard/Popup.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <utility>

#include "leaderboard/Counter.hpp"
#include "leaderboard/Item.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "platform/GameObject.hpp"
#include "platform/RandomSource.hpp"
#include "platform/TwAnimation.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// Show fills the rows and then runs the animation as a chain of completion callbacks: ResizePopup
// grows the window, StartCountAndScroll starts the counter and ScrollRank, and the end of the
// scroll calls Finish. The slot picked at the start travels along that chain, so the row hidden
// during the count is the one revealed at the end. Reset has to come first, since it activates the
// object and collapses the window. FitWindowBetween scales the frame, while the animations scale
// the window, so neither overwrites the other's scale.
constexpr glm::vec4 kPlainIcon{1.0f};
// Reference units kept clear above and below a window that had to move into its band.
constexpr float kBandGap = 16.0f;

// rank + offset, pinned to the int range: ranks near its ends come only from a damaged store.
int OffsetRank(int rank, std::int64_t offset) {
    // Summed in 64 bits because the largest int plus 1 would overflow; the clamp then gives the
    // largest int again.
    const std::int64_t sum = static_cast<std::int64_t>(rank) + offset;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void Popup::Reset() {
    gameObject().SetActive(true);
    // Scaled to nothing in the same call that activates the object, so the window is not left at
    // full size until Show grows it.
    if (GameObject* window = popup.Get()) window->transform().localScale = glm::vec3(0.0f);
    if (ScrollView* view = scrollView.Get()) {
        view->SetHorizontalNormalizedPosition(0.5f);
        view->SetEnabled(false);
    }
    if (RectTransform* content = contentRect.Get()) content->SetAnchoredPosition(glm::vec2(0.0f));
}

void Popup::FitWindowBetween(float bottom, float top) {
    RectTransform* place = frame.Get();
    const Canvas* canvas = place ? CanvasOf(place->transform()) : nullptr;
    if (!canvas) return;
    // Taken on the first call alone, before anything here has moved the frame. Reading it again
    // later would take an already shifted place for the natural one.
    if (!naturalTaken_) {
        naturalPosition_ = place->anchoredPosition();
        naturalTaken_ = true;
    }
    // In the canvas's reference units, from its bottom edge (the frame hangs from its middle).
    const float unit = canvas->scaleFactor();
    const Rect screen = canvas->rect();
    const glm::vec2 size = place->sizeDelta();
    const float low = bottom / unit;
    const float high = top / unit;
    // With a screen 1920 high, a natural y of 0 and a window 1000 high, the window spans 460 to
    // 1460. A band from 500 to 1500 cuts it off below, so the factor becomes (1000 - 32) / 1000 =
    // 0.968 and y becomes 1000 - 960 = 40.
    const float naturalMiddle = screen.size.y * 0.5f + naturalPosition_.y;
    const bool fits = naturalMiddle - size.y * 0.5f >= low && naturalMiddle + size.y * 0.5f <= high;
    float factor = 1.0f;
    glm::vec2 position = naturalPosition_;
    if (!fits && size.y > 0.0f) {
        factor = std::clamp((high - low - 2.0f * kBandGap) / size.y, 0.0f, 1.0f);
        position.y = (low + high) * 0.5f - screen.size.y * 0.5f;
    }
    // The width limit applies even when the band fits: a window 1200 wide on a screen 1080 wide
    // shrinks to 0.9.
    if (size.x > 0.0f) factor = std::min(factor, screen.size.x / size.x);
    if (place->anchoredPosition() != position) place->SetAnchoredPosition(position);
    const glm::vec3 scale(factor, factor, 1.0f);
    if (place->transform().localScale != scale) place->transform().localScale = scale;
}

// With 7 rows and new rank 1200, a rise gives slot 2 and a list from 1198 to 1202 and beyond,
// while a fall gives slot 4 and a first row of 1196. New rank 2 pulls the slot back to 1. An empty
// list gives 0, which SlotItem turns into null.
int Popup::PlayerSlot(bool isUp, int newRankPosition, int rowCount) {
    const std::int64_t preferred = isUp ? 2 : static_cast<std::int64_t>(rowCount) - 3;
    // The first row carries rank new - slot, which must stay 1 or more.
    const std::int64_t slot =
        std::min<std::int64_t>(preferred, static_cast<std::int64_t>(newRankPosition) - 1);
    return static_cast<int>(std::clamp<std::int64_t>(slot, 0, std::max(rowCount - 1, 0)));
}

// Null stands both for a slot outside the list and for an empty reference, so callers need a
// single check.
Item* Popup::SlotItem(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= allLeaders.size()) return nullptr;
    return allLeaders[static_cast<std::size_t>(slot)].Get();
}

void Popup::Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    if (!data) {
        std::cerr << "chromalift: leaderboard popup has no settings; nothing to show\n";
        // Completion still runs without settings, so a caller waiting for the popup can go on.
        if (onComplete) onComplete();
        return;
    }
    showing_ = true;
    const bool isUp = newRankPosition <= oldRankPosition;
    const std::string& picture = isUp ? data->RankUpSprite() : data->RankDownSprite();
    const glm::vec4 color = isUp ? data->RankUpColor() : data->RankDownColor();
    if (Text* label = title.Get()) label->text = data->PopupTitle();
    const PlayerInfo player{picture, data->PlayerName()};

    const int rowCount = static_cast<int>(allLeaders.size());
    const int slot = PlayerSlot(isUp, newRankPosition, rowCount);
    Leaderboard* service = Leaderboard::Instance();
    for (int i = 0; i < rowCount; ++i) {
        // Drawn before the null check and also for the player's own slot, so a missing row uses
        // the same draws as a present one.
        const PlayerInfo other =
            service ? service->CreatePlayerInfo() : data->CreatePlayerInfo(random());
        Item* row = allLeaders[static_cast<std::size_t>(i)].Get();
        if (!row) continue;
        row->SetPlayerInfo(other);
        row->SetRank(OffsetRank(newRankPosition, static_cast<std::int64_t>(i) - slot));
        // A row that was the player's slot in an earlier show must not keep its tint or stay
        // empty.
        row->SetIconColor(kPlainIcon);
        row->ShowContent();
    }

    // Finish of an earlier show left the floating row hidden.
    if (GameObject* container = playerItemContainer.Get()) container->SetActive(true);
    if (Item* floating = playerItem.Get()) {
        floating->SetPlayerInfo(player);
        floating->SetRank(oldRankPosition);
        floating->SetIconColor(color);
    }
    // The slot's row already holds the player but stays blank, so the name does not appear twice
    // while the floating row counts.
    if (Item* row = SlotItem(slot)) {
        row->SetPlayerInfo(player);
        row->SetRank(newRankPosition);
        row->SetIconColor(color);
        row->HideContent();
    }
    // ScrollRank uses this same duration, which keeps the count and the scroll in step.
    if (Counter* counter = playerRankCounter.Get())
        counter->SetDuration(data->RankCounterAnimationDuration());

    const float appear = data->PopupShowAnimationDuration();
    if (appear > 0.0f) {
        if (GameObject* window = popup.Get()) window->transform().localScale = glm::vec3(0.0f);
        if (ScrollView* view = scrollView.Get()) view->SetEnabled(false);
        ResizePopup(glm::vec3(0.0f), glm::vec3(1.0f), appear,
                    [this, newRankPosition, isUp, slot, done = std::move(onComplete)]() mutable {
                        StartCountAndScroll(newRankPosition, isUp, slot, std::move(done));
                    });
    } else {
        // Reset left the scale at 0, and no grow-in will raise it here.
        if (GameObject* window = popup.Get()) window->transform().localScale = glm::vec3(1.0f);
        StartCountAndScroll(newRankPosition, isUp, slot, std::move(onComplete));
    }
}

// Finish hangs on the scroll and not on the counter, so a missing counter does not hold up the
// end.
void Popup::StartCountAndScroll(int newRankPosition, bool isUp, int slot,
                                std::function<void()> onComplete) {
    if (ScrollView* view = scrollView.Get()) view->SetEnabled(true);
    if (Counter* counter = playerRankCounter.Get()) counter->SetCount(newRankPosition);
    ScrollRank(isUp, [this, slot, done = std::move(onComplete)] { Finish(slot, done); });
}

void Popup::Finish(int slot, const std::function<void()>& onComplete) {
    if (GameObject* container = playerItemContainer.Get()) container->SetActive(false);
    if (Item* row = SlotItem(slot)) row->ShowContent();
    // Cleared before the callback, so a callback that starts another show does not have its flag
    // wiped afterwards.
    showing_ = false;
    if (onComplete) onComplete();
}

void Popup::ScrollRank(bool isUp, std::function<void()> onComplete) {
    const float duration = data ? data->RankCounterAnimationDuration() : 0.0f;
    TwAnimation::Value(
        *this, 0.5f, isUp ? 1.0f : 0.0f,
        [this](float position) {
            if (ScrollView* view = scrollView.Get()) view->SetVerticalNormalizedPosition(position);
        },
        duration, 0.0f, std::move(onComplete));
}

void Popup::ResizePopup(glm::vec3 from, glm::vec3 to, float duration,
                        std::function<void()> onComplete) {
    TwAnimation::Value(
        *this, 0.0f, 1.0f,
        [this, from, to](float v) {
            if (GameObject* window = popup.Get())
                window->transform().localScale = from + (to - from) * std::clamp(v, 0.0f, 1.0f);
        },
        duration, 0.0f, std::move(onComplete));
}

void Popup::Hide(std::function<void()> onComplete) {
    if (!gameObject().activeInHierarchy()) return;
    showing_ = false;
    const float disappear = data ? data->PopupHideAnimationDuration() : 0.0f;
    if (disappear > 0.0f) {
        const GameObject* window = popup.Get();
        // Starting from the current scale avoids a jump when the hide interrupts a grow-in, say at
        // 0.4.
        const glm::vec3 from = window ? window->transform().localScale : glm::vec3(1.0f);
        ResizePopup(from, glm::vec3(0.0f), disappear, [this, done = std::move(onComplete)] {
            gameObject().SetActive(false);
            if (done) done();
        });
        return;
    }
    // Whatever runs for the window (a grow-in, the scroll) goes with the object.
    TwAnimation::Stop(*this);
    // Deactivated before the callback, as in the animated branch, so a callback that shows the
    // popup again is not undone.
    gameObject().SetActive(false);
    if (onComplete) onComplete();
}

}  // namespace cl
