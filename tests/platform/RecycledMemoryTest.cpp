// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/RecycledFunction.hpp"
#include "platform/RecycledMemory.hpp"

namespace cl {
namespace {

TEST(RecycledMemoryTest, AGivenBlockServesTheNextTakeOfItsSizeAndBlocksAreAlignedAndApart) {
    struct Case {
        std::size_t first, second;
        bool same;
    };
    // Sizes share a block when they round up to the same multiple of the alignment.
    const Case cases[] = {{24, 24, true},     {17, 32, true},     {33, 40, true},
                          {1009, 1024, true}, {5000, 8192, true}, {8193, 9000, true},
                          {16, 17, false},    {64, 128, false},   {4096, 4097, false}};
    for (const Case& c : cases) {
        void* a = TakeRecycled(c.first);
        GiveRecycled(a, c.first);
        void* b = TakeRecycled(c.second);
        EXPECT_EQ(a == b, c.same) << c.first << " then " << c.second;
        GiveRecycled(b, c.second);
    }
    std::vector<void*> taken;
    for (int i = 0; i < 5000; ++i) {  // several of the pool's pieces
        void* block = TakeRecycled(48);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, i & 0xff, 48);  // a block overlapping another would show below
        taken.push_back(block);
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(taken[i])[47], i & 0xff) << i;
    for (void* block : taken)
        GiveRecycled(block, 48);
}

TEST(RecycledMemoryTest, LargeBlocksContainersObjectsAndOtherThreadsWork) {
    void* large = TakeRecycled(kLargestRecycledBlock + 1);
    std::memset(large, 1, kLargestRecycledBlock + 1);
    GiveRecycled(large, kLargestRecycledBlock + 1);
    GiveRecycled(nullptr, 16);

    std::vector<std::string, RecycledAllocator<std::string>> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("a name long enough to live on the heap " + std::to_string(i));
    EXPECT_EQ(names[299], "a name long enough to live on the heap 299");

    struct Thing : RecycledObject {
        virtual ~Thing() = default;
        int value = 7;
    };
    struct BiggerThing : Thing {
        char more[200] = {};
    };
    std::unique_ptr<Thing> thing = std::make_unique<BiggerThing>();
    EXPECT_EQ(thing->value, 7);
    thing.reset();  // the sized delete gives back the whole BiggerThing

    // A block taken on one thread may be given back on another, and the other thread's pool
    // outlives it.
    void* crossing = nullptr;
    std::thread([&] { crossing = TakeRecycled(64); }).join();
    GiveRecycled(crossing, 64);

    // A thread that ends hands its pool to the next thread to start: threads made again and
    // again do not each grow memory of their own.
    void* first = nullptr;
    void* second = nullptr;
    std::thread([&] {
        first = TakeRecycled(96);
        GiveRecycled(first, 96);
    }).join();
    std::thread([&] { second = TakeRecycled(96); }).join();
    EXPECT_EQ(first, second);
    GiveRecycled(second, 96);
}

TEST(RecycledFunctionTest, CallsMovesAndDestroysWhatItHolds) {
    auto counted = std::make_shared<int>(0);
    RecycledFunction<int(int)> add;
    EXPECT_FALSE(add);
    add = [counted, big = std::string(100, 'x')](int x) {
        return x + static_cast<int>(big.size());
    };
    EXPECT_EQ(counted.use_count(), 2);
    ASSERT_TRUE(add);
    EXPECT_EQ(add(1), 101);
    RecycledFunction<int(int)> moved = std::move(add);
    EXPECT_FALSE(add);
    EXPECT_EQ(moved(2), 102);
    moved = nullptr;
    EXPECT_EQ(counted.use_count(), 1);  // the captures are destroyed with the function

    std::function<void()> empty;
    EXPECT_FALSE(RecycledFunction<void()>(empty));
    int calls = 0;
    std::function<void()> full = [&] { ++calls; };
    RecycledFunction<void()> wrapped(full);
    wrapped();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cl
