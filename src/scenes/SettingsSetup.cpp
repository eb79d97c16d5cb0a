// SPDX-License-Identifier: MIT
#include "scenes/SettingsSetup.hpp"

#include <iostream>
#include <string>
#include <utility>

#include "economy/UpgradeManager.hpp"
#include "economy/UpgradeObject.hpp"
#include "flow/DebugManager.hpp"
#include "flow/IconPanel.hpp"
#include "flow/SettingsShortcuts.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/BlocksPointer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FlashText.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ScreenBuild.hpp"
#include "scenes/ScreenPalette.hpp"
#include "scenes/ScreensSetup.hpp"

namespace cl {
namespace {

// Picture names the renderer draws.
constexpr const char* kRestartPicture = "restart";
constexpr const char* kSettingsPicture = "gear";
constexpr const char* kSoundPicture = "sound-on";
constexpr const char* kVibrationPicture = "vibration";
constexpr const char* kColorVisionPicture = "color-vision";
constexpr const char* kIconBackingPicture = "circle";
constexpr const char* kPanelPicture = "panel";
constexpr const char* kButtonPicture = "button";
constexpr const char* kCoinPicture = "coin";
constexpr const char* kPillPicture = "pill";

// Places in reference units of the 1080 x 1920 canvas. The icons start right of the top-left
// debug corner and end left of the goal row, so no icon lies over a corner.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kIconSize = 96.0f;
constexpr float kGlyphSize = 64.0f;
// The two icon positions are 110 units apart and an icon is 96 wide, so 14 units stay free between
// them. A larger kIconSize or a moved icon has to keep that gap.
constexpr glm::vec2 kRestartPosition{160.0f, -70.0f};
constexpr glm::vec2 kSettingsPosition{270.0f, -70.0f};
// The settings panel drops down under the icons.
constexpr glm::vec2 kSettingsPanelPosition{112.0f, -130.0f};
constexpr glm::vec2 kSettingsPanelSize{380.0f, 350.0f};
constexpr glm::vec2 kUpgradeButtonSize{480.0f, 170.0f};
// Used once negated and once as it stands, so the two button positions are 510 units apart. At 480
// units wide that leaves 30 between the buttons.
constexpr float kUpgradeButtonX = 255.0f;
constexpr glm::vec2 kNoticeSize{760.0f, 76.0f};
// The debug menu: a column at the right edge, clear of the middle of the board.
constexpr glm::vec2 kDebugMenuSize{260.0f, 870.0f};
constexpr glm::vec2 kDebugButtonSize{236.0f, 70.0f};
// Must stay above the height in kDebugButtonSize: 80 against 70 leaves 10 units between
// neighbours. The column's length in MakeDebugMenu follows from this step and has to fit
// kDebugMenuSize.
constexpr float kDebugButtonStep = 80.0f;
constexpr int kDebugCanvasOrder = 30;  // over the leaderboard popup too

// Texts.
constexpr const char* kSoundCaption = TrMark("Sound");
constexpr const char* kVibrationCaption = TrMark("Vibration");
constexpr const char* kColorVisionCaption = TrMark("Shapes on\ncolours");
constexpr const char* kDebugTitle = TrMark("DEBUG");
// Entry k captions the button that runs entry k of kOperations in MakeDebugMenu, so both arrays
// change together. The size is fixed at nine: dropping a caption without changing it would leave a
// null pointer at the end, which then goes to Tr.
constexpr std::array<const char*, 9> kDebugCaptions = {
    TrMark("Next level"),  TrMark("Previous level"), TrMark("+100 coins"), TrMark("+5 moves"),
    TrMark("Win"),         TrMark("Unused"),         TrMark("Unused"),     TrMark("Reset all"),
    TrMark("Close debug"),
};

// A round icon button: a white backing that takes the press and a tinted glyph over it.
struct Icon {
    // Both members are references into the scene, not owners. The callers keep what they need as a
    // Ref before the Icon goes out of scope.
    Button& button;
    Image& glyph;
};

// Image and Button share one element, so the whole 96-unit backing is the press area, while the
// 64-unit glyph is a child centred on it. The button's target image is the backing, which leaves
// the glyph's colour to the caller. That is why the glyph is returned beside the button.
Icon MakeIcon(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
              glm::vec2 position, const char* picture, glm::vec4 glyphColor) {
    RectTransform& rect = PlaceElement(scene, name, parent, anchor, position, glm::vec2(kIconSize));
    Image& backing = rect.gameObject().AddComponent<Image>(kIconBackingPicture, kIconBacking);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetImage = Ref<Image>(backing);
    RectTransform& glyphRect = PlaceElement(scene, "Glyph", rect.transform(), kCentre,
                                            glm::vec2(0.0f), glm::vec2(kGlyphSize));
    Image& glyph = glyphRect.gameObject().AddComponent<Image>(picture, glyphColor);
    glyph.preserveAspect = true;
    return {button, glyph};
}

// Binds a press of the button to an operation of a component of this scene.
template <class T>
void Bind(Button& button, T& target, void (T::*operation)()) {
    // The listener keeps a Ref and not the reference it was given, because it may be called after
    // the target is gone. The Ref is resolved again at each press, and an empty one turns the
    // press into nothing.
    Ref<T> ref(target);
    button.AddPersistentListener([ref, operation] {
        if (T* live = ref.Get()) (live->*operation)();
    });
}

// ---- Icon bar and settings panel --------------------------------------------------------------

void MakeIconBar(Scene& scene, Transform& canvas, IconPanel& panel, SettingsObjects& made) {
    // Both colours are set before any icon is made, because the switch icons below read them for
    // their first tint.
    panel.activeColor = kBlueButton;
    panel.deactiveColor = kSwitchOffGrey;

    Icon restart = MakeIcon(scene, "RestartIcon", canvas, kTopLeft, kRestartPosition,
                            kRestartPicture, kBrownInk);
    Bind(restart.button, panel, &IconPanel::ClickRestart);
    Icon settings = MakeIcon(scene, "SettingsIcon", canvas, kTopLeft, kSettingsPosition,
                             kSettingsPicture, kBrownInk);
    Bind(settings.button, panel, &IconPanel::ClickSettings);

    RectTransform& sheet = PlaceElement(scene, "SettingsPanel", canvas, kTopLeft,
                                        kSettingsPanelPosition, kSettingsPanelSize);
    // With the pivot in the same corner as the anchor, the position names the sheet's own top-left
    // corner. It therefore covers 112 to 492 across and 130 to 480 down, and a new size grows it
    // right and down without moving it towards the icons.
    sheet.SetPivot(glm::vec2(0.0f, 1.0f));
    sheet.gameObject().AddComponent<Image>(kPanelPicture, kCreamSheet);
    // Presses on the sheet between its switches go nowhere, not to the board below.
    sheet.gameObject().AddComponent<BlocksPointer>();

    // The switch rows sit 110 units apart, at -65, -175 and -285 from the sheet's top, which
    // leaves 65 of its 350 units below the last. Another row needs a taller kSettingsPanelSize.
    Icon audio = MakeIcon(scene, "AudioIcon", sheet.transform(), kTopLeft, glm::vec2(70.0f, -65.0f),
                          kSoundPicture, panel.activeColor);
    Bind(audio.button, panel, &IconPanel::ClickAudio);
    PlaceLabel(scene, "AudioCaption", sheet.transform(), kTopLeft, glm::vec2(240.0f, -65.0f),
               glm::vec2(230.0f, 70.0f), Tr(kSoundCaption), 40.0f, kBrownInk);
    Icon vibration = MakeIcon(scene, "VibrationIcon", sheet.transform(), kTopLeft,
                              glm::vec2(70.0f, -175.0f), kVibrationPicture, panel.activeColor);
    Bind(vibration.button, panel, &IconPanel::ClickVibration);
    PlaceLabel(scene, "VibrationCaption", sheet.transform(), kTopLeft, glm::vec2(240.0f, -175.0f),
               glm::vec2(230.0f, 70.0f), Tr(kVibrationCaption), 40.0f, kBrownInk);
    // This switch is built with the off tint, while sound and vibration are built with the active
    // one.
    Icon vision = MakeIcon(scene, "ColorVisionIcon", sheet.transform(), kTopLeft,
                           glm::vec2(70.0f, -285.0f), kColorVisionPicture, panel.deactiveColor);
    Bind(vision.button, panel, &IconPanel::ClickColorVision);
    PlaceLabel(scene, "ColorVisionCaption", sheet.transform(), kTopLeft, glm::vec2(240.0f, -285.0f),
               glm::vec2(230.0f, 90.0f), Tr(kColorVisionCaption), 36.0f, kBrownInk);
    // Switched off only once its contents are in place, so the scene starts with the panel closed.
    sheet.gameObject().SetActive(false);

    // The panel receives the glyph images, since its active and deactive colours belong on those
    // and not on the white backings. The result struct receives the buttons of the same icons.
    panel.settingsPanel = Ref<GameObject>(sheet.gameObject());
    panel.colorVisionIcon = Ref<Image>(vision.glyph);
    made.colorVisionIcon = Ref<Button>(vision.button);
    panel.audioIcon = Ref<Image>(audio.glyph);
    panel.vibrationIcon = Ref<Image>(vibration.glyph);

    made.restartIcon = Ref<Button>(restart.button);
    made.settingsIcon = Ref<Button>(settings.button);
    made.settingsPanel = Ref<GameObject>(sheet.gameObject());
    made.audioIcon = Ref<Button>(audio.button);
    made.vibrationIcon = Ref<Button>(vibration.button);
}

// ---- Upgrade buttons --------------------------------------------------------------------------

// Where a refused upgrade tap says why, for a moment: across the middle of the two buttons, in
// the room they already take, so it never covers the board. It takes no presses.
FlashText& MakeUpgradeNotice(Scene& scene, Transform& room) {
    RectTransform& holder =
        PlaceElement(scene, "UpgradeNotice", room, kCentre, glm::vec2(0.0f), kNoticeSize);
    // The FlashText sits on the holder and the picture and words on a child. Hiding the body then
    // leaves the component's own object active, so it can bring the body back.
    FlashText& notice = holder.gameObject().AddComponent<FlashText>();
    RectTransform& body = FillParent(scene, "Body", holder.transform());
    body.gameObject().AddComponent<Image>(kPillPicture, kRedNoticePlate);
    notice.label = Ref<Text>(AddText(body, "", 38.0f, kWhite));
    notice.body = Ref<GameObject>(body.gameObject());
    notice.seconds = 1.8f;
    body.gameObject().SetActive(false);
    return notice;
}

// Builds one button and hands its pieces to the UpgradeObject on the same element. The name,
// offer, owned and price texts are created empty here; only the colour, the place and the type
// tell the two buttons apart. Both use the same tag, so the tag does not identify a single
// upgrade.
UpgradeObject& MakeUpgradeButton(Scene& scene, const char* name, Transform& room, float x,
                                 UpgradeType type, glm::vec4 color) {
    RectTransform& rect =
        PlaceElement(scene, name, room, kCentre, glm::vec2(x, 0.0f), kUpgradeButtonSize);
    GameObject& object = rect.gameObject();
    object.tag = "UpgradeObject";
    Image& face = object.AddComponent<Image>(kButtonPicture, color);
    Button& button = object.AddComponent<Button>();
    button.targetImage = Ref<Image>(face);
    // An unaffordable button still takes its press, so the tap does not begin play by accident.
    object.AddComponent<BlocksPointer>();

    // Every Ref this component takes from here is filled during the build, before its Awake runs.
    UpgradeObject& upgrade = object.AddComponent<UpgradeObject>();
    upgrade.type = type;
    upgrade.upgradeButton = Ref<Button>(button);
    Transform& t = rect.transform();
    upgrade.upgradeName = Ref<Text>(PlaceLabel(scene, "Name", t, kCentre, glm::vec2(0.0f, 50.0f),
                                               glm::vec2(460.0f, 56.0f), "", 42.0f, kWhite));
    upgrade.offerText = Ref<Text>(PlaceLabel(scene, "Offer", t, kCentre, glm::vec2(0.0f, 6.0f),
                                             glm::vec2(460.0f, 40.0f), "", 31.0f, kWhite));
    // The bottom row: what the player has at the left, the Part's price at the right.
    upgrade.ownedText = Ref<Text>(PlaceLabel(scene, "Owned", t, kCentre, glm::vec2(-95.0f, -48.0f),
                                             glm::vec2(250.0f, 44.0f), "", 26.0f, kWhite));
    RectTransform& coin =
        PlaceElement(scene, "Coin", t, kCentre, glm::vec2(85.0f, -48.0f), glm::vec2(46.0f));
    coin.gameObject().AddComponent<Image>(kCoinPicture, kGold);
    upgrade.currencyIcon = Ref<GameObject>(coin.gameObject());
    upgrade.currencyText =
        Ref<Text>(PlaceLabel(scene, "Price", t, kCentre, glm::vec2(165.0f, -48.0f),
                             glm::vec2(120.0f, 56.0f), "", 40.0f, kWhite));
    // Each press goes to this button's own UpgradeObject, so the upgrade type never has to travel
    // with the press.
    Bind(button, upgrade, &UpgradeObject::Upgrade);
    return upgrade;
}

// ---- Debug corners and menu -------------------------------------------------------------------

Button& MakeCorner(Scene& scene, const char* name, Transform& canvas, glm::vec2 corner) {
    RectTransform& rect =
        PlaceElement(scene, name, canvas, corner, glm::vec2(0.0f), glm::vec2(kDebugCornerSize));
    // The corner value serves as anchor and as pivot, so the square lies inside the canvas
    // whichever corner is given. For (1, 1) its top-right point meets the canvas's top-right point
    // and it reaches 100 units left and down.
    rect.SetPivot(corner);
    // No picture: a tester has to know where to tap.
    return rect.gameObject().AddComponent<Button>();
}

// Fills three things at once: the menu's scene objects, the Refs the DebugManager works through,
// and the debug entries of the result struct.
void MakeDebugMenu(Scene& scene, Transform& canvas, DebugManager& debug, SettingsObjects& made) {
    RectTransform& menu = PlaceElement(scene, "DebugMenu", canvas, glm::vec2(1.0f, 0.5f),
                                       glm::vec2(-8.0f, 0.0f), kDebugMenuSize);
    // Anchor and pivot are both the middle of the right side, so the offset of -8 is the margin to
    // the canvas edge and the menu stays centred in height on every screen shape.
    menu.SetPivot(glm::vec2(1.0f, 0.5f));
    menu.gameObject().AddComponent<Image>(kPanelPicture, kDebugBackdrop);
    menu.gameObject().AddComponent<BlocksPointer>();
    Transform& t = menu.transform();
    PlaceLabel(scene, "Title", t, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -34.0f),
               glm::vec2(kDebugMenuSize.x, 48.0f), Tr(kDebugTitle), 34.0f, kWhite);

