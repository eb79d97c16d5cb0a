// SPDX-License-Identifier: MIT
// The label font: which file is used, and what a damaged one beside the assets does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/DataDirectory.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/detail/TextCache.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

using TextCacheTest = RenderFixture;

TEST_F(TextCacheTest, ADamagedShippedFontFallsBackToTheSystemFontWithOneWarning) {
    TemporaryDirectory assets("chromalift-font-test-");
    std::filesystem::create_directories(assets.path() / "Assets/Fonts");
    const std::filesystem::path damaged = assets.path() / "Assets/Fonts/DejaVuSans-Bold.ttf";
    // 4096 bytes of 0x7f make a file that exists and can be read but has no valid font header, so
    // the failure comes from its contents, not from a missing path.
    WriteFile(damaged, std::string(4096, '\x7f'));

    std::ostringstream warnings;
    {
        // The cache lives in its own block, so the count below also covers whatever it writes
        // while drawing text and being destroyed.
        TextCache text(assets.path(), warnings);
        ASSERT_TRUE(text.hasFont()) << warnings.str();
        EXPECT_NE(text.fontPath(), damaged);
        // The machine running the test needs a usable font under this directory.
        EXPECT_NE(text.fontPath().string().find("/usr/share/fonts"), std::string::npos);
        const TextCache::Block* block = text.Get("LEVEL 1", 40, 0);
        ASSERT_NE(block, nullptr);
        EXPECT_GT(block->size.x, 0);
        // A second size and a colour tag ask the fallback for more work, which must not repeat the
        // warning.
        ASSERT_NE(text.Get("<color=green>8 or more</color> match", 24, 0), nullptr);
    }
    const std::string said = warnings.str();
    // Counting newlines counts warnings, as long as each ends its line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(damaged.string()), std::string::npos) << said;
    EXPECT_NE(said.find("instead"), std::string::npos) << said;
}

// The assets directory stays empty here: an absent font is a normal case, unlike a damaged one.
TEST_F(TextCacheTest, WithNoShippedFontTheSystemFontIsUsedQuietly) {
    TemporaryDirectory assets("chromalift-font-test-");
    std::ostringstream warnings;
    TextCache text(assets.path(), warnings);
    EXPECT_TRUE(text.hasFont());
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace cl
