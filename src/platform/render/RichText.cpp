// SPDX-License-Identifier: MIT
#include "platform/render/RichText.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace cl {
namespace {

// Longer than any tag worth reading (<color="lightblue"> is 17 between its brackets).
constexpr std::size_t kLongestTag = 64;

// One entry of the colour table. The name must be in lower case, because the lookup lowers what it
// is given, and rgb packs red in the high byte, then green, then blue.
struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The colour names labels may use, with the values rich text conventionally gives them.
constexpr std::array<NamedColor, 24> kNamedColors = {{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},    {"pink", 0xffc0cb},
}};

// The digit's value in either letter case, or -1 for any other character. The cast to unsigned
// char matters, as tolower is undefined for negative values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::optional<glm::vec4> ParseRichColor(std::string_view value) {
    // Quotes come off only as a matching pair. A lone one stays and makes the value unknown.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // Also catches a pair of quotes with nothing between, before front() is read.
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        std::vector<int> digits;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            digits.push_back(d);
        }
        // Starting from ones leaves alpha opaque when the digits give only three channels.
        glm::vec4 color(1.0f);
        // One digit a channel, repeated by the factor 17: f gives 15 * 17 = 255 and 8 gives 136,
        // the same as 88.
        if (digits.size() == 3 || digits.size() == 4) {
            for (std::size_t i = 0; i < digits.size(); ++i)
                color[static_cast<int>(i)] = static_cast<float>(digits[i] * 17) / 255.0f;
            return color;
        }
        // Two digits a channel, high one first: 80 gives 8 * 16 + 0 = 128.
        if (digits.size() == 6 || digits.size() == 8) {
            for (std::size_t i = 0; i < digits.size() / 2; ++i)
                color[static_cast<int>(i)] =
                    static_cast<float>(digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.0f;
            return color;
        }
        return std::nullopt;
    }
    const std::string name = Lower(value);
    for (const NamedColor& named : kNamedColors)
        if (named.name == name)
            return glm::vec4(static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
                             static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                             static_cast<float>(named.rgb & 0xff) / 255.0f, 1.0f);
    return std::nullopt;
}

// Walks the text once, gathering characters in pending until the colour may change. Recognised
// tags are swallowed; everything else is text. Empty text, or text of tags alone, gives no spans.
std::vector<RichSpan> ParseRichText(std::string_view text) {
    std::vector<RichSpan> spans;
    std::vector<glm::vec4> colors;  // the open colour tags, innermost last
    std::string pending;
    auto current = [&]() -> std::optional<glm::vec4> {
        if (colors.empty()) return std::nullopt;
        return colors.back();
    };
    // Ends the run under the colour now in force, so it must be called before the stack of colours
    // changes, or the text would take the next colour. A run matching the last span's colour joins
    // it, as after a nested tag with nothing inside.
    auto flush = [&] {
        if (pending.empty()) return;
        const std::optional<glm::vec4> color = current();
        if (!spans.empty() && spans.back().color == color)
            spans.back().text += pending;
        else
            spans.push_back({std::move(pending), color});
        // A moved-from string has unspecified contents, so it is emptied before reuse.
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Every tag this reader knows is short, so '>' is looked for only a tag's length
            // ahead: a label full of '<' then stays linear.
            const std::string_view ahead = text.substr(i + 1, kLongestTag + 1);
            const std::size_t found = ahead.find('>');
            // Turns the position within the look-ahead into one in the whole text. In "a<b>" the
            // tag opens at 1 and '>' is found at 1, so close is 1 + 1 + 1 = 3.
            const std::size_t close = found == std::string_view::npos ? found : i + 1 + found;
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool consumed = true;
                if (StartsWithNoCase(tag, "color=")) {
                    // Skips the six characters of "color=". A value that can't be read opens
                    // nothing, and the tag shows as text.
                    if (const auto color = ParseRichColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*color);
                    } else {
                        consumed = false;
                    }
                } else if (Lower(tag) == "/color") {
                    // A closing tag with no colour open is left as text, which also keeps pop_back
                    // off an empty stack.
                    if (!colors.empty()) {
                        flush();
                        colors.pop_back();
                    } else {
                        consumed = false;
                    }
                } else if (const std::string lower = Lower(tag);
                           lower == "b" || lower == "/b" || lower == "i" || lower == "/i" ||
                           lower == "/size" || StartsWithNoCase(tag, "size=")) {
                    // Accepted so they never show, though labels draw in one weight and size.
                } else {
                    consumed = false;
                }
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a tag not consumed only the '<' is taken here, and reading resumes just after it, so
        // a real tag further in still works: "<x<b>" shows "<x".
        pending += text[i];
        ++i;
    }
    // The last run has no tag after it to end it. Colours still open apply here, which is how an
    // unclosed tag reaches the end.
    flush();
    return spans;
}

}  // namespace cl
