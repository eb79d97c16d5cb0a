// SPDX-License-Identifier: MIT
#include "platform/i18n/PluralRule.hpp"

#include <cctype>
#include <string>

namespace cl {

// Reads a Plural-Forms value into a tree of Nodes and evaluates that tree for a count. Parse picks
// out the two fields, checks the number of forms and has Reader build the tree; a null node from a
// failed step travels up through Whole and makes Parse fail. FormFor walks the tree with Evaluate
// and forces the result into range. A Reader serves one expression, since its position and depth
// are not reset.
struct PluralRule::Node {
    enum class Kind { Number, N, Not, Binary, Choice };
    Kind kind = Kind::Number;
    std::uint64_t value = 0;
    std::string op;
    // Children by kind: Not uses a, Binary uses a and b as its left and right sides, and Choice is
    // a ? b : c. Number and N have none.
    std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;

// A recursive-descent reader over the expression, C's precedence from ?: down to unary !.
// Depth is bounded so a hostile catalogue cannot exhaust the stack.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Text left over after a complete expression, as in "n 1", makes the whole read fail.
    std::unique_ptr<Node> Whole() {
        std::unique_ptr<Node> node = Choice();
        Skip();
        if (!node || at_ != text_.size()) return nullptr;
        return node;
    }

  private:
    static constexpr int kMaxDepth = 64;

    void Skip() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    // Moves past token only on a match, though a failed Take has still skipped the spaces before
    // it.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        at_ += token.size();
        return true;
    }
    static std::unique_ptr<Node> Binary(std::string op, std::unique_ptr<Node> a,
                                        std::unique_ptr<Node> b) {
        if (!a || !b) return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Binary;
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }

    // Both branches are read by Choice itself, so a chain groups to the right: a ? 0 : b ? 1 : 2
    // is a ? 0 : (b ? 1 : 2). The early returns leave depth_ raised, which no longer matters
    // because a null node fails the whole read.
    std::unique_ptr<Node> Choice() {
        if (++depth_ > kMaxDepth) return nullptr;
        std::unique_ptr<Node> test = Level(0);
        if (test && Take("?")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Choice;
            node->a = std::move(test);
            node->b = Choice();
            if (!node->b || !Take(":")) return nullptr;
            node->c = Choice();
            if (!node->c) return nullptr;
            test = std::move(node);
        }
        --depth_;
        return test;
    }

    // Binary operators by precedence, loosest first.
    std::unique_ptr<Node> Level(int level) {
        static const std::string_view kLevels[][4] = {
            {"||", "", "", ""},     {"&&", "", "", ""}, {"==", "!=", "", ""},
            {"<=", ">=", "<", ">"}, {"+", "-", "", ""}, {"*", "/", "%", ""},
        };
        constexpr int kCount = sizeof(kLevels) / sizeof(kLevels[0]);
        if (level == kCount) return Unary();
        // Tighter operators are read first. In "n%10==1" the last row takes n % 10 as one node and
        // hands it up to the row of ==, which then reads the 1.
        std::unique_ptr<Node> left = Level(level + 1);
        for (;;) {
            std::string_view matched;
            for (std::string_view op : kLevels[level])
                if (!op.empty() && Take(op)) {
                    matched = op;
                    break;
                }
            if (matched.empty() || !left) return left;
            // Folding into left on each turn groups equal operators to the left: 9-3-2 is (9-3)-2,
            // which is 4.
            left = Binary(std::string(matched), std::move(left), Level(level + 1));
        }
    }

