// SPDX-License-Identifier: MIT
// A key tapped between two frames reaches ImGui down in one frame and up in a later one, with
// its modifiers still down, and the key events and text after it kept in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/KeyTrickle.hpp"

namespace cl {
namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    return event;
}

SDL_Event Text(char c) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.text[0] = c;
    return event;
}

SDL_Event Motion() {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    return event;
}

// What each frame lets through, as short names: "v" a key down, "^" a key up, the key's letter
// (or ctrl) after it; text as itself in quotes; "m" a motion.
std::vector<std::string> Frames(const std::vector<std::vector<SDL_Event>>& polled) {
    KeyTrickle trickle;
    std::vector<std::string> frames;
    const auto name = [](const SDL_Event& e) {
        if (e.type == SDL_TEXTINPUT) return "'" + std::string(e.text.text) + "'";
        if (e.type == SDL_MOUSEMOTION) return std::string("m");
        const SDL_Scancode code = e.key.keysym.scancode;
        return std::string(e.type == SDL_KEYDOWN ? "v" : "^") +
               (code == SDL_SCANCODE_LCTRL
                    ? std::string("ctrl")
                    : std::string(1, static_cast<char>('a' + (code - SDL_SCANCODE_A))));
    };
    for (std::size_t f = 0; f < polled.size() + 3; ++f) {
        std::string through;
        for (const SDL_Event& e : trickle.StartFrame())
            if (trickle.Admit(e)) through += name(e) + " ";
        if (f < polled.size())
            for (const SDL_Event& e : polled[f])
                if (trickle.Admit(e)) through += name(e) + " ";
        frames.push_back(through);
    }
    return frames;
}

TEST(KeyTrickle, AKeyDownAndUpInOneFrameAreSeenInTwo) {
    const SDL_Scancode ctrl = SDL_SCANCODE_LCTRL;
    const SDL_Scancode z = SDL_SCANCODE_Z;
    struct Case {
        const char* what;
        std::vector<std::vector<SDL_Event>> polled;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a slow press passes as it comes",
         {{Key(SDL_KEYDOWN, z)}, {Key(SDL_KEYUP, z)}},
         {"vz ", "^z ", "", "", ""}},
        // Ctrl+Z sent by a tool: ctrl down, z down and up, ctrl up, all in one frame.
        {"after a key goes down, the rest of the frame's key events wait",
         {{Key(SDL_KEYDOWN, ctrl), Key(SDL_KEYDOWN, z), Key(SDL_KEYUP, z), Key(SDL_KEYUP, ctrl)}},
         {"vctrl vz ", "^z ^ctrl ", "", ""}},
        // As a tool also sends it: Ctrl let go before the Z. The Z must be seen with Ctrl down.
        {"a modifier let go in its key's frame waits",
         {{Key(SDL_KEYDOWN, ctrl), Key(SDL_KEYDOWN, z), Key(SDL_KEYUP, ctrl), Key(SDL_KEYUP, z)}},
         {"vctrl vz ", "^ctrl ^z ", "", ""}},
        {"a modifier tapped alone: its release waits a frame",
         {{Key(SDL_KEYDOWN, ctrl), Key(SDL_KEYUP, ctrl)}},
         {"vctrl ", "^ctrl ", "", ""}},
        {"typed text keeps its place among the key events; the pointer does not wait",
         {{Key(SDL_KEYDOWN, z), Text('z'), Key(SDL_KEYUP, z), Text('y'), Motion()}},
         {"vz m ", "'z' ^z 'y' ", "", ""}},
        {"two taps of one key in a frame come one change a frame",
         {{Key(SDL_KEYDOWN, z), Key(SDL_KEYUP, z), Key(SDL_KEYDOWN, z), Key(SDL_KEYUP, z)}},
         {"vz ", "^z ", "vz ", "^z "}},
        {"events kept back come before the next frame's own",
         {{Key(SDL_KEYDOWN, z), Key(SDL_KEYUP, z)}, {Key(SDL_KEYDOWN, ctrl)}},
         {"vz ", "^z vctrl ", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frames(c.polled), c.expected) << c.what;
}

}  // namespace
}  // namespace cl
