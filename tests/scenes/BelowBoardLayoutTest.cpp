// SPDX-License-Identifier: MIT
// The screens' bottom stack (level panel, reward caption, upgrade buttons) never covers the
// picker row: checked for every level of the shipped catalogue, on the start overlay and in
// play, by the rectangles the screens take and by the pixels the offscreen renderer draws.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/Levels.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/BelowBoardLayout.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Plays through the catalogue in one hidden window and checks that the picker row stays uncovered
// in two ways. PickerAreas projects the picker blocks' colliders to the screen and StackAreas
// collects the bottom stack's rectangles, and no pair of the two may overlap. Then a frame is read
// back and the pixel at each picker's centre point is compared with the block's material colour by
// Likeness. Both checks run first under the start overlay and again after the tap that begins
// play.
struct Area {
    std::string what;
    Rect rect;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
// ending at x = 10 and b starting there, 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y &&
           b.min.y < a.max().y;
}

// The screen rectangles of every picker block's touch area (its collider, as drawn by the camera).
std::vector<Area> PickerAreas(PlayHarness& play) {
    std::vector<Area> areas;
    const Camera* camera = Camera::main(play.engine().scene());
    const GridManager* grid = play.grid();
    for (int i = 0; i < grid->gridMap.rows(); ++i)
        for (int j = 0; j < grid->gridMap.columns(); ++j) {
            const GridItem* cell = grid->gridMap.At(i, j);
            const Block* block = cell ? cell->liveBlock() : nullptr;
            // The map can have empty places and cells without a live block; neither has a collider
            // to measure.
            if (!cell || !cell->picker || !block) continue;
            const BoxCollider::Bounds box = block->gameObject().GetComponent<BoxCollider>()->bounds();
            const glm::vec2 a(camera->WorldToScreenPoint(box.min));
            const glm::vec2 b(camera->WorldToScreenPoint(box.max));
            // Projection may swap which corner is lower, so the rectangle is rebuilt from the two
            // points: (30, 80) and (10, 100) give the corner (10, 80) and the size (20, 20).
            areas.push_back({"picker (" + std::to_string(i) + ", " + std::to_string(j) + ")",
                             Rect{glm::min(a, b), glm::abs(b - a)}});
        }
    return areas;
}

// Every shown element of the bottom stack and everything drawn inside it.
std::vector<Area> StackAreas(PlayHarness& play) {
    std::vector<Area> areas;
    const BelowBoardLayout* layout = play.engine().scene().FindObjectOfType<BelowBoardLayout>();
    // A copy, so adding the upgrade room below leaves the layout's own list unchanged.
    std::vector<Ref<RectTransform>> parts = layout->stack;
    parts.push_back(layout->upgradeRoom);
    for (const Ref<RectTransform>& part : parts) {
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        for (const RectTransform* rect : part->gameObject().GetComponentsInChildren<RectTransform>())
            areas.push_back({rect->gameObject().name, rect->screenRect()});
    }
    return areas;
}

// The cosine of the angle between two colours, which ignores brightness and scale: pixel (200,
// 100, 0) against colour (0.5, 0.25, 0) gives 1. Near-black on either side returns 0, because a
// vector of no length cannot be normalised; the cut-offs differ because pixels run to 255 and
// material colours are fractions.
float Likeness(std::array<std::uint8_t, 4> pixel, glm::vec3 color) {
    const glm::vec3 drawn(pixel[0], pixel[1], pixel[2]);
    if (glm::length(drawn) < 1.0f || glm::length(color) < 1e-3f) return 0.0f;
    return glm::dot(glm::normalize(drawn), glm::normalize(color));
}

TEST(BelowBoardLayout, NothingOfTheBottomStackCoversAPickerOnAnyCatalogueLevel) {
    WindowSettings settings;
    settings.hidden = true;
    settings.width = 540;
    settings.height = 960;
    settings.multisamples = 0;  // see RenderFixture
    std::unique_ptr<Window> window = Window::Open(settings, std::cerr);
    ASSERT_NE(window, nullptr) << "no offscreen GL window (SDL_VIDEODRIVER=offscreen)";
    // The window and renderer are made once and shared by all the levels; each level gets its own
    // harness and must let go of them when it ends.
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
    ASSERT_NE(renderer, nullptr);

    for (int level = 0; level < kPlayedLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayHarness::Options options;
        options.levelNumber = level;
        // Keeps the start overlay up, so that the first pass below can examine it.
        options.tapToPlay = false;
        PlayHarness play(options);
        BindDisplay(play.engine().display(), *window, false);
        play.engine().SetRenderer(renderer.get());
        play.Load();
        play.Step(2);  // start-up, then the picker blocks' touch areas grow

        // The order matters: the tap at the end of the overlay pass is what puts the level into
        // play for the second pass.
        for (const bool overlay : {true, false}) {
            SCOPED_TRACE(overlay ? "start overlay" : "in play");
            const std::vector<Area> pickers = PickerAreas(play);
            // With no pickers the overlap loops would have nothing to compare and would pass
            // without testing anything.
            ASSERT_FALSE(pickers.empty());
            for (const Area& picker : pickers)
                for (const Area& part : StackAreas(play))
                    EXPECT_FALSE(Overlap(picker.rect, part.rect))
                        << part.what << " covers " << picker.what;

            // Level 0's tutorial hand points at its picker on purpose.
            const GameObject* hand = play.grid()->handPng.Get();
            const bool handShows = hand && hand->activeInHierarchy();
            const PixelImage frame = window->ReadViewportPixels();
            for (int j = 0; j < play.grid()->gridMap.columns(); ++j)
                for (int i = 0; i < play.grid()->gridMap.rows(); ++i) {
                    const GridItem* cell = play.grid()->gridMap.At(i, j);
                    const Block* block = cell ? cell->liveBlock() : nullptr;
                    if (!cell || !cell->picker || !block) continue;
                    const MeshRenderer* mesh =
                        block->gameObject().GetComponentInChildren<MeshRenderer>();
                    const glm::vec2 at = play.ScreenPointOfCell(i, j);
                    // Skips just the pickers whose sample point lies under the hand, where the
                    // pixel would be the hand's; the rectangle check above has still covered them.
                    if (handShows &&
                        hand->GetComponent<RectTransform>()->screenRect().Contains(at))
                        continue;
                    // One pixel is sampled per block, counted from the bottom of the frame. A
                    // likeness of 0.95 allows an angle of about 18 degrees between the colours,
                    // which leaves room for shading but not for a different hue.
                    EXPECT_GT(Likeness(frame.PixelFromBottom(static_cast<int>(at.x),
                                                             static_cast<int>(at.y)),
                                       glm::vec3(mesh->material.color)),
                              0.95f)
                        << "the picker block at (" << i << ", " << j << ") does not show";
                }
            if (overlay) play.TapToPlay();
        }
        // Detached before the harness is destroyed at the end of this turn, since the renderer and
        // window go on to serve the next level.
        play.engine().SetRenderer(nullptr);
        UnbindDisplay(play.engine().display());
    }
}

}  // namespace
}  // namespace cl