    // Parentheses go back to Choice, so one nesting uses two steps of kMaxDepth. Input that starts
    // no operand leaves node null, which is how a missing operand is noticed.
    std::unique_ptr<Node> Unary() {
        if (++depth_ > kMaxDepth) return nullptr;
        std::unique_ptr<Node> node;
        Skip();
        if (Take("!")) {
            node = std::make_unique<Node>();
            node->kind = Node::Kind::Not;
            node->a = Unary();
            if (!node->a) node.reset();
        } else if (Take("(")) {
            node = Choice();
            if (!Take(")")) node.reset();
        } else if (Take("n")) {
            node = std::make_unique<Node>();
            node->kind = Node::Kind::N;
        } else if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            node = std::make_unique<Node>();
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                // Tested before the next digit is added, so the value ends at 10,000,000,009 at
                // most, far inside 64 bits.
                if (node->value > 1'000'000'000u) return nullptr;
                node->value = node->value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
            }
        }
        --depth_;
        return node;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

// With "n%10==1 && n%100!=11 ? 0 : 1", 21 passes both tests (1 and 21) and gives 0, while 11 fails
// the second and gives 1. Comparisons yield 1 or 0, so they can serve as numbers too.
std::uint64_t Evaluate(const Node& node, std::uint64_t n) {
    switch (node.kind) {
        case Node::Kind::Number:
            return node.value;
        case Node::Kind::N:
            return n;
        case Node::Kind::Not:
            return Evaluate(*node.a, n) == 0 ? 1 : 0;
        case Node::Kind::Choice:
            return Evaluate(*node.a, n) != 0 ? Evaluate(*node.b, n) : Evaluate(*node.c, n);
        case Node::Kind::Binary:
            break;
    }
    const std::string& op = node.op;
    // && and || do not evaluate their right side when the left decides, as in C.
    if (op == "&&") return Evaluate(*node.a, n) != 0 && Evaluate(*node.b, n) != 0;
    if (op == "||") return Evaluate(*node.a, n) != 0 || Evaluate(*node.b, n) != 0;
    const std::uint64_t a = Evaluate(*node.a, n);
    const std::uint64_t b = Evaluate(*node.b, n);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    // Unsigned, so 0 - 1 wraps to a huge value; if that is the final result, FormFor turns it into
    // form 0.
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    // Dividing by zero is undefined in C++, so both / and % give 0 for it and evaluation carries
    // on.
    if (op == "/") return b == 0 ? 0 : a / b;
    return b == 0 ? 0 : a % b;  // %
}

// The text after "key=" up to the next ';' (or the end).
std::optional<std::string_view> Field(std::string_view header, std::string_view key) {
    std::size_t at = 0;
    while ((at = header.find(key, at)) != std::string_view::npos) {
        // The key must begin a field: "plural" is also found inside "nplurals", where the n before
        // it rules the match out.
        const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';';
        std::size_t after = at + key.size();
        while (after < header.size() && header[after] == ' ')
            ++after;
        if (starts && after < header.size() && header[after] == '=') {
            const std::size_t end = header.find(';', after + 1);
            return header.substr(after + 1, end == std::string_view::npos ? std::string_view::npos
                                                                          : end - after - 1);
        }
        at += key.size();
    }
    return std::nullopt;
}

}  // namespace

// Defaulted here and not in the header, because unique_ptr needs the complete Node to destroy it.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::Parse(std::string_view pluralForms) {
    const std::optional<std::string_view> count = Field(pluralForms, "nplurals");
    const std::optional<std::string_view> plural = Field(pluralForms, "plural");
    if (!count || !plural) return std::nullopt;
    int forms = 0;
    for (char c : *count) {
        if (c == ' ') continue;
        // The limit is tested before the digit is added, so forms cannot overflow: it ends at 1009
        // at most.
        if (!std::isdigit(static_cast<unsigned char>(c)) || forms > 100) return std::nullopt;
        forms = forms * 10 + (c - '0');
    }
    // An empty field leaves 0 and is refused, since FormFor relies on form 0 existing.
    if (forms < 1) return std::nullopt;
    std::unique_ptr<Node> root = Reader(*plural).Whole();
    if (!root) return std::nullopt;
    PluralRule rule;
    rule.count_ = forms;
    rule.root_ = std::move(root);
    return rule;
}

int PluralRule::FormFor(std::uint64_t n) const {
    // Without an expression this is English's rule, under which 0 takes the plural form.
    if (!root_) return n == 1 ? 0 : 1;
    const std::uint64_t form = Evaluate(*root_, n);
    // An expression can give a number at or above its own nplurals; with nplurals=2 a result of 2
    // becomes form 0. The comparison is made in 64 bits, before the cast could cut a large value
    // down to a valid-looking one.
    return form < static_cast<std::uint64_t>(count_) ? static_cast<int>(form) : 0;
}

}  // namespace cl
