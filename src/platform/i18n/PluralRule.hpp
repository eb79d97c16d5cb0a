// SPDX-License-Identifier: MIT
// PluralRule: a catalogue's Plural-Forms header ("nplurals=3; plural=(n==1 ? 0 : ...);") read
// into an expression that picks the plural form for a count. The expression is gettext's: C's
// integer operators ?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, ! and parentheses over n
// and decimal numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace cl {

class PluralRule {
  public:
    // English's rule: two forms, the first for 1.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The rule of a catalogue header's Plural-Forms value; nullopt when it does not read (the
    // caller keeps English's rule).
    static std::optional<PluralRule> Parse(std::string_view pluralForms);

    int count() const { return count_; }
    // The form for n, always within [0, count()); a division by zero picks form 0.
    int FormFor(std::uint64_t n) const;

    struct Node;

  private:
    int count_ = 2;
    std::unique_ptr<Node> root_;  // null: English's rule
};

}  // namespace cl
