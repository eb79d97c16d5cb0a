// SPDX-License-Identifier: MIT
#include "screens/WinPanel.hpp"

#include <functional>
#include <iostream>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "flow/AudioManager.hpp"
#include "flow/ColorPicker.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "leaderboard/Popup.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/BonusPanel.hpp"
#include "screens/StarRating.hpp"
#include "screens/UIManager.hpp"

namespace cl {
namespace {

// Reveals the win screen in timed steps, then gives the next button its action: Basic and
// Leaderboard wins restart through the level manager, a Bonus win hands the button to BonusPanel.
// A gift can arrive before or after that button shows, so both ShowGift and the end of the reveal
// call RevealGift, which does nothing while the gift is already active. The amount that ShowGift
// holds back from the currency counter is released in OpenGift. Optional scene objects are tested
// before use and skipped when absent.
void Show(const Ref<GameObject>& object) {
    if (GameObject* o = object.Get()) o->SetActive(true);
}

// The level manager is looked up at the press: the press comes long after the set-up.
void RestartLevel() {
    if (LevelManager* levels = LevelManager::instance.Get()) {
        levels->Restart();
    } else {
        std::cerr << "chromalift: no level manager to start the next level\n";
    }
}

void OpenLeaderboard() {
    if (Leaderboard* leaderboard = Leaderboard::Instance()) {
        leaderboard->Show(std::function<void()>());
    } else {
        std::cerr << "chromalift: no leaderboard in the scene; the rank is not shown\n";
    }
}

// The screen height, in pixels from the bottom, of an element's bottom (or top) edge at its full
// size: a pop-in's scale does not count.
float EdgeAtRest(const GameObject& object, bool top) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? CanvasOf(rect->transform()) : nullptr;
    if (!canvas) return 0.0f;
    const float height = rect->sizeDelta().y * canvas->scaleFactor();
    const float pivot = rect->pivot().y;
    // The pivot is the share of the height that lies below the position: at y 500 with height 200
    // and pivot 0.25, the top edge is 650 and the bottom edge 450.
    return rect->screenPosition().y + (top ? (1.0f - pivot) * height : -pivot * height);
}

}  // namespace

void WinPanel::Update() {
    if (activeScorePanel != ScorePanel::Leaderboard) return;
    const GameObject* banner = completedObj.Get();
    const GameObject* strip = rewardObj.Get();
    // Until the reward strip shows there is no lower edge to fit against, so the window is left as
    // it is.
    if (!banner || !strip || !strip->activeInHierarchy()) return;
    const Leaderboard* leaderboard = Leaderboard::Instance();
    if (Popup* popup = leaderboard ? leaderboard->popup() : nullptr)
        popup->FitWindowBetween(EdgeAtRest(*strip, true), EdgeAtRest(*banner, false));
}

void WinPanel::Init(int _totalCurrencyCollected) {
    totalCurrencyCollected = _totalCurrencyCollected;
    if (AudioManager* audio = AudioManager::instance.Get()) PlayIfIdle(audio->winSound);
    StartRoutine(WinPanelAnimation());
}

// The amount is held back only when the scene has a gift box that is still closed, because
// OpenGift is where this class releases it.
void WinPanel::ShowGift(int amount) {
    giftAmount = amount;
    // The gift is already in the balance (a reload must not lose it); the counter waits for the
    // box to be opened.
    if (amount > 0 && !giftOpened_ && giftObj.Get())
        if (CurrencyManager* currency = CurrencyManager::instance.Get()) currency->HoldBack(amount);
    // An active next button means the reveal has passed that step; otherwise WinPanelAnimation
    // shows the gift when it gets there.
    const GameObject* next = nextObj.Get();
    if (next && next->activeSelf()) RevealGift();
}

void WinPanel::RevealGift() {
    if (giftAmount <= 0) return;
    GameObject* gift = giftObj.Get();
    // Stops a second call from putting an opened gift back to its closed face.
    if (!gift || gift->activeSelf()) return;
    if (Text* label = giftText.Get()) label->text = "+" + std::to_string(giftAmount);
    // Both faces are set before the gift itself becomes active, so it appears closed whatever the
    // scene left switched on.
    if (GameObject* closed = giftClosedObj.Get()) closed->SetActive(true);
    if (GameObject* opened = giftOpenedObj.Get()) opened->SetActive(false);
    gift->SetActive(true);
}

