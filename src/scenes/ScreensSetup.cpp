// SPDX-License-Identifier: MIT
#include "scenes/ScreensSetup.hpp"

#include <array>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "flow/ColorPicker.hpp"
#include "flow/LevelManager.hpp"
#include "platform/ColorGradient.hpp"
#include "platform/GameObject.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Scene.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FadeGroup.hpp"
#include "platform/ui/FlashText.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ScreenBuild.hpp"
#include "scenes/ScreenPalette.hpp"
#include "screens/AlreadyRunningNotice.hpp"
#include "screens/BelowBoardLayout.hpp"
#include "screens/BonusPanel.hpp"
#include "screens/CurrencyUIEffect.hpp"
#include "screens/FailPanel.hpp"
#include "screens/KeyboardButtons.hpp"
#include "screens/LevelBox.hpp"
#include "screens/LevelLoadFailure.hpp"
#include "screens/LevelPanelBoxes.hpp"
#include "screens/LevelPanelProgressBar.hpp"
#include "screens/LevelPanelText.hpp"
#include "screens/SavedProgressNotice.hpp"
#include "screens/SceneFadeIn.hpp"
#include "screens/StarRating.hpp"
#include "screens/StartOverlay.hpp"
#include "screens/UIManager.hpp"
#include "screens/WinPanel.hpp"

