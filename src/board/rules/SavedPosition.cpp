// SPDX-License-Identifier: MIT
#include "board/rules/SavedPosition.hpp"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "levels/DesignText.hpp"

namespace cl::rules {

namespace {

// Turns a level position into text and back, and decides whether a position read back still
// belongs to the level about to be played. Writing goes field by field in a fixed order, with each
// cell packed into one word; reading walks the same order through Reader and stops at the first
// value out of place or range. Reading judges the text alone, and Misfit then compares the result
// with the level record, its digest and its design grid. A change to the order or form of the
// fields has to be made in the writer and the reader together.
constexpr const char* kFormat = "chromalift-level-in-progress";
constexpr int kVersion = 1;

// The highest kind a cell or goal may name (BlockType's last value).
constexpr int kLastKind = static_cast<int>(BlockType::RAINBOW);
// The stream is restored by drawing again from its seed: a session draws some thousands a level,
// and a damaged count must not stall the start on billions.
constexpr std::uint64_t kMostDraws = std::uint64_t{1} << 26;
// An attempt's clock past this (some 30 years) is damage, and would not fit the clock's float.
constexpr double kMostSeconds = 1e9;

// FNV-1a: small, and the same on every build and machine, which a stored digest needs.
class Digest {
  public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            // Plain char may be signed: without the cast, a byte above 127 would be sign-extended
            // and the digest would differ between machines.
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 0x100000001b3ull;
        }
    }
    // The semicolon keeps neighbouring numbers apart: 1 then 23 is hashed as "1;23;" and 12 then 3
    // as "12;3;", where bare digits would both give "123".
    void Add(std::int64_t number) { Add(std::to_string(number) + ";"); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// A cell as one word: '#' closed; else 'p' for a picker cell, then '.' when empty or the kind's
// number, ':' and what a bomb was, and '!' when primed.
std::string CellWord(const Cell& cell) {
    if (!cell.open) return "#";
    std::string word = cell.picker ? "p" : "";
    if (!cell.filled) return word + ".";
    word += std::to_string(static_cast<int>(cell.type));
    // CLEAR stands for no former kind, so it is left out of the word, and ReadCell gets it back
    // from a fresh cell's default.
    if (cell.oldType != BlockType::CLEAR)
        word += ":" + std::to_string(static_cast<int>(cell.oldType));
    if (cell.primed) word += "!";
    return word;
}

bool ReadKind(std::string_view digits, BlockType& kind) {
    // Two digits at most keeps the value at 99 or below, so the sum cannot overflow however long
    // the damaged word is.
    if (digits.empty() || digits.size() > 2) return false;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kLastKind) return false;
    kind = static_cast<BlockType>(value);
    return true;
}

// Peels the word from both ends, undoing CellWord: "p3:1!" loses the 'p', then the '!', and the
// colon splits the rest into kind 3 and former kind 1. A bare "p" leaves nothing to read as a kind
// and is refused.
bool ReadCell(std::string_view word, Cell& cell) {
    // Starting from a default cell matters because "#" returns at once and the other forms set
    // only the fields they name.
    cell = Cell{};
    if (word == "#") return true;
    cell.open = true;
    if (!word.empty() && word.front() == 'p') {
        cell.picker = true;
        word.remove_prefix(1);
    }
    if (word == ".") return true;
    cell.filled = true;
    if (!word.empty() && word.back() == '!') {
        cell.primed = true;
        word.remove_suffix(1);
    }
    const std::size_t colon = word.find(':');
    if (colon != std::string_view::npos && !ReadKind(word.substr(colon + 1), cell.oldType))
        return false;
    // CLEAR and RAINBOW are kinds ReadKind accepts, since goals share its range, but a filled cell
    // may not hold them. When there is no colon, substr with npos takes the whole word.
    return ReadKind(word.substr(0, colon), cell.type) && cell.type != BlockType::CLEAR &&
           cell.type != BlockType::RAINBOW;
}

// Reads the keyword lines word by word; the first thing that is not as written ends the read.
class Reader {
  public:
    explicit Reader(std::string_view text) : in_(std::string(text)) {
        // The classic locale, set on the writer too, keeps digit grouping and decimal commas of a
        // user's locale out of the text.
        in_.imbue(std::locale::classic());
    }
    bool Word(const char* expected) {
        std::string word;
        return static_cast<bool>(in_ >> word) && word == expected;
    }
    bool Word(std::string& word) { return static_cast<bool>(in_ >> word); }
    template <typename T>
    bool Number(T& value, T least, T most) {
        // The range is tested only after a successful read. A failed read leaves the stream
        // failed, so later reads fail as well.
        return static_cast<bool>(in_ >> value) && value >= least && value <= most;
    }
    bool Finite(double& value) { return static_cast<bool>(in_ >> value) && std::isfinite(value); }
    // Skips the final newline before testing, so trailing white space is accepted and further text
    // is not.
    bool AtEnd() {
        in_ >> std::ws;
        return in_.eof();
    }

