// SPDX-License-Identifier: MIT
// LevelRecords: the level file's records (a catalogue of levels, each with its goals and design
// text), its reader and its writer, and which catalogue entry a player's level number plays. Plain
// values, no component: the board reads the "level" resource through them, the tools and the
// replays carry them. The editor scene's holder of the catalogue, the component Levels
// (board/Levels.hpp), derives from LevelRecords, so the records read as Levels::Level there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

struct LevelRecords {
    // One goal of a level: collect count blocks of the kind that goal code type names (see
    // GetBlockType; type is a goal code, not a BlockType value).
    struct Order {
        std::int32_t type = 0;
        std::int32_t count = 0;
        friend bool operator==(const Order&, const Order&) = default;
    };

    struct Level {
        std::int32_t move = 0;       // the move limit
        std::int32_t typeCount = 0;  // colours in play, 1..8 in a sound file
        std::vector<Order> orders;   // goals, one tile each, in this order
        std::string levelDesign;     // the board's design text
        friend bool operator==(const Level&, const Level&) = default;
    };

    struct LevelList {
        std::vector<Level> levels;  // position from 0 is the catalogue index
        friend bool operator==(const LevelList&, const LevelList&) = default;
    };

    // Something the reader found wrong or odd in a level file.
    struct Problem {
        enum class Kind {
            Error,       // the document does not load
            UnknownKey,  // a key the reader ignores (and the writer drops)
            MissingKey,  // a key that is absent and reads as 0, an empty list or an empty text
        };
        Kind kind = Kind::Error;
        int level = -1;   // catalogue index it belongs to, or -1 for the document as a whole
        int order = -1;   // index within that level's orders, or -1
        std::string key;  // the key concerned, when there is one
        std::string message;

        // The problem as one line: "level 3, order 1: message".
        std::string Describe() const;
    };

    struct ReadResult {
        // Everything that could be read, with 0, empty lists and empty texts where a value is
        // missing or unusable. Use it as the catalogue only when ok().
        LevelList levels;
        // The first kMaxListedProblems problems, in the order the reader met them; a hostile
        // file could otherwise hold millions.
        std::vector<Problem> problems;
        std::size_t unlistedProblems = 0;  // problems met after the list was full
        std::size_t errors = 0;            // Error problems, listed or not

        // True when the document loads: it parses and holds no unusable value.
        bool ok() const { return errors == 0; }
    };

    // Level files larger than this are refused unread, and never written: the one limit of every
    // reader and writer of level files. A real catalogue is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    // Empty when a level file of `size` bytes is within the limit; else why not, naming both.
    static std::string SizeProblem(std::size_t size);
    // Deepest nesting of arrays and objects the reader accepts; a catalogue needs 5.
    static constexpr int kMaxDepth = 64;
    // More levels, or more goals in one level, than any catalogue needs: refused as errors.
    static constexpr std::size_t kMaxLevels = 1000;
    static constexpr std::size_t kMaxOrders = 100;
    static constexpr std::size_t kMaxListedProblems = 1000;

    // Reads a level file's text. Takes the keys in any order and any white space; ignores unknown
    // keys (reported as UnknownKey). A document that does not parse, a value of the wrong type, a
    // number that is not an integer within 32 bits, or more than kMaxLevels levels or kMaxOrders
    // orders in a level is an Error. Never throws; memory stays within a small multiple of the
    // text's size, which is itself refused past kMaxFileBytes.
    static ReadResult ReadLevelList(std::string_view text);

    // The level file's canonical text: keys in the order move, typeCount, orders, levelDesign (and
    // type, count), no white space, plain integers, standard string escapes, UTF-8 (invalid bytes
    // in a design text become U+FFFD), and no line feed after the closing brace.
    static std::string WriteLevelList(const LevelList& list);

    // Replaces the level file at `file` with the list's canonical text, atomically. A text past
    // kMaxFileBytes is refused before anything is written, so the old file stays and every reader
    // can still load it. False with *reason on failure.
    static bool WriteLevelFile(const std::filesystem::path& file, const LevelList& list,
                               std::string* reason);
};

// The number of catalogue entries the game plays; from this level number on, entries 14 to 28
// repeat in a cycle of 15.
inline constexpr int kPlayedLevelCount = 29;

// The catalogue index of the player's level number n (from 0): n itself below 29, then
// (n - 29) mod 15 + 14. A negative n (a damaged store) is taken as 0.
int GetCatalogueIndex(int levelNumber);

// The tools' way to play catalogue entry `entry` as it stands: the level number that plays it, and
// the catalogue to play it in. An entry past 28 is never reached by a level number, so it is put
// in entry 28's place and played as level 28.
struct EntryPlay {
    LevelRecords::LevelList catalogue;
    int levelNumber = 0;
};
EntryPlay PlayEntry(const LevelRecords::LevelList& catalogue, int entry);

}  // namespace cl