namespace cl {
namespace {

// The level box kinds, in LevelBoxType order: Default, Completed, Active, Reward.
const std::vector<glm::vec4> kBoxColors = {
    kLevelBoxGrey,
    kProgressGreen,
    kActiveBoxOrange,
    kPurpleButton,
};
// Confetti colours over a particle's life; older particles have drifted through the hues.
const ColorGradient kConfettiColors{{{{1.0f, 0.36f, 0.55f}, 0.0f},
                                     {{1.0f, 0.84f, 0.25f}, 0.33f},
                                     {{0.3f, 0.85f, 0.95f}, 0.66f},
                                     {{0.55f, 0.95f, 0.45f}, 1.0f}},
                                    {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}}};

// The steps 7, 11 and 13 in AddConfettiPieces share no factor with 64, so each of them visits all
// 64 values once. A count such as 77 would make pieces repeat: stepping by 7 would then give only
// 11 different values.
constexpr int kConfettiPieces = 64;
// Dealt out by piece index modulo the palette's size: 64 pieces over 6 colours give the first four
// colours 11 pieces each and the last two 10.
constexpr std::array<glm::vec4, 6> kConfettiPalette = {{
    {1.0f, 0.36f, 0.55f, 1.0f},
    {1.0f, 0.84f, 0.25f, 1.0f},
    {0.3f, 0.85f, 0.95f, 1.0f},
    {0.55f, 0.95f, 0.45f, 1.0f},
    {0.7f, 0.5f, 1.0f, 1.0f},
    {1.0f, 0.6f, 0.2f, 1.0f},
}};

// Sizes and places, in reference units of the 1080 x 1920 canvas.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Heights count upward, so an offset from the top anchor is negative to come down onto the screen,
// and one from the bottom anchor is positive.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
// The level panel sits below the board, above the upgrade buttons.
// Low, since the board's framing puts the picker row of a tall level only about 230 units above
// the bottom edge.
constexpr glm::vec2 kLevelPanelPosition{0.0f, 100.0f};
// Counted to the button's middle. At 150 high it covers 345 to 495 units below the top edge, which
// leaves 23 under the goal card, whose lower edge is at 238 + 84 = 322.
constexpr glm::vec2 kTapToPlayPosition{0.0f, -420.0f};
constexpr glm::vec2 kTapToPlaySize{620.0f, 150.0f};
constexpr glm::vec2 kLevelPanelSize{960.0f, 170.0f};
constexpr float kBoxSize = 104.0f;
// The step from middle to middle leaves 150 - 104 = 46 units between neighbouring boxes. Five
// boxes take 4 x 150 + 104 = 704 units, inside the panel's 960.
constexpr float kBoxSpacing = 150.0f;
constexpr int kBoxCount = 5;
constexpr glm::vec2 kUpgradeRoomSize{1000.0f, 180.0f};
constexpr glm::vec2 kButtonSize{520.0f, 160.0f};
// The lower part of the win screen is a tight stack, measured from the bottom edge: the gift card
// covers 35 to 155, this button 170 to 330 and the reward strip 337 to 413. Moving or enlarging
// one means checking the other two.
constexpr glm::vec2 kNextButtonPosition{0.0f, 250.0f};
constexpr glm::vec2 kGiftCardPosition{0.0f, 95.0f};
constexpr glm::vec2 kGiftCardSize{620.0f, 120.0f};
// The win's reward beside the leaderboard: between its window and the next button.
constexpr glm::vec2 kRewardStripPosition{0.0f, 375.0f};
constexpr glm::vec2 kRewardStripSize{520.0f, 76.0f};
constexpr float kCoinEffectSize = 96.0f;
constexpr int kFailureCanvasOrder = 40;  // over the debug menu and the leaderboard too
// AlreadyRunningNotice takes this number plus one, so the value has to stay below 39 for the load
// failure's 40 to remain on top.
constexpr int kNoticeCanvasOrder = 35;   // over the screens, under a load failure
constexpr int kFadeInCanvasOrder = 33;   // over every screen and the debug menu, for 0.3 s
// Its flight ends (W/2 - 128, H/2 - 164) from this anchor: on a 1080 x 1920 screen, on the coin
// of the purse at the top right.
constexpr glm::vec2 kCoinEffectAnchor{0.5f, 0.5f + 94.0f / 1920.0f};
// The bonus dial: segments of a fan the needle swings across, left to right.
constexpr std::array<int, 7> kBonusSegments = {2, 3, 4, 5, 4, 3, 2};
// Seven segments of 20 degrees make a fan of 140, from 70 on the left to -70 on the right. The
// arms, the needle's swing and the multiplier's timing are all worked out from this and the
// segment list.
constexpr float kSegmentDegrees = 20.0f;
constexpr float kSweepSeconds = 1.4f;  // one swing from the left edge to the right
constexpr float kNeedleLength = 300.0f;

// Texts.
constexpr const char* kTapToPlay = TrMark("TAP TO PLAY");
// A marked constant still holds the source words. The builders pass it through Tr when they make
// the label, so a new caption needs both the mark here and the Tr call there.
constexpr const char* kRewardCaption = TrMark("A GIFT EVERY 5 LEVELS");
constexpr const char* kLevelComplete = TrMark("LEVEL COMPLETE!");
constexpr const char* kWellDone = TrMark("WELL DONE!");
// Fixed text on the score block and the reward strip. Neither label is handed to WinPanel, so a
// change to the reward has to be made here as well.
constexpr const char* kWinReward = "+20";
constexpr const char* kGiftTitle = TrMark("GIFT!");
constexpr const char* kTapToOpen = TrMark("TAP TO OPEN");
constexpr const char* kBonusTitle = TrMark("BONUS!");
constexpr const char* kNext = TrMark("NEXT");
constexpr const char* kClaim = TrMark("CLAIM");
constexpr const char* kOutOfMoves = TrMark("OUT OF MOVES!");
constexpr const char* kTryAgain = TrMark("TRY AGAIN");
constexpr const char* kContinueOffer = TrMark("+5 MOVES");
constexpr const char* kKeepPlaying = TrMark("Keep playing?");
// Fixed text like kWinReward: FailPanel is given no reference to the price label, so this has to
// be kept in step with what continuing costs.
constexpr const char* kContinuePrice = "50";
constexpr const char* kLevelNotLoaded = TrMark("This level could not be loaded");
constexpr const char* kQuit = TrMark("QUIT");
constexpr const char* kAlreadyRunning = TrMark("Already running");
constexpr const char* kPlayHere = TrMark("PLAY HERE");

// Returns the picture so that a caller can go on with it: the backdrops set raycastBlocks on it,
// and the star rows put it in their rating's list.
Image& AddImage(RectTransform& rect, const char* sprite, glm::vec4 color) {
    return rect.gameObject().AddComponent<Image>(sprite, color);
}

// A label over a darker copy of itself a little lower, so white text reads on bright colours.
Text& ShadowedLabel(Scene& scene, const char* name, Transform& parent, glm::vec2 position,
                    glm::vec2 size, std::string content, float fontSize, glm::vec4 color) {
    // The shadow comes first for two reasons: it draws beneath the label made after it, and it has
    // to copy content before the next call moves the string away.
    PlaceLabel(scene, "Shadow", parent, kCentre, position + glm::vec2(0.0f, -6.0f), size, content,
               fontSize, kTitleShadow);
    return PlaceLabel(scene, name, parent, kCentre, position, size, std::move(content), fontSize,
                      color);
}

// Grows in once each time the object shows: from `from` past full size and back.
void AddPopIn(GameObject& object, float from = 0.4f) {
    // Looping is switched off because an Animator otherwise repeats, which is what AddPulse relies
    // on.
    Animator& pop = object.AddComponent<Animator>();
    pop.loop = false;
    // The track keeps a plain pointer. The animator sits on the same object as this transform, so
    // the two go away together.
    Transform* t = &object.transform();
    pop.AddTrack({{0.0f, from}, {0.18f, 1.1f}, {0.3f, 1.0f}},
                 [t](float s) { t->localScale = glm::vec3(s, s, 1.0f); });
}

// Breathes gently for as long as the object shows.
void AddPulse(GameObject& object, float amplitude, float period) {
    // This and AddPopIn both write the whole localScale, so one object should carry only one of
    // them. The gift card shows the split: the card pops in while the box inside it pulses.
    Animator& pulse = object.AddComponent<Animator>();
    Transform* t = &object.transform();
    // The first and last keys are equal, so the loop closes without a jump. With an amplitude of
    // 0.06 and a period of 1.4 the scale peaks at 1.06 after 0.7 seconds.
    pulse.AddTrack({{0.0f, 1.0f}, {period * 0.5f, 1.0f + amplitude}, {period, 1.0f}},
                   [t](float s) { t->localScale = glm::vec3(s, s, 1.0f); });
}

// A button with its face label; listeners are the caller's.
Button& MakeButton(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    // Only the coloured picture and the Button are made here. The face text is a child that the
    // caller adds, which lets the win screen's button carry two faces.
    RectTransform& rect = PlaceElement(scene, name, parent, anchor, position, size);
    Image& image = AddImage(rect, "button", color);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetImage = Ref<Image>(image);
    return button;
}

void Hide(GameObject& object) {
    object.SetActive(false);
}

// ---- Level panels -----------------------------------------------------------------------------

LevelBox& MakeLevelBox(Scene& scene, const char* name, Transform& parent, glm::vec2 position,
                       LevelBoxType startType) {
    RectTransform& rect =
        PlaceElement(scene, name, parent, kCentre, position, glm::vec2(kBoxSize, kBoxSize));
    // The enum value is the index into kBoxColors, so a new LevelBoxType needs its colour at the
    // matching place. operator[] makes no range check.
    AddImage(rect, "rounded-rect", kBoxColors[static_cast<std::size_t>(startType)]);
    LevelBox& box = rect.gameObject().AddComponent<LevelBox>();
    box.type = startType;
    box.colors = kBoxColors;

    // The highlight first, so the number stays readable over it.
    RectTransform& glow = PlaceElement(scene, "ActiveEffect", rect.transform(), kCentre,
                                       glm::vec2(0.0f), glm::vec2(kBoxSize * 1.5f));
    // At 1.5 times the box the glow is 156 wide, and about 175 at the pulse's peak. That reaches
    // some 35 units past each side, still short of the next box 46 units away.
    AddImage(glow, "glow", kActiveBoxGlow);
    AddPulse(glow.gameObject(), 0.12f, 1.2f);
    Hide(glow.gameObject());
    box.activeEffect = Ref<GameObject>(glow.gameObject());

    box.levelText = Ref<Text>(PlaceLabel(scene, "Number", rect.transform(), kCentre,
                                         glm::vec2(0.0f), glm::vec2(kBoxSize), "1", 48.0f, kWhite));

    // Hung on the box's top right corner: the picture is about 57 units wide with its middle 14 in
    // from the corner, so it sticks out by nearly 15 on both sides.
    RectTransform& gift = PlaceElement(scene, "Reward", rect.transform(), glm::vec2(1.0f, 1.0f),
                                       glm::vec2(-14.0f, -14.0f), glm::vec2(kBoxSize * 0.55f));
    AddImage(gift, "gift", kGold);
    Hide(gift.gameObject());
    box.rewardImage = Ref<GameObject>(gift.gameObject());
    return box;
}

// The caption is the start overlay's, so it goes with the overlay and leaves the bottom of the
// screen to the board's picker row during play.
LevelPanelBoxes& MakeBoxesPanel(Scene& scene, Transform& parent, Text& caption) {
    RectTransform& rect = PlaceElement(scene, "LevelPanelBoxes", parent, kBottom,
                                       kLevelPanelPosition, kLevelPanelSize);
    LevelPanelBoxes& panel = rect.gameObject().AddComponent<LevelPanelBoxes>();
    // From the middle of the first box to the middle of the last, 150 x 4 = 600. The path is
    // exactly this long and is made before the boxes, so its ends lie hidden under the outer two.
    const float rowWidth = kBoxSpacing * (kBoxCount - 1);
    RectTransform& path = PlaceElement(scene, "Path", rect.transform(), kCentre,
                                       glm::vec2(0.0f, -14.0f), glm::vec2(rowWidth, 18.0f));
    AddImage(path, "rounded-rect-small", kPathWhite);
    for (int i = 0; i < kBoxCount; ++i) {
        const std::string name = "LevelBox" + std::to_string(i + 1);
        // Centres the row on the panel: box 0 is at -300, box 2 at 0 and box 4 at 300. The boxes
        // enter levelBoxes in the same order, from left to right.
        const glm::vec2 at(-rowWidth * 0.5f + kBoxSpacing * static_cast<float>(i), -14.0f);
        panel.levelBoxes.emplace_back(
            MakeLevelBox(scene, name.c_str(), rect.transform(), at, LevelBoxType::Default));
    }
    panel.levelText = Ref<Text>(caption);
    return panel;
}

LevelPanelProgressBar& MakeProgressBarPanel(Scene& scene, Transform& parent) {
    RectTransform& rect = PlaceElement(scene, "LevelPanelProgressBar", parent, kBottom,
                                       kLevelPanelPosition, kLevelPanelSize);
    LevelPanelProgressBar& panel = rect.gameObject().AddComponent<LevelPanelProgressBar>();
    // The track runs from -210 to 210 and the boxes at -280 and 280 have their inner edges at 228,
    // which leaves 18 units at each end.
    RectTransform& track = PlaceElement(scene, "Track", rect.transform(), kCentre, glm::vec2(0.0f),
                                        glm::vec2(420.0f, 34.0f));
    AddImage(track, "pill", kPathWhite);
    RectTransform& fill = PlaceElement(scene, "Fill", track.transform(), glm::vec2(0.0f, 0.5f),
                                       glm::vec2(0.0f), glm::vec2(140.0f, 34.0f));
    // Pivot and anchor are both at the left end, so the fill's width runs to the right from there.
    // Its 140 units cover the first third of the 420 track.
    fill.SetPivot(glm::vec2(0.0f, 0.5f));
    AddImage(fill, "pill", kProgressGreen);
    panel.levelBox1 = Ref<LevelBox>(MakeLevelBox(scene, "CurrentLevel", rect.transform(),
                                                 glm::vec2(-280.0f, 0.0f), LevelBoxType::Default));
    panel.levelBox2 = Ref<LevelBox>(MakeLevelBox(scene, "NextLevel", rect.transform(),
                                                 glm::vec2(280.0f, 0.0f), LevelBoxType::Default));
    return panel;
}

LevelPanelText& MakeTextPanel(Scene& scene, Transform& parent) {
    RectTransform& rect = PlaceElement(scene, "LevelPanelText", parent, kBottom,
                                       kLevelPanelPosition, kLevelPanelSize);
    LevelPanelText& panel = rect.gameObject().AddComponent<LevelPanelText>();
    // Plate and label share one centre and one size. The plate is made first so that it lies
    // behind the text.
    RectTransform& plate = PlaceElement(scene, "Plate", rect.transform(), kCentre, glm::vec2(0.0f),
                                        glm::vec2(440.0f, 120.0f));
    AddImage(plate, "pill", kDarkPlate);
    panel.levelText =
        Ref<Text>(PlaceLabel(scene, "LevelText", rect.transform(), kCentre, glm::vec2(0.0f),
                             glm::vec2(440.0f, 120.0f), LevelCaption(0), 64.0f, kWhite));
    return panel;
}

// ---- Start overlay ----------------------------------------------------------------------------

StartOverlay& MakeStartOverlay(Scene& scene, Transform& canvas, ScreenObjects& made,
                               Text*& rewardCaption) {
    RectTransform& rect = FillParent(scene, "StartOverlay", canvas);
    // raycastBlocks is left at its default here, unlike on the end screens' backdrops. As with the
    // fade cover, a picture by itself lets presses through.
    AddImage(rect, "white", kOverlayDim);
    rect.gameObject().AddComponent<FadeGroup>();
    StartOverlay& overlay = rect.gameObject().AddComponent<StartOverlay>();

    // Under the goal row, clear of the board, breathing gently.
    RectTransform& call = PlaceElement(scene, "TapToPlay", rect.transform(), kTop,
                                       kTapToPlayPosition, kTapToPlaySize);
    AddImage(call, "button", kOrangeButton);
    AddText(call, Tr(kTapToPlay), 76.0f, kWhite);
    AddPulse(call.gameObject(), 0.06f, 1.4f);

    // Handed out through the pointer because MakeBoxesPanel takes it as its caption and
    // BelowBoardLayout stacks it, though it stays this overlay's child. It covers 168 to 208 units
    // above the bottom edge, just under the upgrade room, which starts at 230.
    rewardCaption =
        &PlaceLabel(scene, "RewardCaption", rect.transform(), kBottom,
                    kLevelPanelPosition + glm::vec2(0.0f, 88.0f),
                    glm::vec2(kLevelPanelSize.x, 40.0f), Tr(kRewardCaption), 30.0f, kWhite);

    // Two upgrade buttons go here; the room is the bottom menu, scaled to the screen's shape.
    RectTransform& room = PlaceElement(scene, "UpgradeButtons", rect.transform(), kBottom,
                                       glm::vec2(0.0f, 230.0f), kUpgradeRoomSize);
    // With the pivot on the lower edge, the 230 above is where the room starts and not its middle,
    // and a change of scale leaves that edge in place.
    room.SetPivot(glm::vec2(0.5f, 0.0f));
    made.upgradeButtons = Ref<GameObject>(room.gameObject());
    return overlay;
}

// The keyboard's focus glow: made before a screen's buttons, so it draws under them.
RectTransform& MakeFocusGlow(Scene& scene, Transform& root) {
    RectTransform& glow =
        PlaceElement(scene, "KeyboardFocus", root, kCentre, glm::vec2(0.0f), glm::vec2(100.0f));
    // The same picture as MakeButton's faces, so the glow has the outline of the buttons it goes
    // behind.
    AddImage(glow, "button", kKeyboardFocus);
    Hide(glow.gameObject());
    return glow;
}

// The keyboard's way to a screen's buttons, in focus order.
void AddKeyboardButtons(Transform& root, RectTransform& frame,
                        std::vector<KeyboardButtons::Entry> order) {
    // The component sits on the screen's root, and the frame has to be a child made before the
    // buttons. Both callers therefore make the glow first and call this last, when the buttons
    // exist.
    KeyboardButtons& keys = root.gameObject().AddComponent<KeyboardButtons>();
    keys.buttons = std::move(order);
    keys.focusFrame = Ref<RectTransform>(frame);
}

// ---- Win screen -------------------------------------------------------------------------------

// Paper pieces that tumble down the screen, each on its own loop: a fall from above the top to
// below the bottom, a sway, a spin and a flutter (the piece turning edge-on and back).
void AddConfettiPieces(Scene& scene, Transform& parent) {
    for (int i = 0; i < kConfettiPieces; ++i) {
        // Evenly spread settings, shuffled by coprime steps so neighbours differ.
        const float u = static_cast<float>((i * 7) % kConfettiPieces) / kConfettiPieces;
        // The added 5 and 3 shift these two against u. A remainder is at most 63, so the three
        // fractions stay below 1. Piece 1 gets u = 7/64, v = 16/64 and w = 16/64.
        const float v = static_cast<float>((i * 11 + 5) % kConfettiPieces) / kConfettiPieces;
        const float w = static_cast<float>((i * 13 + 3) % kConfettiPieces) / kConfettiPieces;
        // Waits 80 units above the top edge. Even the largest piece, just under 44 x 22, is out of
        // sight there at whatever angle it lies.
        RectTransform& piece = PlaceElement(scene, "Piece", parent, kTop, glm::vec2(0.0f, 80.0f),
                                            glm::vec2(30.0f + 14.0f * w, 16.0f + 6.0f * v));
        AddImage(piece, "confetti",
                 kConfettiPalette[static_cast<std::size_t>(i) % kConfettiPalette.size()]);
        // One animator per piece, because each runs for its own delay plus fall. Piece 1 waits 0.3
        // seconds and falls for 3.2, so it starts again after 3.5.
        Animator& motion = piece.gameObject().AddComponent<Animator>();
        const float fall = 2.8f + 1.6f * v;  // seconds from top to bottom
        const float delay = 1.2f * w;        // the first pieces land with the banner
        // The home columns run from -520 to 503.75 (u is at most 63/64), which spreads them over
        // the 1080 wide canvas.
        const float x = -520.0f + 1040.0f * u;
        RectTransform* r = &piece;
        // Two equal keys hold the piece above the screen until its delay is over, then it falls to
        // 80 below a 1920 high canvas. The setter changes y alone and reads x back, since the sway
        // track owns x; writing both here would wipe out the sway.
        motion.AddTrack({{0.0f, 80.0f}, {delay, 80.0f}, {delay + fall, -2000.0f}}, [r](float y) {
            r->SetAnchoredPosition(glm::vec2(r->anchoredPosition().x, y));
        });
        // The swing is 30 to 80 units wide: full to the right, 0.4 of it to the left, 0.6 to the
        // right again. It ends on x, where it began, so the next round starts in the same column.
        const float sway = 30.0f + 50.0f * w;
        motion.AddTrack(
            {{0.0f, x},
             {delay + fall * 0.25f, x + sway},
             {delay + fall * 0.5f, x - sway * 0.4f},
             {delay + fall * 0.75f, x + sway * 0.6f},
             {delay + fall, x}},
            [r](float px) { r->SetAnchoredPosition(glm::vec2(px, r->anchoredPosition().y)); });
        Transform* t = &piece.transform();
        // Odd pieces turn one way and even pieces the other, by one to nearly two full turns. The
        // angle need not end where it began, because the jump back happens while the piece is off
        // the screen.
        const float turn = (i % 2 ? 1.0f : -1.0f) * (360.0f + 360.0f * u);
        motion.AddTrack({{0.0f, 90.0f * v}, {delay + fall, 90.0f * v + turn}}, [t](float a) {
            t->localRotation = EulerDegrees(glm::vec3(0.0f, 0.0f, a));
        });
        const float flip = 0.35f + 0.3f * u;  // seconds per flutter
        // The number of keys differs from piece to piece. Piece 1, with 3.5 seconds to fill and
        // about 0.38 per flutter, gets ten.
        RecycledVector<Keyframe> flutter;
        for (float at = 0.0f; at <= delay + fall; at += flip)
            flutter.push_back({at, static_cast<int>(at / flip) % 2 ? 0.2f : 1.0f});
        motion.AddTrack(std::move(flutter),
                        [t](float sy) { t->localScale = glm::vec3(1.0f, sy, 1.0f); });
    }
}

GameObject& MakeConfetti(Scene& scene, Transform& parent) {
    RectTransform& rect = FillParent(scene, "Confetti", parent);
    // A light drizzle from the top for as long as the screen shows.
    RectTransform& top =
        PlaceElement(scene, "Drizzle", rect.transform(), kTop, glm::vec2(0.0f), glm::vec2(10.0f));
    // The drizzle comes from this one small element at the top middle, so its width on the screen
    // is due to spreadAngle and not to the element's size.
    ParticleEmitter& drizzle = top.gameObject().AddComponent<ParticleEmitter>();
    drizzle.rateOverTime = 24.0f;
    drizzle.startLifetime = 5.0f;
    drizzle.startSpeed = 260.0f;
    drizzle.startSize = 18.0f;
    drizzle.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    drizzle.spreadAngle = 80.0f;
    drizzle.gravityModifier = 12.0f;
    // The alpha keys hold 1 until 0.8 of a life and then go to 0, so a particle that lives 5
    // seconds fades during its last one.
    drizzle.colorOverLifetime = kConfettiColors;
    // At 24 a second and 5 seconds of life about 120 particles are alive at once, so the cap stays
    // clear of the steady flow. Raising the rate past 40 would run into it.
    drizzle.maxParticles = 200;
    AddConfettiPieces(scene, rect.transform());
    return rect.gameObject();
}

GameObject& MakeBanner(Scene& scene, Transform& parent) {
    // The 430 is also the middle of the rays on the backdrop, so both have to move together for
    // the rays to keep spreading from behind the title.
    RectTransform& rect = PlaceElement(scene, "Banner", parent, kTop, glm::vec2(0.0f, -430.0f),
                                       glm::vec2(880.0f, 190.0f));
    AddImage(rect, "button", kGold);
    ShadowedLabel(scene, "Title", rect.transform(), glm::vec2(0.0f, 4.0f),
                  glm::vec2(860.0f, 170.0f), Tr(kLevelComplete), 76.0f, kWhite);
    AddPopIn(rect.gameObject());
    return rect.gameObject();
}

GameObject& MakeScoreBlock(Scene& scene, Transform& parent, WinPanel& win) {
    RectTransform& rect = PlaceElement(scene, "Score", parent, kCentre, glm::vec2(0.0f, 60.0f),
                                       glm::vec2(660.0f, 440.0f));
    AddImage(rect, "panel", kCream);
    // The rating holds the pictures and both colours, and the win panel gets the rating. The stars
    // are built in gold and are told apart as lit or unlit through it.
    StarRating& rating = rect.gameObject().AddComponent<StarRating>();
    rating.litColor = kGold;
    rating.unlitColor = kUnlitStar;
    // The stars stand at -170, 0 and 170. The middle one is larger and 20 units higher, which
    // makes an arch, and 36 units stay free between neighbours. They join the list from left to
    // right.
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        const float size = middle ? 150.0f : 118.0f;
        RectTransform& star = PlaceElement(
            scene, "Star", rect.transform(), kCentre,
            glm::vec2(-170.0f + 170.0f * static_cast<float>(i), middle ? 120.0f : 100.0f),
            glm::vec2(size));
        rating.stars.emplace_back(AddImage(star, "star", kGold));
    }
    win.stars = Ref<StarRating>(rating);
    PlaceLabel(scene, "WellDone", rect.transform(), kCentre, glm::vec2(0.0f, -20.0f),
               glm::vec2(600.0f, 90.0f), Tr(kWellDone), 64.0f, kBrownInk);
    RectTransform& coin = PlaceElement(scene, "Coin", rect.transform(), kCentre,
                                       glm::vec2(-70.0f, -130.0f), glm::vec2(80.0f));
    AddImage(coin, "coin", kGold);
    PlaceLabel(scene, "Reward", rect.transform(), kCentre, glm::vec2(40.0f, -130.0f),
               glm::vec2(180.0f, 90.0f), kWinReward, 60.0f, kBrownInk);
    AddPopIn(rect.gameObject());
    return rect.gameObject();
}

