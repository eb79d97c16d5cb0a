// SPDX-License-Identifier: MIT
#include "platform/OneHeap.hpp"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cl {

void UseOneHeap() {
#if defined(__linux__) && defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace cl
