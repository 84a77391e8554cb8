# Spelling dictionaries for the engine, in its own binary format, built from the system's hunspell
# dictionaries (Debian: hunspell-es, hunspell-ca, hunspell-en-us) with Qt WebEngine's converter
# (qwebengine_convert_dict, Debian: qt6-webengine-dev-tools). A language whose hunspell dictionary or
# the converter is missing is left out, and the program checks the others.
#
# What this file gives the rest of the build:
#   postvane_dictionaries                target (built with "all") that makes the .bdic files
#   POSTVANE_DICTIONARIES_BUILD_DIR      where they are made: "qtwebengine_dictionaries" beside the executable
#   POSTVANE_DICTIONARY_FILES            the .bdic files that are made
#   POSTVANE_DICTIONARIES_INSTALL_DIR    cache variable: where an installation puts them (relative to the
#                                        install prefix, or absolute)
#   POSTVANE_DICTIONARIES_RELATIVE       that folder as seen from the installed executable (bin), which
#                                        the program looks in (postvane_webengine has it as a definition)
#   postvane_install_dictionaries([COMPONENT <name>])
#                                        install rules putting the files into POSTVANE_DICTIONARIES_INSTALL_DIR
include_guard(GLOBAL)
include(GNUInstallDirs)

set(POSTVANE_DICTIONARIES_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/postvane/qtwebengine_dictionaries" CACHE STRING
    "Where the spelling dictionaries are installed")
set(POSTVANE_HUNSPELL_DIR "/usr/share/hunspell" CACHE PATH "Folder of the hunspell dictionaries to convert")
set(POSTVANE_DICTIONARIES_BUILD_DIR "${CMAKE_BINARY_DIR}/qtwebengine_dictionaries")

if(IS_ABSOLUTE "${POSTVANE_DICTIONARIES_INSTALL_DIR}")
    set(_postvane_dict_full "${POSTVANE_DICTIONARIES_INSTALL_DIR}")
else()
    set(_postvane_dict_full "${CMAKE_INSTALL_PREFIX}/${POSTVANE_DICTIONARIES_INSTALL_DIR}")
endif()
file(RELATIVE_PATH POSTVANE_DICTIONARIES_RELATIVE "${CMAKE_INSTALL_FULL_BINDIR}" "${_postvane_dict_full}")

find_program(POSTVANE_CONVERT_DICT qwebengine_convert_dict
    PATHS /usr/lib/qt6/libexec /usr/libexec/qt6 "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}"
    DOC "Qt WebEngine's dictionary converter")

# Engine language name, hunspell dictionary name.
set(_postvane_languages "es-ES:es_ES" "ca-ES:ca_ES" "en-US:en_US")
set(POSTVANE_DICTIONARY_FILES "")
if(NOT POSTVANE_CONVERT_DICT)
    message(STATUS "Spelling dictionaries: qwebengine_convert_dict not found (qt6-webengine-dev-tools); none built")
endif()
foreach(_pair IN LISTS _postvane_languages)
    string(REPLACE ":" ";" _pair "${_pair}")
    list(GET _pair 0 _language)
    list(GET _pair 1 _hunspell)
    set(_source "${POSTVANE_HUNSPELL_DIR}/${_hunspell}.dic")
    if(NOT POSTVANE_CONVERT_DICT)
        break()
    elseif(NOT EXISTS "${_source}" OR NOT EXISTS "${POSTVANE_HUNSPELL_DIR}/${_hunspell}.aff")
        message(STATUS "Spelling dictionaries: ${_hunspell} not found in ${POSTVANE_HUNSPELL_DIR}; ${_language} left out")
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
add_custom_target(postvane_dictionaries ALL DEPENDS ${POSTVANE_DICTIONARY_FILES})

function(postvane_install_dictionaries)
    cmake_parse_arguments(D "" "COMPONENT" "" ${ARGN})
    if(NOT POSTVANE_DICTIONARY_FILES)
        return()
    endif()
    if(D_COMPONENT)
        install(FILES ${POSTVANE_DICTIONARY_FILES} DESTINATION "${POSTVANE_DICTIONARIES_INSTALL_DIR}"
            COMPONENT ${D_COMPONENT})
    else()
        install(FILES ${POSTVANE_DICTIONARY_FILES} DESTINATION "${POSTVANE_DICTIONARIES_INSTALL_DIR}")
    endif()
endfunction()