// The win's stars and coins in a strip, for the wins whose leaderboard takes the score block's
// place.
GameObject& MakeRewardStrip(Scene& scene, Transform& parent, WinPanel& win) {
    RectTransform& rect =
        PlaceElement(scene, "Reward", parent, kBottom, kRewardStripPosition, kRewardStripSize);
    AddImage(rect, "pill", kCream);
    StarRating& rating = rect.gameObject().AddComponent<StarRating>();
    rating.litColor = kGold;
    rating.unlitColor = kUnlitStar;
    for (int i = 0; i < 3; ++i) {
        // Steps of 62 leave 4 units between the 58 wide stars. The last one ends at -22, and the
        // coin covers 32 to 88, so the row and the amount stay apart within the 520 wide strip.
        RectTransform& star = PlaceElement(scene, "Star", rect.transform(), kCentre,
                                           glm::vec2(-175.0f + 62.0f * static_cast<float>(i), 2.0f),
                                           glm::vec2(58.0f));
        rating.stars.emplace_back(AddImage(star, "star", kGold));
    }
    // A second rating beside win.stars. The strip and the score block stand in for each other, so
    // the star count has to reach whichever of them is on show.
    win.rewardStars = Ref<StarRating>(rating);
    RectTransform& coin = PlaceElement(scene, "Coin", rect.transform(), kCentre,
                                       glm::vec2(60.0f, 0.0f), glm::vec2(56.0f));
    AddImage(coin, "coin", kGold);
    PlaceLabel(scene, "Amount", rect.transform(), kCentre, glm::vec2(160.0f, 0.0f),
               glm::vec2(150.0f, 70.0f), kWinReward, 48.0f, kBrownInk);
    AddPopIn(rect.gameObject(), 0.5f);
    return rect.gameObject();
}

