// SPDX-License-Identifier: MIT
// The player's store opened on any bytes: opening never crashes or fails, and nothing it shows is
// lost. A store that opens for writing keeps every value it read and the set made after it across
// a reopen, whatever the file held before (a damaged file is moved aside and a fresh store
// begins).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/SqliteStore.hpp"

namespace {

namespace fs = std::filesystem;

// One scratch directory for the whole run, in memory where the system has a tmpfs.
const fs::path& Scratch() {
    static const fs::path dir = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "chromalift-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    static const bool cleanedAtExit = std::atexit([] {
        std::error_code ec;
        fs::remove_all(Scratch(), ec);
    }) == 0;
    (void)cleanedAtExit;
    return dir;
}

bool SameEntry(const cl::Store::Entry& a, const cl::Store::Entry& b) {
    using Type = cl::Store::Entry::Type;
    if (a.key != b.key || a.type != b.type) return false;
    switch (a.type) {
        case Type::Int:
            return a.intValue == b.intValue;
        case Type::Float:
            return std::memcmp(&a.floatValue, &b.floatValue, sizeof a.floatValue) == 0;
        case Type::Text:
            return a.text == b.text;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Scratch() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(cl::SqliteStore::FilePath(dir), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::ostringstream warnings;
    std::streambuf* err = std::cerr.rdbuf(warnings.rdbuf());  // a refused save says so there
    std::vector<cl::Store::Entry> expected;
    bool persistent = false;
    {
        auto store = cl::SqliteStore::Open(dir, warnings);
        if (!store) std::abort();
        persistent = store->persistent();
        store->SetInt("Level_ID", 7);
        expected = store->Entries();
    }
    if (persistent) {
        auto again = cl::SqliteStore::Open(dir, warnings);
        const std::vector<cl::Store::Entry> found = again->Entries();
        if (!again->persistent() || found.size() != expected.size()) std::abort();
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!SameEntry(found[i], expected[i])) std::abort();
    }
    std::cerr.rdbuf(err);
    return 0;
}
