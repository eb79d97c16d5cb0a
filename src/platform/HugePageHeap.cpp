// SPDX-License-Identifier: MIT
#include "platform/HugePageHeap.hpp"

#include "platform/OneHeap.hpp"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace cl {

void BackHeapWithHugePages([[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr int kLargestFromHeap = 32 * 1024 * 1024;  // the most malloc allows
    if (mallopt(M_MMAP_THRESHOLD, kLargestFromHeap) == 0) return;
    // Every thread takes from this one heap, or the threads that load the driver and paint
    // would fill arenas of their own with ordinary pages.
    UseOneHeap();
    // The heap grows by `bytes` at once and never gives memory back, so it stays one area.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes) * 2);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block larger than what the heap has left makes it grow by the block and the pad.
    // (volatile: a block freed unused may be left out altogether).
    void* volatile grow = std::malloc(1024 * 1024);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (before + page - 1) / page * page;
    if (after > from) madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE);
#endif
}

}  // namespace cl
