// SPDX-License-Identifier: MIT
// The command line: whatever the arguments (NUL-separated in the input), parsing returns options
// or an exit status, and never crashes or throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"chromalift"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    if (words.size() > 64) return 0;
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());

    // Help and usage messages are expected; keep them off the fuzzer's output.
    std::ostringstream sink;
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
    const cl::ParseResult result = cl::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);

    if (const int* status = std::get_if<int>(&result)) {
        if (*status != 0 && *status != 2) std::abort();
        return 0;
    }
    const cl::Options& o = std::get<cl::Options>(result);
    if (o.frames < 0 || o.levels < 0 || (o.level && *o.level < 0)) std::abort();
    return 0;
}
