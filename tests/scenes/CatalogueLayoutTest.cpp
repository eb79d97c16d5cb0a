// SPDX-License-Identifier: MIT
// The play screen's layout on every level of the shipped catalogue, at the screen shapes of phones
// (9:16, 9:19.5, 9:21, 9:22 and 3:4) and in the shipped languages, on the start overlay and in
// play: the screens' bottom stack (level panel, reward caption, upgrade buttons) never covers the
// picker row, nothing drawn leaves the screen, the top bar and the rules board stay clear of the
// board, and the rules board's lines never run into each other; the win and fail screens stay on
// the screen and their pieces clear of each other. Checked by the rectangles the screens take and
// by the pixels the offscreen renderer draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/Block.hpp"
#include "board/BoardBounds.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/Levels.hpp"
#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "leaderboard/Popup.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Renderers.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "screens/BelowBoardLayout.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

struct Area {
    std::string what;
    Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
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
            if (!cell || !cell->picker || !block) continue;
            const BoxCollider::Bounds box =
                block->gameObject().GetComponent<BoxCollider>()->bounds();
            const glm::vec2 a(camera->WorldToScreenPoint(box.min));
            const glm::vec2 b(camera->WorldToScreenPoint(box.max));
            areas.push_back({"picker (" + std::to_string(i) + ", " + std::to_string(j) + ")",
                             Rect{glm::min(a, b), glm::abs(b - a)}});
        }
    return areas;
}

// Every shown element of the bottom stack and everything drawn inside it.
std::vector<Area> StackAreas(PlayHarness& play) {
    std::vector<Area> areas;
    const BelowBoardLayout* layout = play.engine().scene().FindObjectOfType<BelowBoardLayout>();
    std::vector<Ref<RectTransform>> parts = layout->stack;
    parts.push_back(layout->upgradeRoom);
    for (const Ref<RectTransform>& part : parts) {
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        for (const RectTransform* rect :
             part->gameObject().GetComponentsInChildren<RectTransform>())
            areas.push_back({rect->gameObject().name, rect->screenRect()});
    }
    return areas;
}

float Likeness(std::array<std::uint8_t, 4> pixel, glm::vec3 color) {
    const glm::vec3 drawn(pixel[0], pixel[1], pixel[2]);
    if (glm::length(drawn) < 1.0f || glm::length(color) < 1e-3f) return 0.0f;
    return glm::dot(glm::normalize(drawn), glm::normalize(color));
}

// Everything drawn on the screen canvas (pictures and labels) that reaches past the screen's edges.
// The start overlay's and the screens' full-screen backdrops are meant to cover it whole.
std::vector<Area> OffScreen(PlayHarness& play, glm::vec2 screen) {
    std::vector<Area> out;
    const float slack = 1.0f;  // rounding of the edges
    for (const auto& object : play.engine().scene().objects()) {
        if (!object->activeInHierarchy()) continue;
        const RectTransform* rect = object->GetComponent<RectTransform>();
        const Image* image = object->GetComponent<Image>();
        const Text* text = object->GetComponent<Text>();
        if (!rect || (!image && !(text && !text->text.empty()))) continue;
        if (image && image->raycastBlocks) continue;  // a backdrop
        const Rect r = rect->screenRect();
        if (r.size.x >= screen.x - slack && r.size.y >= screen.y - slack) continue;  // a backdrop
        if (r.min.x < -slack || r.min.y < -slack || r.max().x > screen.x + slack ||
            r.max().y > screen.y + slack)
            out.push_back({object->name, r});
    }
    return out;
}

// The named elements of the top of the screen, as shown now.
std::vector<Area> TopAreas(PlayHarness& play) {
    std::vector<Area> areas;
    for (const char* name : {"Purse", "GoalCard", "MovesBadge", "RestartIcon", "SettingsIcon"})
        for (const auto& object : play.engine().scene().objects())
            if (object->name == name && object->activeInHierarchy())
                if (const RectTransform* rect = object->GetComponent<RectTransform>())
                    areas.push_back({name, rect->screenRect()});
    return areas;
}

struct Shape {
    const char* name;
    int width;
    int height;
    const char* language = "en";  // the game's texts are in this language
};