  private:
    std::istringstream in_;
};

SavedPositionRead Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

// The fields and their order are part of what stored positions hold: changing either makes Misfit
// turn away positions saved before. The order count goes in ahead of the orders, and the design
// text comes last, so it needs no separator after it.
std::uint64_t LevelDigest(const LevelRecords::Level& level) {
    Digest digest;
    digest.Add(std::int64_t{level.move});
    digest.Add(std::int64_t{level.typeCount});
    digest.Add(static_cast<std::int64_t>(level.orders.size()));
    for (const LevelRecords::Order& order : level.orders) {
        digest.Add(std::int64_t{order.type});
        digest.Add(std::int64_t{order.count});
    }
    digest.Add(level.levelDesign);
    return digest.value();
}

std::string WriteSavedPosition(const SavedPosition& p) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << kFormat << ' ' << kVersion << '\n';
    out << "level " << p.levelNumber << '\n';
    // Padded to exactly 16 digits because the reader insists on that length: a digest of 0xab is
    // written as fourteen zeros and "ab". The base and fill are then put back, or the numbers that
    // follow would come out in hex.
    out << "record " << std::hex << std::setw(16) << std::setfill('0') << p.levelDigest << std::dec
        << std::setfill(' ') << '\n';
    out << "random " << p.seed << ' ' << p.draws << '\n';
    out << "moves " << p.moveCount << ' ' << p.moveLimit << '\n';
    // Seventeen significant digits bring a double back exactly, and nine do so for a float, so a
    // position survives the round trip unchanged.
    out << "attempt " << (p.continued ? 1 : 0) << ' ' << std::setprecision(17) << p.startCurrency
        << ' ' << std::setprecision(9) << p.elapsed << '\n';
    out << "goals " << p.goals.size() << '\n';
    for (const Goal& goal : p.goals)
        out << static_cast<int>(goal.type) << ' ' << goal.target << ' ' << goal.collected << '\n';
    out << "board " << p.board.rows << ' ' << p.board.columns << '\n';
    for (int i = 0; i < p.board.rows; ++i) {
        for (int j = 0; j < p.board.columns; ++j)
            out << (j ? " " : "") << CellWord(p.board.at(p.board.Index(i, j)));
        out << '\n';
    }
    return out.str();
}

