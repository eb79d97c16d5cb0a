// SPDX-License-Identifier: MIT
// SDL's events reach the game through the real path: events pushed into SDL's queue, the pump,
// then the engine's input phase. The window is letterboxed, so a wrong conversion of window
// points misses its target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/render/WindowLoop.hpp"

namespace cl {
namespace {

// Records the pointer events that reach its object, and the keys that reach anyone.
struct Recorder : Component, PointerHandler, KeyHandler {
    // The lists belong to the fixture, so a test can read them without looking up the component.
    std::vector<std::string>* log;
    std::vector<glm::vec2>* positions;
    Recorder(std::vector<std::string>& l, std::vector<glm::vec2>& p) : log(&l), positions(&p) {}
    void OnPointerDown(const PointerEvent& e) override {
        // Pointer events add to both lists, keys to the log alone, so an index means the same
        // event in both only while no key has arrived.
        log->push_back("down");
        positions->push_back(e.position);
    }
    void OnPointerUp(const PointerEvent& e) override {
        log->push_back("up");
        positions->push_back(e.position);
    }
    void OnKeyDown(Key key) override {
        log->push_back("key " + std::to_string(static_cast<int>(key)));
    }
};

// A test pushes events into SDL's queue, Pump hands them to the engine, and the following Step
// delivers them to the Recorder. Skipping either call leaves the log empty.
struct EventPumpTest : RenderFixture {
    std::vector<std::string> log;
    std::vector<glm::vec2> positions;
    Camera* camera = nullptr;
    // Off the centre on both axes, so a flipped y or a forgotten bar offset moves the click away
    // from the box.
    glm::vec3 target{1.0f, 2.0f, -1.0f};

    void SetUp() override {
        // 1000 x 960, wider than 3:4: the 720 x 960 viewport with 140-point bars left and right.
        OpenWindow(1000, 960);
        BindDisplay(engine.display(), *window, false);
        Load([&](Scene& scene) {
            GameObject& eye = scene.CreateObject("camera");
            eye.transform().localPosition = {0.0f, 0.0f, -20.0f};
            camera = &eye.AddComponent<Camera>();
            camera->orthographicSize = 10.0f;
            GameObject& box = scene.CreateObject("box");
            box.transform().localPosition = target;
            box.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.5f));
            box.AddComponent<Recorder>(log, positions);
        });
        // SDL's queue is shared by the whole process, and opening a window can add events of its
        // own. Emptying it last leaves the pump only what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The display was bound to the window, so the tie is cut before the base class tears down.
        UnbindDisplay(engine.display());
        RenderFixture::TearDown();
    }

    // The window point (top left, points) of a world point, worked out by hand for this window.
    glm::ivec2 WindowPointOf(glm::vec3 world) const {
        // Screen points count from the viewport's lower left, window points from the window's
        // upper left: hence the 140 for the left bar and the subtraction from 960. The casts drop
        // fractions, so the result can be off by nearly a point.
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {140 + static_cast<int>(screen.x), 960 - static_cast<int>(screen.y)};
    }
    void PushMouse(Uint32 type, glm::ivec2 at) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window->id();
        // Names an ordinary mouse. SDL marks mouse events it makes out of touches with
        // SDL_TOUCH_MOUSEID instead.
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = at.x;
        event.button.y = at.y;
        // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on failure. A failed assertion leaves this helper only, not the calling
        // test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    void PushFinger(Uint32 type, glm::vec2 normalized, SDL_FingerID id) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = window->id();
        event.tfinger.fingerId = id;
        event.tfinger.x = normalized.x;
        event.tfinger.y = normalized.y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

TEST_F(EventPumpTest, AMouseClickInALetterboxedWindowLandsOnTheObjectBelowIt) {
    EXPECT_EQ(engine.display().screenWidth(), 720);
    EXPECT_EQ(engine.display().screenHeight(), 960);
    EventPump pump(engine, *window);
    const glm::ivec2 at = WindowPointOf(target);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    pump.Pump();
    engine.Step(1.0f / 60.0f);
    // Asserted, because positions[0] exists only if the press arrived.
    ASSERT_EQ(log, std::vector<std::string>{"down"});
    const glm::vec3 expected = camera->WorldToScreenPoint(target);
    // One pixel of tolerance covers the fractions lost in WindowPointOf.
    EXPECT_NEAR(positions[0].x, expected.x, 1.0f);
    EXPECT_NEAR(positions[0].y, expected.y, 1.0f);
    EXPECT_TRUE(engine.input().isHeld());

    // Released far away, in the bar: the pressed object still hears it, where it happened.
    PushMouse(SDL_MOUSEBUTTONUP, {20, 100});
    pump.Pump();
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(log, (std::vector<std::string>{"down", "up"}));
    // Positions are not clamped to the viewport: a release 20 points from the window's left edge
    // lies at -120. Its y of 100 from the top becomes 960 - 100 = 860.
    EXPECT_NEAR(positions[1].x, 20.0f - 140.0f, 1e-3f);
    EXPECT_NEAR(positions[1].y, 860.0f, 1e-3f);
}

TEST_F(EventPumpTest, APressInTheBarsTouchesNothing) {
    // x = 60 lies inside the 140-point left bar. A press there is dropped and starts no hold,
    // unlike a release, which still reaches the object pressed before.
    EventPump pump(engine, *window);
    PushMouse(SDL_MOUSEBUTTONDOWN, {60, 480});
    pump.Pump();
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(engine.input().isHeld());
    EXPECT_TRUE(log.empty());
}

TEST_F(EventPumpTest, OneFingerDrivesThePointerAndASecondIsIgnored) {
    EventPump pump(engine, *window);
    const glm::ivec2 at = WindowPointOf(target);
    // Divided by the window's size, not the viewport's 720 x 960, because the fractions span the
    // bars as well.
    const glm::vec2 normalized(static_cast<float>(at.x) / 1000.0f,
                               static_cast<float>(at.y) / 960.0f);
    PushFinger(SDL_FINGERDOWN, normalized, 7);
    // This point is 200 points from the left, past the 140-point bar, so the finger is ignored for
    // being the second and not for where it rests.
    PushFinger(SDL_FINGERDOWN, {0.2f, 0.2f}, 8);  // a second finger rests on the glass
    PushFinger(SDL_FINGERUP, {0.2f, 0.2f}, 8);
    pump.Pump();
    engine.Step(1.0f / 60.0f);
    // Finger 8 has already been lifted, yet no "up" is logged: only finger 7, which pressed first,
    // can release the pointer.
    EXPECT_EQ(log, std::vector<std::string>{"down"});
    PushFinger(SDL_FINGERUP, normalized, 7);
    pump.Pump();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventPumpTest, KeysArriveAsTheGamesKeys) {
    EventPump pump(engine, *window);
    for (SDL_Keycode code : {SDLK_r, SDLK_ESCAPE, SDLK_3}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window->id();
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }
    // The three presses are taken from the queue in one call and delivered in one step, in the
    // order they were pushed.
    pump.Pump();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"key " + std::to_string(static_cast<int>(Key::R)),
                                        "key " + std::to_string(static_cast<int>(Key::Escape)),
                                        "key " + std::to_string(static_cast<int>(Key::Digit3))}));
}