    using Operation = void (DebugManager::*)();
    // The order here decides what each button does, and the loop below pairs it with
    // kDebugCaptions by index alone. The length must also match made.debugButtons, which is
    // indexed by the same k.
    constexpr std::array<Operation, 9> kOperations = {
        &DebugManager::DebugButton_1_Clicked, &DebugManager::DebugButton_2_Clicked,
        &DebugManager::DebugButton_3_Clicked, &DebugManager::DebugButton_4_Clicked,
        &DebugManager::DebugButton_5_Clicked, &DebugManager::DebugButton_6_Clicked,
        &DebugManager::DebugButton_7_Clicked, &DebugManager::DebugButton_8_Clicked,
        &DebugManager::DebugButton_9_Clicked,
    };
    for (std::size_t k = 0; k < kOperations.size(); ++k) {
        // The index counts from zero while object names and operations count from one, so 5 and 6
        // are buttons 6 and 7, 7 is "Reset all" and 8 is "Close debug". Moving an entry in the
        // arrays means moving these numbers as well.
        const bool unused = k == 5 || k == 6;
        const glm::vec4 color = unused   ? kDisabledGrey
                                : k == 7 ? kDangerRed
                                : k == 8 ? kCloseGrey
                                         : kBlueButton;
        const std::string name = "DebugButton" + std::to_string(k + 1);
        // Measured down from the menu's top edge, leaving room for the title: button 1 lands at
        // -100 and button 9 at -100 - 80 * 8 = -740, within the menu's 870.
        const float y = -100.0f - kDebugButtonStep * static_cast<float>(k);
        RectTransform& rect = PlaceElement(scene, name.c_str(), t, glm::vec2(0.5f, 1.0f),
                                           glm::vec2(0.0f, y), kDebugButtonSize);
        Image& face = rect.gameObject().AddComponent<Image>(kButtonPicture, color);
        Button& button = rect.gameObject().AddComponent<Button>();
        button.targetImage = Ref<Image>(face);
        PlaceLabel(scene, "Caption", rect.transform(), kCentre, glm::vec2(0.0f), kDebugButtonSize,
                   Tr(kDebugCaptions[k]), 26.0f, unused ? kDisabledCaption : kWhite);
        // Buttons 6 and 7 do nothing: shown disabled, they never pretend to.
        button.interactable = !unused;
        Bind(button, debug, kOperations[k]);
        made.debugButtons[k] = Ref<Button>(button);
    }
    // Anchored to the bottom edge and 30 units up, which is 840 below the top and so 100 below the
    // last button's position. It starts empty.
    Text& notice = PlaceLabel(scene, "Notice", t, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 30.0f),
                              glm::vec2(kDebugMenuSize.x - 10.0f, 40.0f), "", 18.0f, kGold);
    debug.noticeText = Ref<Text>(notice);
    // The menu starts closed. The DebugManager is on the canvas object above it and so is not
    // switched off along with it.
    menu.gameObject().SetActive(false);

