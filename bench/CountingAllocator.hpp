// SPDX-License-Identifier: MIT
// Every operator new of the benchmark binary is counted, so a benchmark can report how many heap
// allocations its loop makes (a steady frame should make none).
#pragma once

namespace cl {

// Allocations through operator new (all threads) since the binary started.
long AllocationCount();

}  // namespace cl
