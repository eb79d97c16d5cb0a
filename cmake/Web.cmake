# SPDX-License-Identifier: MIT
# The browser build (the `web` preset, Emscripten): the play scene on the web platform layer
# (src/platform/web) and the shared renderer. No SDL, SQLite, ImGui or level editor is built; the
# page is src/platform/web/page/index.html, and the four files the page needs land in
# CHROMALIFT_WEB_OUTPUT.
set(CHROMALIFT_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH
    "Where index.html, chromalift.js, chromalift.wasm and chromalift.data are written")
set(CHROMALIFT_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The font packed into the data file (fonts-dejavu-core's, as the desktop uses)")

# Header-only libraries come from the Debian packages. Emscripten must not search the host's
# /usr/include as a whole (its C library headers would shadow the browser's), so only these
# folders are linked into an include folder of their own.
set(web_host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${web_host_include}")
foreach(header_dir nlohmann glm stb)
    if(NOT EXISTS "/usr/include/${header_dir}")
        message(FATAL_ERROR "/usr/include/${header_dir} is missing: run ./web, which installs it")
    endif()
    file(CREATE_LINK "/usr/include/${header_dir}" "${web_host_include}/${header_dir}" SYMBOLIC)
endforeach()

add_library(chromalift_web_options INTERFACE)
target_compile_options(chromalift_web_options INTERFACE -Wall -Wextra -Wpedantic
    $<$<BOOL:${CHROMALIFT_WERROR}>:-Werror>
    # The coroutine shim above, and EM_JS's names.
    -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension
    # The game reads its level file through exceptions.
    -fexceptions)
# What the C++ library of this Emscripten release lacks (<coroutine>, floating-point charconv).
target_include_directories(chromalift_web_options SYSTEM INTERFACE "${web_host_include}"
    "${CMAKE_SOURCE_DIR}/src/platform/web/compat")
target_compile_options(chromalift_web_options INTERFACE
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/compat/FloatCharconv.hpp")
target_include_directories(chromalift_web_options INTERFACE "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(chromalift_web_options INTERFACE
    CHROMALIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

function(chromalift_web_sources out)
    set(found)
    foreach(pattern IN LISTS ARGN)
        file(GLOB_RECURSE matched CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${pattern}")
        list(APPEND found ${matched})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The engine: everything of src/platform but the SQLite store and the SDL window, input, sound,
# clipboard, editor overlay and SDL2_ttf glyphs.
chromalift_web_sources(platform_sources platform/*.cpp)
list(FILTER platform_sources EXCLUDE REGEX "/src/platform/(audio/|SqliteStore\\.cpp$)")
list(FILTER platform_sources EXCLUDE REGEX
    "/render/(Window|BackBufferCopy|WindowLoop|WindowDisplay|EventPump|ControllerRumble|ImGuiLayer|KeyTrickle|StopSignals|SystemClipboard|TtfFontFace|Screenshot|FramePacer)\\.cpp$")
add_library(chromalift_platform STATIC ${platform_sources})
target_link_libraries(chromalift_platform PUBLIC chromalift_web_options)
include(cmake/BuildInfo.cmake)
include(cmake/Translations.cmake)

# The game, without the level editor and its scene.
chromalift_web_sources(game_sources levels/*.cpp board/*.cpp flow/*.cpp economy/*.cpp screens/*.cpp
    leaderboard/*.cpp scenes/*.cpp)
list(FILTER game_sources EXCLUDE REGEX "/src/scenes/(EditorScene|SceneList)\\.cpp$")
add_library(chromalift_game STATIC ${game_sources})
target_link_libraries(chromalift_game PUBLIC chromalift_platform)

# The font, cut down to the characters the game can show (WebFontText.cmake gathers them), with
# Debian's fonttools: most of the data file was glyphs no text uses.
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset (Debian's fonttools) is missing: run ./web, which installs it")
endif()
set(web_font_text "${CMAKE_BINARY_DIR}/font-text.txt")
set(web_font "${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE web_font_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/*.hpp" "${CMAKE_SOURCE_DIR}/Assets/*.txt"
    "${CMAKE_SOURCE_DIR}/Assets/*.json" "${CMAKE_SOURCE_DIR}/po/*.po")
add_custom_command(OUTPUT "${web_font}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}" "-DOUT=${web_font_text}"
        -P "${CMAKE_SOURCE_DIR}/cmake/WebFontText.cmake"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/font"
    COMMAND "${PYFTSUBSET}" "${CHROMALIFT_WEB_FONT}" "--text-file=${web_font_text}"
        "--output-file=${web_font}" --no-hinting --layout-features=kern --name-IDs=* --drop-tables+=FFTM
    DEPENDS ${web_font_sources} "${CHROMALIFT_WEB_FONT}"
        "${CMAKE_SOURCE_DIR}/cmake/WebFontText.cmake"
    COMMENT "Cutting the font down to the characters the game shows")
add_custom_target(chromalift_web_font DEPENDS "${web_font}")

add_executable(chromalift src/app/WebMain.cpp)
add_dependencies(chromalift chromalift_web_font)
target_link_libraries(chromalift PRIVATE chromalift_game)
set_target_properties(chromalift PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CHROMALIFT_WEB_OUTPUT}")
target_link_options(chromalift PRIVATE
    -fexceptions
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -lopenal
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_chromalift_page_state,_chromalift_cell_point,_chromalift_store_refused,_chromalift_page_leaving
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8
    "--pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/IndexedDbStore.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/Assets@/Assets"
    # The compiled catalogues, where the page looks for the browser's language.
    "--preload-file=${CHROMALIFT_LOCALE_OUT}@/locale"
    "--preload-file=${web_font}@/Assets/Fonts/DejaVuSans-Bold.ttf")
add_dependencies(chromalift chromalift_translations)
set_property(TARGET chromalift APPEND PROPERTY LINK_DEPENDS ${chromalift_mo_files}
    "${CMAKE_SOURCE_DIR}/Assets/Resources/level.json"
    "${CMAKE_SOURCE_DIR}/Assets/Resources/usernames.txt"
    "${CMAKE_SOURCE_DIR}/src/platform/web/IndexedDbStore.js" "${web_font}")

# The page says "Loading…" before the game's catalogues have arrived: it carries that text's
# translations itself, as a JavaScript object of language and text.
set(loading_texts "")
foreach(lang IN LISTS CHROMALIFT_LANGUAGES)
    set(po "${CMAKE_SOURCE_DIR}/po/${lang}.po")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${po}")
    file(READ "${po}" po_text)
    if(po_text MATCHES "\nmsgid \"Loading…\"\nmsgstr \"([^\"\n]+)\"")
        string(APPEND loading_texts ", \"${lang}\": \"${CMAKE_MATCH_1}\"")
    endif()
endforeach()
string(REGEX REPLACE "^, " "" loading_texts "${loading_texts}")
set(CHROMALIFT_LOADING_TEXTS "{${loading_texts}}")
configure_file("${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html"
    "${CHROMALIFT_WEB_OUTPUT}/index.html" @ONLY)

# The rest of the site: icons, manifest, service worker and compressed copies (WebSiteFinish.cmake).
# The icons come from the desktop build's icon tool, a program of the host.
set(CHROMALIFT_ICON_TOOL "" CACHE FILEPATH
    "The host's chromalift-icons (the desktop build's), which draws the page's icons")
if(NOT CHROMALIFT_ICON_TOOL OR NOT EXISTS "${CHROMALIFT_ICON_TOOL}")
    message(FATAL_ERROR "CHROMALIFT_ICON_TOOL must name the desktop build's chromalift-icons: "
                        "run ./web, which builds it")
endif()
set(web_page "${CMAKE_SOURCE_DIR}/src/platform/web/page")
add_custom_command(OUTPUT "${CHROMALIFT_WEB_OUTPUT}/sw.js"
    COMMAND "${CMAKE_COMMAND}" "-DOUT=${CHROMALIFT_WEB_OUTPUT}" "-DPAGE=${web_page}"
        "-DICON_TOOL=${CHROMALIFT_ICON_TOOL}" -P "${CMAKE_SOURCE_DIR}/cmake/WebSiteFinish.cmake"
    DEPENDS chromalift "${CMAKE_SOURCE_DIR}/cmake/WebSiteFinish.cmake" "${web_page}/sw.js"
        "${web_page}/manifest.webmanifest" "${web_page}/index.html" "${CHROMALIFT_ICON_TOOL}"
    COMMENT "Completing the site: icons, manifest, service worker, compressed copies")
add_custom_target(chromalift_web_site ALL DEPENDS "${CHROMALIFT_WEB_OUTPUT}/sw.js")