    debug.debugUI = Ref<GameObject>(menu.gameObject());
    made.debugMenu = Ref<GameObject>(menu.gameObject());
    made.debugNotice = Ref<Text>(notice);
}

}  // namespace

// Both sums for five levels are eleven times the base price (660 = 11 * 60, 1100 = 11 * 100). The
// base price is the fifth value of each record and is repeated in the header's comment. The names
// are only marked for translation here, not translated. Each call returns new records.
std::vector<UpgradeDetail> PlaySceneUpgrades() {
    // A win pays 20. The first extra move costs three wins, the whole five (660) about thirty.
    // A block off every goal helps on each goal of a level at once, so Attack costs more: five
    // wins for its first level, about fifty-five for all five (1100).
    return {
        {UpgradeType::Count, 0, TrMark("Extra moves"), 1, 60, 0.0f},
        {UpgradeType::Attack, 0, TrMark("Sharper goals"), 1, 100, 0.0f},
    };
}

// The result is filled in stages: some Refs here, the rest by the helpers that receive `made`. The
// upgrade part depends on the room BuildScreens left in `screens`; the icon bar and the debug part
// do not.
SettingsObjects BuildSettings(Scene& scene, Transform& canvas, const ScreenObjects& screens) {
    SettingsObjects made;

    // The managers before their controls; every Awake runs before anything plays.
    UpgradeManager& upgrades = scene.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
    // The records are in place before any upgrade button exists.
    upgrades.upgrades = PlaySceneUpgrades();
    made.upgradeManager = Ref<UpgradeManager>(upgrades);
    GameObject& iconObject = scene.CreateObject("IconPanel");
    IconPanel& panel = iconObject.AddComponent<IconPanel>();
    iconObject.AddComponent<SettingsShortcuts>();
    made.iconPanel = Ref<IconPanel>(panel);

    MakeIconBar(scene, canvas, panel, made);

    // The Ref is resolved once and can be empty. In that case countUpgrade, attackUpgrade and
    // upgradeNotice stay empty in the result, so users of those three have to check them, while
    // everything else is still built.
    if (GameObject* room = screens.upgradeButtons.Get()) {
        UpgradeObject& count =
            MakeUpgradeButton(scene, "CountUpgrade", room->transform(), -kUpgradeButtonX,
                              UpgradeType::Count, kGreenButton);
        UpgradeObject& attack =
            MakeUpgradeButton(scene, "AttackUpgrade", room->transform(), kUpgradeButtonX,
                              UpgradeType::Attack, kPurpleButton);
        // After the buttons, so it draws over them.
        FlashText& notice = MakeUpgradeNotice(scene, room->transform());
        // Both upgrades share one notice, so a refusal on either button shows in the same place.
        count.notice = Ref<FlashText>(notice);
        attack.notice = Ref<FlashText>(notice);
        made.countUpgrade = Ref<UpgradeObject>(count);
        made.attackUpgrade = Ref<UpgradeObject>(attack);
        made.upgradeNotice = Ref<FlashText>(notice);
    } else {
        std::cerr << "chromalift: no room for the upgrade buttons; the scene goes on without\n";
    }

    Canvas& debugCanvas = CreateCanvas(scene, "DebugCanvas");
    debugCanvas.sortOrder = kDebugCanvasOrder;
    // The manager goes on the canvas object, which stays active while the menu below it is hidden.
    // The corner buttons hang from the same canvas for the same reason: they must take presses
    // while the menu is closed.
    DebugManager& debug = debugCanvas.gameObject().AddComponent<DebugManager>();
    made.debugManager = Ref<DebugManager>(debug);
    Button& left = MakeCorner(scene, "LeftTopCorner", debugCanvas.transform(), kTopLeft);
    Bind(left, debug, &DebugManager::LeftTopClicked);
    Button& right = MakeCorner(scene, "RightTopCorner", debugCanvas.transform(), kTopRight);
    Bind(right, debug, &DebugManager::RightTopClicked);
    made.leftCorner = Ref<Button>(left);
    made.rightCorner = Ref<Button>(right);
    MakeDebugMenu(scene, debugCanvas.transform(), debug, made);
    return made;
}

}  // namespace cl
