// SPDX-License-Identifier: MIT
// Pointer and key dispatch as the board, the screens and the bot rely on it: what a press lands on,
// what the pressed target hears frame by frame, and where keys go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/BlocksPointer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes every pointer event it hears to a shared log as "<object>.<event>@x,y".
struct Recorder : Component, PointerHandler {
    explicit Recorder(std::vector<std::string>& l) : log(&l) {}
    std::vector<std::string>* log;
    void Note(const char* what, const PointerEvent& e) {
        log->push_back(gameObject().name + "." + what + "@" + std::to_string(int(e.position.x)) +
                       "," + std::to_string(int(e.position.y)));
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
};

// The board's camera (size 10 at z = -20 over 1080 x 1920: 96 pixels per unit, world origin at
// the middle of the screen) and one canvas.
struct InputFixture : ::testing::Test {
    std::vector<std::string> log;
    Engine engine;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override { NewScene(); }
    // Loads an empty scene (the old one goes) with the camera and the canvas.
    void NewScene() {
        log.clear();
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        scene = &engine.scene();
        GameObject& cameraObject = scene->CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = glm::vec3(0, 0, -20);
        cameraObject.AddComponent<Camera>().orthographicSize = 10.0f;
        canvas = &CreateCanvas(*scene, "canvas");
    }
    static glm::vec2 ScreenOf(glm::vec2 world) { return glm::vec2(540, 960) + world * 96.0f; }

    // A unit block with a collider at the world point, listening to the pointer.
    GameObject& Block(const std::string& name, glm::vec3 at) {
        GameObject& object = scene->CreateObject(name);
        object.transform().localPosition = at;
        object.AddComponent<BoxCollider>();
        object.AddComponent<Recorder>(log);
        return object;
    }
    // A screen element centred on a screen point, size in pixels (the canvas scale is 1).
    RectTransform& Element(const std::string& name, glm::vec2 center, glm::vec2 size,
                           Transform* parent = nullptr) {
        RectTransform& rect =
            CreateScreenElement(*scene, name, parent ? parent : &canvas->transform());
        rect.SetSizeDelta(size);
        rect.transform().SetPosition(glm::vec3(center, 0));
        rect.gameObject().AddComponent<Recorder>(log);
        return rect;
    }
    void Frame() { engine.Step(kDt); }
    void Tap(glm::vec2 at) {
        engine.input().Press(at);
        engine.input().Release(at);
        Frame();
    }
};

TEST_F(InputFixture, PressGoesThroughPicturesAndLabelsButStopsAtInteractiveElements) {
    struct Case {
        const char* cover;
        const char* expected;  // the object that hears the press
    };
    const Case cases[] = {
        {"nothing", "block"},         {"image", "block"},           {"text", "block"},
        {"blocking image", "cover"},  {"blocking text", "cover"},   {"button", "cover"},
        {"disabled button", "block"}, {"inactive button", "block"}, {"blocking panel", "cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        NewScene();
        Block("block", {1, 2, -1});
        const glm::vec2 at = ScreenOf({1, 2});
        const std::string cover = c.cover;
        if (cover != "nothing") {
            GameObject& element = Element("cover", at, {300, 300}).gameObject();
            if (cover.ends_with("image"))
                element.AddComponent<Image>().raycastBlocks = cover != "image";
            if (cover.ends_with("text"))
                element.AddComponent<Text>().raycastBlocks = cover != "text";
            if (cover.ends_with("button"))
                element.AddComponent<Button>().interactable = cover != "disabled button";
            if (cover == "inactive button") element.SetActive(false);
            if (cover == "blocking panel") element.AddComponent<BlocksPointer>();
        }
        Frame();
        Tap(at);
        EXPECT_EQ(log, (std::vector<std::string>{
                           std::string(c.expected) + ".down@" + std::to_string(int(at.x)) + "," +
                               std::to_string(int(at.y)),
                           std::string(c.expected) + ".up@" + std::to_string(int(at.x)) + "," +
                               std::to_string(int(at.y))}));
    }
}

TEST_F(InputFixture, NearestColliderWinsAndHiddenOrDisabledOnesNeverHit) {
    Block("cell", {0, 0, 0});
    GameObject& block = Block("block", {0, 0, -1});
    GameObject& lifted = Block("lifted", {0, 0, -2});
    lifted.SetActive(false);
    Frame();
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({0, 0})), &block);
    block.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({0, 0}))->name, "cell");
    lifted.SetActive(true);
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({0, 0})), &lifted);
    // The box's edge: half a unit (48 pixels) from the centre is inside, a little more is not.
    EXPECT_NE(PointerInput::FindPressTarget(*scene, ScreenOf({0.49f, 0})), nullptr);
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({0.52f, 0})), nullptr);
}