// The gift of a fifth level, under the next button: the reward box's picture, closed until the
// player presses it; then what it holds, and a coin that flies from it to the purse.
GameObject& MakeGiftCard(Scene& scene, Transform& parent, WinPanel& win) {
    RectTransform& rect =
        PlaceElement(scene, "Gift", parent, kBottom, kGiftCardPosition, kGiftCardSize);
    Image& face = AddImage(rect, "pill", kPurpleButton);
    Button& open = rect.gameObject().AddComponent<Button>();
    open.targetImage = Ref<Image>(face);
    // The listener keeps a Ref and looks the panel up at the press. When Get returns null the
    // press does nothing.
    Ref<WinPanel> panel(win);
    open.AddPersistentListener([panel] {
        if (WinPanel* w = panel.Get()) w->OpenGift();
    });
    PlaceLabel(scene, "GiftTitle", rect.transform(), kCentre, glm::vec2(-70.0f, 0.0f),
               glm::vec2(220.0f, 90.0f), Tr(kGiftTitle), 50.0f, kWhite);
    // Used once for the closed state and once for the opened one, at the same place and size, so
    // the box does not jump when one state gives way to the other.
    const auto giftBox = [&](Transform& state) -> GameObject& {
        RectTransform& box = PlaceElement(scene, "GiftBox", state, kCentre,
                                          glm::vec2(-225.0f, 6.0f), glm::vec2(96.0f));
        AddImage(box, "gift", kGold);
        return box.gameObject();
    };

    // Closed: the box breathes and asks to be opened.
    RectTransform& closed = PlaceElement(scene, "GiftClosed", rect.transform(), kCentre,
                                         glm::vec2(0.0f), kGiftCardSize);
    // Only the closed box gets the pulse; the opened one below is made without it.
    AddPulse(giftBox(closed.transform()), 0.08f, 0.9f);
    PlaceLabel(scene, "TapToOpen", closed.transform(), kCentre, glm::vec2(155.0f, 0.0f),
               glm::vec2(250.0f, 90.0f), Tr(kTapToOpen), 30.0f, kWhite);
    win.giftClosedObj = Ref<GameObject>(closed.gameObject());

    // Opened: the box at rest and the coins it held.
    RectTransform& opened = PlaceElement(scene, "GiftOpened", rect.transform(), kCentre,
                                         glm::vec2(0.0f), kGiftCardSize);
    giftBox(opened.transform());
    RectTransform& coin = PlaceElement(scene, "Coin", opened.transform(), kCentre,
                                       glm::vec2(70.0f, 0.0f), glm::vec2(72.0f));
    AddImage(coin, "coin", kGold);
    // The opened state is hidden at first, so this pop-in and the amount's play when the gift is
    // opened and not when the card appears.
    AddPopIn(coin.gameObject(), 0.3f);
    // Unlike the win's fixed reward, this label is handed to the panel, so the +100 is a starting
    // text that WinPanel can replace.
    win.giftText = Ref<Text>(PlaceLabel(scene, "GiftAmount", opened.transform(), kCentre,
                                        glm::vec2(185.0f, 0.0f), glm::vec2(170.0f, 90.0f), "+100",
                                        52.0f, kWhite));
    AddPopIn(win.giftText->gameObject(), 0.3f);
    // Only the opened state is hidden, so the card starts closed. With both showing, their boxes
    // and captions would lie over each other.
    Hide(opened.gameObject());
    win.giftOpenedObj = Ref<GameObject>(opened.gameObject());
    AddPopIn(rect.gameObject(), 0.5f);
    return rect.gameObject();
}

