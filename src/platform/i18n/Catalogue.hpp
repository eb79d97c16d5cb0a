// SPDX-License-Identifier: MIT
// Catalogue: one language's translations, read from a GNU gettext .mo file (what msgfmt makes
// of a po/*.po file). Lookups give the English source back when a text has no translation, so a
// half-translated catalogue still shows every text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/i18n/PluralRule.hpp"

namespace cl {

class Catalogue {
  public:
    // The empty catalogue: English.
    Catalogue() = default;

    // The catalogue in a .mo file's bytes; nullopt with *error set when they are not one.
    static std::optional<Catalogue> FromMo(std::string_view bytes, std::string* error);
    static std::optional<Catalogue> Load(const std::filesystem::path& moFile, std::string* error);

    // The translation of text (msgctxt context, when given), or text itself. The result stays
    // valid as long as the catalogue and text do.
    std::string_view Text(std::string_view text, std::string_view context = {}) const;
    // The form of a text with a count: singular and plural are the English forms.
    std::string_view Plural(std::string_view singular, std::string_view plural, std::uint64_t n,
                            std::string_view context = {}) const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const PluralRule& pluralRule() const { return rule_; }

  private:
    static std::string Key(std::string_view text, std::string_view context);
    // Each entry's forms, split at the NULs that separate them in the file.
    std::unordered_map<std::string, std::vector<std::string>> entries_;
    PluralRule rule_;
};

}  // namespace cl