TEST_F(InputFixture, ColliderFollowsScaleAndCentre) {
    GameObject& picker = Block("picker", {2, -4, -1});
    picker.GetComponent<BoxCollider>()->size = glm::vec3(2.0f);  // a picker's doubled touch area
    Frame();
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({2.9f, -4})), &picker);
    picker.transform().localScale = glm::vec3(0.5f);
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({2.9f, -4})), nullptr);
    picker.GetComponent<BoxCollider>()->center = glm::vec3(1.6f, 0, 0);  // world offset 0.8
    EXPECT_EQ(PointerInput::FindPressTarget(*scene, ScreenOf({2.9f, -4})), &picker);
}

TEST_F(InputFixture, DragArrivesOncePerFrameWhileHeldFromTheFrameAfterThePress) {
    Block("block", {0, 0, -1});
    Frame();
    engine.input().Press({540, 960});
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"block.down@540,960"});
    EXPECT_TRUE(engine.input().isHeld());
    EXPECT_EQ(engine.input().pressedTarget()->name, "block");

    Frame();  // no movement: a drag all the same
    engine.input().Move({600, 1000});
    engine.input().Move({700, 1100});  // two moves in one frame: one drag, at the last position
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"block.down@540,960", "block.drag@540,960",
                                             "block.drag@700,1100"}));
}

TEST_F(InputFixture, ReleaseReachesThePressedTargetWhereverThePointerIs) {
    Block("block", {0, 0, -1});
    Block("other", {3, 3, -1});
    Frame();
    engine.input().Press({540, 960});
    Frame();
    log.clear();
    // Lifted far away, over another block: the pressed block hears it, after the frame's drag
    // to the release point.
    const glm::vec2 away = ScreenOf({3, 3});
    engine.input().Move(away);
    engine.input().Release(away);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"block.drag@828,1248", "block.up@828,1248"}));
    EXPECT_FALSE(engine.input().isHeld());
    EXPECT_EQ(engine.input().pressedTarget(), nullptr);
    Frame();
    EXPECT_EQ(log.size(), 2u) << "nothing after the release";
}

TEST_F(InputFixture, EventsQueuedBetweenFramesArriveInOrder) {
    Block("left", {-2, 0, -1});
    Block("right", {2, 0, -1});
    Frame();
    Tap(ScreenOf({-2, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"left.down@348,960", "left.up@348,960"}));
    log.clear();
    // Two taps in one frame, then a press that is still held.
    engine.input().Press(ScreenOf({-2, 0}));
    engine.input().Release(ScreenOf({-2, 0}));
    engine.input().Press(ScreenOf({2, 0}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"left.down@348,960", "left.up@348,960",
                                             "right.down@732,960"}));
    // A press while one is held (its release was lost): the first target hears its end first.
    log.clear();
    engine.input().Press(ScreenOf({-2, 0}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"right.up@348,960", "left.down@348,960"}));
}

TEST_F(InputFixture, TargetRemovedWhileHeldHearsNothingMore) {
    GameObject& block = Block("block", {0, 0, -1});
    Frame();
    engine.input().Press({540, 960});
    Frame();
    scene->Destroy(block);
    Frame();  // still present during the frame in which it was destroyed, but on its way out
    engine.input().Release({540, 960});
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"block.down@540,960"});
    EXPECT_FALSE(engine.input().isHeld());
}

