// SPDX-License-Identifier: MIT
// The colour-tag reader on labels built to make it work hard: n opening brackets and one closing
// one at the end (each bracket looks for the end of its tag), and a long label of ordinary tags.
// Its time should grow in step with the label's length.
//
// Run: build/bench/chromalift_bench --benchmark_filter=RichText
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/RichText.hpp"

namespace cl {
namespace {

void BM_RichTextOpenBrackets(benchmark::State& state) {
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '<') + ">";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseRichText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RichTextOpenBrackets)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

void BM_RichTextColourTags(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text +=
            "Complete your <color=green>goals</color>\nin <color=#ff8000ff>move limit!</color> ";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseRichText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RichTextColourTags)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cl