// Cool to hot as the multiplier grows, each value its own clear hue.
glm::vec4 SegmentColour(int value) {
    // The dial holds 2 to 5, so the default is the colour of the 5. A new value above that would
    // come out in the same red until it gets a case of its own.
    switch (value) {
        case 2:
            return {0.36f, 0.66f, 0.98f, 1.0f};
        case 3:
            return {0.36f, 0.8f, 0.42f, 1.0f};
        case 4:
            return {1.0f, 0.62f, 0.16f, 1.0f};
        default:
            return {0.96f, 0.3f, 0.34f, 1.0f};
    }
}

// The dial: a fan of multiplier segments and a needle swinging across them; the animation moves
// the needle and sets the multiplier of the segment under it, so what the player sees is what
// the claim pays.
BonusPanel& MakeBonusPanel(Scene& scene, Transform& parent) {
    RectTransform& rect = PlaceElement(scene, "Bonus", parent, kCentre, glm::vec2(0.0f, 40.0f),
                                       glm::vec2(900.0f, 640.0f));
    AddImage(rect, "panel", kCream);
    // The animation updates before the panel, so the label shows this frame's multiplier.
    Animator& animation = rect.gameObject().AddComponent<Animator>();
    animation.decorative = false;  // the player stops the needle: it swings at the full rate
    BonusPanel& bonus = rect.gameObject().AddComponent<BonusPanel>();
    PlaceLabel(scene, "Title", rect.transform(), kTop, glm::vec2(0.0f, -60.0f),
               glm::vec2(800.0f, 100.0f), Tr(kBonusTitle), 72.0f, kBrownInk);

    // The fan's hinge, near the bottom of the panel.
    RectTransform& hinge = PlaceElement(scene, "Dial", rect.transform(), kCentre,
                                        glm::vec2(0.0f, -150.0f), glm::vec2(10.0f));
    const int segments = static_cast<int>(kBonusSegments.size());
    // Half the fan: 20 x 7 / 2 = 70 degrees. Positive angles lean to the left, so the swing to the
    // right counts down from 70 to -70.
    const float leftEdge = kSegmentDegrees * static_cast<float>(segments) * 0.5f;
    for (int i = 0; i < segments; ++i) {
        // The middle of segment i, hence the added half: segment 0 stands at 60 degrees, segment 3
        // at 0 and segment 6 at -60.
        const float angle = leftEdge - kSegmentDegrees * (static_cast<float>(i) + 0.5f);
        const int value = kBonusSegments[static_cast<std::size_t>(i)];
        const std::string name = "Segment" + std::to_string(i);
        RectTransform& arm = PlaceElement(scene, name.c_str(), hinge.transform(), kCentre,
                                          glm::vec2(0.0f), glm::vec2(96.0f, kNeedleLength + 40.0f));
        // The pivot at the foot makes the arm turn about the hinge. The tip then fills the outer
        // 100 of its 340 units, from 240 to 340, and the needle's 300 reach well into it.
        arm.SetPivot(glm::vec2(0.5f, 0.0f));
        arm.transform().localRotation = EulerDegrees(glm::vec3(0.0f, 0.0f, angle));
        RectTransform& tip = PlaceElement(scene, "Tip", arm.transform(), kTop,
                                          glm::vec2(0.0f, -50.0f), glm::vec2(96.0f, 100.0f));
        AddImage(tip, "rounded-rect", SegmentColour(value));
        PlaceLabel(scene, "Value", tip.transform(), kCentre, glm::vec2(0.0f),
                   glm::vec2(96.0f, 100.0f), "x" + std::to_string(value), 40.0f, kWhite);
    }
    RectTransform& needle = PlaceElement(scene, "Needle", hinge.transform(), kCentre,
                                         glm::vec2(0.0f), glm::vec2(22.0f, kNeedleLength));
    needle.SetPivot(glm::vec2(0.5f, 0.0f));
    AddImage(needle, "pill", kBrownInk);
    // Made after the arms and the needle, so the round cap draws over the needle's foot at the
    // hinge.
    RectTransform& cap =
        PlaceElement(scene, "Cap", hinge.transform(), kCentre, glm::vec2(0.0f), glm::vec2(56.0f));
    AddImage(cap, "circle", kBrownInk);

    RectTransform& coin = PlaceElement(scene, "Coin", rect.transform(), glm::vec2(0.5f, 0.0f),
                                       glm::vec2(-110.0f, 70.0f), glm::vec2(80.0f));
    AddImage(coin, "coin", kGold);
    bonus.currencyText = Ref<Text>(PlaceLabel(scene, "Amount", rect.transform(),
                                              glm::vec2(0.5f, 0.0f), glm::vec2(40.0f, 70.0f),
                                              glm::vec2(260.0f, 100.0f), "0", 72.0f, kBrownInk));

    // Swing right, then back left, segment by segment.
    RecycledVector<Keyframe> angles = {
        {0.0f, leftEdge}, {kSweepSeconds, -leftEdge}, {2.0f * kSweepSeconds, leftEdge}};
    RecycledVector<Keyframe> multipliers;
    // 1.4 seconds over 7 segments is 0.2 seconds each.
    const float perSegment = kSweepSeconds / static_cast<float>(segments);
    // Each key falls where the needle enters a segment, which holds as long as the needle turns at
    // a steady rate. At 0.7 seconds it stands at 0 degrees, in the middle of the 5, whose key is
    // valid from 0.6 to 0.8.
    for (int i = 0; i < segments; ++i)
        multipliers.push_back({perSegment * static_cast<float>(i),
                               static_cast<float>(kBonusSegments[static_cast<std::size_t>(i)])});
    // The way back meets the segments from last to first. The present list reads the same both
    // ways, but with an uneven one this order is what keeps the multiplier true to the needle.
    for (int i = 0; i < segments; ++i)
        multipliers.push_back(
            {kSweepSeconds + perSegment * static_cast<float>(i),
             static_cast<float>(kBonusSegments[static_cast<std::size_t>(segments - 1 - i)])});
    // Closes the track at 2.8 seconds, the length of the needle's own track. Without it the last
    // key would be at 2.6 and the two tracks would differ in length.
    multipliers.push_back({2.0f * kSweepSeconds, static_cast<float>(kBonusSegments.front())});

    Transform* needleTransform = &needle.transform();
    animation.AddTrack(std::move(angles), [needleTransform](float degrees) {
        needleTransform->localRotation = EulerDegrees(glm::vec3(0.0f, 0.0f, degrees));
    });
    BonusPanel* panel = &bonus;  // same object as the animator: they live and die together
    // Step holds a value until the next key, so the cast sees whole numbers. With blending, the
    // change from 5 to 4 would be cut down to 4 at once, while the needle is still on the 5.
    animation.AddTrack(
        std::move(multipliers),
        [panel](float value) { panel->multiplier = static_cast<int>(value); }, Interpolation::Step);
    return bonus;
}

