// SPDX-License-Identifier: MIT
// Level files: whatever the bytes, the reader never crashes; a file that reads, written and read
// again, gives the same catalogue, and the writer's text is its own fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/LevelRecords.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using cl::LevelRecords;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelRecords::ReadResult first = LevelRecords::ReadLevelList(text);
    if (!first.ok()) return 0;
    const std::string written = LevelRecords::WriteLevelList(first.levels);
    const LevelRecords::ReadResult second = LevelRecords::ReadLevelList(written);
    if (!second.ok() || !second.problems.empty()) std::abort();  // the writer's own text is clean
    if (!(second.levels == first.levels)) std::abort();
    if (LevelRecords::WriteLevelList(second.levels) != written) std::abort();
    return 0;
}