void WinPanel::OpenGift() {
    GameObject* gift = giftObj.Get();
    // Repeated presses end here, so the held amount is released and the coin sent only once.
    if (giftOpened_ || giftAmount <= 0 || !gift || !gift->activeInHierarchy()) return;
    giftOpened_ = true;
    if (GameObject* closed = giftClosedObj.Get()) closed->SetActive(false);
    if (GameObject* opened = giftOpenedObj.Get()) opened->SetActive(true);
    if (CurrencyManager* currency = CurrencyManager::instance.Get()) currency->Release();
    if (AudioManager* audio = AudioManager::instance.Get()) PlayIfIdle(audio->purchaseSound);
    if (UIManager* ui = UIManager::instance.Get())
        ui->CurrencyEffectFromScreen(glm::vec2(gift->transform().position()));
}

// With no game manager the stars keep the colours they already have.
void WinPanel::LightStars(const Ref<StarRating>& rating) const {
    if (StarRating* r = rating.Get())
        if (const GameManager* game = GameManager::instance.Get())
            r->Light(StarsForMoves(game->moveCount, game->moveLimit));
}

Routine WinPanel::WinPanelAnimation() {
    Show(backgroundObj);
    Show(confettiObj);
    co_await WaitSeconds(0.2f);
    Show(completedObj);
    co_await WaitSeconds(0.3f);
    Show(nextObj);
    GameObject* next = nextObj.Get();
    // A missing button does not stop the reveal; the score view still shows, only without an
    // action to attach.
    Button* button = next ? next->GetComponent<Button>() : nullptr;
    switch (activeScorePanel) {
        case ScorePanel::Basic:
            LightStars(stars);
            Show(scoreObj);
            if (button) button->AddListener(RestartLevel);
            break;
        case ScorePanel::Leaderboard:
            // Update starts to fit the leaderboard's window once the strip shown below is active.
            OpenLeaderboard();
            LightStars(rewardStars);
            Show(rewardObj);
            if (button) button->AddListener(RestartLevel);
            break;
        case ScorePanel::Bonus:
            SetUpBonus();
            break;
        default:
            // An unknown kind shows the button without an action.
            break;
    }
    // Shows a gift that ShowGift stored before the next button appeared. No wait lies between that
    // button and this call, so they show in the same step.
    RevealGift();
}

void WinPanel::SetUpBonus() {
    Show(bonusObj);
    GameObject* bonusObject = bonusObj.Get();
    BonusPanel* bonus = bonusObject ? bonusObject->GetComponent<BonusPanel>() : nullptr;
    GameObject* next = nextObj.Get();
    Button* button = next ? next->GetComponent<Button>() : nullptr;
    // The bonus object already shows at this point, but the next button gets no listener from
    // here.
    if (!bonus || !button) {
        std::cerr << "chromalift: the bonus screen lacks its panel or next button\n";
        return;
    }
    // The amount and the button are handed over before the listener is attached, so a press cannot
    // reach CompleteBonus without them.
    bonus->currencyCollected = totalCurrencyCollected;
    bonus->nextButton = Ref<Button>(button);
    const Transform& face = next->transform();
    for (int i = 0; i < face.childCount(); ++i) {
        GameObject& child = face.GetChild(i)->gameObject();
        // Swaps the button's face: the child named "BonusNext" shows and its siblings are hidden.
        child.SetActive(child.name == "BonusNext");
    }
    if (Image* image = next->GetComponent<Image>()) image->color = ColorPicker::ButtonOrange();
    // Set-up listeners stay; anything added at run time would fire before the claim.
    button->RemoveAllRuntimeListeners();
    // The listener keeps a Ref and looks the panel up at the press, so it does nothing if the
    // panel is gone by then.
    Ref<BonusPanel> target(bonus);
    button->AddListener([target] {
        if (BonusPanel* panel = target.Get()) panel->CompleteBonus();
    });
}

}  // namespace cl
