# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later

# postvane_compile_settings: what every target of the project compiles with. Linked PRIVATE by each
# library, program and test, never set globally.
add_library(postvane_compile_settings INTERFACE)
target_compile_features(postvane_compile_settings INTERFACE cxx_std_20)
target_compile_definitions(postvane_compile_settings INTERFACE
    # Text from outside the program is decoded on purpose, never by an implicit conversion. Tests (the
    # targets with the POSTVANE_TEST property) may still write their tables with plain string literals.
    $<IF:$<BOOL:$<TARGET_PROPERTY:POSTVANE_TEST>>,QT_RESTRICTED_CAST_FROM_ASCII,QT_NO_CAST_FROM_ASCII>
    # Nothing deprecated in the oldest Qt we build on (Debian 12's 6.4); what a later Qt deprecates still
    # warns, so that a replacement that 6.4 has is taken. Qt before 6.5 reads the older name.
    QT_DISABLE_DEPRECATED_UP_TO=0x060400 QT_DISABLE_DEPRECATED_BEFORE=0x060400)
if(MSVC)
    target_compile_options(postvane_compile_settings INTERFACE /W4)
else()
    target_compile_options(postvane_compile_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
        -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
endif()
