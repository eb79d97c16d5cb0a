# SPDX-License-Identifier: MIT
# The reference window of scripts/bench-compare.sh: SDL2 and GL ES 3.0 drawing one triangle, with
# nothing of the game (bench/bare/BareWindow.cpp).
if(CHROMALIFT_BENCH)
    add_executable(chromalift_bare_window bench/bare/BareWindow.cpp)
    target_link_libraries(chromalift_bare_window PRIVATE SDL2::SDL2)
endif()