// An offscreen window of the shape, with its renderer, and the game in the shape's language.
class CatalogueLayout : public testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        std::ostringstream warnings;
        const std::filesystem::path locale =
            std::filesystem::path(Resources::BuiltLayout().binaryDir) / "locale";
        ASSERT_EQ(UseLanguage({GetParam().language}, locale, warnings), GetParam().language)
            << warnings.str();
        WindowSettings settings;
        settings.hidden = true;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.multisamples = 0;  // see RenderFixture
        window = Window::Open(settings, std::cerr);
        ASSERT_NE(window, nullptr) << "no offscreen GL window (SDL_VIDEODRIVER=offscreen)";
        renderer = SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
        ASSERT_NE(renderer, nullptr);
    }

    void TearDown() override { UseCatalogue(Catalogue(), "en"); }

    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_P(CatalogueLayout, NothingOverlapsOrLeavesTheScreenOnAnyCatalogueLevel) {
    const Shape shape = GetParam();
    for (int level = 0; level < kPlayedLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayHarness::Options options;
        options.levelNumber = level;
        options.tapToPlay = false;
        PlayHarness play(options);
        BindDisplay(play.engine().display(), *window, false);
        play.engine().SetRenderer(renderer.get());
        play.Load();
        play.Step(2);  // start-up, then the picker blocks' touch areas grow

        const glm::vec2 screen(window->layout().screenSize());
        ASSERT_EQ(window->layout().screenSize(), glm::ivec2(shape.width, shape.height));
        for (const bool overlay : {true, false}) {
            SCOPED_TRACE(overlay ? "start overlay" : "in play");
            for (const Area& area : OffScreen(play, screen))
                ADD_FAILURE() << area.what << " leaves the screen: (" << area.rect.min.x << ", "
                              << area.rect.min.y << ") to (" << area.rect.max().x << ", "
                              << area.rect.max().y << ")";
            const std::optional<Rect> board =
                BoardScreenBounds(*play.grid(), *Camera::main(play.engine().scene()));
            ASSERT_TRUE(board.has_value());
            EXPECT_GE(board->min.x, 0.0f);
            EXPECT_GE(board->min.y, 0.0f);
            EXPECT_LE(board->max().x, screen.x);
            EXPECT_LE(board->max().y, screen.y);
            for (const Area& top : TopAreas(play))
                EXPECT_FALSE(Overlap(top.rect, *board)) << top.what << " covers the board";
            const std::vector<Area> pickers = PickerAreas(play);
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
                    if (handShows && hand->GetComponent<RectTransform>()->screenRect().Contains(at))
                        continue;
                    EXPECT_GT(Likeness(frame.PixelFromBottom(static_cast<int>(at.x),
                                                             static_cast<int>(at.y)),
                                       glm::vec3(mesh->material.color)),
                              0.95f)
                        << "the picker block at (" << i << ", " << j << ") does not show";
                }
            if (overlay) play.TapToPlay();
        }
        play.engine().SetRenderer(nullptr);
        UnbindDisplay(play.engine().display());
    }
}

// The rows of the frame, from the bottom, in which a label's writing shows between the screen's
// side edges: white or green pixels, which the backdrop's blues never are.
std::vector<bool> WrittenRows(const PixelImage& frame, int from, int to) {
    std::vector<bool> rows(static_cast<std::size_t>(std::max(0, to - from)), false);
    for (int y = from; y < to; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const auto p = frame.PixelFromBottom(x, y);
            const bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
            const bool green = p[1] > p[0] + 50 && p[1] > p[2] + 50;
            if (white || green) {
                rows[static_cast<std::size_t>(y - from)] = true;
                break;
            }
        }
    return rows;
}

