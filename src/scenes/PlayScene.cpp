// SPDX-License-Identifier: MIT
#include "scenes/PlayScene.hpp"

#include <string>

#include "board/BoardHints.hpp"
#include "board/GridManager.hpp"
#include "board/KeyboardPlay.hpp"
#include "board/LevelResume.hpp"
#include "board/ObjectivePanel.hpp"
#include "economy/CurrencyManager.hpp"
#include "flow/AudioManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/HapticManager.hpp"
#include "flow/LevelManager.hpp"
#include "flow/SettingsShortcuts.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/BoardTemplates.hpp"
#include "scenes/GamePictures.hpp"
#include "scenes/GameSounds.hpp"
#include "scenes/GoalRowLayout.hpp"
#include "scenes/LeaderboardSetup.hpp"
#include "scenes/PlayHooks.hpp"
#include "scenes/ScreenPalette.hpp"
#include "scenes/ScreensSetup.hpp"
#include "scenes/SettingsSetup.hpp"
#include "screens/AboveBoardLayout.hpp"
#include "screens/SavedProgressNotice.hpp"

namespace cl {
namespace {

constexpr glm::vec4 kIndigoInk{0.16f, 0.14f, 0.30f, 1.0f};
constexpr glm::vec4 kCaption{0.45f, 0.43f, 0.62f, 1.0f};
constexpr glm::vec4 kPlate{0.05f, 0.06f, 0.18f, 0.45f};

// The heads-up row under the icons: the goal card, scaled up as a whole so its tiles (80
// reference units apart) read on a phone, and the moves badge at its right.
constexpr glm::vec2 kTopCentre{0.5f, 1.0f};
constexpr float kHudY = -238.0f;
constexpr float kGoalCardScale = 1.5f;
constexpr glm::vec2 kGoalCardSize{440.0f, 112.0f};
constexpr glm::vec2 kGoalCardPosition{-96.0f, kHudY};
constexpr glm::vec2 kMovesBadgePosition{332.0f, kHudY};
constexpr glm::vec2 kMovesBadgeSize{176.0f, kGoalCardSize.y* kGoalCardScale};

Ref<AudioSource> AddSource(Scene& scene, GameObject& holder, const char* name,
                           const AudioClipPtr& clip, float volume) {
    GameObject& object = scene.CreateObject(name, &holder.transform());
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    return Ref<AudioSource>(source);
}

void BuildAudio(Scene& scene) {
    GameObject& holder = scene.CreateObject("AudioManager");
    auto& audio = holder.AddComponent<AudioManager>();
    const GameSounds& sounds = GetGameSounds();
    // Balanced by ear and by the mix's peak: the sounds of a cascade (bursts, whooshes, goal
    // chimes, bricks, bombs) sound together and must stay under full scale; the answers to a
    // touch are short and sit just above them; the level's turns (goal met, win, fail) lead.
    audio.objectiveSound = AddSource(scene, holder, "objectiveSound", sounds.objective, 0.22f);
    audio.zoomSound = AddSource(scene, holder, "zoomSound", sounds.zoom, 0.2f);
    audio.breakSound = AddSource(scene, holder, "breakSound", sounds.breakBrick, 0.22f);
    audio.explosionSound = AddSource(scene, holder, "explosionSound", sounds.explosion, 0.24f);
    audio.popSound = AddSource(scene, holder, "popSound", sounds.pop, 0.3f);
    audio.bombTick = AddSource(scene, holder, "bombTick", sounds.bombTick, 0.2f);
    audio.bombSound = AddSource(scene, holder, "bombSound", sounds.bombBlast, 0.3f);
    audio.tapSound = AddSource(scene, holder, "tapSound", sounds.tap, 0.3f);
    audio.pickUpSound = AddSource(scene, holder, "pickUpSound", sounds.pickUp, 0.3f);
    audio.refusedSound = AddSource(scene, holder, "refusedSound", sounds.refused, 0.35f);
    audio.goalMetSound = AddSource(scene, holder, "goalMetSound", sounds.goalMet, 0.3f);
    audio.winSound = AddSource(scene, holder, "winSound", sounds.win, 0.4f);
    audio.coinSound = AddSource(scene, holder, "coinSound", sounds.coin, 0.2f);
    audio.purchaseSound = AddSource(scene, holder, "purchaseSound", sounds.purchase, 0.35f);
    audio.failSound = AddSource(scene, holder, "failSound", sounds.fail, 0.4f);
    audio.buttonClip = sounds.button;
    audio.buttonVolume = 0.3f;
}

Text& AddLabel(Scene& scene, Transform& parent, const char* name, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size, std::string content, float fontSize) {
    RectTransform& rect = CreateScreenElement(scene, name, &parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& text = rect.gameObject().AddComponent<Text>(std::move(content));
    text.fontSize = fontSize;
    text.color = kIndigoInk;
    return text;
}

}  // namespace

void BuildPlayScene(Scene& scene) {
    // Every picture the scene names, before anything can be drawn.
    RegisterGamePictures();

    // The level number comes first: everything after it reads it.
    scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    auto& currency = scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    BuildAudio(scene);
    scene.CreateObject("HapticManager").AddComponent<HapticManager>();

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = glm::vec3(0.0f, 0.0f, -20.0f);
    cameraObject.AddComponent<Camera>().orthographicSize = 10.0f;

    Canvas& canvas = CreateCanvas(scene, "Canvas");
    Transform& screen = canvas.transform();

    // The screen root the goal particles fly under: the whole screen.
    RectTransform& screenRoot = CreateScreenElement(scene, "ScreenRoot", &screen);
    screenRoot.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    screenRoot.SetSizeDelta(glm::vec2(0.0f));

    // The goal row, at the top of the screen, on a card sized to its goals.
    RectTransform& card = CreateScreenElement(scene, "GoalCard", &screen);
    card.SetAnchors(kTopCentre, kTopCentre);
    card.SetAnchoredPosition(kGoalCardPosition);
    card.SetSizeDelta(kGoalCardSize * kGoalCardScale);
    card.gameObject().AddComponent<Image>("goal-row", kWhite);
    RectTransform& questPanel = CreateScreenElement(scene, "QuestPanel", &screen);
    questPanel.SetAnchors(kTopCentre, kTopCentre);
    questPanel.SetAnchoredPosition(kGoalCardPosition);
    questPanel.SetSizeDelta(kGoalCardSize);
    questPanel.transform().localScale = glm::vec3(kGoalCardScale, kGoalCardScale, 1.0f);

    RectTransform& badge = CreateScreenElement(scene, "MovesBadge", &screen);
    badge.SetAnchors(kTopCentre, kTopCentre);
    badge.SetAnchoredPosition(kMovesBadgePosition);
    badge.SetSizeDelta(kMovesBadgeSize);
    badge.gameObject().AddComponent<Image>("goal-row", kWhite);
    AddLabel(scene, badge.transform(), "MovesCaption", glm::vec2(0.5f, 1.0f),
             glm::vec2(0.0f, -36.0f), glm::vec2(170.0f, 40.0f), Tr("MOVES"), 30.0f)
        .color = kCaption;
    Text& moves = AddLabel(scene, badge.transform(), "MovesText", glm::vec2(0.5f, 0.5f),
                           glm::vec2(0.0f, -18.0f), glm::vec2(170.0f, 100.0f), "20", 84.0f);
    game.moveText = Ref<Text>(moves);
    auto& row = badge.gameObject().AddComponent<GoalRowLayout>();
    row.goals = Ref<RectTransform>(questPanel);
    row.card = Ref<RectTransform>(card);
    row.badge = Ref<RectTransform>(badge);
    row.scale = kGoalCardScale;
    row.margin = 58.0f;
    row.y = kHudY;

    // The purse at the top right: the balance beside a coin, where the coin effect lands.
    RectTransform& purse = CreateScreenElement(scene, "Purse", &screen);
    purse.SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    purse.SetAnchoredPosition(glm::vec2(-196.0f, -70.0f));
    purse.SetSizeDelta(glm::vec2(300.0f, 84.0f));
    purse.gameObject().AddComponent<Image>("pill", kPlate);
    RectTransform& coin = CreateScreenElement(scene, "Coin", &purse.transform());
    coin.SetAnchoredPosition(glm::vec2(68.0f, 0.0f));
    coin.SetSizeDelta(glm::vec2(84.0f, 84.0f));
    coin.gameObject().AddComponent<Image>("coin");
    Text& coins = AddLabel(scene, purse.transform(), "CurrencyText", glm::vec2(0.5f),
                           glm::vec2(-86.0f, 0.0f), glm::vec2(190.0f, 70.0f), "0", 46.0f);
    coins.color = kWhite;
    coins.alignment = TextAlignment::MiddleRight;
    coins.gameObject().tag = "CurrencyText";
    currency.coinText = Ref<Text>(coins);

    // The rules board: a hint over the playfield that bobs gently.
    RectTransform& rules = CreateScreenElement(scene, "RulesBoard", &screen);
    rules.SetAnchors(glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f));
    rules.SetAnchoredPosition(glm::vec2(0.0f, -590.0f));
    rules.SetSizeDelta(glm::vec2(760.0f, 170.0f));
    GameObject& rulesObject = rules.gameObject();
    auto& panel = rulesObject.AddComponent<ObjectivePanel>();
    Text& hint =
        AddLabel(scene, rules.transform(), "RulesText", glm::vec2(0.5f), glm::vec2(0.0f),
                 glm::vec2(760.0f, 170.0f),
                 Tr("Drag the block below\nonto the <color=yellow>yellow</color> one!"), 50.0f);
    hint.color = kWhite;
    panel.text = Ref<Text>(hint);
    // Under the rules board, over the board's top edge: how to use a bomb on the level that
    // brings them. Not under the bobbing board, so it stays still and readable.
    Text& second = AddLabel(scene, screen, "RulesSecondLine", glm::vec2(0.5f, 1.0f),
                            glm::vec2(0.0f, -700.0f), glm::vec2(1000.0f, 56.0f), "", 38.0f);
    second.color = kWhite;
    second.gameObject().SetActive(false);
    panel.secondLine = Ref<Text>(second);
    auto& bob = rulesObject.AddComponent<Animator>();
    Transform* rulesTransform = &rules.transform();
    bob.AddTrack({{0.0f, 1.0f}, {0.8f, 1.04f}, {1.6f, 1.0f}},
                 [rulesTransform](float s) { rulesTransform->localScale = glm::vec3(s, s, 1.0f); });

