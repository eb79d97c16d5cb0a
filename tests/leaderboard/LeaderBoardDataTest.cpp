// SPDX-License-Identifier: MIT
// The made-up players: the names list as split from its text, long names cut at 14 UTF-16 units,
// and the two game draws (name, then flag) that each player takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "leaderboard/LeaderBoardData.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {

TEST(LeaderBoardDataTest, TheNamesTextSplitsAtEveryLineFeed) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ada\nbo", {"ada", "bo"}},
        {"ada\nbo\n", {"ada", "bo", ""}},  // a final line feed gives an empty last name
        {"ada\n\nbo", {"ada", "", "bo"}},
        {"ada\r\nbo", {"ada\r", "bo"}},  // a carriage return stays with its name
        // No name at all: every row still gets one, and the list keeps its length.
        {"", {"Player"}},
        {"\n\n", {"Player", "Player", "Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LeaderBoardData data;
        data.usernamesText = c.text;
        data.InitializeUsernames();
        EXPECT_EQ(data.usernames(), c.names);
    }
}

TEST(LeaderBoardDataTest, LongNamesAreCutToFourteenUnits) {
    const std::string e = "\xC3\xA9";             // é: one unit, two bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E: two units, four bytes
    const std::string thirteen = "abcdefghijklm";
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"FifteenLetters!", "FifteenLetters!"},                             // 15 units stay whole
        {"SixteenLetters!!", "SixteenLetters"},                             // 16 are cut to 14
        {"TwentyLettersLongABC", "TwentyLettersL"},                         // 20 are cut to 14
        {std::string(15, 'x').replace(0, 1, e), e + std::string(14, 'x')},  // 15 units, 16 bytes
        {thirteen + e + "xx", thirteen + e},  // cut by units, not bytes
        // The 14th unit is the first half of a two-unit character: it goes whole.
        {thirteen + clef + "x", thirteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaderBoardData data;
        data.usernamesText = c.name;
        data.countries = {"flag"};
        RandomSource random(1);
        EXPECT_EQ(data.CreatePlayerInfo(random).Username, c.shown);
    }
}

TEST(LeaderBoardDataTest, Utf16LengthCountsUnitsNotBytes) {
    EXPECT_EQ(Utf16Length(""), 0);
    EXPECT_EQ(Utf16Length("abc"), 3);
    EXPECT_EQ(Utf16Length("\xC3\xA9t\xC3\xA9"), 3);
    EXPECT_EQ(Utf16Length("\xF0\x9D\x84\x9E"), 2);
    EXPECT_EQ(Utf16Length("\xFF\xC3"), 2) << "broken bytes count one each";
}

TEST(LeaderBoardDataTest, EachPlayerDrawsANameThenAFlag) {
    LeaderBoardData data;
    data.usernamesText = "n0\nn1\nn2\nn3\nn4";
    data.countries = {"f0", "f1", "f2"};
    RandomSource game(77);
    RandomSource replay(77);
    for (int i = 0; i < 20; ++i) {
        const PlayerInfo player = data.CreatePlayerInfo(game);
        const int name = replay.Range(0, 5);
        const int flag = replay.Range(0, 3);
        EXPECT_EQ(player.Username, "n" + std::to_string(name));
        EXPECT_EQ(player.Country, "f" + std::to_string(flag));
    }
}

TEST(LeaderBoardDataTest, NoFlagsLeavesThePictureEmptyAndKeepsTheDraws) {
    LeaderBoardData data;
    data.usernamesText = "solo";
    RandomSource game(5);
    RandomSource replay(5);
    const PlayerInfo player = data.CreatePlayerInfo(game);
    EXPECT_EQ(player.Username, "solo");
    EXPECT_EQ(player.Country, "");
    replay.Range(0, 1);
    replay.Range(0, 0);
    EXPECT_EQ(game.Range(0, 1000000), replay.Range(0, 1000000));
}

}  // namespace
}  // namespace cl
