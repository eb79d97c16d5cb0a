// SPDX-License-Identifier: MIT
#include "leaderboard/FlagPicture.hpp"

#include <initializer_list>
#include <utility>

namespace cl {
namespace {

using Kind = FlagShape::Kind;

// Builds the leaderboard's flags and rank arrows as lists of coloured shapes in a unit square
// whose y runs upwards. Box, the stripe makers, Disc and NordicCross produce the shapes, and
// MakeCountryFlags and MakeRankPictures collect them under picture names. Each list is built on
// the first call that needs it and then kept unchanged, so the references and pointers handed out
// stay valid. Shapes are painted in list order, so backgrounds come first.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// from is the lower left corner and to the upper right; the third point is used by triangles alone
// and stays zero.
FlagShape Box(glm::vec4 color, glm::vec2 from, glm::vec2 to) {
    return {Kind::Rectangle, color, from, to, glm::vec2(0.0f)};
}

// Equal stripes from the top down. Edges are computed from their index, so the outer ones land
// exactly on 0 and 1.
FlagPicture Horizontal(std::string name, std::initializer_list<glm::vec4> colors) {
    FlagPicture flag{std::move(name), {}};
    const int count = static_cast<int>(colors.size());
    int i = 0;
    for (const glm::vec4& color : colors) {
        // y grows upwards, so the first colour takes the highest band: of three stripes, the first
        // spans 2/3 to 1 and the last 0 to 1/3.
        const float top = static_cast<float>(count - i) / static_cast<float>(count);
        const float bottom = static_cast<float>(count - i - 1) / static_cast<float>(count);
        flag.shapes.push_back(Box(color, {0.0f, bottom}, {1.0f, top}));
        ++i;
    }
    return flag;
}

// Equal stripes from the left.
FlagPicture Vertical(std::string name, std::initializer_list<glm::vec4> colors) {
    FlagPicture flag{std::move(name), {}};
    const int count = static_cast<int>(colors.size());
    int i = 0;
    for (const glm::vec4& color : colors) {
        const float left = static_cast<float>(i) / static_cast<float>(count);
        // The right edge of one stripe and the left edge of the next come from the same division,
        // so they are equal and leave no gap.
        const float right = static_cast<float>(i + 1) / static_cast<float>(count);
        flag.shapes.push_back(Box(color, {left, 0.0f}, {right, 1.0f}));
        ++i;
    }
    return flag;
}

// A field with a disc on it; the box fits a round disc on a 3:2 picture.
FlagPicture Disc(std::string name, glm::vec4 field, glm::vec4 disc, float centreX) {
    // The box is 0.4 wide and 0.6 high; on a 3:2 picture both come to 1.2 units, hence a circle. A
    // centreX of 0.45 spans 0.25 to 0.65.
    return {
        std::move(name),
        {Box(field, {0.0f, 0.0f}, {1.0f, 1.0f}),
         {Kind::Ellipse, disc, {centreX - 0.2f, 0.2f}, {centreX + 0.2f, 0.8f}, glm::vec2(0.0f)}}};
}

// A field with a cross set towards the hoist, as the northern flags have it; `inner` draws a
// narrower second cross on top when its alpha is above 0.
FlagPicture NordicCross(std::string name, glm::vec4 field, glm::vec4 cross, glm::vec4 inner) {
    // The upright is 0.16 wide and the crossbar 0.24 high, both 0.48 units on a 3:2 picture, so
    // the arms look equally thick. The upright is centred at 0.36, left of the middle.
    FlagPicture flag{
        std::move(name),
        {Box(field, {0.0f, 0.0f}, {1.0f, 1.0f}), Box(cross, {0.28f, 0.0f}, {0.44f, 1.0f}),
         Box(cross, {0.0f, 0.38f}, {1.0f, 0.62f})}};
    if (inner.a > 0.0f) {
        // The inner bars are half as thick as the outer ones and share their centre lines, leaving
        // an even border of the cross colour.
        flag.shapes.push_back(Box(inner, {0.32f, 0.0f}, {0.40f, 1.0f}));
        flag.shapes.push_back(Box(inner, {0.0f, 0.44f}, {1.0f, 0.56f}));
    }
    return flag;
}

std::vector<FlagPicture> MakeCountryFlags() {
    constexpr glm::vec4 kRed{0.86f, 0.1f, 0.18f, 1.0f};
    constexpr glm::vec4 kDeepRed{0.7f, 0.1f, 0.16f, 1.0f};
    constexpr glm::vec4 kBlue{0.0f, 0.2f, 0.6f, 1.0f};
    constexpr glm::vec4 kSkyBlue{0.0f, 0.45f, 0.75f, 1.0f};
    constexpr glm::vec4 kGreen{0.0f, 0.55f, 0.3f, 1.0f};
    constexpr glm::vec4 kDeepGreen{0.0f, 0.42f, 0.31f, 1.0f};
    constexpr glm::vec4 kYellow{1.0f, 0.82f, 0.0f, 1.0f};
    constexpr glm::vec4 kOrange{1.0f, 0.53f, 0.24f, 1.0f};
    // Zero alpha tells NordicCross to leave out the inner cross.
    constexpr glm::vec4 kNone{0.0f};

    std::vector<FlagPicture> flags;
    flags.push_back(Vertical("flag-fr", {kBlue, kWhite, kRed}));
    flags.push_back(Vertical("flag-it", {kGreen, kWhite, kRed}));
    flags.push_back(Vertical("flag-ie", {kGreen, kWhite, kOrange}));
    flags.push_back(Vertical("flag-be", {kBlack, kYellow, kRed}));
    flags.push_back(Vertical("flag-ro", {kBlue, kYellow, kRed}));
    flags.push_back(Vertical("flag-ng", {kGreen, kWhite, kGreen}));
    flags.push_back(Vertical("flag-pe", {kRed, kWhite, kRed}));
    flags.push_back(Horizontal("flag-de", {kBlack, kRed, kYellow}));
    flags.push_back(Horizontal("flag-nl", {kDeepRed, kWhite, kBlue}));
    flags.push_back(Horizontal("flag-at", {kRed, kWhite, kRed}));
    flags.push_back(Horizontal("flag-pl", {kWhite, kRed}));
    flags.push_back(Horizontal("flag-ua", {kSkyBlue, kYellow}));
    flags.push_back(Horizontal("flag-id", {kRed, kWhite}));
    flags.push_back(Horizontal("flag-hu", {kRed, kWhite, kGreen}));
    flags.push_back(Horizontal("flag-lt", {kYellow, kGreen, kRed}));
    flags.push_back(Horizontal("flag-ee", {kSkyBlue, kBlack, kWhite}));
    // Repeating a colour makes a wider band: two of six equal stripes give blue the middle third.
    flags.push_back(Horizontal("flag-th", {kRed, kWhite, kBlue, kBlue, kWhite, kRed}));
    // Yellow twice among four stripes fills the upper half, leaving a quarter each for blue and
    // red.
    flags.push_back(Horizontal("flag-co", {kYellow, kYellow, kBlue, kRed}));
    flags.push_back(Disc("flag-jp", kWhite, kRed, 0.5f));
    flags.push_back(Disc("flag-bd", kDeepGreen, kRed, 0.45f));
    flags.push_back(NordicCross("flag-se", kSkyBlue, kYellow, kNone));
    flags.push_back(NordicCross("flag-fi", kWhite, kBlue, kNone));
    flags.push_back(NordicCross("flag-dk", kRed, kWhite, kNone));
    flags.push_back(NordicCross("flag-no", kRed, kWhite, kBlue));
    // Both bars measure 1.2 by 0.36 units on a 3:2 picture, so the cross has equal arms.
    flags.push_back(
        {"flag-ch",
         {Box(kRed, {0.0f, 0.0f}, {1.0f, 1.0f}), Box(kWhite, {0.44f, 0.2f}, {0.56f, 0.8f}),
          Box(kWhite, {0.3f, 0.41f}, {0.7f, 0.59f})}});
    return flags;
}

std::vector<FlagPicture> MakeRankPictures() {
    // Both arrowheads list their corners counter-clockwise, which is why the base corners swap
    // sides in downHead.
    const FlagShape upHead{Kind::Triangle, kWhite, {0.5f, 0.95f}, {0.1f, 0.5f}, {0.9f, 0.5f}};
    const FlagShape downHead{Kind::Triangle, kWhite, {0.5f, 0.05f}, {0.9f, 0.5f}, {0.1f, 0.5f}};
    // Each shaft runs 0.02 past the base of its head at 0.5, so no seam shows between the two.
    return {
        {"rank-up", {upHead, Box(kWhite, {0.36f, 0.08f}, {0.64f, 0.52f})}},
        {"rank-down", {downHead, Box(kWhite, {0.36f, 0.48f}, {0.64f, 0.92f})}},
    };
}

}  // namespace

const std::vector<FlagPicture>& CountryFlags() {
    static const std::vector<FlagPicture> flags = MakeCountryFlags();
    return flags;
}

const std::vector<FlagPicture>& RankPictures() {
    static const std::vector<FlagPicture> pictures = MakeRankPictures();
    return pictures;
}

const FlagPicture* FindFlagPicture(std::string_view name) {
    // The name must match exactly, case included. Flags are searched first, so a flag would win
    // over a rank picture of the same name.
    for (const auto* list : {&CountryFlags(), &RankPictures()})
        for (const FlagPicture& picture : *list)
            if (picture.name == name) return &picture;
    return nullptr;
}

}  // namespace cl