    // The tutorial hand, shown by level 0 only.
    RectTransform& hand = CreateScreenElement(scene, "Hand", &screen);
    hand.SetSizeDelta(glm::vec2(140.0f, 140.0f));
    // The pivot is the fingertip, so the tip is what points at the blocks.
    hand.SetPivot(glm::vec2(0.42f, 0.92f));
    hand.gameObject().AddComponent<Image>("hand");
    hand.gameObject().SetActive(false);

    GameObject& gridObject = scene.CreateObject("GridManager");
    auto& grid = gridObject.AddComponent<GridManager>();
    grid.gridTemplate = MakeCell;
    grid.blockTemplate = MakeBlock;
    grid.objectiveParticleTemplate = MakeGoalParticle;
    grid.questTemplate = MakeGoalTile;
    grid.questParent = Ref<GameObject>(questPanel.gameObject());
    grid.mainCanvas = Ref<GameObject>(screenRoot.gameObject());
    grid.handPng = Ref<GameObject>(hand.gameObject());
    gridObject.AddComponent<BoardHints>().hand = Ref<GameObject>(hand.gameObject());
    // The keyboard's focus: a bright frame over the focused cell, nearer than any block.
    GameObject& focus = scene.CreateObject("KeyboardFocus");
    auto& frame = focus.AddComponent<SpriteRenderer>("focus-frame", kKeyboardFocus);
    frame.size = glm::vec2(1.5f);
    frame.sortingOrder = 6;
    focus.SetActive(false);
    gridObject.AddComponent<KeyboardPlay>().focusMarker = Ref<GameObject>(focus);
    // After the board, so it starts once the board is built and the hint chosen.
    auto& above = scene.CreateObject("AboveBoardLayout").AddComponent<AboveBoardLayout>();
    above.hint = Ref<Text>(hint);
    above.secondLine = Ref<Text>(second);
    above.hintHolder = Ref<RectTransform>(rules);
    above.topLimit = -kHudY + kGoalCardSize.y * kGoalCardScale * 0.5f + 8.0f;
    // After the board, so it lays a kept level in progress on the board just built.
    scene.CreateObject("LevelResume").AddComponent<LevelResume>();

    // The screens come last among the canvas's children, so they draw over the board's labels.
    const ScreenObjects screens = BuildScreens(scene, screen);
    // The icon bar over every screen, so sound and restart stay at hand on the start and end
    // screens. Its managers wake with the others, before the first frame plays anything.
    BuildSettings(scene, screen, screens);
    BuildLeaderboard(scene);
    BuildSceneFadeIn(scene);
    // Last, so it starts after the board and covers everything when the level cannot be built.
    SavedProgressNotice& notice = BuildSavedProgressNotice(scene);
    // R's "press again" shows where the store's notices do.
    if (auto* keys = scene.FindObjectOfType<SettingsShortcuts>(true)) keys->hint = notice.notice;
    BuildAlreadyRunningNotice(scene);
    BuildLevelLoadFailure(scene);
    InstallPlayHooks(scene);
}

}  // namespace cl