WinPanel& MakeWinScreen(Scene& scene, Transform& canvas, ScreenObjects& made) {
    RectTransform& rect = FillParent(scene, "WinPanel", canvas);
    // Added before the parts, because the score block, the strip and the gift card write their own
    // references into it.
    WinPanel& win = rect.gameObject().AddComponent<WinPanel>();
    Transform& root = rect.transform();

    RectTransform& backdrop = FillParent(scene, "Background", root);
    // Blocks presses on the whole screen, so none reach the board or the panels underneath while
    // the win shows.
    AddImage(backdrop, "white", kWinBackdrop).raycastBlocks = true;
    RectTransform& rays = PlaceElement(scene, "Rays", backdrop.transform(), kTop,
                                       glm::vec2(0.0f, -430.0f), glm::vec2(1300.0f));
    AddImage(rays, "rays", glm::vec4(1.0f, 0.9f, 0.5f, 0.18f));
    win.backgroundObj = Ref<GameObject>(backdrop.gameObject());
    // The parts draw in the order they are made: the confetti falls in front of the backdrop but
    // behind the banner, the score and the buttons.
    win.confettiObj = Ref<GameObject>(MakeConfetti(scene, root));
    win.completedObj = Ref<GameObject>(MakeBanner(scene, root));
    win.scoreObj = Ref<GameObject>(MakeScoreBlock(scene, root, win));
    BonusPanel& bonus = MakeBonusPanel(scene, root);
    win.bonusObj = Ref<GameObject>(bonus.gameObject());

    RectTransform& focus = MakeFocusGlow(scene, root);
    // No listener is attached here, unlike on the fail screen's button. The button leaves through
    // made.winNextButton for the caller to connect.
    Button& next =
        MakeButton(scene, "Next", root, kBottom, kNextButtonPosition, kButtonSize, kGreenButton);
    Transform& face = next.transform();
    PlaceLabel(scene, "NextFace", face, kCentre, glm::vec2(0.0f), kButtonSize, Tr(kNext), 64.0f,
               kWhite);
    // Both faces lie on the same spot of one button, so one of them has to be hidden or the words
    // would print over each other. NEXT is the one that shows at first.
    Text& claim = PlaceLabel(scene, "BonusNext", face, kCentre, glm::vec2(0.0f), kButtonSize,
                             Tr(kClaim), 64.0f, kWhite);
    Hide(claim.gameObject());
    AddPopIn(next.gameObject(), 0.6f);
    win.nextObj = Ref<GameObject>(next.gameObject());
    win.giftObj = Ref<GameObject>(MakeGiftCard(scene, root, win));
    win.rewardObj = Ref<GameObject>(MakeRewardStrip(scene, root, win));
    // The gift first: Enter opens it, and the next Enter goes on.
    AddKeyboardButtons(
        root, focus,
        {{Ref<Button>(win.giftObj->GetComponent<Button>()), true}, {Ref<Button>(next), false}});

    // The parts are hidden one by one besides the root, so showing the root alone reveals none of
    // them and WinPanel can bring them in separately. A new part belongs in this list too.
    for (const Ref<GameObject>& part :
         {win.backgroundObj, win.confettiObj, win.completedObj, win.scoreObj, win.bonusObj,
          win.nextObj, win.giftObj, win.rewardObj})
        Hide(*part);
    Hide(rect.gameObject());

    made.bonusPanel = Ref<BonusPanel>(bonus);
    made.winNextButton = Ref<Button>(next);
    return win;
}

// ---- Fail screen ------------------------------------------------------------------------------

