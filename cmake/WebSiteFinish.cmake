# SPDX-License-Identifier: MIT
# Run by the browser build after the game is linked (cmake -P): completes the site in OUT with
# the page's icons (drawn by ICON_TOOL, the desktop icons' tool), its web app manifest, the
# service worker naming this build's files and a version made of their contents, and a .gz (and a
# .br, where brotli is installed) beside each file but the pictures (compressed already), for
# servers that send them compressed.
foreach(required OUT PAGE ICON_TOOL)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "WebSiteFinish.cmake needs -D${required}=...")
    endif()
endforeach()

execute_process(COMMAND "${ICON_TOOL}" --web "${OUT}" RESULT_VARIABLE icons_result)
if(NOT icons_result EQUAL 0)
    message(FATAL_ERROR "drawing the page's icons failed (${ICON_TOOL} --web ${OUT})")
endif()
configure_file("${PAGE}/manifest.webmanifest" "${OUT}/manifest.webmanifest" COPYONLY)

set(site_files index.html chromalift.js chromalift.wasm chromalift.data manifest.webmanifest
    favicon.ico apple-touch-icon.png icon-192.png icon-512.png icon-maskable-512.png)
set(contents "")
set(quoted "")
foreach(name IN LISTS site_files)
    if(NOT EXISTS "${OUT}/${name}")
        message(FATAL_ERROR "${OUT}/${name} is missing")
    endif()
    file(SHA256 "${OUT}/${name}" digest)
    string(APPEND contents "${name} ${digest}\n")
    list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 build_digest "${contents}")
string(SUBSTRING "${build_digest}" 0 16 CHROMALIFT_BUILD)
list(JOIN quoted ", " CHROMALIFT_FILES)
configure_file("${PAGE}/sw.js" "${OUT}/sw.js" @ONLY)

find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
foreach(name IN LISTS site_files ITEMS sw.js)
    if(name MATCHES "\\.(png|ico)$")
        continue()  # already compressed
    endif()
    execute_process(COMMAND "${GZIP}" -9 -n -k -f "${OUT}/${name}" RESULT_VARIABLE gz_result)
    if(NOT gz_result EQUAL 0)
        message(FATAL_ERROR "gzip ${OUT}/${name} failed")
    endif()
    if(BROTLI)
        execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${OUT}/${name}" RESULT_VARIABLE br_result)
        if(NOT br_result EQUAL 0)
            message(FATAL_ERROR "brotli ${OUT}/${name} failed")
        endif()
    endif()
endforeach()
if(NOT BROTLI)
    file(GLOB stale_br "${OUT}/*.br")
    if(stale_br)
        file(REMOVE ${stale_br})
    endif()
endif()
message(STATUS "Browser build ${CHROMALIFT_BUILD} in ${OUT}")
