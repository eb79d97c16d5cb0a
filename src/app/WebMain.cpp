// SPDX-License-Identifier: MIT
// The game in a web browser: the play scene on the page's canvas, with the browser's touch, mouse
// and keys, Web Audio after the first gesture, and the player's progress in IndexedDB. The
// page (index.html) provides the canvas and shows the notices the game gives it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/LevelResume.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelInProgress.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/web/BrowserAnalytics.hpp"
#include "platform/web/IndexedDbStore.hpp"
#include "platform/web/WebAudioOutput.hpp"
#include "platform/web/WebCanvas.hpp"
#include "platform/web/WebInput.hpp"
#include "platform/web/WebLoop.hpp"
#include "scenes/PlayScene.hpp"

namespace {

constexpr const char* kCanvas = "#canvas";
// The packed data file holds Assets/ (and the font) at the root of the page's file system.
constexpr const char* kAssetsRoot = "/";

// clang-format off
EM_JS(void, ShowPageNotice, (const char* text), {
    var message = UTF8ToString(text);
    if (typeof Module["showNotice"] === "function") {
        Module["showNotice"](message);
    } else {
        console.warn(message);
    }
});
// clang-format on

// The page's preferred languages, best first, comma-separated (navigator.languages, else
// navigator.language), written into out (size bytes, cut short if need be).
// clang-format off
EM_JS(void, BrowserLanguages, (char* out, int size), {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ""];
    stringToUTF8(Array.prototype.join.call(tags, ","), out, size);
});
// clang-format on

// The page's own texts in the game's language, and its lang attribute (a BCP 47 tag).
// clang-format off
EM_JS(void, TranslatePage, (const char* tag, const char* loading, const char* offer,
                            const char* reload), {
    document.documentElement.lang = UTF8ToString(tag);
    var shown = [["loading-text", loading], ["update-text", offer], ["update-button", reload]];
    for (var i = 0; i < shown.length; ++i) {
        var element = document.getElementById(shown[i][0]);
        if (element) element.textContent = UTF8ToString(shown[i][1]);
    }
});
// clang-format on

// The page's texts, which it shows in English until the game's language is known. "Loading…"
// shows before the catalogues have arrived, so the build also writes its translations into the
// page (cmake/Web.cmake).
constexpr const char* kLoadingText = cl::TrMark("Loading…");
constexpr const char* kUpdateText = cl::TrMark("A new version of the game is ready.");
constexpr const char* kUpdateButton = cl::TrMark("Reload");
// Said when the GPU came back but the game's graphics could not be made again on it.
constexpr const char* kGraphicsLostText =
    cl::TrMark("The graphics were lost; reload the page to go on playing.");

// The language of the game's texts: the first of the browser's that the page carries a catalogue
// of (packed under /locale), else English.
void ChooseLanguage() {
    char joined[512] = {};
    BrowserLanguages(joined, static_cast<int>(sizeof joined));
    std::vector<std::string> tags;
    std::string tag;
    for (const char* c = joined; *c; ++c) {
        if (*c == ',') {
            tags.push_back(tag);
            tag.clear();
        } else {
            tag += *c;
        }
    }
    if (!tag.empty()) tags.push_back(tag);
    const std::string chosen =
        cl::UseLanguage(cl::PreferredLanguagesFromTags(tags), "/locale", std::cerr);
    std::cout << "chromalift: language " << chosen << std::endl;
    std::string pageTag = chosen;
    std::replace(pageTag.begin(), pageTag.end(), '_', '-');  // pt_BR is pt-BR on the web
    TranslatePage(pageTag.c_str(), cl::Tr(kLoadingText).c_str(), cl::Tr(kUpdateText).c_str(),
                  cl::Tr(kUpdateButton).c_str());
}

// The page cannot run the game: the loading text gives way to why, and stays.
// clang-format off
EM_JS(void, ShowPageFailure, (const char* text), {
    var message = UTF8ToString(text);
    if (typeof Module["showFailure"] === "function") {
        Module["showFailure"](message);
    } else {
        console.error(message);
    }
});
// clang-format on

// clang-format off
EM_JS(void, HookPageLeaving, (), {
    Module["chromaliftStore"].beforeLeaving(function () { Module["_chromalift_page_leaving"](); });
});
// clang-format on

// clang-format off
EM_JS(void, VibrateBriefly, (), {
    if (navigator.vibrate) navigator.vibrate(12);
});
// clang-format on

// Everything the page runs; made once and kept for the life of the page.
struct WebGame {
    std::unique_ptr<cl::WebCanvas> canvas;
    std::unique_ptr<cl::SceneRenderer> renderer;
    std::unique_ptr<cl::Engine> engine;
    cl::WebAudioOutput audio;
    std::unique_ptr<cl::WebInput> input;
    std::unique_ptr<cl::WebLoop> loop;
};

