# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Debian's dpkg-buildflags gives a package, for our own targets only: hardening, and build
# paths kept out of the binary so that builds in different folders agree. The package build has
# them from dpkg-buildflags itself (debian/rules) and turns these off.
option(COUNTDOWN_BUILDFLAGS "Add Debian's hardening and build path flags ourselves" ON)
add_library(countdown_buildflags INTERFACE)
if(NOT COUNTDOWN_BUILDFLAGS)
    return()
endif()
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
# Position-independent executables, so the loader can place the program anywhere.
set_target_properties(countdown_buildflags PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(countdown_buildflags INTERFACE
    -fstack-protector-strong
    # Fortified libc calls need the optimiser; a debug build would only get a warning.
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>
    # The build folder lies inside the source folder; the longer prefix is given last and wins.
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
# Full RELRO: relocations done at start-up, then the tables made read-only.
target_link_options(countdown_buildflags INTERFACE -Wl,-z,relro -Wl,-z,now)
