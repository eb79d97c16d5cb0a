// SPDX-License-Identifier: MIT
// Every picture the play scene names is one the renderer can draw: a name nobody registered
// shows up as a plain rectangle in the game, with only a warning on stderr.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "board/ObjectiveUIController.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "platform/Engine.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/BuiltInPictures.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/BoardTemplates.hpp"
#include "scenes/GamePictures.hpp"
#include "scenes/LeaderboardSetup.hpp"
#include "scenes/ScreensSetup.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// The picture names of every image and sprite of the scene, inactive ones and the goal tiles'
// icons by kind included.
std::set<std::string> NamedPictures(const Scene& scene) {
    std::set<std::string> names;
    for (const auto& object : scene.objects()) {
        for (const Image* image : object->GetComponents<Image>())
            names.insert(image->sprite);
        for (const SpriteRenderer* sprite : object->GetComponents<SpriteRenderer>())
            names.insert(sprite->sprite);
        if (const auto* tile = object->GetComponent<ObjectiveUIController>())
            for (const BlockTypeSprites& icon : tile->sprites)
                names.insert(icon.sprite);
    }
    names.erase("");  // a plain rectangle by design
    return names;
}

TEST(GamePictures, EveryPictureThePlaySceneNamesIsRegistered) {
    PlayHarness play;
    play.Load();
    play.Step();
    Scene& scene = play.engine().scene();
    // The templates made only in play: the blast effects, the coin effect and the leaderboard.
    MakeBurst(scene);
    MakeExplosion(scene);
    MakeCurrencyEffect(scene);
    const auto data = MakeLeaderBoardSettings("");
    MakeLeaderboardPopup(scene, data);

    std::set<std::string> names = NamedPictures(scene);
    for (const std::string& country : data->countries)
        names.insert(country);
    names.insert(data->rankUpSprite);
    names.insert(data->rankDownSprite);
    ASSERT_GT(names.size(), 20u);

    RegisterGamePictures();
    RegisterBuiltInPictures();
    for (const std::string& name : names)
        EXPECT_NE(PictureBook::Find(name), nullptr) << "no picture called \"" << name << "\"";
}

// The simulator builds play scenes on many threads at once, and each build registers the game's
// pictures: one registers them, once, and none returns before they are all there.
TEST(GamePictures, ManyThreadsBuildingAtOnceRegisterThemOnceAndEachFindsThemAll) {
    const std::vector<std::string> names = GamePictureNames();
    const bool first = PictureBook::Find(names.front()) == nullptr;
    const std::uint64_t before = PictureBook::version();
    std::atomic<int> missing{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            RegisterGamePictures();
            for (const std::string& name : names)
                missing += PictureBook::Find(name) == nullptr;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(missing, 0);
    // Run alone (as ctest runs each test), nothing registered them before.
    if (first) {
        EXPECT_EQ(PictureBook::version() - before, names.size());
    }
}

}  // namespace
}  // namespace cl
