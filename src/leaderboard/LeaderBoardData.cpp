// SPDX-License-Identifier: MIT
#include "leaderboard/LeaderBoardData.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/RandomSource.hpp"

namespace cl {
namespace {

// Names of this many UTF-16 units or more are cut ...
constexpr int kLongNameUnits = 16;
// ... to this many.
constexpr int kCutNameUnits = 14;

// Makes up leaderboard players from a text of names, one a line, and a list of countries.
// CreatePlayerInfo splits the text on first use, then draws a name and a country from the given
// random source. Lengths are counted in UTF-16 units while the text is UTF-8, so CharacterAt steps
// through it whole characters at a time and a cut never splits one.
struct Character {
    std::size_t bytes;
    int units;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts at `at`: its length in bytes and in UTF-16 units. Anything that is
// not well-formed UTF-8 is taken one byte at a time.
Character CharacterAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        bytes = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        bytes = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        bytes = 4;
    // A character cut off by the end of the text counts as single bytes, which also keeps the loop
    // below inside the string.
    if (bytes == 1 || at + bytes > text.size()) return {1, 1};
    for (std::size_t k = 1; k < bytes; ++k)
        if (!IsContinuation(static_cast<unsigned char>(text[at + k]))) return {1, 1};
    // Four-byte characters lie beyond U+FFFF and take a surrogate pair in UTF-16.
    return {bytes, bytes == 4 ? 2 : 1};
}

}  // namespace

int Utf16Length(const std::string& utf8) {
    int units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Character c = CharacterAt(utf8, at);
        units += c.units;
        at += c.bytes;
    }
    return units;
}

std::string Utf16Prefix(const std::string& utf8, int units) {
    int taken = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Character c = CharacterAt(utf8, at);
        // A two-unit character that would pass the limit is left out whole: with 13 of 14 units
        // taken, the result stays at 13.
        if (taken + c.units > units) break;
        taken += c.units;
        at += c.bytes;
    }
    return utf8.substr(0, at);
}

void LeaderBoardData::InitializeUsernames() {
    _usernames.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = usernamesText.find('\n', from);
        if (at == std::string::npos) {
            // The rest after the last newline is added even when empty, so the list has at least
            // one entry to draw from.
            _usernames.push_back(usernamesText.substr(from));
            break;
        }
        _usernames.push_back(usernamesText.substr(from, at - from));
        from = at + 1;
    }
    const bool noName = std::all_of(_usernames.begin(), _usernames.end(),
                                    [](const std::string& name) { return name.empty(); });
    // Blank lines are replaced only when no line holds a name.
    if (noName) std::fill(_usernames.begin(), _usernames.end(), Tr(kFallbackUsername));
}

PlayerInfo LeaderBoardData::CreatePlayerInfo(RandomSource& random) {
    if (_usernames.empty()) InitializeUsernames();
    PlayerInfo info;
    const int nameIndex = random.Range(0, static_cast<int>(_usernames.size()));
    info.Username = _usernames[static_cast<std::size_t>(nameIndex)];
    // A name of 15 units stays whole, while one of 16 drops to 14 or fewer.
    if (Utf16Length(info.Username) >= kLongNameUnits)
        info.Username = Utf16Prefix(info.Username, kCutNameUnits);
    // Drawn even without countries, so each player takes two draws, name first; reordering them
    // would change the players a seed gives.
    const int flagIndex = random.Range(0, static_cast<int>(countries.size()));
    if (!countries.empty()) info.Country = countries[static_cast<std::size_t>(flagIndex)];
    return info;
}

}  // namespace cl
