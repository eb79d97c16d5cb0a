// SPDX-License-Identifier: MIT
#include "platform/RecycledMemory.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CL_POISON_RECYCLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CL_POISON_RECYCLED 1
#endif
#endif
#ifdef CL_POISON_RECYCLED
#include <sanitizer/asan_interface.h>
#endif

namespace cl {
namespace {

// Sizes up to kSmall in steps of kGrain, carved from pieces of kPieceBytes; larger ones in
// powers of two, each taken from the heap on its own the first time.
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kSmall = 4096;
constexpr std::size_t kSmallClasses = kSmall / kGrain;
constexpr int kFirstLargeShift = 13;  // 8 KiB
constexpr std::size_t kClasses =
    kSmallClasses + std::bit_width(kLargestRecycledBlock) - 1 - kFirstLargeShift + 1;
constexpr std::size_t kPieceBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= kSmall) return bytes == 0 ? 0 : (bytes - 1) / kGrain;
    return kSmallClasses + static_cast<std::size_t>(std::bit_width(bytes - 1)) - kFirstLargeShift;
}

std::size_t SizeOf(std::size_t index) {
    if (index < kSmallClasses) return (index + 1) * kGrain;
    return std::size_t{1} << (index - kSmallClasses + kFirstLargeShift);
}

void Poison(void* block, std::size_t bytes) {
#ifdef CL_POISON_RECYCLED
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}
void Unpoison(void* block, std::size_t bytes) {
#ifdef CL_POISON_RECYCLED
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

// Every piece ever taken stays listed here, so it stays reachable (a leak checker sees it kept,
// not lost) even after the thread that took it has ended.
std::mutex& PiecesLock() {
    static std::mutex lock;
    return lock;
}
std::vector<void*>& Pieces() {
    static auto* pieces = new std::vector<void*>();
    return *pieces;
}

// Puts a block of `size` bytes at the head of a free list; only its link stays readable.
void Push(FreeBlock*& head, void* block, std::size_t size) {
    Unpoison(block, sizeof(FreeBlock));
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    Poison(static_cast<char*>(block) + sizeof(FreeBlock), size - sizeof(FreeBlock));
}

// Each thread keeps free lists of its own, so taking and giving need no lock.
struct ThreadPool {
    std::array<FreeBlock*, kClasses> free{};
    char* piece = nullptr;
    std::size_t left = 0;

    static void* Keep(void* taken);

    void* Carve(std::size_t bytes) {
        if (bytes > kSmall) return Keep(::operator new(bytes));
        if (left < bytes) {
            // What is left of the piece becomes free blocks of the largest class it fills.
            while (left >= kGrain) {
                const std::size_t size = std::min(left, kSmall) / kGrain * kGrain;
                Push(free[ClassOf(size)], piece, size);
                piece += size;
                left -= size;
            }
            piece = static_cast<char*>(Keep(::operator new(kPieceBytes)));
            left = kPieceBytes;
            Poison(piece, kPieceBytes);
        }
        void* block = piece;
        piece += bytes;
        left -= bytes;
        return block;
    }
};

void* ThreadPool::Keep(void* taken) {
    std::lock_guard<std::mutex> hold(PiecesLock());
    Pieces().push_back(taken);
    return taken;
}

// A pool outlives its thread: when the thread ends, its pool (free lists and all) waits here for
// the next thread to start, so threads made again and again (the editor's simulations) reuse the
// same memory instead of each growing a pool of its own.
std::vector<ThreadPool*>& Retired() {
    static auto* retired = new std::vector<ThreadPool*>();
    return *retired;
}

thread_local ThreadPool* current = nullptr;
thread_local bool ended = false;  // this thread's pool was retired (the thread is ending)

struct Retirement {
    ~Retirement() {
        if (!current) return;
        std::lock_guard<std::mutex> hold(PiecesLock());
        Retired().push_back(current);
        current = nullptr;
        ended = true;
    }
};

// This thread's pool; none once the thread is ending (what is freed then stays unused).
ThreadPool* Pool() {
    if (current || ended) return current;
    thread_local Retirement retirement;
    (void)retirement;
    std::lock_guard<std::mutex> hold(PiecesLock());
    if (!Retired().empty()) {
        current = Retired().back();
        Retired().pop_back();
    } else {
        current = new ThreadPool();
        Pieces().push_back(current);  // reachable, like the pieces
    }
    return current;
}

}  // namespace

void* TakeRecycled(std::size_t bytes) {
    if (bytes > kLargestRecycledBlock) return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    const std::size_t size = SizeOf(index);
    ThreadPool* pool = Pool();
    if (!pool) return ::operator new(size);  // a thread that is ending
    void* block;
    if (FreeBlock* head = pool->free[index]) {
        Unpoison(head, sizeof(FreeBlock));
        pool->free[index] = head->next;
        block = head;
    } else {
        block = pool->Carve(size);
    }
    Unpoison(block, size);
    return block;
}

void GiveRecycled(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargestRecycledBlock) {
        ::operator delete(block, bytes);
        return;
    }
    const std::size_t index = ClassOf(bytes);
    if (ThreadPool* pool = Pool()) Push(pool->free[index], block, SizeOf(index));
}

}  // namespace cl
