# SPDX-License-Identifier: MIT
# libFuzzer targets of tests/fuzz/ (clang only, with the fuzz preset): one executable per
# Fuzz*.cpp, named fuzz_<name>, all built by the target chromalift_fuzzers. Every library they
# link is instrumented for coverage; AddressSanitizer and UndefinedBehaviorSanitizer come from
# CHROMALIFT_SANITIZE. scripts/fuzz.sh builds and runs them.
option(CHROMALIFT_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)
if(NOT CHROMALIFT_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CHROMALIFT_FUZZ needs clang (the fuzz preset sets it)")
endif()

# -Wno-unknown-warning-option: the common warning set holds GCC-only options. -fno-sanitize=function:
# clang 14 cannot emit that check's prologue for a coroutine ("Cannot represent a difference across
# sections"), and the engine's tweens are coroutines.
target_compile_options(chromalift_warnings INTERFACE -fsanitize=fuzzer-no-link -Wno-unknown-warning-option
    -fno-sanitize=function)

# The readers under test, compiled once for every target: the game's libraries would bring the
# window and the whole game, which the targets do not need.
add_library(chromalift_fuzzed STATIC
    "${CMAKE_SOURCE_DIR}/src/levels/DesignText.cpp"
    "${CMAKE_SOURCE_DIR}/src/levels/LevelRecords.cpp"
    "${CMAKE_SOURCE_DIR}/src/levels/BlockType.cpp"
    "${CMAKE_SOURCE_DIR}/src/board/rules/SavedPosition.cpp"
    "${CMAKE_SOURCE_DIR}/src/economy/CurrencyManager.cpp"
    "${CMAKE_SOURCE_DIR}/src/platform/VorletHelper.cpp"
    "${CMAKE_SOURCE_DIR}/src/platform/render/RichText.cpp"
    "${CMAKE_SOURCE_DIR}/src/app/CommandLine.cpp")
target_link_libraries(chromalift_fuzzed PUBLIC chromalift_platform CLI11::CLI11)
# The readers come from several folders, so the targets see the whole source tree.
target_include_directories(chromalift_fuzzed PUBLIC "${CMAKE_SOURCE_DIR}/src")

add_custom_target(chromalift_fuzzers)
file(GLOB fuzz_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/fuzz/Fuzz*.cpp")
foreach(source IN LISTS fuzz_sources)
    get_filename_component(stem "${source}" NAME_WE)
    string(REGEX REPLACE "^Fuzz" "" stem "${stem}")
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" stem "${stem}")
    string(TOLOWER "fuzz_${stem}" target)
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE chromalift_fuzzed)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(chromalift_fuzzers ${target})
endforeach()
