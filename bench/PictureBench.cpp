// SPDX-License-Identifier: MIT
// Painting pictures on the CPU: every picture the game registers, painted once per iteration, the
// work a first frame does before it can draw.
//
// Run: build/bench/chromalift_bench --benchmark_filter=Picture
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/render/BuiltInPictures.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureRasterizer.hpp"
#include "scenes/GamePictures.hpp"

namespace cl {
namespace {

void BM_PictureRasterizeAll(benchmark::State& state) {
    RegisterBuiltInPictures();
    RegisterGamePictures();
    std::vector<std::shared_ptr<const PictureRecipe>> recipes;
    for (const std::string& name : PictureBook::Names())
        recipes.push_back(PictureBook::Find(name));
    std::size_t pixels = 0;
    for (auto _ : state) {
        for (const auto& recipe : recipes) {
            const PixelImage image = RasterizePicture(*recipe);
            pixels += image.rgba.size() / 4;
            benchmark::DoNotOptimize(image.rgba.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(recipes.size());
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PictureRasterizeAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cl
