// SPDX-License-Identifier: MIT
// Recycled memory for what play makes and removes again and again: scene objects and their
// components, their lists of children and components, tweens and routine frames. A freed block
// goes to a free list of its size and serves the next thing of that size, so once a level has
// reached its peak of live objects its frames take nothing from the heap.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace cl {

// Blocks up to this size are recycled (a scene's list of its objects included); larger ones go
// to the heap as usual.
inline constexpr std::size_t kLargestRecycledBlock = 1024 * 1024;

// A block of at least `bytes` (aligned as operator new aligns). Each thread's pool grows from the
// heap in large pieces, kept for the life of the process; a thread that ends leaves its pool to
// the next thread that starts.
void* TakeRecycled(std::size_t bytes);
// Gives back a block of TakeRecycled(bytes), on any thread, with the same `bytes`.
void GiveRecycled(void* block, std::size_t bytes) noexcept;

// Base for a class whose objects come and go during play: new and delete use recycled blocks.
// Needs a virtual destructor wherever objects are deleted through a base pointer (the sized
// delete then learns the whole object's size).
struct RecycledObject {
    static void* operator new(std::size_t bytes) { return TakeRecycled(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        GiveRecycled(block, bytes);
    }
};

// A standard allocator over the recycled blocks, for the containers such objects own.
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(TakeRecycled(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { GiveRecycled(block, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const RecycledAllocator&, const RecycledAllocator<U>&) noexcept {
        return true;
    }
};

template <class T>
using RecycledVector = std::vector<T, RecycledAllocator<T>>;

}  // namespace cl