TEST_F(InputFixture, DisabledHandlerOnTheTargetIsSkipped) {
    GameObject& block = Block("block", {0, 0, -1});
    auto& second = block.AddComponent<Recorder>(log);
    second.SetEnabled(false);
    Frame();
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"block.down@540,960", "block.up@540,960"}));
}

TEST_F(InputFixture, TopmostElementTakesThePress) {
    Canvas& over = CreateCanvas(*scene, "popup canvas");
    RectTransform& panel = Element("panel", {540, 960}, {1080, 1920});
    panel.gameObject().AddComponent<BlocksPointer>();
    RectTransform& first = Element("first", {540, 960}, {200, 200}, &panel.transform());
    first.gameObject().AddComponent<Button>();
    RectTransform& second = Element("second", {540, 960}, {200, 200}, &panel.transform());
    second.gameObject().AddComponent<Button>();
    Frame();
    // Later siblings lie over earlier ones, children over their parent.
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {540, 960}), &second.gameObject());
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {100, 100}), &panel.gameObject());
    // A later canvas lies over an earlier one; a lower sort order puts it back below.
    RectTransform& cover = Element("cover", {540, 960}, {50, 50}, &over.transform());
    cover.gameObject().AddComponent<BlocksPointer>();
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {540, 960}), &cover.gameObject());
    over.sortOrder = -1;
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {540, 960}), &second.gameObject());
    // A canvas switched off and on again keeps its place among equals: the order of creation.
    over.sortOrder = 0;
    canvas->gameObject().SetActive(false);
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {100, 100}), nullptr);
    canvas->gameObject().SetActive(true);
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {540, 960}), &cover.gameObject());
}

TEST_F(InputFixture, ButtonFiresOnReleaseOverItselfWhenInteractable) {
    Button& button = Element("button", {540, 300}, {400, 160}).gameObject().AddComponent<Button>();
    int presses = 0;
    button.AddListener([&] { ++presses; });
    Frame();
    engine.input().Press({540, 300});
    Frame();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(presses, 0) << "a press alone does not fire";
    engine.input().Release({600, 320});
    Frame();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button.isPressed());

    // Slid off before release: cancelled.
    engine.input().Press({540, 300});
    engine.input().Move({540, 800});
    Frame();
    engine.input().Release({540, 800});
    Frame();
    EXPECT_EQ(presses, 1);

    // Made non-interactable while held: the release does nothing.
    engine.input().Press({540, 300});
    Frame();
    button.interactable = false;
    engine.input().Release({540, 300});
    Frame();
    EXPECT_EQ(presses, 1);
}

