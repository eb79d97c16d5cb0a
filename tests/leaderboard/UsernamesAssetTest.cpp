// SPDX-License-Identifier: MIT
// The leaderboard's shipped settings: the names list as the game reads it, and the pictures that
// every flag and row icon of the settings names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "leaderboard/FlagPicture.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "platform/Resources.hpp"
#include "scenes/LeaderboardSetup.hpp"

namespace cl {
namespace {

// Loads the real names asset and the real settings and checks them for mistakes that would
// otherwise only appear on screen. The names go through the same InitializeUsernames split that
// the game uses, and the picture names through the same kind of lookup by name. A failure here
// usually means that an asset or a setting has to change, not the code.
TEST(UsernamesAssetTest, HoldsEnoughDistinctNamesOnePerLine) {
    const Resources resources(CHROMALIFT_SOURCE_DIR);
    std::string reason;
    const std::optional<std::string> text = resources.LoadText("usernames", &reason);
    ASSERT_TRUE(text) << reason;
    // The split cuts at line feeds alone, so a carriage return would stay at the end of a name.
    EXPECT_EQ(text->find('\r'), std::string::npos) << "line feeds only";
    ASSERT_FALSE(text->empty());
    EXPECT_NE(text->back(), '\n') << "no final line feed, so no empty last name";

    LeaderBoardData data;
    data.usernamesText = *text;
    data.InitializeUsernames();
    EXPECT_GE(data.usernames().size(), 200u);
    std::set<std::string> distinct;
    for (const std::string& name : data.usernames()) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of(" \t"), std::string::npos) << name;
        EXPECT_TRUE(distinct.insert(name).second) << "twice: " << name;
    }
}

TEST(UsernamesAssetTest, EveryPictureTheSettingsNameCanBeDrawn) {
    const auto data = MakeLeaderBoardSettings("someone");
    ASSERT_FALSE(data->countries.empty());
    // The set merges flags and row icons, so a repeated picture is checked once.
    std::set<std::string> names(data->countries.begin(), data->countries.end());
    names.insert(data->RankUpSprite());
    names.insert(data->RankDownSprite());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const FlagPicture* picture = FindFlagPicture(name);
        ASSERT_NE(picture, nullptr);
        ASSERT_FALSE(picture->shapes.empty());
        for (const FlagShape& shape : picture->shapes)
            for (const glm::vec2 point : {shape.a, shape.b, shape.c}) {
                // Shape points are fractions of the picture's size, so they must stay within 0 to
                // 1.
                EXPECT_GE(point.x, 0.0f);
                EXPECT_LE(point.x, 1.0f);
                EXPECT_GE(point.y, 0.0f);
                EXPECT_LE(point.y, 1.0f);
            }
    }
    // An unknown name gives null and no substitute picture, which is what lets the null check
    // above catch a misspelt name.
    EXPECT_EQ(FindFlagPicture("no-such-picture"), nullptr);
}

}  // namespace
}  // namespace cl