TEST_P(CatalogueLayout, TheBombLevelsRulesLinesStandApartAboveTheBoard) {
    PlayHarness::Options options;
    options.levelNumber = 3;
    PlayHarness play(options);
    BindDisplay(play.engine().display(), *window, false);
    play.engine().SetRenderer(renderer.get());
    play.Load();
    play.Step(2);  // the board is built and the start overlay tapped away
    const std::optional<Rect> board =
        BoardScreenBounds(*play.grid(), *Camera::main(play.engine().scene()));
    ASSERT_TRUE(board.has_value());
    const Rect goals = TopAreas(play).at(1).rect;  // the goal card
    // Through the rules board's bob, from its rest to its largest.
    for (int frame = 0; frame < 100; frame += 10) {
        play.Step(10);
        const PixelImage shot = window->ReadViewportPixels();
        const std::vector<bool> rows = WrittenRows(shot, static_cast<int>(board->max().y) + 1,
                                                   static_cast<int>(goals.min.y) - 1);
        // Runs of written rows: each line of writing is one, and lines stand apart. A run of a
        // few rows is a mark standing off its letter (an ogonek, an accent), not a line.
        constexpr std::size_t kLineRows = 4;
        int runs = 0;
        for (std::size_t y = 0, start = 0; y <= rows.size(); ++y) {
            const bool written = y < rows.size() && rows[y];
            if (written && (y == 0 || !rows[y - 1])) start = y;
            if (!written && y > 0 && rows[y - 1] && y - start >= kLineRows) ++runs;
        }
        EXPECT_EQ(runs, 3) << "the hint's two lines and the line under it, frame " << frame;
        // Nothing written touches the board's top or the side edges.
        EXPECT_FALSE(rows.front()) << "writing on the board's top edge";
        for (int y = static_cast<int>(board->max().y) + 1; y < goals.min.y - 1; ++y) {
            const auto left = shot.PixelFromBottom(0, y);
            const auto right = shot.PixelFromBottom(shot.width - 1, y);
            EXPECT_LT(left[0], 200) << "writing at the left edge, row " << y;
            EXPECT_LT(right[0], 200) << "writing at the right edge, row " << y;
        }
    }
    play.engine().SetRenderer(nullptr);
    UnbindDisplay(play.engine().display());
}

std::string ShapeName(const testing::TestParamInfo<Shape>& shapeInfo) {
    const std::string language = shapeInfo.param.language;
    return std::string(shapeInfo.param.name) + (language == "en" ? "" : "_" + language);
}

// Whether an element lies inside a scrolling list (shown through the list's window).
bool InAList(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<ScrollView>()) return true;
    return false;
}

// The pieces an end screen is made of, as shown now: what the win and fail screens lay out over
// their backdrop (banner, score, strips, buttons, offers) and the leaderboard's window.
std::vector<Area> EndScreenPieces(Scene& scene) {
    std::vector<Area> pieces;
    const Popup* popup = scene.FindObjectOfType<Popup>();
    const GameObject* window = popup ? popup->popup.Get() : nullptr;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        const Transform* parent = object->transform().parent();
        const std::string& holder = parent ? parent->gameObject().name : object->name;
        const bool onAScreen = (holder == "WinPanel" || holder == "FailPanel") &&
                               object->name != "Background" && object->name != "Confetti" &&
                               object->name != "KeyboardFocus";  // round a button on purpose
        const bool leaderboard = object.get() == window;
        if (!onAScreen && !leaderboard) continue;
        if (const RectTransform* rect = object->GetComponent<RectTransform>())
            if (rect->screenRect().size.x > 0.0f && rect->screenRect().size.y > 0.0f)
                pieces.push_back({leaderboard ? "the leaderboard" : holder + "/" + object->name,
                                  rect->screenRect()});
    }
    return pieces;
}

