// SPDX-License-Identifier: MIT
// Design texts: whatever the bytes, a grid that reads has the size GetArrayLength gives, stays
// within the size limits and holds only one-digit codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/DesignText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const glm::vec2 length = cl::GetArrayLength(text);
    const cl::ReadArrayResult read = cl::ReadArray(text);
    if (!read) {
        if (read.error.message.empty() || read.error.position > size) std::abort();
        return 0;
    }
    const cl::CellGrid& grid = *read.grid;
    if (grid.rows() != static_cast<int>(length.y) || grid.columns() != static_cast<int>(length.x))
        std::abort();
    if (grid.rows() < 1 || grid.columns() < 1 || grid.rows() > cl::kMaxGridRows ||
        grid.columns() > cl::kMaxGridColumns)
        std::abort();
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.columns(); ++j)
            if (grid(i, j) < 0 || grid(i, j) > 9) std::abort();
    // The row below the listed rows is never written: it stays closed. (The first character is
    // skipped whatever it is, so a text that does not open with "{" counts one row fewer.)
    for (int j = 0; j < grid.columns() && text.front() == '{'; ++j)
        if (grid(grid.rows() - 1, j) != 0) std::abort();
    return 0;
}
