// SPDX-License-Identifier: MIT
#include "flow/Replay.hpp"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/TextFile.hpp"

namespace cl {
namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// Turns the recording of one attempt into a single line of JSON and back. ToJson packs frame times
// into runs, gives inputs and store entries as short arrays, and embeds the level as LevelRecords
// writes it. FromJson checks format and version first, then takes the same fields back, refusing
// values out of range. Load puts the file reading in front and adds the file name to the error.
// Both directions share the field names, array positions and kind and type words, so a change on
// one side needs the same change on the other.
constexpr const char* kFormat = "chromalift-replay";
constexpr int kVersion = 1;
// A replay is some kilobytes; anything far larger is not one.
constexpr std::size_t kMaxReplayBytes = 64 * 1024 * 1024;
// Ten hours at 240 frames a second.
constexpr std::size_t kMaxFrames = 10 * 3600 * 240;

// These words go into the file, and KindOf finds kinds by them, so renaming one makes replays
// already written with it unreadable.
const char* KindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Press:
            return "press";
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Release:
            return "release";
        case InputEvent::Kind::Key:
            return "key";
    }
    // Reached only by a value outside the four kinds, since the switch covers each of them.
    return "press";
}

// Searches with KindName itself, so the two directions cannot drift apart; a new kind must also
// join this list, or its inputs are written but refused on reading.
std::optional<InputEvent::Kind> KindOf(const std::string& name) {
    for (InputEvent::Kind kind : {InputEvent::Kind::Press, InputEvent::Kind::Move,
                                  InputEvent::Kind::Release, InputEvent::Kind::Key})
        if (name == KindName(kind)) return kind;
    return std::nullopt;
}

// FromJson compares against these same three words as literals, so the two places must change
// together.
const char* TypeName(Store::Entry::Type type) {
    switch (type) {
        case Store::Entry::Type::Int:
            return "int";
        case Store::Entry::Type::Float:
            return "float";
        case Store::Entry::Type::Text:
            return "text";
    }
    return "int";
}

