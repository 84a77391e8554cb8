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
