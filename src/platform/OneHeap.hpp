// SPDX-License-Identifier: MIT
// UseOneHeap: every thread allocates from the process's one heap instead of taking a malloc arena
// of its own. For a process whose helper threads allocate what the whole process then keeps (the
// GL driver, loaded on a thread while the main one builds the first frame): in an arena of their
// own those blocks would sit in pages of their own, beside the heap's free space.
#pragma once

namespace cl {

// Call before any thread but the main one allocates. Does nothing where the C library has no
// such setting.
void UseOneHeap();

}  // namespace cl