WebGame* game = nullptr;

// A screen pixel (from the lower left of the viewport) as the page's CSS pixel.
glm::vec2 ScreenToPage(const cl::WebCanvas& canvas, glm::vec2 screen) {
    const cl::ViewportLayout& layout = canvas.layout();
    const glm::vec2 inViewport = screen * glm::vec2(layout.size()) / glm::vec2(layout.screenSize());
    const glm::vec2 pixelsPerPoint =
        glm::vec2(layout.drawable()) / glm::vec2(layout.windowPoints());
    const glm::vec2 drawable(
        static_cast<float>(layout.origin().x) + inViewport.x,
        static_cast<float>(layout.drawable().y - layout.origin().y) - inViewport.y);
    return drawable / pixelsPerPoint + canvas.pageOffset();
}

std::unique_ptr<cl::SceneRenderer> MakeRenderer(cl::WebCanvas& canvas) {
    cl::RendererSettings settings;
    settings.assetsRoot = kAssetsRoot;
    std::unique_ptr<cl::SceneRenderer> renderer =
        cl::SceneRenderer::Create(canvas.layout(), settings, std::cerr);
    if (renderer) renderer->KeepFramesWith(&canvas.keeping());
    return renderer;
}

}  // namespace

extern "C" {

// The page's view of the game, as JSON, for the page's scripts and its tests: the stored level
// number and balance, whether progress is being kept, how many frames ran and were drawn,
// whether the loop sleeps (nothing on screen changes), whether a level is being played (a move
// made, the level not ended) and the moves made, the moves left, the board (BoardText, rows
// joined by '/'), the language of the game's texts, the canvas's drawing buffer and the game's
// screen in pixels, whether the GPU context is lost, whether frames are kept in the drawing
// buffer (a software rasteriser's) and the pixels the last drawn frame drew.
EMSCRIPTEN_KEEPALIVE const char* chromalift_page_state() {
    static std::string json;
    if (!game) return "{}";
    cl::Store& store = game->engine->store();
    const std::string currency = store.GetString("Currency", "0");
    const cl::GameManager* rules = cl::GameManager::instance.Get();
    const bool midLevel = rules && rules->moveCount > 0 && !rules->finished;
    std::string board;
    if (const cl::GridManager* grid = cl::LoadedBoard(*game->engine)) {
        board = cl::BoardText(*grid);
        while (!board.empty() && board.back() == '\n')
            board.pop_back();
        for (char& c : board)
            if (c == '\n') c = '/';
    }
    char text[448];
    std::snprintf(text, sizeof text,
                  "{\"level\":%d,\"currency\":\"%s\",\"persistent\":%s,\"frames\":%ld,"
                  "\"drawn\":%lld,\"sleeping\":%s,\"midLevel\":%s,\"moves\":%d,\"movesLeft\":%d,"
                  "\"language\":\"%s\",\"backing\":[%d,%d],\"screen\":[%d,%d],\"lost\":%s,"
                  "\"keepsFrames\":%s,\"drawnPixels\":%d,\"board\":\"",
                  store.GetInt("Level_ID", 0),
                  currency.find_first_of("\"\\") == std::string::npos ? currency.c_str() : "?",
                  store.persistent() ? "true" : "false", game->loop->framesStepped(),
                  static_cast<long long>(game->engine->frames().framesDrawn()),
                  game->loop->sleeping() ? "true" : "false", midLevel ? "true" : "false",
                  rules ? rules->moveCount : 0, rules ? rules->moveLimit - rules->moveCount : 0,
                  cl::CurrentLanguage().c_str(), game->canvas->backingSize().x,
                  game->canvas->backingSize().y, game->engine->display().screenWidth(),
                  game->engine->display().screenHeight(),
                  game->canvas->contextLost() ? "true" : "false",
                  game->canvas->keeping().possible() ? "true" : "false",
                  game->renderer ? game->renderer->stats().drawnPixels : 0);
    // The board's letters and '#', '.', '@' need no escaping in JSON.
    json = std::string(text) + board + "\"}";
    return json.c_str();
}

// The page is being hidden, left or frozen, and may never run again: the level in progress is
// kept as it stands, before the store commits what waits.
EMSCRIPTEN_KEEPALIVE void chromalift_page_leaving() {
    if (cl::LevelResume* resume = cl::LevelResume::instance.Get()) resume->KeepNow();
}

// Where the board's cell (i, j) is on the page, in CSS pixels from the top left, as "[x,y]";
// "null" before the play scene stands.
EMSCRIPTEN_KEEPALIVE const char* chromalift_cell_point(int i, int j) {
    static std::string json;
    if (!game || !game->engine->hasScene()) return "null";
    const cl::Camera* camera = cl::Camera::main(game->engine->scene());
    if (!camera) return "null";
    const glm::vec3 world = cl::GridManager::GetGridPosition(i, j) - glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 page =
        ScreenToPage(*game->canvas, glm::vec2(camera->WorldToScreenPoint(world)));
    json = "[" + std::to_string(page.x) + "," + std::to_string(page.y) + "]";
    return json.c_str();
}

}  // extern "C"

