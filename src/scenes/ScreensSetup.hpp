// SPDX-License-Identifier: MIT
// The screens of the play scene around the board: the screen manager, the three level panel
// designs, the start overlay, the win screen with its bonus screen, the fail screen, the coin
// effect template and the shared button colour. Their looks (colours, sizes, texts) live in the
// .cpp beside this header.
#pragma once

#include "platform/Ref.hpp"
#include "screens/GamePanelType.hpp"

namespace cl {

class BelowBoardLayout;
class BonusPanel;
class LevelLoadFailure;
class SavedProgressNotice;
class AlreadyRunningNotice;
class SceneFadeIn;
class Button;
class FailPanel;
class GameObject;
class LevelPanelBoxes;
class LevelPanelProgressBar;
class LevelPanelText;
class Scene;
class StartOverlay;
class Transform;
class UIManager;
class WinPanel;

// What BuildScreens made, for the scene builder, the bot and tests. The refs read as empty once
// the scene is gone.
struct ScreenObjects {
    Ref<UIManager> uiManager;
    Ref<StartOverlay> startOverlay;
    // The room on the start overlay for the two upgrade buttons (the scaled bottom menu).
    Ref<GameObject> upgradeButtons;
    Ref<LevelPanelBoxes> boxesPanel;
    Ref<LevelPanelProgressBar> progressBarPanel;
    Ref<LevelPanelText> textPanel;
    Ref<WinPanel> winPanel;
    Ref<BonusPanel> bonusPanel;
    Ref<Button> winNextButton;
    Ref<FailPanel> failPanel;
    Ref<Button> failNextButton;
    Ref<Button> continueButton;
    // Keeps the level panels, the reward caption and the upgrade buttons under the board.
    Ref<BelowBoardLayout> bottomLayout;
};

// The screen that replaces the board when the level file cannot give it its level: a canvas of
// its own over every other, hidden until then.
LevelLoadFailure& BuildLevelLoadFailure(Scene& scene);

// The screen a second window shows when another running copy saves the same progress: a canvas
// under a load failure and over everything else, hidden unless that is so.
AlreadyRunningNotice& BuildAlreadyRunningNotice(Scene& scene);

// The line that tells the player, once, when the store could not keep their progress as it was:
// a canvas of its own over the screens, its message hidden until the store reports something.
SavedProgressNotice& BuildSavedProgressNotice(Scene& scene);
// The cover a reloaded scene fades in from (the next level, a retry), over every screen.
SceneFadeIn& BuildSceneFadeIn(Scene& scene);

// The coin that flies to the currency counter: a template for UIManager's coin effect.
GameObject& MakeCurrencyEffect(Scene& scene);

// Builds every screen under the play scene's root canvas, drawn over what the canvas already
// holds: the start overlay showing, the level panel of `design` showing (the other designs
// present and hidden), the win and fail screens hidden. Call inside the scene build, after the
// level manager has been created (the screen manager reads its level number when it wakes).
ScreenObjects BuildScreens(Scene& scene, Transform& canvas,
                           GamePanelType design = GamePanelType::Boxes);

}  // namespace cl
