// SPDX-License-Identifier: MIT
// The named colours of the screens (menus, panels, the leaderboard, the settings and the debug
// menu), in one place so equal colours share one name. RGBA, 0 to 1.
#pragma once

#include <glm/glm.hpp>

#include "flow/ColorPicker.hpp"

namespace cl {

// Text and plain fills.
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The warm dark brown of text on the light panels.
inline constexpr glm::vec4 kBrownInk{0.22f, 0.17f, 0.13f, 1.0f};
// The dark navy of the outlines on the game's pictures (the tutorial hand, the bomb mark's body).
inline constexpr glm::vec4 kNavyInk{0.13f, 0.14f, 0.20f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.22f, 1.0f};
// The keyboard's focus, on the board and on the screens' buttons.
inline constexpr glm::vec4 kKeyboardFocus{0.35f, 0.95f, 1.0f, 1.0f};
// A title's drop shadow.
inline constexpr glm::vec4 kTitleShadow{0.1f, 0.06f, 0.2f, 0.35f};

// Panels and backdrops.
inline constexpr glm::vec4 kCream{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr glm::vec4 kCreamSheet{1.0f, 0.97f, 0.9f, 0.97f};  // the settings sheet
inline constexpr glm::vec4 kOverlayDim{0.05f, 0.04f, 0.12f, 0.45f};
inline constexpr glm::vec4 kWinBackdrop{0.08f, 0.06f, 0.2f, 0.88f};
// The cover a reloaded scene fades in from: the win screen's backdrop, opaque.
inline constexpr glm::vec4 kSceneFadeCover{0.08f, 0.06f, 0.2f, 1.0f};
inline constexpr glm::vec4 kFailBackdrop{0.16f, 0.05f, 0.09f, 0.88f};
// Opaque, behind the "level could not be loaded" screen.
inline constexpr glm::vec4 kLoadFailureBackdrop{0.1f, 0.06f, 0.16f, 1.0f};
// The saved-progress notice's wine-red pill.
inline constexpr glm::vec4 kSavedNoticePlate{0.55f, 0.16f, 0.22f, 0.94f};
// The settings' short notice, in the danger red with a little see-through.
inline constexpr glm::vec4 kRedNoticePlate{0.86f, 0.27f, 0.27f, 0.95f};
// A soft glow behind the active level box.
inline constexpr glm::vec4 kActiveBoxGlow{1.0f, 0.9f, 0.4f, 0.75f};
// The dark see-through plate behind the level panel's level number.
inline constexpr glm::vec4 kDarkPlate{0.0f, 0.0f, 0.0f, 0.3f};

// Buttons and switches.
inline constexpr glm::vec4 kGreenButton{0.3f, 0.78f, 0.36f, 1.0f};
inline constexpr glm::vec4 kBlueButton{0.27f, 0.58f, 0.95f, 1.0f};
inline constexpr glm::vec4 kPurpleButton{0.64f, 0.44f, 0.94f, 1.0f};
inline constexpr glm::vec4 kOrangeButton = ColorPicker::kDefaultButtonOrange;
inline constexpr glm::vec4 kDangerRed{0.86f, 0.27f, 0.27f, 1.0f};
inline constexpr glm::vec4 kCloseGrey{0.35f, 0.35f, 0.4f, 1.0f};
inline constexpr glm::vec4 kDisabledGrey{0.55f, 0.55f, 0.58f, 0.5f};
inline constexpr glm::vec4 kDisabledCaption{0.85f, 0.85f, 0.88f, 0.7f};
// A switch's icon is vivid (blue) while its function is on, this dull grey while off.
inline constexpr glm::vec4 kSwitchOffGrey{0.62f, 0.62f, 0.65f, 0.8f};
inline constexpr glm::vec4 kIconBacking{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr glm::vec4 kDebugBackdrop{0.1f, 0.1f, 0.14f, 0.82f};

// The level panel and the result panels.
inline constexpr glm::vec4 kFailRibbon{0.92f, 0.3f, 0.36f, 1.0f};
inline constexpr glm::vec4 kPathWhite{1.0f, 1.0f, 1.0f, 0.55f};  // the path and the bonus track
inline constexpr glm::vec4 kProgressGreen{0.42f, 0.78f, 0.38f, 1.0f};
inline constexpr glm::vec4 kUnlitStar{0.55f, 0.52f, 0.6f, 0.45f};
inline constexpr glm::vec4 kLevelBoxGrey{0.8f, 0.84f, 0.9f, 1.0f};
inline constexpr glm::vec4 kActiveBoxOrange{1.0f, 0.7f, 0.16f, 1.0f};

// The leaderboard.
inline constexpr glm::vec4 kLeaderboardWindow{1.0f, 0.96f, 0.88f, 1.0f};
inline constexpr glm::vec4 kLeaderboardList{0.91f, 0.85f, 0.74f, 1.0f};
inline constexpr glm::vec4 kPlayerRowGold{1.0f, 0.84f, 0.36f, 1.0f};
inline constexpr glm::vec4 kRankUpGreen{0.22f, 0.74f, 0.32f, 1.0f};
inline constexpr glm::vec4 kRankDownRed{0.88f, 0.24f, 0.2f, 1.0f};

}  // namespace cl
