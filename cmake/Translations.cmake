# SPDX-License-Identifier: MIT
# The game's translations: each po/<language>.po listed in po/LINGUAS becomes
# locale/<language>/LC_MESSAGES/chromalift.mo in the build tree (where a binary run from the build
# tree finds it) and is installed under share/locale. msgfmt --check refuses a catalogue whose
# formats (%d, %s) do not match the English. scripts/update-po.sh refreshes the catalogues.
include(GNUInstallDirs)
find_program(CHROMALIFT_MSGFMT msgfmt REQUIRED)  # the gettext package

file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" chromalift_linguas REGEX "^[^#]")
set(CHROMALIFT_LANGUAGES ${chromalift_linguas})
set(CHROMALIFT_LOCALE_OUT "${CMAKE_BINARY_DIR}/locale")
set(chromalift_mo_files)
foreach(lang IN LISTS CHROMALIFT_LANGUAGES)
    set(mo "${CHROMALIFT_LOCALE_OUT}/${lang}/LC_MESSAGES/chromalift.mo")
    add_custom_command(OUTPUT "${mo}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CHROMALIFT_LOCALE_OUT}/${lang}/LC_MESSAGES"
        COMMAND "${CHROMALIFT_MSGFMT}" --check -o "${mo}" "${CMAKE_SOURCE_DIR}/po/${lang}.po"
        DEPENDS "${CMAKE_SOURCE_DIR}/po/${lang}.po"
        COMMENT "Compiling the ${lang} translations")
    list(APPEND chromalift_mo_files "${mo}")
    if(NOT EMSCRIPTEN)
        install(FILES "${mo}" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES")
    endif()
endforeach()
add_custom_target(chromalift_translations ALL DEPENDS ${chromalift_mo_files})

# A desktop entry or metainfo file (configured from data/) with every language's texts merged
# in by msgfmt: template is the English file, out the merged one.
function(chromalift_merge_translations kind template out)
    set(po_files)
    foreach(lang IN LISTS CHROMALIFT_LANGUAGES)
        list(APPEND po_files "${CMAKE_SOURCE_DIR}/po/${lang}.po")
    endforeach()
    add_custom_command(OUTPUT "${out}"
        COMMAND "${CHROMALIFT_MSGFMT}" "--${kind}" "--template=${template}"
            -d "${CMAKE_SOURCE_DIR}/po" -o "${out}"
        DEPENDS "${template}" ${po_files} "${CMAKE_SOURCE_DIR}/po/LINGUAS"
        COMMENT "Merging the translations into ${out}")
endfunction()

# Every text the game shows, extracted from the sources as scripts/update-po.sh does, has a
# translation in every language.
if(CHROMALIFT_TESTS)
    add_test(NAME TranslationsComplete
        COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/update-po.sh" --check)
endif()