TEST_F(EventPumpTest, AResizedWindowReportsItsNewViewportToTheGame) {
    EventPump pump(engine, *window);
    window->Resize(540, 1200);  // a tall phone's shape: the viewport is the whole window
    // The event is left without a size, so the new viewport has to come from the window itself.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.windowID = window->id();
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&resized);
    pump.Pump();
    // Read without a Step: the display already has the new size when Pump returns.
    EXPECT_EQ(engine.display().screenWidth(), 540);
    EXPECT_EQ(engine.display().screenHeight(), 1200);
    window->Resize(1080, 1200);  // wider than 3:4: a 3:4 column of the full height
    // SDL copies an event into its queue, so the same one can be pushed again. The column is 1200
    // * 3 / 4 = 900 wide, with 90 points of bar on each side.
    SDL_PushEvent(&resized);
    pump.Pump();
    EXPECT_EQ(engine.display().screenHeight(), 1200);
    EXPECT_EQ(engine.display().screenWidth(), 900);
}

// A fake clock for the loop: it moves only when the loop sleeps.
struct StillClock : FrameClock {
    // Since only sleeping advances it, the loop's timing does not depend on how fast the machine
    // runs.
    double now = 0.0;
    double Now() override { return now; }
    void SleepFor(double seconds) override { now += seconds; }
};

TEST_F(EventPumpTest, TheLoopStepsAtTheCapAndEndsWhenTheWindowCloses) {
    // Something that moves on its own keeps the frames coming (a still scene would sleep).
    struct Spinner : Component {
        void Update() override {
            transform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f));
            // Asked for again in each update, so that there is a next frame to run.
            engine().frames().RequestStep();
        }
    };
    engine.scene().CreateObject("spinner").AddComponent<Spinner>();
    EventPump pump(engine, *window);
    StillClock clock;
    WindowLoop loop(engine, *window, pump, clock);
    engine.display().SetTargetFrameRate(60);
    // The difference is measured, so time that passed before the loop does not count.
    const double before = engine.time().time;
    // The argument limits the passes. Thirty at the cap of 60 a second come to 0.5 s of engine
    // time.
    EXPECT_EQ(loop.Run(30), 30);
    EXPECT_NEAR(engine.time().time - before, 30.0 / 60.0, 1e-4);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window->id();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    const std::int64_t frames = engine.time().frameCount;
    // Run without a limit returns only because the window closes. The pass that finds the close
    // event counts as 1, though it steps no frame.
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(engine.time().frameCount, frames) << "no frame runs once the window is closed";
}

// Does nothing, and so replaces the default action of SIGTERM, which would end the test process.
// Its address also serves as a mark to recognise later.
extern "C" void IgnoreSignal(int) {}

TEST_F(EventPumpTest, AStopSignalEndsTheLoopAfterTheFrameAndTheOldHandlerComesBack) {
    struct Stopper : Component {
        // std::raise runs the handler before it returns, so the stop request is already noted
        // while the first frame is still updating.
        void Update() override { std::raise(SIGTERM); }
    };
    engine.scene().CreateObject("stopper").AddComponent<Stopper>();
    EventPump pump(engine, *window);
    StillClock clock;
    WindowLoop loop(engine, *window, pump, clock);
    // Installed before Run, so this is the handler the loop finds and has to put back.
    const auto previous = std::signal(SIGTERM, IgnoreSignal);
    // One pass instead of the 100 allowed: the signal stops the loop after the frame in which it
    // was raised.
    EXPECT_EQ(loop.Run(100), 1);
    // std::signal returns the handler it replaces, so this one call checks that the loop restored
    // IgnoreSignal and also reinstates the handler from before the test.
    EXPECT_EQ(std::signal(SIGTERM, previous), &IgnoreSignal);
}

}  // namespace
}  // namespace cl
