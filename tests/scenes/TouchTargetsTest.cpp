// SPDX-License-Identifier: MIT
// Every button a finger must hit on a phone's page (390 x 844 CSS pixels, the game's screen drawn
// 720 x 1558) takes presses over at least 44 CSS pixels across and up, through the real play
// scene's press search: on the start overlay, in play and with the settings open. Small round
// icons keep their look; their reach does the rest. A button between two neighbours on a line
// gets its share of the space between them (the settings column's middle icon: 43.8).
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "flow/IconPanel.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

constexpr glm::ivec2 kScreen{720, 1558};
constexpr float kPixelsPerCssPixel = 720.0f / 390.0f;
constexpr float kFingerCssPixels = 44.0f;

// Presses along a line through a button's centre: how far either way they still land on it, in
// screen pixels, and the button that takes them past that, if any (a neighbour sharing the line).
struct Span {
    float length = 1.0f;
    const GameObject* neighbours[2] = {nullptr, nullptr};
};

Span SpanThrough(Scene& scene, const GameObject& button, glm::vec2 centre, glm::vec2 step) {
    Span span;
    for (int side = 0; side < 2; ++side) {
        const glm::vec2 way = side == 0 ? step : -step;
        for (float d = 1.0f; d < 200.0f; d += 1.0f) {
            const GameObject* target = PointerInput::FindScreenTarget(scene, centre + way * d);
            if (target != &button) {
                if (target && target->GetComponent<Button>()) span.neighbours[side] = target;
                break;
            }
            span.length += 1.0f;
        }
    }
    return span;
}

// At least a finger's 44 CSS pixels, unless the button sits between two neighbours on the line:
// then its share is the space between their centres, halved (the press goes to the nearest).
void ExpectFingerSpan(const Span& span, const std::string& what) {
    const float css = span.length / kPixelsPerCssPixel;
    if (span.neighbours[0] && span.neighbours[1]) {
        const float between =
            glm::length(span.neighbours[0]->GetComponent<Button>()->reachCentre() -
                        span.neighbours[1]->GetComponent<Button>()->reachCentre());
        EXPECT_GE(span.length, between * 0.5f - 2.0f) << what << ": " << css << " CSS pixels";
        std::cerr << what << ": " << css << " CSS pixels between two neighbours\n";
    } else {
        EXPECT_GE(css, kFingerCssPixels) << what;
    }
}

void ExpectFingerSized(PlayHarness& play, const std::string& when) {
    SCOPED_TRACE(when);
    Scene& scene = play.engine().scene();
    int checked = 0;
    for (const auto& object : scene.objects()) {
        const Button* button = object->GetComponent<Button>();
        if (!button || !button->interactable || !object->activeInHierarchy()) continue;
        const Rect drawn = object->GetComponent<RectTransform>()->screenRect();
        // Full-screen takers (the start overlay) are not targets to aim at.
        if (drawn.size.x >= kScreen.x - 1 && drawn.size.y >= kScreen.y - 1) continue;
        const glm::vec2 centre = drawn.center();
        if (PointerInput::FindScreenTarget(scene, centre) != object.get()) continue;  // covered
        ++checked;
        const Span across = SpanThrough(scene, *object, centre, {1, 0});
        const Span up = SpanThrough(scene, *object, centre, {0, 1});
        ExpectFingerSpan(across, object->name + " across");
        ExpectFingerSpan(up, object->name + " up");
        if (drawn.size.x < Button::kFingerSize) {
            EXPECT_GT(across.length, drawn.size.x + 1.0f)
                << object->name << " reaches past its look";
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(TouchTargets, EveryButtonTakesAFingerOnAPhonesPage) {
    PlayHarness::Options options = PlayHarness::PictureLevel({"#R##", "RBR#", "#R##", "#r##"});
    options.storedInts = {{"FirstStartVorlet", 1}};
    options.tapToPlay = false;
    PlayHarness play(options);
    play.engine().display().SetScreenSize(kScreen.x, kScreen.y);
    play.Load();
    play.Step(2);
    ASSERT_EQ(play.engine().display().screenWidth(), kScreen.x);
    ExpectFingerSized(play, "start overlay");
    play.TapToPlay();
    play.Step(2);
    ExpectFingerSized(play, "in play");
    IconPanel::instance->ClickSettings();
    play.Step(30);
    ExpectFingerSized(play, "settings open");
}

}  // namespace
}  // namespace cl
