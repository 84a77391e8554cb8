# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later

include_guard(GLOBAL)
include(GNUInstallDirs)

# Spelling dictionaries: the engine's .bdic files are installed to POSTVANE_INSTALL_DICTIONARYDIR (below the
# data folder, for the installed program to find). Whatever makes them hands them over with
#   postvane_install_dictionaries(<file>...)
# from any folder of the project; they go into `cmake --install` and the package with everything else.
set(POSTVANE_INSTALL_DICTIONARYDIR ${CMAKE_INSTALL_DATADIR}/postvane/qtwebengine_dictionaries)

function(postvane_install_dictionaries)
    install(FILES ${ARGN} DESTINATION ${POSTVANE_INSTALL_DICTIONARYDIR})
endfunction()

# They are made here, at build time, from the system's hunspell dictionaries (Debian: hunspell-es,
# hunspell-ca, hunspell-en-us) with Qt WebEngine's converter (qwebengine_convert_dict, Debian:
# qt6-webengine-dev-tools). A language whose hunspell dictionary is missing, or all of them when the
# converter is, is left out; the program checks the others.
#   postvane_dictionaries               target (built with "all") that makes the .bdic files
#   POSTVANE_DICTIONARIES_BUILD_DIR     where: "qtwebengine_dictionaries" beside the executable
#   POSTVANE_DICTIONARY_FILES           the .bdic files made
#   POSTVANE_DICTIONARIES_RELATIVE      the installed folder as seen from the installed executable, where
#                                       the program looks (postvane_webengine has it as a definition)
set(POSTVANE_HUNSPELL_DIR "/usr/share/hunspell" CACHE PATH "Folder of the hunspell dictionaries to convert")
set(POSTVANE_DICTIONARIES_BUILD_DIR "${CMAKE_BINARY_DIR}/qtwebengine_dictionaries")
file(RELATIVE_PATH POSTVANE_DICTIONARIES_RELATIVE "${CMAKE_INSTALL_FULL_BINDIR}"
    "${CMAKE_INSTALL_PREFIX}/${POSTVANE_INSTALL_DICTIONARYDIR}")

find_program(POSTVANE_CONVERT_DICT qwebengine_convert_dict
    PATHS /usr/lib/qt6/libexec /usr/libexec/qt6 "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}"
    DOC "Qt WebEngine's dictionary converter")

# Engine language name, hunspell dictionary name.
set(_postvane_languages "es-ES:es_ES" "ca-ES:ca_ES" "en-US:en_US")
set(POSTVANE_DICTIONARY_FILES "")
if(NOT POSTVANE_CONVERT_DICT)
    message(STATUS "Spelling dictionaries: qwebengine_convert_dict not found (qt6-webengine-dev-tools); none built")
else()
    foreach(_pair IN LISTS _postvane_languages)
        string(REPLACE ":" ";" _pair "${_pair}")
        list(GET _pair 0 _language)
        list(GET _pair 1 _hunspell)
        set(_source "${POSTVANE_HUNSPELL_DIR}/${_hunspell}.dic")
        if(NOT EXISTS "${_source}" OR NOT EXISTS "${POSTVANE_HUNSPELL_DIR}/${_hunspell}.aff")
            message(STATUS "Spelling dictionaries: ${_hunspell} not in ${POSTVANE_HUNSPELL_DIR}; ${_language} left out")
            continue()
        endif()
        set(_output "${POSTVANE_DICTIONARIES_BUILD_DIR}/${_language}.bdic")
        add_custom_command(OUTPUT "${_output}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${POSTVANE_DICTIONARIES_BUILD_DIR}"
            COMMAND "${POSTVANE_CONVERT_DICT}" "${_source}" "${_output}"
            DEPENDS "${_source}" "${POSTVANE_HUNSPELL_DIR}/${_hunspell}.aff"
            COMMENT "Converting the ${_language} spelling dictionary"
            VERBATIM)
        list(APPEND POSTVANE_DICTIONARY_FILES "${_output}")
    endforeach()
endif()
add_custom_target(postvane_dictionaries ALL DEPENDS ${POSTVANE_DICTIONARY_FILES})
if(POSTVANE_DICTIONARY_FILES)
    postvane_install_dictionaries(${POSTVANE_DICTIONARY_FILES})
endif()