int main() {
    ChooseLanguage();
    game = new WebGame();
    game->canvas = cl::WebCanvas::Open(kCanvas, std::cerr);
    if (!game->canvas) {
        ShowPageFailure(cl::Tr("This browser cannot show the game: it offers no WebGL 2.").c_str());
        return 1;
    }
    game->renderer = MakeRenderer(*game->canvas);
    if (!game->renderer) {
        ShowPageFailure(
            cl::Tr("This browser cannot show the game: its WebGL 2 refused the game's shaders.")
                .c_str());
        return 1;
    }

    const auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::cout << "chromalift: seed " << seed << std::endl;
    game->engine = std::make_unique<cl::Engine>(seed);
    cl::Engine& engine = *game->engine;
    std::unique_ptr<cl::IndexedDbStore> store = cl::IndexedDbStore::Open(std::cerr);
    store->SetRefusalHook([](cl::IndexedDbStore::Refusal refusal) {
        switch (refusal) {
            case cl::IndexedDbStore::Refusal::Unusable:
                ShowPageNotice(cl::Tr("Progress will not be kept: this browser does not let the "
                                      "page save data.")
                                   .c_str());
                break;
            case cl::IndexedDbStore::Refusal::Full:
                ShowPageNotice(cl::Tr("Your progress cannot be saved just now: this device is out "
                                      "of space. The game keeps trying and saves it once there "
                                      "is room.")
                                   .c_str());
                break;
            case cl::IndexedDbStore::Refusal::Refused:
                ShowPageNotice(
                    cl::Tr("Your progress cannot be saved just now. The game keeps trying.")
                        .c_str());
                break;
        }
    });
    // Once a level is won there is progress worth keeping: ask the browser not to evict it.
    cl::IndexedDbStore* durable = store.get();
    store->SetWriteWatch([durable](const cl::Store::Entry& entry) {
        if (entry.key == "Level_ID" && entry.intValue > 0) durable->AskToKeep();
    });
    engine.SetStore(std::move(store));
    engine.SetResources(std::make_unique<cl::Resources>(kAssetsRoot));
    cl::Engine* clock = &engine;
    engine.SetAnalytics(
        std::make_unique<cl::BrowserAnalytics>([clock] { return clock->time().time; }));
    engine.display().SetPlatformName("WebGL");
    engine.audio().SetOutput(&game->audio);
    engine.haptics().SetRumbleHook([](cl::HapticPreset) { VibrateBriefly(); });

    game->input = std::make_unique<cl::WebInput>(engine, *game->canvas, kCanvas);
    game->input->SetGestureHook([] { game->audio.Start(); });
    // The game reads the screen when its scene is built, so the canvas's viewport comes first.
    cl::BindCanvasDisplay(engine, *game->canvas);
    engine.SetRenderer(game->renderer.get());
    // A phone ends a page in the background at will: a level in progress comes back.
    cl::SetResumeLevels(true);
    HookPageLeaving();
    // The browser build plays; the level editor is a desktop tool.
    engine.SetSceneList({cl::BuildPlayScene});
    engine.LoadScene(0);

    game->loop = std::make_unique<cl::WebLoop>(engine, *game->canvas, *game->input);
    game->loop->SetHiddenHook([](bool hidden) { game->audio.SetHidden(hidden); });
    // A lost GPU takes every texture, buffer and shader with it: the game plays on undrawn and,
    // once the context is back, a new renderer makes them all again from what the game holds.
    game->canvas->SetLossHooks(
        [] {
            game->engine->SetRenderer(nullptr);
            game->renderer.reset();
        },
        [] {
            game->renderer = MakeRenderer(*game->canvas);
            if (!game->renderer) {
                ShowPageFailure(cl::Tr(kGraphicsLostText).c_str());
                return;
            }
            game->engine->SetRenderer(game->renderer.get());
            game->engine->frames().Invalidate();
            game->loop->Wake();
        });
    game->loop->Start();
    return 0;
}