// Fills a local position and hands it over only after the last check, so a refusal carries a
// reason and no half-read position. Each condition relies on || stopping at the first failure,
// which keeps the reads in the order of the text.
SavedPositionRead ReadSavedPosition(std::string_view text) {
    Reader in(text);
    if (!in.Word(kFormat)) return Refused("not a saved level position");
    int version = 0;
    if (!in.Number(version, 0, 1 << 30) || version != kVersion)
        return Refused("a saved level position of another version (this game reads version " +
                       std::to_string(kVersion) + ")");

    SavedPosition p;
    constexpr int kMost = 1 << 30;
    std::string digest;
    if (!in.Word("level") || !in.Number(p.levelNumber, 0, kMost))
        return Refused("its level number is damaged");
    if (!in.Word("record") || !in.Word(digest) || digest.size() != 16 ||
        digest.find_first_not_of("0123456789abcdef") != std::string::npos)
        return Refused("its level record digest is damaged");
    // The checks above leave exactly 16 lower-case hex digits, which fit 64 bits, so stoull has no
    // reason to throw here.
    p.levelDigest = std::stoull(digest, nullptr, 16);
    if (!in.Word("random") || !in.Number(p.seed, std::uint32_t{0}, UINT32_MAX) ||
        !in.Number(p.draws, std::uint64_t{0}, kMostDraws))
        return Refused("its random stream is damaged");
    if (!in.Word("moves") || !in.Number(p.moveCount, 0, kMost) || !in.Number(p.moveLimit, 0, kMost))
        return Refused("its moves are damaged");
    int continued = 0;
    double elapsed = 0.0;
    if (!in.Word("attempt") || !in.Number(continued, 0, 1) || !in.Finite(p.startCurrency) ||
        !in.Finite(elapsed) || elapsed < 0.0 || elapsed > kMostSeconds)
        return Refused("its attempt line is damaged");
    p.continued = continued == 1;
    // The clock was read as a double so that its range could be tested before it is narrowed.
    p.elapsed = static_cast<float>(elapsed);

    std::size_t goals = 0;
    if (!in.Word("goals") || !in.Number(goals, std::size_t{0}, std::size_t{64}))
        return Refused("its goals are damaged");
    for (std::size_t g = 0; g < goals; ++g) {
        int kind = 0;
        Goal goal;
        // The target has to be read first, as it is the upper bound for the collected count: a
        // target of 10 admits 0 to 10 and refuses 11.
        if (!in.Number(kind, 0, kLastKind) || !in.Number(goal.target, 0, kMost) ||
            !in.Number(goal.collected, 0, goal.target))
            return Refused("its goal " + std::to_string(g + 1) + " is damaged");
        goal.type = static_cast<BlockType>(kind);
        p.goals.push_back(goal);
    }

    int rows = 0;
    int columns = 0;
    if (!in.Word("board") || !in.Number(rows, 1, kMaxGridRows) ||
        !in.Number(columns, 1, kMaxGridColumns))
        return Refused("its board size is damaged");
    // The size is bounded before the board is made, so a damaged number cannot ask for a huge one.
    p.board = Board(rows, columns);
    // Cells are numbered along the rows, matching the order they were written in; with 5 columns,
    // cell 13 is reported as (2, 3). Line breaks count as plain white space here.
    for (int k = 0; k < p.board.size(); ++k) {
        std::string word;
        if (!in.Word(word) || !ReadCell(word, p.board.at(k)))
            return Refused("its board is damaged at cell (" + std::to_string(k / columns) + ", " +
                           std::to_string(k % columns) + ")");
    }
    if (!in.AtEnd()) return Refused("it goes on past its board");
    return {std::move(p), {}};
}

// Returns the first mismatch found, and the order matters: the sizes are compared before any cell
// is indexed, and the goal counts before the goals are paired.
std::string Misfit(const SavedPosition& p, const LevelRecords::Level& level, int levelNumber) {
    if (p.levelNumber != levelNumber)
        return "it is of level " + std::to_string(p.levelNumber) + ", and level " +
               std::to_string(levelNumber) + " is being played";
    if (p.levelDigest != LevelDigest(level))
        return "level " + std::to_string(levelNumber) + " has changed in the catalogue since";
    const ReadArrayResult read = ReadArray(level.levelDesign);
    if (!read) return "the level's design text does not read";
    const CellGrid& grid = *read.grid;
    if (grid.rows() != p.board.rows || grid.columns() != p.board.columns)
        return "its board is " + std::to_string(p.board.rows) + " x " +
               std::to_string(p.board.columns) + ", the level's " + std::to_string(grid.rows()) +
               " x " + std::to_string(grid.columns());
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.columns(); ++j) {
            const Cell& cell = p.board.at(p.board.Index(i, j));
            const int code = grid(i, j);
            // Both flags come from the design code: a cell is open for every code but CLEAR, and a
            // picker for PICKER alone.
            if (cell.open != (code != static_cast<int>(CellCode::CLEAR)) ||
                cell.picker != (code == static_cast<int>(CellCode::PICKER)))
                return "its cell (" + std::to_string(i) + ", " + std::to_string(j) +
                       ") is not the level's";
            if (cell.open && (!cell.filled || cell.primed))
                return "its board is not settled at (" + std::to_string(i) + ", " +
                       std::to_string(j) + ")";
        }
    }
    if (p.goals.size() != level.orders.size()) return "its goals are not the level's";
    // Only the kinds are compared, since an upgrade may have made the saved targets differ from
    // the record's.
    for (std::size_t g = 0; g < p.goals.size(); ++g)
        if (p.goals[g].type != GetBlockType(level.orders[g].type))
            return "its goals are not the level's";
    // With a limit of 20, a count of 19 still leaves a move and 20 does not.
    if (p.moveCount >= p.moveLimit) return "it has no move left";
    return {};
}

}  // namespace cl::rules
