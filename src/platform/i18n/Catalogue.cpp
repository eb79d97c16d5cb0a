// SPDX-License-Identifier: MIT
#include "platform/i18n/Catalogue.hpp"

#include <cstring>

#include "platform/TextFile.hpp"

namespace cl {
namespace {

// Turns the bytes of a .mo file into a map from source text to translated forms, plus a plural
// rule, and answers lookups from them. Load reads the file under a size cap and hands it to
// FromMo, which checks offsets before using them and gives up at the first bad one. Key joins
// context and text the way the file's own originals do, so lookups match the stored keys. Text and
// Plural return views into the map, or of their own arguments when nothing usable is found.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
// A game's catalogue is a few kilobytes; refuse anything that could not be one.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// Reverses the four bytes: 0x950412de becomes 0xde120495, which is how a file of the other byte
// order shows its magic number here.
std::uint32_t Swap(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// N NULs give N + 1 forms, and empty text gives one empty form, which the lookups treat as
// untranslated.
std::vector<std::string> SplitForms(std::string_view text) {
    std::vector<std::string> forms;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nul = text.find('\0', from);
        forms.emplace_back(text.substr(from, nul == std::string_view::npos ? nul : nul - from));
        if (nul == std::string_view::npos) break;
        from = nul + 1;
    }
    return forms;
}

}  // namespace

std::string Catalogue::Key(std::string_view text, std::string_view context) {
    // gettext joins a context to its text with EOT.
    if (context.empty()) return std::string(text);
    std::string key(context);
    key += '\x04';
    key += text;
    return key;
}

std::optional<Catalogue> Catalogue::FromMo(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Catalogue> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Room for seven 32-bit header words; the reads at offsets 0 to 16 below rely on this check.
    if (bytes.size() < 28) return fail("too short for a .mo file");
    // memcpy, as an offset taken from the file need not be aligned. The caller must have checked
    // that at + 4 is within bytes.
    auto word = [&](std::size_t at, bool swapped) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return swapped ? Swap(v) : v;
    };
    const std::uint32_t magic = word(0, false);
    if (magic != kMagic && magic != kMagicSwapped) return fail("not a .mo file (bad magic number)");
    const bool swapped = magic == kMagicSwapped;
    if (word(4, swapped) >> 16 != 0) return fail("a .mo file of an unknown major revision");
    // Widened to 64 bits so that sums of the file's 32-bit values cannot wrap and slip past the
    // bounds checks.
    const std::uint64_t count = word(8, swapped);
    const std::uint64_t originals = word(12, swapped);
    const std::uint64_t translations = word(16, swapped);
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size())
        return fail("its string tables run past the end of the file");

    Catalogue catalogue;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t olen = word(originals + i * 8, swapped);
        const std::uint64_t opos = word(originals + i * 8 + 4, swapped);
        const std::uint64_t tlen = word(translations + i * 8, swapped);
        const std::uint64_t tpos = word(translations + i * 8 + 4, swapped);
        if (opos + olen > bytes.size() || tpos + tlen > bytes.size())
            return fail("a string runs past the end of the file");
        const std::string_view original = bytes.substr(opos, olen);
        const std::string_view translation = bytes.substr(tpos, tlen);
        if (original.empty()) {
            // The header: only its plural rule matters here.
            const std::size_t at = translation.find("Plural-Forms:");
            if (at != std::string_view::npos) {
                const std::size_t end = translation.find('\n', at);
                // 13 is the length of "Plural-Forms:". Without a newline end is npos, and substr
                // clamps the huge length to the end of the text.
                if (auto rule = PluralRule::Parse(translation.substr(at + 13, end - at - 13)))
                    catalogue.rule_ = std::move(*rule);
            }
            continue;
        }
        // A plural entry's key is its singular; its English plural follows a NUL.
        const std::string_view key = original.substr(0, original.find('\0'));
        // Stored as copies, since the views point into the caller's bytes, which Load drops on
        // return. A repeated key keeps its last translation.
        catalogue.entries_[std::string(key)] = SplitForms(translation);
    }
    return catalogue;
}

std::optional<Catalogue> Catalogue::Load(const std::filesystem::path& moFile, std::string* error) {
    std::string reason;
    const std::optional<std::string> bytes = ReadTextFile(moFile, kMaxFileBytes, &reason);
    if (!bytes) {
        if (error) *error = reason;
        return std::nullopt;
    }
    return FromMo(*bytes, error);
}

std::string_view Catalogue::Text(std::string_view text, std::string_view context) const {
    if (entries_.empty()) return text;
    const auto it = entries_.find(Key(text, context));
    if (it == entries_.end() || it->second.empty() || it->second[0].empty()) return text;
    return it->second[0];
}

std::string_view Catalogue::Plural(std::string_view singular, std::string_view plural,
                                   std::uint64_t n, std::string_view context) const {
    const auto it = entries_.empty() ? entries_.end() : entries_.find(Key(singular, context));
    if (it != entries_.end()) {
        // The rule may name a form this entry lacks; such a gap, or an empty form, falls back to
        // the English choice between 1 and not 1.
        const std::size_t form = static_cast<std::size_t>(rule_.FormFor(n));
        if (form < it->second.size() && !it->second[form].empty()) return it->second[form];
    }
    return n == 1 ? singular : plural;
}

}  // namespace cl