// The end screens as levels end: level 3 won (the leaderboard's score screen), level 5 won (the
// gift) and level 14 lost (the continue offer, and without the coins for it), each watched for ten
// seconds: no label they show leaves the screen, no two of their pieces overlap once they have
// popped in, and each button they show lies on it and takes a press at its centre.
TEST_P(CatalogueLayout, TheEndScreensStayOnTheScreen) {
    const glm::vec2 screen(GetParam().width, GetParam().height);
    // A loss with coins enough offers a continue; without, it says why there is none.
    struct Ending {
        int level;
        bool won;
        bool rich;
    };
    for (const auto& [level, won, rich] : std::vector<Ending>{
             {3, true, false}, {5, true, false}, {14, false, false}, {14, false, true}}) {
        SCOPED_TRACE("level " + std::to_string(level) + (won ? " won" : " lost") +
                     (rich ? " with coins for a continue" : ""));
        PlayHarness::Options options;
        options.levelNumber = level;
        PlayHarness play(options);
        BindDisplay(play.engine().display(), *window, false);
        play.LoadAndPlay();
        play.Step(30);
        if (rich) CurrencyManager::instance.Get()->Add(500.0f);
        GameManager::instance.Get()->EndGame(won,
                                             won ? ScorePanel::Leaderboard : ScorePanel::Basic);
        std::set<std::string> offScreen;
        std::set<std::string> overlaps;
        int buttonsSeen = 0;
        for (int frame = 0; frame < 600; frame += 30) {
            play.Step(30);
            Scene& scene = play.engine().scene();
            // What the screens say and offer (the rays and the confetti behind them are meant to
            // run off the edges).
            for (const auto& object : scene.objects()) {
                if (!object->activeInHierarchy()) continue;
                const Text* text = object->GetComponent<Text>();
                const ScrollView* scroll = object->GetComponent<ScrollView>();
                // A list's rows show through its window: the window must be on the screen.
                const RectTransform* seen = nullptr;
                if (scroll) {
                    seen = scroll->viewport ? scroll->viewport.Get()
                                            : object->GetComponent<RectTransform>();
                } else if (text && !text->text.empty() && text->color.a > 0.0f &&
                           !InAList(*object)) {
                    seen = object->GetComponent<RectTransform>();
                }
                if (!seen) continue;
                const Rect r = seen->screenRect();
                if ((r.min.x < -1.0f || r.min.y < -1.0f || r.max().x > screen.x + 1.0f ||
                     r.max().y > screen.y + 1.0f) &&
                    offScreen.insert(object->name).second)
                    ADD_FAILURE() << object->name << " (\"" << (text ? text->text : "a list")
                                  << "\") leaves the screen at frame " << frame << ": (" << r.min.x
                                  << ", " << r.min.y << ") to (" << r.max().x << ", " << r.max().y
                                  << ")";
            }
            // The pop-ins and the leaderboard's grow-in overshoot for their first second.
            const std::vector<Area> pieces =
                frame >= 90 ? EndScreenPieces(scene) : std::vector<Area>();
            for (std::size_t a = 0; a < pieces.size(); ++a)
                for (std::size_t b = a + 1; b < pieces.size(); ++b) {
                    const std::string pair = pieces[a].what + " and " + pieces[b].what;
                    if (Overlap(pieces[a].rect, pieces[b].rect) && overlaps.insert(pair).second)
                        ADD_FAILURE()
                            << pair << " overlap at frame " << frame << ": ("
                            << pieces[a].rect.min.x << ", " << pieces[a].rect.min.y << ") to ("
                            << pieces[a].rect.max().x << ", " << pieces[a].rect.max().y << ") and ("
                            << pieces[b].rect.min.x << ", " << pieces[b].rect.min.y << ") to ("
                            << pieces[b].rect.max().x << ", " << pieces[b].rect.max().y << ")";
                }
            for (const auto& object : scene.objects()) {
                const Button* button = object->GetComponent<Button>();
                if (!button || !button->interactable || !object->activeInHierarchy()) continue;
                const Rect r = object->GetComponent<RectTransform>()->screenRect();
                if (r.size.x >= screen.x - 1.0f && r.size.y >= screen.y - 1.0f) continue;
                if (PointerInput::FindScreenTarget(scene, r.center()) != object.get()) continue;
                ++buttonsSeen;
                EXPECT_TRUE(r.min.x >= -1.0f && r.min.y >= -1.0f && r.max().x <= screen.x + 1.0f &&
                            r.max().y <= screen.y + 1.0f)
                    << object->name << " lies off the screen at frame " << frame;
            }
        }
        EXPECT_GT(buttonsSeen, 0) << "no end screen's button showed";
        UnbindDisplay(play.engine().display());
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, CatalogueLayout,
                         testing::Values(Shape{"9x16", 540, 960}, Shape{"9x19_5", 540, 1170},
                                         Shape{"9x21", 540, 1260}, Shape{"9x22", 540, 1320},
                                         Shape{"3x4", 540, 720}),
                         ShapeName);

// German's texts are the longest: at every shape; the others at the common shape, and Russian
// (another script) at the widest too.
INSTANTIATE_TEST_SUITE_P(
    Languages, CatalogueLayout,
    testing::Values(Shape{"9x16", 540, 960, "de"}, Shape{"9x19_5", 540, 1170, "de"},
                    Shape{"9x21", 540, 1260, "de"}, Shape{"9x22", 540, 1320, "de"},
                    Shape{"3x4", 540, 720, "de"}, Shape{"9x16", 540, 960, "es"},
                    Shape{"9x16", 540, 960, "fr"}, Shape{"9x16", 540, 960, "it"},
                    Shape{"9x16", 540, 960, "pl"}, Shape{"9x16", 540, 960, "pt_BR"},
                    Shape{"9x16", 540, 960, "ru"}, Shape{"9x16", 540, 960, "tr"},
                    Shape{"3x4", 540, 720, "ru"}),
    ShapeName);

}  // namespace
}  // namespace cl
