// SPDX-License-Identifier: MIT
#include "platform/RandomSource.hpp"

#include <algorithm>

namespace cl {

RandomSource::RandomSource(std::uint32_t seed) : seedValue(seed), engine(seed) {}

void RandomSource::Seed(std::uint32_t seed) {
    seedValue = seed;
    drawCount = 0;
    engine.seed(seed);
}

void RandomSource::Restore(std::uint32_t seed, std::uint64_t draws) {
    Seed(seed);
    engine.discard(draws);
    drawCount = draws;
}

int RandomSource::Range(int min, int max) {
    std::uint32_t draw = Next();
    if (max <= min) return min;
    // The span fits in 32 bits even for the full int range (2^32 - 1).
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws at or above the largest multiple of span are rejected, so every remainder is equally
    // likely; at most half of all draws are ever rejected.
    constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
    const std::uint64_t limit = kDraws - kDraws % span;
    while (draw >= limit)
        draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float RandomSource::Range(float min, float max) {
    const std::uint32_t draw = Next();
    if (min == max) return min;
    // Dividing by 2^32 - 1 reaches both ends. Double arithmetic, then a clamp, keeps rounding to
    // float from stepping outside the bounds.
    const double t = static_cast<double>(draw) / 4294967295.0;
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    const float result = static_cast<float>(value);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

void RandomSource::Skip(int draws) {
    if (draws <= 0) return;
    engine.discard(static_cast<unsigned long long>(draws));
    drawCount += static_cast<std::uint64_t>(draws);
}

}  // namespace cl
