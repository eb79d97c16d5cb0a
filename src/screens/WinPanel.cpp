#include "screens/WinPanel.hpp"

#include <functional>
#include <iostream>

#include "flow/ColorPicker.hpp"
#include "flow/LevelManager.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "screens/BonusPanel.hpp"

namespace cl {
namespace {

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

}  // namespace

void WinPanel::Init(int _totalCurrencyCollected) {
    totalCurrencyCollected = _totalCurrencyCollected;
    StartRoutine(WinPanelAnimation());
}

Routine WinPanel::WinPanelAnimation() {
    Show(backgroundObj);
    Show(confettiObj);
    co_await WaitSeconds(0.2f);
    Show(completedObj);
    co_await WaitSeconds(0.3f);
    Show(nextObj);
    GameObject* next = nextObj.Get();
    Button* button = next ? next->GetComponent<Button>() : nullptr;
    switch (activeScorePanel) {
        case ScorePanel::Basic:
            Show(scoreObj);
            if (button) button->AddListener(RestartLevel);
            break;
        case ScorePanel::Leaderboard:
            OpenLeaderboard();
            if (button) button->AddListener(RestartLevel);
            break;
        case ScorePanel::Bonus:
            SetUpBonus();
            break;
        default:
            // An unknown kind shows the button without an action.
            break;
    }
}

void WinPanel::SetUpBonus() {
    Show(bonusObj);
    GameObject* bonusObject = bonusObj.Get();
    BonusPanel* bonus = bonusObject ? bonusObject->GetComponent<BonusPanel>() : nullptr;
    GameObject* next = nextObj.Get();
    Button* button = next ? next->GetComponent<Button>() : nullptr;
    if (!bonus || !button) {
        std::cerr << "chromalift: the bonus screen lacks its panel or next button\n";
        return;
    }
    bonus->currencyCollected = totalCurrencyCollected;
    bonus->nextButton = Ref<Button>(button);
    const Transform& face = next->transform();
    for (int i = 0; i < face.childCount(); ++i) {
        GameObject& child = face.GetChild(i)->gameObject();
        child.SetActive(child.name == "BonusNext");
    }
    if (Image* image = next->GetComponent<Image>()) image->color = ColorPicker::ButtonOrange();
    // Set-up listeners stay; anything added at run time would fire before the claim.
    button->RemoveAllRuntimeListeners();
    Ref<BonusPanel> target(bonus);
    button->AddListener([target] {
        if (BonusPanel* panel = target.Get()) panel->CompleteBonus();
    });
}

}  // namespace cl
