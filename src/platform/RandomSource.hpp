// SPDX-License-Identifier: MIT
// One seedable stream of random draws with a range mapping of our own, so a seed gives the same
// draws with every standard library. The engine holds two: the game's source, whose draws are the
// replay contract (a seed and a list of inputs replay a game exactly), and a source for looks
// only (shake offsets, particle spread, shard spin), so an effect never changes what follows.
#pragma once

#include <cstdint>
#include <random>

namespace cl {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed);

    // Restarts the stream: the draws that follow are those of a new source with this seed.
    void Seed(std::uint32_t seed);

    // An integer in [min, max), each value equally likely; min when max <= min. Any int bounds
    // work, the full int range included. Every call advances the stream, the empty range too,
    // so whether a draw happens never depends on the bounds.
    int Range(int min, int max);

    // A float between the two bounds, both included; either order works, and min when they are
    // equal. Advances the stream by exactly one 32-bit draw.
    float Range(float min, float max);

    // Advances the stream as `draws` float draws would, for an effect that is not shown but must
    // leave the same draws to whatever follows it.
    void Skip(int draws);

    // The seed this stream last started from (to log it, so a reported game can be replayed).
    std::uint32_t seed() const { return seedValue; }
    // 32-bit draws taken since the seed: with the seed, where the stream stands (a replay starts
    // a level attempt from there).
    std::uint64_t draws() const { return drawCount; }
    // The stream as it stood after `draws` draws from `seed`.
    void Restore(std::uint32_t seed, std::uint64_t draws);

  private:
    std::uint32_t Next() {
        ++drawCount;
        return static_cast<std::uint32_t>(engine());
    }

    std::uint32_t seedValue;
    std::uint64_t drawCount = 0;
    std::mt19937 engine;
};

}  // namespace cl