FailPanel& MakeFailScreen(Scene& scene, Transform& canvas, ScreenObjects& made) {
    RectTransform& rect = FillParent(scene, "FailPanel", canvas);
    FailPanel& fail = rect.gameObject().AddComponent<FailPanel>();
    fail.isContinueActive = true;
    Transform& root = rect.transform();

    RectTransform& backdrop = FillParent(scene, "Background", root);
    AddImage(backdrop, "white", kFailBackdrop).raycastBlocks = true;
    fail.backgroundObj = Ref<GameObject>(backdrop.gameObject());

    RectTransform& headline = PlaceElement(scene, "TopText", root, kTop, glm::vec2(0.0f, -430.0f),
                                           glm::vec2(880.0f, 190.0f));
    AddImage(headline, "button", kFailRibbon);
    ShadowedLabel(scene, "Title", headline.transform(), glm::vec2(0.0f, 4.0f),
                  glm::vec2(860.0f, 170.0f), Tr(kOutOfMoves), 80.0f, kWhite);
    AddPopIn(headline.gameObject());
    fail.topTextObj = Ref<GameObject>(headline.gameObject());

    RectTransform& focus = MakeFocusGlow(scene, root);
    Button& next =
        MakeButton(scene, "Next", root, kBottom, kNextButtonPosition, kButtonSize, kBlueButton);
    PlaceLabel(scene, "Face", next.transform(), kCentre, glm::vec2(0.0f), kButtonSize,
               Tr(kTryAgain), 60.0f, kWhite);
    // A loss keeps the level number, so the reload replays the same level.
    next.AddPersistentListener([] {
        // The manager is looked up at the press and not when the screen is built, so no pointer to
        // it is kept. When there is none, the press leaves a message on the error stream and the
        // screen stays.
        if (LevelManager* levels = LevelManager::instance.Get()) {
            levels->Restart();
        } else {
            std::cerr << "chromalift: no level manager to replay the level\n";
        }
    });
    AddPopIn(next.gameObject(), 0.6f);
    fail.nextObj = Ref<GameObject>(next.gameObject());

    const glm::vec2 offerSize(640.0f, 210.0f);
    // The question, the offer and the price are children of this button, so they grow and shrink
    // with its pulse. The question sits above the upper edge: its middle is 70 units over it.
    Button& offer = MakeButton(scene, "Continue", root, kCentre, glm::vec2(0.0f, -40.0f), offerSize,
                               kOrangeButton);
    // Narrow enough that the offer's pulse keeps it on a 9:22 screen.
    PlaceLabel(scene, "Question", offer.transform(), kTop, glm::vec2(0.0f, 70.0f),
               glm::vec2(864.0f, 80.0f), Tr(kKeepPlaying), 52.0f, kWhite);
    PlaceLabel(scene, "Offer", offer.transform(), kCentre, glm::vec2(0.0f, 36.0f),
               glm::vec2(600.0f, 90.0f), Tr(kContinueOffer), 64.0f, kWhite);
    RectTransform& coin = PlaceElement(scene, "Coin", offer.transform(), kCentre,
                                       glm::vec2(-50.0f, -50.0f), glm::vec2(64.0f));
    AddImage(coin, "coin", kGold);
    PlaceLabel(scene, "Price", offer.transform(), kCentre, glm::vec2(30.0f, -50.0f),
               glm::vec2(140.0f, 70.0f), kContinuePrice, 52.0f, kWhite);
    Ref<FailPanel> panel(fail);
    offer.AddPersistentListener([panel] {
        if (FailPanel* target = panel.Get()) target->Continue();
    });
    AddPulse(offer.gameObject(), 0.05f, 1.0f);
    fail.continueObj = Ref<GameObject>(offer.gameObject());
    // Lies on the same centre as the offer, so it can stand in the offer's place. It starts empty
    // and is hidden right here, which is why the list below leaves it out.
    Text& reason = PlaceLabel(scene, "NoContinueReason", root, kCentre, glm::vec2(0.0f, -40.0f),
                              glm::vec2(900.0f, 180.0f), "", 50.0f, kWhite);
    Hide(reason.gameObject());
    fail.reasonText = Ref<Text>(reason);

    // Trying again first: a key hit in haste spends no coins.
    AddKeyboardButtons(root, focus, {{Ref<Button>(next), false}, {Ref<Button>(offer), false}});

    for (const Ref<GameObject>& part :
         {fail.backgroundObj, fail.topTextObj, fail.nextObj, fail.continueObj})
        Hide(*part);
    Hide(rect.gameObject());

    made.failNextButton = Ref<Button>(next);
    made.continueButton = Ref<Button>(offer);
    return fail;
}

}  // namespace

SceneFadeIn& BuildSceneFadeIn(Scene& scene) {
    // A canvas of its own, because sortOrder ranks whole canvases and the cover has to lie over
    // the screens' canvas. It is opaque from the start, so the first frame shows its plain colour
    // and not the board.
    Canvas& canvas = CreateCanvas(scene, "SceneFadeIn");
    canvas.sortOrder = kFadeInCanvasOrder;
    RectTransform& cover = FillParent(scene, "Cover", canvas.transform());
    AddImage(cover, "white", kSceneFadeCover);  // a picture: presses pass through it
    return cover.gameObject().AddComponent<SceneFadeIn>();
}

SavedProgressNotice& BuildSavedProgressNotice(Scene& scene) {
    Canvas& canvas = CreateCanvas(scene, "SavedProgressNotice");
    canvas.sortOrder = kNoticeCanvasOrder;
    // Both components sit on the canvas object and not on the pill, so hiding the pill leaves them
    // active and able to show it again.
    SavedProgressNotice& notice = canvas.gameObject().AddComponent<SavedProgressNotice>();
    FlashText& flash = canvas.gameObject().AddComponent<FlashText>();
    RectTransform& body = PlaceElement(scene, "Body", canvas.transform(), kTop,
                                       glm::vec2(0.0f, -700.0f), glm::vec2(1020.0f, 200.0f));
    AddImage(body, "pill", kSavedNoticePlate);
    flash.label = Ref<Text>(AddText(body, "", 32.0f, kWhite));
    flash.body = Ref<GameObject>(body.gameObject());
    Hide(body.gameObject());
    // BuildPlayScene passes this same FlashText to SettingsShortcuts as its hint, so the two share
    // one pill and one place on the screen.
    notice.notice = Ref<FlashText>(flash);
    return notice;
}

namespace {

// A full screen over everything under its canvas: a title, a message filled in later, and its
// buttons (the caller's).
struct MessageScreen {
    // Plain references to objects the scene owns. The struct only carries them from
    // MakeMessageScreen to its caller; what has to last is stored as a Ref.
    RectTransform& screen;
    Text& message;
};
MessageScreen MakeMessageScreen(Scene& scene, Canvas& canvas, const char* title) {
    RectTransform& screen = FillParent(scene, "Screen", canvas.transform());
    AddImage(screen, "white", kLoadFailureBackdrop).raycastBlocks = true;
    // The title becomes a std::string on its way into PlaceLabel, so a caller may pass the c_str()
    // of a string that lives only as long as the call.
    PlaceLabel(scene, "Title", screen.transform(), kTop, glm::vec2(0.0f, -420.0f),
               glm::vec2(1000.0f, 200.0f), title, 64.0f, kWhite);
    Text& message =
        PlaceLabel(scene, "Message", screen.transform(), kCentre, glm::vec2(0.0f, 80.0f),
                   glm::vec2(1000.0f, 700.0f), "", 38.0f, kWhite);
    return {screen, message};
}

Button& MakeLabelledButton(Scene& scene, const char* name, RectTransform& screen,
                           glm::vec2 position, glm::vec4 colour, const char* face, float size,
                           std::function<void()> press) {
    Button& button =
        MakeButton(scene, name, screen.transform(), kBottom, position, kButtonSize, colour);
    PlaceLabel(scene, "Face", button.transform(), kCentre, glm::vec2(0.0f), kButtonSize, face, size,
               kWhite);
    // The caller's function is moved into the button, so whatever it captures has to outlast the
    // builder. Both callers capture a Ref by value, not a local by reference.
    button.AddPersistentListener(std::move(press));
    return button;
}

}  // namespace

