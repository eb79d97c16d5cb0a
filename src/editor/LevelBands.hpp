// SPDX-License-Identifier: MIT
// LevelBands: the win rate each simulated player should reach on each catalogue entry, as the
// designers wrote it in Assets/Resources/level-bands.json ({"bands": [{"entry": K, "casual":
// [low, high], ...}]}, rates from 0 to 1). The tutorials (entries 0 to 3) are not listed there:
// greedy always wins them and the others do 98 % of the time or more.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

struct WinBand {
    double low = 0.0;
    double high = 1.0;
    bool Holds(double rate) const { return rate >= low && rate <= high; }
    double middle() const { return (low + high) / 2.0; }
};

class LevelBands {
  public:
    // The file beside the level file.
    static std::filesystem::path FileBeside(const std::filesystem::path& levelFile);
    // Reads the file; none, with *why, when it is missing or not a bands document (an entry
    // listed twice, a band out of 0..1 or upside down).
    static std::optional<LevelBands> Read(const std::filesystem::path& file, std::string* why);
    static std::optional<LevelBands> Parse(std::string_view text, std::string* why);

    // The band of bot on entry, or none when the file gives the entry none.
    std::optional<WinBand> For(int entry, std::string_view bot) const;

  private:
    std::map<int, std::map<std::string, WinBand, std::less<>>> bands_;
};

}  // namespace cl
