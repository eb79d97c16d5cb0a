// SPDX-License-Identifier: MIT
#include "scenes/LeaderboardSetup.hpp"

#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "leaderboard/Counter.hpp"
#include "leaderboard/FlagPicture.hpp"
#include "leaderboard/Item.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "leaderboard/Popup.hpp"
#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ScreenBuild.hpp"
#include "scenes/ScreenPalette.hpp"

namespace cl {
namespace {

// Builds the leaderboard's settings and widgets in code and joins them to the service object.
// BuildLeaderboard loads the names, makes one settings object and gives it both to the service and
// to a callback that builds the popup on demand. The popup builder creates the window, the list
// and the floating player row, using the same row builder for list and player. Components find
// their widgets through Ref fields filled in along the way, so an added widget must be linked as
// well as placed.
constexpr float kRowHeight = 140.0f;
constexpr float kRowWidth = 800.0f;
// Five rows of 140 make the view 700 high, and at 820 wide it leaves 10 units on either side of an
// 800 wide row.
constexpr glm::vec2 kListSize{820.0f, kRowHeight * 5.0f};
// The list's centre in the window, where the floating row hovers.
constexpr glm::vec2 kListCentre{0.0f, -50.0f};

Text& Label(RectTransform& rect, float fontSize, TextAlignment alignment) {
    Text& text = rect.gameObject().AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = kBrownInk;
    text.alignment = alignment;
    return text;
}

// One row: place, flag and name on a rounded bar; `content` holds all of it, so hiding it leaves
// an empty slot of the same height.
Item& Row(Scene& scene, const char* name, Transform& parent, glm::vec2 position, glm::vec2 size,
          glm::vec4 color) {
    RectTransform& rowRect = PlaceElement(scene, name, parent, {0.5f, 1.0f}, position, size);
    // The pivot moves to the top edge so that a row's position names its top. Row 2, placed at
    // -280, then covers -280 to -420 and meets row 3 exactly.
    rowRect.SetPivot({0.5f, 1.0f});
    Item& item = rowRect.gameObject().AddComponent<Item>();

    RectTransform& content = CreateScreenElement(scene, "Content", &rowRect.transform());
    content.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors stretched over the whole row, a negative size delta shrinks the bar: 140 - 12 =
    // 128 high, which leaves 12 units between neighbouring bars.
    content.SetSizeDelta({0.0f, -12.0f});
    content.gameObject().AddComponent<Image>("leaderboard-row", color);
    item.content = Ref<GameObject>(content.gameObject());

    RectTransform& place =
        PlaceElement(scene, "Place", content.transform(), {0.0f, 0.5f}, {92.0f, 0.0f}, {150, 100});
    Counter& counter = place.gameObject().AddComponent<Counter>();
    counter.label = Ref<Text>(Label(place, 40.0f, TextAlignment::MiddleCenter));
    item.placeCounter = Ref<Counter>(counter);

    RectTransform& icon =
        PlaceElement(scene, "Icon", content.transform(), {0.0f, 0.5f}, {222.0f, 0.0f}, {84, 56});
    Image& flag = icon.gameObject().AddComponent<Image>();
    flag.preserveAspect = true;
    item.icon = Ref<Image>(flag);

    RectTransform& user = PlaceElement(scene, "Username", content.transform(), {0.0f, 0.5f},
                                       {288.0f, 0.0f}, {480, 100});
    // A left pivot makes 288 the name's left edge, so the text starts at the same place in each
    // row whatever its length, and its box ends at 768, inside the 800 wide row.
    user.SetPivot({0.0f, 0.5f});
    item.username = Ref<Text>(Label(user, 44.0f, TextAlignment::MiddleLeft));
    return item;
}

// A failed read is reported but does not stop the scene from being built: the caller gets a string
// either way.
std::string LoadUsernames(Scene& scene) {
    std::string reason;
    const std::optional<std::string> text =
        scene.engine().resources().LoadText("usernames", &reason);
    if (text) return *text;
    std::cerr << "chromalift: leaderboard: the user names cannot be read (" << reason
              << "); the other players are shown as \"" << LeaderBoardData::kFallbackUsername
              << "\"\n";
    return "";
}

}  // namespace

// Each call makes a fresh settings object, so the service and its popup agree only because
// BuildLeaderboard passes one shared pointer to both.
std::shared_ptr<LeaderBoardData> MakeLeaderBoardSettings(std::string usernamesText) {
    auto data = std::make_shared<LeaderBoardData>();
    // Translators: the name on the player's own row of the leaderboard.
    data->playerName = Tr("You");
    data->usernamesText = std::move(usernamesText);
    for (const FlagPicture& flag : CountryFlags())
        data->countries.push_back(flag.name);
    data->popupTitle = Tr("LEADERBOARD");
    data->rankUpSprite = "rank-up";
    data->rankUpColor = kRankUpGreen;
    data->rankDownSprite = "rank-down";
    data->rankDownColor = kRankDownRed;
    // A quick pop, then a count long enough to read but short of the player's patience.
    data->popupAppearDuration = 0.3f;
    data->rankCounterAnimationDuration = 1.5f;
    data->popupDisappearDuration = 0.25f;
    // Far enough down that a player who wins every level, drawing the largest step each time
    // (about 15,200 over levels 3 to 199), still climbs at level 200.
    data->minInitialRankPosition = 16000;
    data->maxInitialRankPosition = 24000;
    data->minRankDecrement = 50;
    data->maxRankDecrement = 150;
    return data;
}

GameObject& MakeLeaderboardPopup(Scene& scene, const std::shared_ptr<LeaderBoardData>& data) {
    Canvas& canvas = CreateCanvas(scene, "LeaderboardPopup");
    Transform& root = canvas.transform();
    Popup& popup = canvas.gameObject().AddComponent<Popup>();
    popup.data = data;

    constexpr glm::vec2 kWindowSize{900.0f, 960.0f};
    RectTransform& frame =
        PlaceElement(scene, "WindowPlace", root, {0.5f, 0.5f}, {0.0f, -60.0f}, kWindowSize);
    popup.frame = Ref<RectTransform>(frame);
    // The window sits at offset zero inside WindowPlace, which carries the -60 shift. The window's
    // own position therefore starts neutral, and the resting place can be changed on the frame
    // alone.
    RectTransform& window =
        PlaceElement(scene, "Window", frame.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, kWindowSize);
    window.gameObject().AddComponent<Image>("leaderboard-window", kLeaderboardWindow);
    popup.popup = Ref<GameObject>(window.gameObject());

    RectTransform& title =
        PlaceElement(scene, "Title", window.transform(), {0.5f, 1.0f}, {0.0f, -85.0f}, {820, 110});
    Text& titleText = Label(title, 64.0f, TextAlignment::MiddleCenter);
    // Null settings are tolerated here and give an empty title.
    titleText.text = data ? data->PopupTitle() : "";
    popup.title = Ref<Text>(titleText);

    RectTransform& list =
        PlaceElement(scene, "List", window.transform(), {0.5f, 0.5f}, kListCentre, kListSize);
    list.gameObject().AddComponent<Image>("leaderboard-list", kLeaderboardList);
    RectTransform& content = CreateScreenElement(scene, "Content", &list.transform());
    // Anchors and pivot at the top make the content hang from the list's upper edge, so rows 0 to
    // 4 show at offset zero. Eight rows are 1120 high against a view of 700, which leaves 420
    // units to scroll.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({kListSize.x, kRowHeight * static_cast<float>(kLeaderboardRows)});
    ScrollView& view = list.gameObject().AddComponent<ScrollView>();
    view.content = Ref<RectTransform>(content);
    popup.scrollView = Ref<ScrollView>(view);
    popup.contentRect = Ref<RectTransform>(content);
    // Rows are added from top to bottom, so an index in allLeaders is also the row's slot, with
    // its top at -140 times that index.
    for (int i = 0; i < kLeaderboardRows; ++i) {
        const std::string name = "Row " + std::to_string(i);
        Item& row =
            Row(scene, name.c_str(), content.transform(),
                {0.0f, -kRowHeight * static_cast<float>(i)}, {kRowWidth, kRowHeight}, kWhite);
        popup.allLeaders.emplace_back(row);
    }

    // Made after the list, so it draws over it; not inside the content, so it stays put while
    // the list scrolls beneath it.
    RectTransform& container =
        PlaceElement(scene, "PlayerItemContainer", window.transform(), {0.5f, 0.5f}, kListCentre,
                     {840.0f, kRowHeight + 10.0f});
    // The floating row fills its container. At 840 by 150 it is 20 wider than the list and 10
    // higher than a list row, so it covers the slot beneath it.
    Item& player = Row(scene, "PlayerItem", container.transform(), {0.0f, 0.0f},
                       {840.0f, kRowHeight + 10.0f}, kPlayerRowGold);
    popup.playerItemContainer = Ref<GameObject>(container.gameObject());
    popup.playerItem = Ref<Item>(player);
    // This is the same Counter the player's Item already refers to, not a second one.
    popup.playerRankCounter = player.placeCounter;
    return canvas.gameObject();
}

Leaderboard& BuildLeaderboard(Scene& scene) {
    std::shared_ptr<LeaderBoardData> data = MakeLeaderBoardSettings(LoadUsernames(scene));
    GameObject& holder = scene.CreateObject("Leaderboard");
    Leaderboard& leaderboard = holder.AddComponent<Leaderboard>();
    leaderboard.data = data;
    // The callback holds its own shared pointer, so the settings live as long as it does. The
    // scene comes in as an argument, so the popup is built in whichever scene the caller passes.
    leaderboard.leaderBoardPopup = [data](Scene& target) -> GameObject& {
        return MakeLeaderboardPopup(target, data);
    };
    return leaderboard;
}

}  // namespace cl
