// SPDX-License-Identifier: MIT
// RichText: reads the colour tags of a label's text (<color=name>, <color=#rrggbb>,
// <color=#rrggbbaa>, closed by </color>, nestable) into runs of one colour each. A tag left open
// colours to the end; <b>, <i> and <size=...> are accepted and dropped; anything else that looks
// like a tag, or any tag longer than 64 characters between its brackets, is shown as written.
// Plain string work, no drawing, linear in the text's length.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

struct RichSpan {
    std::string text;                // may hold line breaks
    std::optional<glm::vec4> color;  // unset: the label's own colour
};

// The runs in order; adjacent runs of the same colour are merged. Text without tags is one run.
std::vector<RichSpan> ParseRichText(std::string_view text);

// A colour tag's value: a name (red, green, blue, yellow, orange, white, black, grey, ...) or
// #rgb, #rrggbb, #rrggbbaa, in any letter case, optionally in quotes. nullopt when unknown.
std::optional<glm::vec4> ParseRichColor(std::string_view value);

}  // namespace cl