TEST_F(InputFixture, ASmallButtonReachesAFingersSizeAndTheNearerOfTwoReachesWins) {
    // Two round icons 96 units wide, 109 apart (the top bar's restart and settings). Reaches are
    // 140 units: 70 either side of a centre.
    RectTransform& restart = Element("restart", {200, 1800}, {96, 96});
    restart.gameObject().AddComponent<Button>();
    RectTransform& settings = Element("settings", {309, 1800}, {96, 96});
    settings.gameObject().AddComponent<Button>();
    RectTransform& wide = Element("wide", {700, 1000}, {400, 160});
    wide.gameObject().AddComponent<Button>();
    Frame();
    struct Case {
        glm::vec2 at;
        const GameObject* expected;
    };
    const Case cases[] = {
        {{200, 1800}, &restart.gameObject()},   // on it
        {{140, 1800}, &restart.gameObject()},   // off its picture, within its reach
        {{200, 1862}, &restart.gameObject()},   // above it, within reach
        {{135, 1735}, &restart.gameObject()},   // the reach's corner
        {{128, 1800}, nullptr},                 // beyond the reach
        {{250, 1800}, &restart.gameObject()},   // between the two, nearer restart
        {{258, 1800}, &settings.gameObject()},  // between the two, nearer settings
        {{247, 1800}, &restart.gameObject()},   // on restart, within settings' reach too
        {{700, 1085}, nullptr},                 // a big button reaches no further than drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        EXPECT_EQ(PointerInput::FindScreenTarget(*scene, c.at), c.expected);
    }

    // The reach presses the button on release, as its picture does; past it, sliding off cancels.
    int presses = 0;
    restart.gameObject().GetComponent<Button>()->AddListener([&] { ++presses; });
    Tap({140, 1800});
    EXPECT_EQ(presses, 1);
    engine.input().Press({200, 1800});
    Frame();
    engine.input().Release({120, 1800});
    Frame();
    EXPECT_EQ(presses, 1);

    // A popup over them covers their reaches; a small close button on it reaches past its
    // picture over the popup's own backdrop.
    Canvas& over = CreateCanvas(*scene, "popup canvas");
    RectTransform& popup = Element("popup", {540, 960}, {1080, 1920}, &over.transform());
    popup.gameObject().AddComponent<BlocksPointer>();
    RectTransform& close = Element("close", {900, 1500}, {80, 80}, &popup.transform());
    close.gameObject().AddComponent<Button>();
    Frame();
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {140, 1800}), &popup.gameObject());
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {960, 1500}), &close.gameObject());
    EXPECT_EQ(PointerInput::FindScreenTarget(*scene, {975, 1500}), &popup.gameObject());
}

TEST(ButtonTest, PressFromCodeRunsListenersInOrderWhenInteractableAndShown) {
    Engine engine;
    engine.SetSceneList({[](Scene&) {}});
    engine.LoadScene(0);
    Button& button = engine.scene().CreateObject("next").AddComponent<Button>();
    std::vector<std::string> calls;
    button.AddPersistentListener([&] { calls.push_back("set-up"); });
    const Button::ListenerId restart = button.AddListener([&] { calls.push_back("restart"); });
    // A listener that swaps the button's run-time action, as the bonus screen does: the swap
    // counts from the next press.
    button.AddListener([&] {
        calls.push_back("swap");
        button.RemoveAllRuntimeListeners();
        button.AddListener([&] { calls.push_back("bonus"); });
    });
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"set-up", "restart", "swap"}));
    calls.clear();
    EXPECT_FALSE(button.RemoveListener(restart)) << "already dropped with the run-time ones";
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"set-up", "bonus"}));

    calls.clear();
    button.interactable = false;
    EXPECT_FALSE(button.Press());
    button.interactable = true;
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Press());
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputFixture, KeysReachEveryActiveKeyHandlerInCreationOrder) {
    struct Listener : Component, KeyHandler {
        explicit Listener(std::vector<std::string>& l) : log(&l) {}
        std::vector<std::string>* log;
        void OnKeyDown(Key key) override {
            log->push_back(gameObject().name + (key == Key::Escape ? ".escape" : ".other"));
        }
    };
    scene->CreateObject("first").AddComponent<Listener>(log);
    GameObject& hidden = scene->CreateObject("hidden");
    hidden.AddComponent<Listener>(log);
    hidden.SetActive(false);
    scene->CreateObject("last").AddComponent<Listener>(log);
    Frame();
    engine.input().KeyDown(Key::Escape);
    engine.input().KeyDown(Key::M);
    EXPECT_TRUE(log.empty()) << "keys wait for the input phase";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first.escape", "last.escape", "first.other",
                                             "last.other"}));
}

TEST_F(InputFixture, PressOnNothingIsHeldWithoutATarget) {
    Frame();
    engine.input().Press({10, 10});
    Frame();
    EXPECT_TRUE(engine.input().isHeld());
    EXPECT_EQ(engine.input().pressedTarget(), nullptr);
    EXPECT_EQ(engine.input().position(), glm::vec2(10, 10));
    engine.input().Release({20, 20});
    Frame();
    EXPECT_FALSE(engine.input().isHeld());
}

}  // namespace
}  // namespace cl
