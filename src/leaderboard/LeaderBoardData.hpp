// SPDX-License-Identifier: MIT
// LeaderBoardData: the leaderboard's settings asset (names, flags, pictures, colours, durations,
// rank ranges), made by the scene set-up and shared by the service and its popup, and the maker
// of the made-up players of the list.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "leaderboard/PlayerInfo.hpp"
#include "platform/i18n/Language.hpp"

namespace cl {

class RandomSource;

// The length of text in UTF-16 code units, as names are measured: one unit per character, two for
// a character beyond U+FFFF. A byte that is not valid UTF-8 counts as one unit.
int Utf16Length(const std::string& utf8);
// The longest start of text that holds at most `units` UTF-16 units without splitting a
// character, so a character that needs two units is left out whole rather than halved.
std::string Utf16Prefix(const std::string& utf8, int units);

class LeaderBoardData {
  public:
    // What the other players' rows read when the names text holds no name at all (in English;
    // the rows show its translation).
    static constexpr const char* kFallbackUsername = TrMark("Player");

    // The asset's values; the scene set-up fills them, the other classes read the properties.
    std::string playerName;
    std::string usernamesText;           // one name per line feed
    std::vector<std::string> countries;  // flag picture names
    std::string popupTitle;
    std::string rankUpSprite;
    glm::vec4 rankUpColor{1.0f};
    std::string rankDownSprite;
    glm::vec4 rankDownColor{1.0f};
    float rankCounterAnimationDuration = 1.5f;  // seconds
    float popupAppearDuration = 0.3f;           // seconds; 0 or less shows at once
    float popupDisappearDuration = 0.25f;       // seconds; 0 or less hides at once
    int minInitialRankPosition = 1500;          // inclusive
    int maxInitialRankPosition = 3000;          // exclusive
    int minRankDecrement = 50;                  // inclusive; the level table decides the step
    int maxRankDecrement = 150;                 // exclusive; as above

    const std::string& PlayerName() const { return playerName; }
    const std::string& PopupTitle() const { return popupTitle; }
    const std::string& RankUpSprite() const { return rankUpSprite; }
    glm::vec4 RankUpColor() const { return rankUpColor; }
    const std::string& RankDownSprite() const { return rankDownSprite; }
    glm::vec4 RankDownColor() const { return rankDownColor; }
    float RankCounterAnimationDuration() const { return rankCounterAnimationDuration; }
    float PopupShowAnimationDuration() const { return popupAppearDuration; }
    float PopupHideAnimationDuration() const { return popupDisappearDuration; }
    int MinInitialRank() const { return minInitialRankPosition; }
    int MaxInitialRank() const { return maxInitialRankPosition; }
    int MinRankStep() const { return minRankDecrement; }
    int MaxRankStep() const { return maxRankDecrement; }

    // Splits usernamesText at every line feed; empty entries stay (a final line feed gives an
    // empty last name) and a carriage return stays with its name. When no entry holds a name,
    // every entry reads kFallbackUsername, so the rows still show a name; the list keeps its
    // length, so the draws that pick names stay the same.
    void InitializeUsernames();
    // The names as split; empty until first use.
    const std::vector<std::string>& usernames() const { return _usernames; }

    // A made-up other player: a name drawn from the list (filled on first use), cut to its first
    // 14 UTF-16 units when it has 16 or more, then a flag drawn from countries. Two game draws,
    // in that order, even when a list is empty (a missing flag leaves the picture name empty).
    PlayerInfo CreatePlayerInfo(RandomSource& random);

  private:
    std::vector<std::string> _usernames;
};

}  // namespace cl
