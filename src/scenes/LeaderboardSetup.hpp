// SPDX-License-Identifier: MIT
// The leaderboard's part of the play scene: its settings asset, the popup template and the
// service object that uses them.
#pragma once

#include <memory>
#include <string>

namespace cl {

class GameObject;
class LeaderBoardData;
class Leaderboard;
class Scene;

// Rows in the popup's list; five are in view at a time, so the player's slot sits in the middle
// row of the view at the end of the scroll.
constexpr int kLeaderboardRows = 8;

// The settings asset: names from usernamesText (the "usernames" resource), every country flag,
// the player's name and row pictures, the title, the durations and the rank ranges.
std::shared_ptr<LeaderBoardData> MakeLeaderBoardSettings(std::string usernamesText);

// The popup template: a canvas of its own with the window, the title, the scrolling list of
// kLeaderboardRows rows and the player's floating row over the middle of the list. Nothing in it
// takes presses, so the win screen's buttons stay usable while it shows.
GameObject& MakeLeaderboardPopup(Scene& scene, const std::shared_ptr<LeaderBoardData>& data);

// Creates the "Leaderboard" service object with its settings and the popup template; the popup
// itself is made at the first show. Reads the "usernames" resource; when it cannot be read a
// message goes to stderr and the other players are named by the fallback name. The reference
// lives as long as the object.
Leaderboard& BuildLeaderboard(Scene& scene);

}  // namespace cl