// A float as the shortest decimal that reads back as the same float (a frame time takes some 11
// characters rather than 19), or its exact value when a read through double would not.
double ShortFloat(float value) {
    char text[32];
    // to_chars writes no terminator, but strtod needs one. The shortest form of a float fits well
    // within 32 characters, which leaves room for it.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    const double shortest = std::strtod(text, nullptr);
    // The JSON writer prints doubles, so widening 1/60 directly would print 0.01666666753590107.
    // The double read from "0.016666668" prints as those few digits and still narrows to the same
    // float.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace

std::string Replay::ToJson() const {
    // Frame times run-length coded: a steady frame rate is one pair.
    ordered frameRuns = ordered::array();
    for (std::size_t k = 0; k < frames.size();) {
        std::size_t n = 1;
        // Only exactly equal neighbours join a run: 0.5, 0.5, 0.25 becomes [[0.5, 2], [0.25, 1]].
        // Since n starts at 1, k moves on even for a value that does not equal itself.
        while (k + n < frames.size() && frames[k + n] == frames[k])
            ++n;
        frameRuns.push_back({ShortFloat(frames[k]), n});
        k += n;
    }
    ordered inputList = ordered::array();
    for (const Input& input : inputs) {
        // An input is [frame, kind, key] for a key and [frame, kind, x, y] for the pointer kinds;
        // FromJson chooses which positions to read by the kind.
        ordered entry = {input.frame, KindName(input.event.kind)};
        if (input.event.kind == InputEvent::Kind::Key) {
            entry.push_back(static_cast<int>(input.event.key));
        } else {
            entry.push_back(ShortFloat(input.event.position.x));
            entry.push_back(ShortFloat(input.event.position.y));
        }
        inputList.push_back(std::move(entry));
    }
    ordered resizeList = ordered::array();
    for (const Resize& r : resizes)
        resizeList.push_back({r.frame, r.width, r.height});
    ordered storeList = ordered::array();
    for (const Store::Entry& e : store) {
        ordered value;
        if (e.type == Store::Entry::Type::Int)
            value = e.intValue;
        else if (e.type == Store::Entry::Type::Float)
            value = ShortFloat(e.floatValue);
        else
            value = e.text;
        storeList.push_back({e.key, TypeName(e.type), std::move(value)});
    }
    // The level goes through the level list's own writer as a list of one, then is parsed again so
    // that it nests as an object and not as a quoted string.
    const ordered levelDoc =
        ordered::parse(LevelRecords::WriteLevelList(LevelRecords::LevelList{{level}}));
    // An ordered document keeps the fields in the order written here. FromJson looks them up by
    // name, so the order does not matter for reading.
    const ordered doc = {{"format", kFormat},
                         {"version", kVersion},
                         {"level_number", levelNumber},
                         {"entry", entry},
                         {"level", levelDoc.at("levels").at(0)},
                         {"seed", seed},
                         {"draws", draws},
                         {"looks_seed", looksSeed},
                         {"looks_draws", looksDraws},
                         {"time", time},
                         {"frame_count", frameCount},
                         {"screen", {screenWidth, screenHeight}},
                         {"store", storeList},
                         {"frames", frameRuns},
                         {"inputs", inputList},
                         {"resizes", resizeList},
                         {"end_board", endBoard},
                         {"end_analytics", endAnalytics}};
    return doc.dump() + "\n";
}

std::optional<Replay> Replay::FromJson(const std::string& text, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<Replay> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // line tests.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON document");
    if (doc.value("format", "") != kFormat || doc.value("version", 0) != kVersion)
        return fail("not a replay of this version (format \"" + std::string(kFormat) +
                    "\", version " + std::to_string(kVersion) + ")");
    try {
        Replay r;
        r.levelNumber = doc.at("level_number").get<int>();
        r.entry = doc.at("entry").get<int>();
        // Wraps the level in a "levels" array again, the reverse of ToJson, because the level
        // reader takes a whole list.
        const LevelRecords::ReadResult level =
            LevelRecords::ReadLevelList(json{{"levels", {doc.at("level")}}}.dump());
        // Exactly one level must come back, as front() below needs an element.
        if (!level.ok() || level.levels.levels.size() != 1)
            return fail("the level in the replay does not read");
        r.level = level.levels.levels.front();
        r.seed = doc.at("seed").get<std::uint32_t>();
        r.draws = doc.at("draws").get<std::uint64_t>();
        r.looksSeed = doc.at("looks_seed").get<std::uint32_t>();
        r.looksDraws = doc.at("looks_draws").get<std::uint64_t>();
        r.time = doc.at("time").get<double>();
        r.frameCount = doc.at("frame_count").get<std::int64_t>();
        r.screenWidth = doc.at("screen").at(0).get<int>();
        r.screenHeight = doc.at("screen").at(1).get<int>();
        // Checked here because a width or height of 0 or less describes no screen.
        if (r.screenWidth < 1 || r.screenHeight < 1) return fail("a screen size below 1");
        for (const json& e : doc.at("store")) {
            Store::Entry entry;
            entry.key = e.at(0).get<std::string>();
            const std::string type = e.at(1).get<std::string>();
            if (type == "int") {
                // The type decides which of the three value fields is filled; the other two keep
                // their defaults.
                entry.type = Store::Entry::Type::Int;
                entry.intValue = e.at(2).get<int>();
            } else if (type == "float") {
                entry.type = Store::Entry::Type::Float;
                entry.floatValue = e.at(2).get<float>();
            } else if (type == "text") {
                entry.type = Store::Entry::Type::Text;
                entry.text = e.at(2).get<std::string>();
            } else {
                return fail("store entry \"" + entry.key + "\" of unknown type \"" + type + "\"");
            }
            r.store.push_back(std::move(entry));
        }
        for (const json& run : doc.at("frames")) {
            const float seconds = run.at(0).get<float>();
            const std::int64_t count = run.at(1).get<std::int64_t>();
            // The count is tested for a negative before the cast, which would turn -1 into a huge
            // size. The total is tested before the insert, so a short run such as [0.004, 9000000]
            // is refused without taking the memory. The negated comparison also turns away NaN.
            if (count < 0 || !(seconds >= 0.0f) ||
                r.frames.size() + static_cast<std::size_t>(count) > kMaxFrames)
                return fail("a frame run out of range");
            r.frames.insert(r.frames.end(), static_cast<std::size_t>(count), seconds);
        }
        for (const json& i : doc.at("inputs")) {
            Input input;
            input.frame = i.at(0).get<std::int64_t>();
            // Inputs are read after the frames because their range check needs the expanded frame
            // count: with 600 frames, 0 to 599 are accepted.
            const std::optional<InputEvent::Kind> kind = KindOf(i.at(1).get<std::string>());
            if (!kind) return fail("an input of unknown kind " + i.at(1).dump());
            input.event.kind = *kind;
            if (*kind == InputEvent::Kind::Key)
                input.event.key = static_cast<Key>(i.at(2).get<int>());
            else
                input.event.position = {i.at(2).get<float>(), i.at(3).get<float>()};
            if (input.frame < 0 || input.frame >= static_cast<std::int64_t>(r.frames.size()))
                return fail("an input at frame " + std::to_string(input.frame) +
                            ", outside the replay's frames");
            r.inputs.push_back(input);
        }
        for (const json& s : doc.at("resizes"))
            r.resizes.push_back(
                {s.at(0).get<std::int64_t>(), s.at(1).get<int>(), s.at(2).get<int>()});
        // The two end fields may be absent and are then empty, unlike the fields above, which at()
        // requires.
        r.endBoard = doc.value("end_board", "");
        r.endAnalytics = doc.value("end_analytics", std::vector<std::string>{});
        return r;
    } catch (const json::exception& e) {
        // at() and get() throw on a missing key, a short array or a wrong type; the half-filled
        // Replay is dropped and the library's message is passed on.
        return fail(std::string("a field is missing or of the wrong type (") + e.what() + ")");
    }
}

std::optional<Replay> Replay::Load(const std::string& file, std::string* error) {
    // The reason is gathered locally, so the file name can be put before it and the caller may
    // pass a null error.
    std::string why;
    const std::optional<std::string> text = ReadTextFile(file, kMaxReplayBytes, &why);
    if (!text) {
        if (error) *error = file + ": " + why;
        return std::nullopt;
    }
    std::optional<Replay> replay = FromJson(*text, &why);
    if (!replay && error) *error = file + ": " + why;
    return replay;
}

}  // namespace cl