AlreadyRunningNotice& BuildAlreadyRunningNotice(Scene& scene) {
    Canvas& canvas = CreateCanvas(scene, "AlreadyRunningNotice");
    // Gives 36, one above the saved-progress notice and still under the load failure.
    canvas.sortOrder = kNoticeCanvasOrder + 1;
    AlreadyRunningNotice& notice = canvas.gameObject().AddComponent<AlreadyRunningNotice>();
    const MessageScreen made = MakeMessageScreen(scene, canvas, Tr(kAlreadyRunning).c_str());
    Ref<AlreadyRunningNotice> target(notice);
    // Raised by 200 to make room for the second button: this one covers 370 to 530 units above the
    // bottom edge and the other 170 to 330.
    Button& quit = MakeLabelledButton(scene, "Quit", made.screen,
                                      kNextButtonPosition + glm::vec2(0.0f, 200.0f), kGreenButton,
                                      Tr(kQuit).c_str(), 64.0f, [target] {
                                          if (AlreadyRunningNotice* live = target.Get())
                                              live->Quit();
                                      });
    Button& play = MakeLabelledButton(scene, "PlayHere", made.screen, kNextButtonPosition,
                                      kBlueButton, Tr(kPlayHere).c_str(), 56.0f, [target] {
                                          if (AlreadyRunningNotice* live = target.Get())
                                              live->PlayOn();
                                      });
    notice.screen = Ref<GameObject>(made.screen.gameObject());
    notice.message = Ref<Text>(made.message);
    notice.quitButton = Ref<Button>(quit);
    notice.playButton = Ref<Button>(play);
    // Hides the screen and leaves the canvas active, since the notice component sits there and
    // holds the reference needed to show the screen.
    Hide(made.screen.gameObject());
    return notice;
}

LevelLoadFailure& BuildLevelLoadFailure(Scene& scene) {
    Canvas& canvas = CreateCanvas(scene, "LevelLoadFailure");
    canvas.sortOrder = kFailureCanvasOrder;
    LevelLoadFailure& failure = canvas.gameObject().AddComponent<LevelLoadFailure>();
    const MessageScreen made = MakeMessageScreen(scene, canvas, Tr(kLevelNotLoaded).c_str());
    RectTransform& screen = made.screen;
    Text& message = made.message;
    Ref<LevelLoadFailure> target(failure);
    // The only button here, so it takes the usual next-button place without the lift that the
    // two-button screen needs.
    Button& quit = MakeLabelledButton(scene, "Quit", screen, kNextButtonPosition, kFailRibbon,
                                      Tr(kQuit).c_str(), 64.0f, [target] {
                                          if (LevelLoadFailure* live = target.Get()) live->Quit();
                                      });
    failure.screen = Ref<GameObject>(screen.gameObject());
    failure.message = Ref<Text>(message);
    failure.quitButton = Ref<Button>(quit);
    Hide(screen.gameObject());
    return failure;
}

GameObject& MakeCurrencyEffect(Scene& scene) {
    // Made without a parent because UIManager holds this function as a template. On a 1080 x 1920
    // screen the flight ends 540 - 128 = 412 to the right of the middle and 960 - 164 + 94 = 890
    // above it, which is where the purse's coin lies: 540 - 196 + 68 and 960 - 70.
    RectTransform& rect = CreateScreenElement(scene, "CurrencyUIEffect", nullptr);
    // Anchored at the middle, the flight's end lands by the currency counter at the top right.
    rect.SetAnchors(kCoinEffectAnchor, kCoinEffectAnchor);
    rect.SetSizeDelta(glm::vec2(kCoinEffectSize));
    AddImage(rect, "coin", kGold);
    rect.gameObject().AddComponent<CurrencyUIEffect>();
    return rect.gameObject();
}

ScreenObjects BuildScreens(Scene& scene, Transform& canvas, GamePanelType design) {
    ScreenObjects made;

    ColorPicker& colors = scene.CreateObject("ColorPicker").AddComponent<ColorPicker>();
    colors.buttonOrange = kOrangeButton;

    // Drawn in this order: the overlay dims the board, the level panel stays bright above it, and
    // the end screens cover everything.
    Text* rewardCaption = nullptr;
    // Fills rewardCaption and made.upgradeButtons, so it has to run before the boxes panel, which
    // dereferences the caption, and before the manager and the layout, which take the room.
    StartOverlay& overlay = MakeStartOverlay(scene, canvas, made, rewardCaption);
    made.startOverlay = Ref<StartOverlay>(overlay);

    RectTransform& inGame = FillParent(scene, "InGamePanel", canvas);
    LevelPanelBoxes& boxes = MakeBoxesPanel(scene, inGame.transform(), *rewardCaption);
    LevelPanelProgressBar& bar = MakeProgressBarPanel(scene, inGame.transform());
    LevelPanelText& text = MakeTextPanel(scene, inGame.transform());
    made.boxesPanel = Ref<LevelPanelBoxes>(boxes);
    made.progressBarPanel = Ref<LevelPanelProgressBar>(bar);
    made.textPanel = Ref<LevelPanelText>(text);

    WinPanel& win = MakeWinScreen(scene, canvas, made);
    FailPanel& fail = MakeFailScreen(scene, canvas, made);
    made.winPanel = Ref<WinPanel>(win);
    made.failPanel = Ref<FailPanel>(fail);

    // Made after the panels because it takes a reference to each of them.
    UIManager& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
    ui.mainPanel = Ref<GameObject>(overlay.gameObject());
    ui.winPanel = Ref<GameObject>(win.gameObject());
    ui.failPanel = Ref<GameObject>(fail.gameObject());
    ui.inGameUIPanel = Ref<GameObject>(inGame.gameObject());
    ui.gamePanelType = design;
    // All three level panels are built at the same place at the bottom, and gamePanelType names
    // the one in use. A new GamePanelType needs its panel paired here. The panels are stored by
    // their shared base, LevelPanel.
    ui.gamePanelPairs = {
        {GamePanelType::Boxes, Ref<LevelPanel>(boxes)},
        {GamePanelType::ProgressBar, Ref<LevelPanel>(bar)},
        {GamePanelType::Default, Ref<LevelPanel>(text)},
    };
    // The function itself is stored, not a coin, so each call builds a new one.
    ui.currencyUIEffectTemplate = MakeCurrencyEffect;
    ui.bottomMenu = made.upgradeButtons;
    made.uiManager = Ref<UIManager>(ui);

    // After the screen manager, so the bottom menu is scaled before the stack is measured.
    BelowBoardLayout& layout =
        scene.CreateObject("BelowBoardLayout").AddComponent<BelowBoardLayout>();
    // The caption is stacked with the panels although it hangs under the start overlay, since it
    // shares the bottom of the screen with them.
    for (GameObject* part :
         {&boxes.gameObject(), &bar.gameObject(), &text.gameObject(), &rewardCaption->gameObject()})
        layout.stack.emplace_back(part->GetComponent<RectTransform>());
    // The same room that the UIManager has as bottomMenu, so the layout works with the object that
    // gets scaled.
    if (GameObject* room = made.upgradeButtons.Get())
        layout.upgradeRoom = Ref<RectTransform>(room->GetComponent<RectTransform>());
    made.bottomLayout = Ref<BelowBoardLayout>(layout);
    return made;
}

}  // namespace cl
