// SPDX-License-Identifier: MIT
// Colour tags of labels: whatever the bytes, the reader returns runs that only ever drop tag text
// (never add or reorder characters), with no empty run and no two neighbours of one colour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/render/RichText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<cl::RichSpan> spans = cl::ParseRichText(text);
    std::size_t at = 0;  // the shown characters are a subsequence of the text
    for (std::size_t s = 0; s < spans.size(); ++s) {
        if (spans[s].text.empty()) std::abort();
        if (s > 0 && spans[s].color == spans[s - 1].color) std::abort();
        for (char c : spans[s].text) {
            at = text.find(c, at);
            if (at == std::string_view::npos) std::abort();
            ++at;
        }
    }
    if (const std::optional<glm::vec4> color = cl::ParseRichColor(text)) {
        for (int i = 0; i < 4; ++i)
            if (!((*color)[i] >= 0.0f && (*color)[i] <= 1.0f)) std::abort();
    }
    return 0;
}
