// SPDX-License-Identifier: MIT
// The picture atlas in a real GL context: pictures gathered during a frame's rehearsal and painted
// side by side land exactly where painting them one by one would put them, so a frame does not
// depend on which way they were painted.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/render/PictureBook.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/detail/PictureAtlas.hpp"

namespace cl {
namespace {

struct PictureAtlasTest : RenderFixture {
    // Pictures of several sizes, so they fill more than one shelf and more than one page.
    std::vector<std::string> Register() {
        std::vector<std::string> names;
        for (int i = 0; i < 14; ++i) {
            PictureRecipe recipe;
            recipe.width = 40 + 17 * i;
            recipe.height = 200 - 9 * i;
            // Filled edge to edge, like any real picture (other tests check that every
            // registered picture paints a good part of itself).
            recipe.shapes.push_back(PictureShape::RoundedRect(
                {0.0f, 0.0f},
                {static_cast<float>(recipe.width), static_cast<float>(recipe.height)},
                4.0f + static_cast<float>(i), glm::vec4(1.0f)));
            names.push_back("test-only-atlas-" + std::to_string(i));
            PictureBook::Register(names.back(), recipe);
        }
        return names;
    }
};

TEST_F(PictureAtlasTest, GatheredPicturesLandWhereOneByOneWouldPutThem) {
    const std::vector<std::string> names = Register();
    std::ostringstream warnings;
    PictureAtlas oneByOne(warnings);
    PictureAtlas gathered(warnings);
    oneByOne.white();
    gathered.white();

    gathered.BeginGathering();
    for (const std::string& name : names) {
        EXPECT_EQ(gathered.Find(name), nullptr) << "only noted while gathering";
        gathered.Find(names.front());  // asked again: still noted once, in its first place
    }
    EXPECT_EQ(gathered.Find("test-only-no-such-picture"), nullptr);
    gathered.EndGathering();

    for (const std::string& name : names) {
        const PictureAtlas::Entry* a = oneByOne.Find(name);
        const PictureAtlas::Entry* b = gathered.Find(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_NE(b, nullptr) << name << " was not painted at the end of gathering";
        EXPECT_EQ(a->uvMin, b->uvMin) << name;
        EXPECT_EQ(a->uvMax, b->uvMax) << name;
        EXPECT_EQ(a->pixels, b->pixels) << name;
    }
    EXPECT_EQ(oneByOne.pageCount(), gathered.pageCount());
    EXPECT_GT(gathered.pageCount(), 1);
    EXPECT_NE(warnings.str().find("test-only-no-such-picture"), std::string::npos);
}

}  // namespace
}  // namespace cl
