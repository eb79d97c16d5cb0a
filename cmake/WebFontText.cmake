# SPDX-License-Identifier: MIT
# Run by the browser build (cmake -P): writes OUT, a text holding every character the game can
# show, for the font's subset: the game's sources (its texts are literals there), its resources
# (the leaderboard's names among them) and every translation catalogue of po/, whichever exist
# when the build runs, so a catalogue added later is covered by the next build.
foreach(required SOURCE OUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "WebFontText.cmake needs -D${required}=...")
    endif()
endforeach()
file(GLOB_RECURSE texts "${SOURCE}/src/*.cpp" "${SOURCE}/src/*.hpp" "${SOURCE}/Assets/*.txt"
    "${SOURCE}/Assets/*.json" "${SOURCE}/po/*.po")
list(SORT texts)
# Every printable ASCII character, whatever the texts hold: numbers, names and keys are built
# from them at run time.
set(all " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\n")
foreach(text IN LISTS texts)
    file(READ "${text}" content)
    string(APPEND all "${content}")
endforeach()
file(WRITE "${OUT}.new" "${all}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
