// SPDX-License-Identifier: MIT
// BackHeapWithHugePages: for a short run that touches much fresh memory once (a screenshot: the
// GL driver's buffers and textures, the frame read back), the heap is backed by transparent huge
// pages, so the kernel takes one fault for each 2 MiB instead of one for each 4 KiB page.
#pragma once

#include <cstddef>

namespace cl {

// Large blocks come from the heap instead of mappings of their own, every thread allocates from
// it, and the heap, grown now by at least `bytes`, is marked for huge pages. The memory is only
// taken as it is touched, but a touched huge page is resident whole: not for a process that lives
// long. Does nothing where the C library or the kernel offers no such thing.
void BackHeapWithHugePages(std::size_t bytes);

}  // namespace cl
