// SPDX-License-Identifier: MIT
// The kept level in progress, read from whatever the store holds: any bytes either read or are
// refused with a reason; what reads writes back to a text that reads as the same position, and
// checking it against a level never fails on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/rules/SavedPosition.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cl::rules::SavedPositionRead read = cl::rules::ReadSavedPosition(text);
    if (!read.position) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    const cl::rules::SavedPositionRead again =
        cl::rules::ReadSavedPosition(cl::rules::WriteSavedPosition(*read.position));
    if (!again.position || !(*again.position == *read.position)) std::abort();
    cl::LevelRecords::Level level;
    level.move = 10;
    level.typeCount = 4;
    level.orders = {{11, 20}};
    level.levelDesign = "{{1, 1, 1}, {0, 0, 0}, {0, 2, 0}}";
    for (const int levelNumber : {0, read.position->levelNumber})
        (void)cl::rules::Misfit(*read.position, level, levelNumber);
    return 0;
}
