// SPDX-License-Identifier: MIT
#include "levels/LevelRecords.hpp"

#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/TextFile.hpp"

namespace cl {
namespace {

using Json = nlohmann::json;
using Problem = LevelRecords::Problem;

// Longest piece of a parser message kept; its "last read" part can quote a whole long token.
constexpr std::size_t kMaxMessageBytes = 160;

// Reads and writes the level catalogue as JSON and maps level numbers to its entries.
// ReadLevelList checks the size, then NUL bytes and nesting, and only then lets the JSON parser
// send events to a CatalogueReader, which fills a ReadResult it holds by reference. The reader
// keeps a stack of the containers it understands and a counter for those it skips; problems go
// through Report into the same result, so one read gives levels and problems together. Writing
// builds the whole text first and holds it to the same size limit before the file is touched.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Line and column, both from 1, of the byte at index; columns count bytes.
TextPosition PositionOf(std::string_view text, std::size_t index) {
    TextPosition at;
    for (std::size_t i = 0; i < index && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// Scans from the start of the text on each call, which is affordable because the callers use it
// once, when they give up on the document.
std::string At(std::string_view text, std::size_t index) {
    const TextPosition at = PositionOf(text, index);
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

// Keeps messages printable whatever bytes the file holds.
std::string Printable(std::string_view message) {
    std::string out;
    for (char c : message) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could become a negative
        // int and print as more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
        // Tested after a whole character or escape is added, so an escape is never cut in half;
        // the text may run up to 3 bytes over the limit before the dots.
        if (out.size() >= kMaxMessageBytes) {
            out += "...";
            break;
        }
    }
    return out;
}

// A key as it reads in a message: quoted, with JSON escapes.
std::string Quoted(const std::string& key) {
    // The replace handler keeps dump from throwing on a key with invalid UTF-8. Non-ASCII bytes
    // pass through dump unchanged and are then written as \xNN by Printable.
    return Printable(Json(key).dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The parser's message without its exception tag and without its own position, which counts
// differently from ours.
std::string ParserMessage(const std::string& what) {
    std::string message = what;
    if (message.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    if (message.rfind("parse error", 0) == 0) {
        const std::size_t colon = message.find(": ");
        if (colon != std::string::npos) message.erase(0, colon + 2);
    }
    return Printable(message);
}

// Finds what the parser cannot be trusted with: NUL bytes (it takes one for the end of the input,
// so "[1]\0junk" would pass) and nesting far deeper than a catalogue needs, which only a broken or
// hostile file holds. Tracks strings so that brackets inside them do not count. Returns an empty
// text when the document passes.
std::string CheckBytesAndDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the string state, so a NUL inside a string is caught as well.
        if (c == '\0') return At(text, i) + ": a NUL byte, which JSON never holds";
        if (inString) {
            // The character after a backslash is passed over whatever it is: an escaped quote does
            // not end the string, and the second of two backslashes does not escape what follows.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth of exactly kMaxDepth passes; the reported position is the bracket that goes
            // one deeper.
            if (++depth > LevelRecords::kMaxDepth) {
                return At(text, i) + ": arrays and objects nest deeper than " +
                       std::to_string(LevelRecords::kMaxDepth) + " levels";
            }
        } else if (c == ']' || c == '}') {
            // Unmatched closing brackets can take the depth below 0. That is left to the parser,
            // which rejects such a document.
            --depth;
        }
    }
    return {};
}

// Reads the catalogue straight from the parser's events, so memory grows with the levels kept and
// not with whatever else a file holds: unknown keys and values of the wrong type are skipped as
// they stream past. The parser reports where a broken document breaks, numbers out of range
// included.
class CatalogueReader final : public nlohmann::json_sax<Json> {
  public:
    // Neither argument is copied: the text and the result must outlive the reader, and the result
    // is filled in place.
    CatalogueReader(std::string_view text, LevelRecords::ReadResult& result)
        : text_(text), result_(result) {}

    // Adds a problem; past the list's limit it is only counted.
    void Report(Problem::Kind kind, int level, int order, std::string key, std::string message) {
        // Counted before the list's limit is tested, so errors stays complete even when the list
        // is cut short. Unknown and missing keys are listed but do not count as errors.
        if (kind == Problem::Kind::Error) ++result_.errors;
        if (result_.problems.size() >= LevelRecords::kMaxListedProblems) {
            ++result_.unlistedProblems;
            return;
        }
        result_.problems.push_back(Problem{kind, level, order, std::move(key), std::move(message)});
    }

    bool null() override { return Scalar(Value::Of("null")); }
    bool boolean(bool) override { return Scalar(Value::Of("a boolean")); }
    // The parser sends negative integers here and the others to number_unsigned.
    bool number_integer(number_integer_t number) override {
        return Scalar(Value::Number(std::to_string(number), number));
    }
    bool number_unsigned(number_unsigned_t number) override {
        // A number above the signed 64-bit maximum keeps its digits for the message but gets no
        // integer value, so ReadInt reports it instead of storing a wrapped one.
        const bool fits =
            number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return Scalar(Value::Number(
            std::to_string(number),
            fits ? std::optional<std::int64_t>(static_cast<std::int64_t>(number)) : std::nullopt));
    }
    // Numbers written with a fraction or exponent come here, so 3.0 and 1e2 are not accepted as
    // integers. The token is used so that the message shows the number as the file has it.
    bool number_float(number_float_t, const string_t& token) override {
        return Scalar(Value::Number(Printable(token), std::nullopt));
    }
    bool string(string_t& text) override { return Scalar(Value::Of("a string"), &text); }
    bool binary(binary_t&) override { return Scalar(Value::Of("binary data")); }

    bool start_object(std::size_t) override { return StartContainer(true); }
    bool start_array(std::size_t) override { return StartContainer(false); }
    bool end_object() override { return EndContainer(); }
    bool end_array() override { return EndContainer(); }
    // Keys inside a skipped value are dropped, since no slot will be looked up for them.
    bool key(string_t& name) override {
        if (skipDepth_ == 0) key_ = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // A document that does not parse has no other problems worth telling.
        result_ = LevelRecords::ReadResult{};
        // position counts the bytes read, the offending one included.
        Report(Problem::Kind::Error, -1, -1, {},
               At(text_, position > 0 ? position - 1 : 0) +
                   ": does not parse as JSON: " + ParserMessage(ex.what()));
        // Returning false ends the parse. The other handlers return true even after a problem, so
        // one read can report several.
        return false;
    }

  private:
    // Root, Level and Order are objects whose values are found by key; in the two arrays the place
    // alone decides what an element means.
    enum class Place { Root, LevelArray, Level, OrderArray, Order };

    // One open object or array that the reader understands.
    struct Frame {
        Place place;
        // Copied into the problems reported from this frame; -1 means the container does not
        // belong to a level or, for the next field, to an order.
        int level = -1;
        int order = -1;
        unsigned seenKeys = 0;  // bits of the known keys met so far
    };

    // A scalar as the reader sees it: its kind for messages, its text, and its integer value.
    struct Value {
        const char* kind = "";                // "a string"; empty for numbers, shown by text
        std::string text;                     // a number as written
        std::optional<std::int64_t> integer;  // set for integers that fit 64 bits
        std::string Found() const { return *kind ? kind : text; }

        // Only the pointer is kept, so kind must outlive the Value; the callers pass string
        // literals.
        static Value Of(const char* kind) { return Value{kind, {}, std::nullopt}; }
        static Value Number(std::string text, std::optional<std::int64_t> integer) {
            return Value{"", std::move(text), integer};
        }
    };

    // Bits need to differ only within one kind of frame: kMove, kType and kLevels are all 1, but
    // each frame has its own seenKeys.
    static constexpr unsigned kMove = 1, kTypeCount = 2, kOrders = 4, kDesign = 8;
    static constexpr unsigned kType = 1, kCount = 2, kLevels = 1;

    LevelRecords::LevelList& list() { return result_.levels; }
    // The element being read is the last in its list, because its frame is pushed right after it
    // is added. This and order() must not be called while their list is empty.
    LevelRecords::Level& level() { return list().levels.back(); }
    LevelRecords::Order& order() { return level().orders.back(); }

    // What the value about to come means where it stands.
    enum class Slot {
        Skip,
        Document,
        LevelsKey,
        LevelElement,
        Move,
        TypeCount,
        OrdersKey,
        Design,
        OrderElement,
        Type,
        Count
    };

    // Decides from the innermost frame and the pending key what a value is for. It must run
    // exactly once for a value that is not being skipped, because it uses up the key, marks it as
    // seen and reports it when unknown.
    Slot SlotForValue() {
        if (stack_.empty()) return Slot::Document;
        Frame& frame = stack_.back();
        const std::string key = std::move(key_);
        key_.clear();
        auto known = [&](unsigned bit, Slot slot) {
            // Marked before the value's type is looked at, so a key with a wrong value is reported
            // for that alone and not as missing too.
            frame.seenKeys |= bit;
            return slot;
        };
        switch (frame.place) {
            case Place::Root:
                if (key == "levels") return known(kLevels, Slot::LevelsKey);
                break;
            case Place::LevelArray:
                return Slot::LevelElement;
            case Place::Level:
                if (key == "move") return known(kMove, Slot::Move);
                if (key == "typeCount") return known(kTypeCount, Slot::TypeCount);
                if (key == "orders") return known(kOrders, Slot::OrdersKey);
                if (key == "levelDesign") return known(kDesign, Slot::Design);
                break;
            case Place::OrderArray:
                return Slot::OrderElement;
            case Place::Order:
                if (key == "type") return known(kType, Slot::Type);
                if (key == "count") return known(kCount, Slot::Count);
                break;
        }
        Report(Problem::Kind::UnknownKey, frame.level, frame.order, key,
               "unknown key " + Quoted(key) + " is ignored");
        return Slot::Skip;
    }

    // Needs an open frame, so it does not serve the document slot, where the stack is still empty.
    void WrongType(const char* what, const std::string& found) {
        const Frame& frame = stack_.back();
        Report(Problem::Kind::Error, frame.level, frame.order, {},
               std::string(what) + ", found " + found);
    }

    // Stores the value only if it fits 32 bits; 2147483648, a float or a string is reported and
    // leaves the field as it was.
    void ReadInt(const char* key, const Value& value, std::int32_t& into) {
        if (value.integer && *value.integer >= std::numeric_limits<std::int32_t>::min() &&
            *value.integer <= std::numeric_limits<std::int32_t>::max()) {
            into = static_cast<std::int32_t>(*value.integer);
            return;
        }
        const Frame& frame = stack_.back();
        Report(Problem::Kind::Error, frame.level, frame.order, key,
               std::string("\"") + key + "\" must be an integer within 32 bits, found " +
                   value.Found());
    }

    // Makes room for one more level or order in the list, or says why not. Elements that are not
    // objects still take their place, so the indices in messages match the file.
    bool AddLevel() {
        if (list().levels.size() >= LevelRecords::kMaxLevels) {
            // The flag limits this to one error per list, however many extra elements follow. On
            // false the caller drops the element.
            if (!levelsOverflowed_) {
                levelsOverflowed_ = true;
                Report(Problem::Kind::Error, -1, -1, "levels",
                       "more than " + std::to_string(LevelRecords::kMaxLevels) + " levels");
            }
            return false;
        }
        list().levels.emplace_back();
        return true;
    }
    bool AddOrder(int levelIndex) {
        if (level().orders.size() >= LevelRecords::kMaxOrders) {
            if (!ordersOverflowed_) {
                ordersOverflowed_ = true;
                Report(Problem::Kind::Error, levelIndex, -1, "orders",
                       "more than " + std::to_string(LevelRecords::kMaxOrders) + " orders");
            }
            return false;
        }
        level().orders.emplace_back();
        return true;
    }

    // Handles values that are not containers; text is set for strings alone and is what tells the
    // levelDesign slot it has one. The skip test comes first, as SlotForValue would otherwise
    // treat the contents of a skipped value as if they stood in the enclosing frame.
    bool Scalar(const Value& value, const std::string* text = nullptr) {
        if (skipDepth_ > 0) return true;
        switch (SlotForValue()) {
            case Slot::Skip:
                break;
            case Slot::Document:
                Report(Problem::Kind::Error, -1, -1, {},
                       std::string("the document is ") + (*value.kind ? value.kind : "a number") +
                           ", not an object with the key \"levels\"");
                break;
            case Slot::LevelsKey:
                WrongType("\"levels\" must be an array", value.Found());
                break;
            case Slot::LevelElement:
                if (AddLevel()) {
                    Report(Problem::Kind::Error, static_cast<int>(list().levels.size()) - 1, -1, {},
                           "expected a level object, found " + value.Found());
                }
                break;
            case Slot::Move:
                ReadInt("move", value, level().move);
                break;
            case Slot::TypeCount:
                ReadInt("typeCount", value, level().typeCount);
                break;
            case Slot::OrdersKey:
                WrongType("\"orders\" must be an array", value.Found());
                break;
            case Slot::Design:
                if (text) {
                    level().levelDesign = *text;
                } else {
                    WrongType("\"levelDesign\" must be a string", value.Found());
                }
                break;
            case Slot::OrderElement: {
                const int levelIndex = stack_.back().level;
                if (AddOrder(levelIndex)) {
                    Report(Problem::Kind::Error, levelIndex,
                           static_cast<int>(level().orders.size()) - 1, {},
                           "expected an order object, found " + value.Found());
                }
                break;
            }
            case Slot::Type:
                ReadInt("type", value, order().type);
                break;
            case Slot::Count:
                ReadInt("count", value, order().count);
                break;
        }
        return true;
    }

    // A container that starts here either pushes a frame or raises skipDepth_, and EndContainer
    // undoes the same one. Keeping that pairing is what ties later events to the right level and
    // order.
    bool StartContainer(bool isObject) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        const char* found = isObject ? "an object" : "an array";
        const Slot slot = SlotForValue();
        // Taken before a frame is pushed, so it is the level of the enclosing container: -1 in the
        // levels array, the owning level inside its orders.
        const int levelIndex = stack_.empty() ? -1 : stack_.back().level;
        bool understood = false;
        switch (slot) {
            case Slot::Skip:
                break;
            case Slot::Document:
                if (isObject) {
                    stack_.push_back({Place::Root});
                    understood = true;
                } else {
                    Report(Problem::Kind::Error, -1, -1, {},
                           "the document is an array, not an object with the key \"levels\"");
                }
                break;
            case Slot::LevelsKey:
                if (isObject) {
                    WrongType("\"levels\" must be an array", found);
                } else {
                    list().levels.clear();  // a repeated key replaces the earlier list
                    levelsOverflowed_ = false;
                    stack_.push_back({Place::LevelArray});
                    understood = true;
                }
                break;
            case Slot::LevelElement:
                // With the list full, understood stays false, so the extra level is skipped
                // together with its contents.
                if (!AddLevel()) break;
                if (isObject) {
                    stack_.push_back({Place::Level, static_cast<int>(list().levels.size()) - 1});
                    understood = true;
                } else {
                    Report(Problem::Kind::Error, static_cast<int>(list().levels.size()) - 1, -1, {},
                           std::string("expected a level object, found ") + found);
                }
                break;
            case Slot::OrdersKey:
                if (isObject) {
                    WrongType("\"orders\" must be an array", found);
                } else {
                    // A repeated "orders" key replaces the goals read before it, and the new list
                    // gets its own overflow flag.
                    level().orders.clear();
                    ordersOverflowed_ = false;
                    stack_.push_back({Place::OrderArray, levelIndex});
                    understood = true;
                }
                break;
            case Slot::OrderElement:
                if (!AddOrder(levelIndex)) break;
                if (isObject) {
                    stack_.push_back(
                        {Place::Order, levelIndex, static_cast<int>(level().orders.size()) - 1});
                    understood = true;
                } else {
                    Report(Problem::Kind::Error, levelIndex,
                           static_cast<int>(level().orders.size()) - 1, {},
                           std::string("expected an order object, found ") + found);
                }
                break;
            // Value::Of carries no integer, so ReadInt fails here by design; the call is made for
            // its error message, and the container's contents are then skipped.
            case Slot::Move:
                ReadInt("move", Value::Of(found), level().move);
                break;
            case Slot::TypeCount:
                ReadInt("typeCount", Value::Of(found), level().typeCount);
                break;
            case Slot::Type:
                ReadInt("type", Value::Of(found), order().type);
                break;
            case Slot::Count:
                ReadInt("count", Value::Of(found), order().count);
                break;
            case Slot::Design:
                WrongType("\"levelDesign\" must be a string", found);
                break;
        }
        // The container itself counts as 1. For an unknown key with the value {"a":[1]} the
        // counter goes 1, 2, 1, 0, and reading resumes with the next key of the frame that was
        // open before.
        if (!understood) skipDepth_ = 1;
        return true;
    }

    // Closes a skipped container by count or an understood one by popping its frame, at which
    // point the keys it lacked are known and can be reported.
    bool EndContainer() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        // A copy, because the frame is still needed after it leaves the stack.
        const Frame frame = stack_.back();
        stack_.pop_back();
        auto missing = [&](unsigned bit, const char* key, const char* reads) {
            if (frame.seenKeys & bit) return;
            Report(Problem::Kind::MissingKey, frame.level, frame.order, key,
                   std::string("no \"") + key + "\" key; " + reads);
        };
        switch (frame.place) {
            case Place::Root:
                missing(kLevels, "levels", "the catalogue reads as empty");
                break;
            case Place::Level:
                missing(kMove, "move", "it reads as 0");
                missing(kTypeCount, "typeCount", "it reads as 0");
                missing(kOrders, "orders", "the level has no goals");
                missing(kDesign, "levelDesign", "the design text reads as empty");
                break;
            case Place::Order:
                missing(kType, "type", "it reads as 0");
                missing(kCount, "count", "it reads as 0");
                break;
            case Place::LevelArray:
            case Place::OrderArray:
                break;
        }
        return true;
    }

    // Kept to turn the parser's byte position into a line and column.
    std::string_view text_;
    LevelRecords::ReadResult& result_;
    std::vector<Frame> stack_;
    std::string key_;    // the key whose value comes next
    int skipDepth_ = 0;  // open containers inside a value being skipped
    bool levelsOverflowed_ = false;
    bool ordersOverflowed_ = false;
};

// Appends value as a plain decimal integer.
void WriteInt(std::string& out, const char* key, std::int32_t value) {
    // The key is written without escaping, which suits the plain names passed in; commas between
    // members are left to the caller.
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

// With level 2 and order 0 the text starts "level 2, order 0: "; with both at -1 it is the message
// alone.
std::string LevelRecords::Problem::Describe() const {
    std::string where;
    if (level >= 0) where = "level " + std::to_string(level);
    if (order >= 0) where += ", order " + std::to_string(order);
    return where.empty() ? message : where + ": " + message;
}

// Problems are returned in the result rather than thrown. The cheap size test comes first, then
// the byte scan, so a document that fails either one never reaches the parser.
LevelRecords::ReadResult LevelRecords::ReadLevelList(std::string_view text) {
    ReadResult result;
    auto fail = [&](std::string message) {
        // A temporary reader is enough here: Report writes into result through the reader's
        // reference, and the lambda then returns a copy of it.
        CatalogueReader(text, result).Report(Problem::Kind::Error, -1, -1, {}, std::move(message));
        return result;
    };
    if (std::string problem = SizeProblem(text.size()); !problem.empty())
        return fail("the file is " + problem);
    if (std::string error = CheckBytesAndDepth(text); !error.empty()) return fail(error);

    CatalogueReader reader(text, result);
    try {
        // The returned flag is not needed, since a failed parse has already left its error in
        // result through parse_error.
        Json::sax_parse(text, &reader);
    } catch (const std::exception& e) {
        // The reader itself does not throw; memory can still run out.
        result = ReadResult{};
        reader.Report(Problem::Kind::Error, -1, -1, {},
                      std::string("cannot read the document: ") + Printable(e.what()));
    }
    return result;
}

// Returns an empty text when the size is allowed; exactly kMaxFileBytes still passes. Reading and
// writing share this limit, so the writer does not produce a file that the reader would refuse for
// its size.
std::string LevelRecords::SizeProblem(std::size_t size) {
    if (size <= kMaxFileBytes) return {};
    return std::to_string(size) + " bytes, over the limit of " + std::to_string(kMaxFileBytes) +
           " bytes (4 MiB) for a level file";
}

// The text is built and measured in memory first, so a list that is too large returns false
// without opening the file. reason may be null when the caller does not want the explanation.
bool LevelRecords::WriteLevelFile(const std::filesystem::path& file, const LevelList& list,
                                  std::string* reason) {
    const std::string text = WriteLevelList(list);
    if (std::string problem = SizeProblem(text.size()); !problem.empty()) {
        if (reason) *reason = "the level file would be " + problem + "; the file is unchanged";
        return false;
    }
    return WriteTextFileAtomically(file, text, reason);
}

// Writes compact JSON with the keys in a fixed order, so equal lists give equal text; an empty
// list gives {"levels":[]}. Invalid UTF-8 in a design text comes out as replacement characters, so
// such a text does not read back unchanged.
std::string LevelRecords::WriteLevelList(const LevelList& list) {
    std::string out = "{\"levels\":[";
    bool firstLevel = true;
    for (const Level& level : list.levels) {
        if (!firstLevel) out += ',';
        firstLevel = false;
        out += '{';
        WriteInt(out, "move", level.move);
        out += ',';
        WriteInt(out, "typeCount", level.typeCount);
        out += ",\"orders\":[";
        bool firstOrder = true;
        for (const Order& order : level.orders) {
            if (!firstOrder) out += ',';
            firstOrder = false;
            out += '{';
            WriteInt(out, "type", order.type);
            out += ',';
            WriteInt(out, "count", order.count);
            out += '}';
        }
        out += "],\"levelDesign\":";
        // The library's string writer gives exactly the standard escapes and leaves UTF-8 as it is.
        out += Json(level.levelDesign).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += '}';
    }
    out += "]}";
    return out;
}

// Levels below kPlayedLevelCount play their own entry, and later ones cycle through entry 14 to
// the last played one. With 29 played entries the cycle is 15 long: level 29 gives (29 - 29) % 15
// + 14 = 14, level 43 gives 28 and level 44 gives 14 again. Negative numbers give entry 0.
int GetCatalogueIndex(int levelNumber) {
    if (levelNumber < 0) return 0;
    if (levelNumber < kPlayedLevelCount) return levelNumber;
    constexpr int kFirstRepeated = 14;
    constexpr int kCycle = kPlayedLevelCount - kFirstRepeated;
    return (levelNumber - kPlayedLevelCount) % kCycle + kFirstRepeated;
}

// Finds a catalogue and level number that make the game play the given entry. Up to the last
// played index the entry is its own level number, so the catalogue stays as it is.
EntryPlay PlayEntry(const LevelRecords::LevelList& catalogue, int entry) {
    constexpr int kLastPlayed = kPlayedLevelCount - 1;
    EntryPlay play{catalogue, entry};
    // No level number leads to an entry past the last played one, so the entry is put in that last
    // place and played from there. The change is made in the result's own catalogue, not the
    // caller's. The size test keeps both indices inside the list; an entry beyond its end is
    // passed on as the level number unchanged.
    if (entry > kLastPlayed && entry < static_cast<int>(catalogue.levels.size())) {
        play.catalogue.levels[kLastPlayed] = catalogue.levels[static_cast<std::size_t>(entry)];
        play.levelNumber = kLastPlayed;
    }
    return play;
}

}  // namespace cl
