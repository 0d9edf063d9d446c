# SPDX-License-Identifier: MIT
# The Windows build's part of the top-level CMakeLists.txt, read in place of the Linux libraries' lookup when
# the toolchain is cmake/windows/toolchain.cmake (scripts/build-windows configures it so). It gives the targets
# the rest of the build uses on both systems: Irrlicht::Irrlicht and IRRLICHT_INCLUDE_DIR, the platform's
# libraries (ZORVIK_PLATFORM_LIBRARIES) and the sources the other platform keeps for itself
# (ZORVIK_OTHER_PLATFORM_SOURCES). The libraries come from the prefix scripts/windows-deps builds.
if(NOT EXISTS "${ZORVIK_WINDOWS_PREFIX}/lib/cmake/Irrlicht/IrrlichtConfig.cmake")
    message(FATAL_ERROR "ZORVIK_WINDOWS_PREFIX (${ZORVIK_WINDOWS_PREFIX}) holds no cross-built Irrlicht: "
                        "configure through scripts/build-windows, or pass the prefix scripts/windows-deps prints")
endif()
# A new prefix (the libraries built anew under another key) is looked up afresh: whatever an earlier configure
# found in the old one is forgotten.
set(oldPrefix "${ZORVIK_WINDOWS_PREFIX_USED}")
if(NOT oldPrefix AND Irrlicht_DIR)
    # Configured before the prefix was recorded: the one Irrlicht was found in.
    string(REGEX REPLACE "/lib/cmake/Irrlicht$" "" oldPrefix "${Irrlicht_DIR}")
endif()
if(oldPrefix AND NOT oldPrefix STREQUAL ZORVIK_WINDOWS_PREFIX)
    get_cmake_property(cached CACHE_VARIABLES)
    foreach(variable ${cached})
        string(FIND "${${variable}}" "${oldPrefix}/" at)
        if(at EQUAL 0)
            unset(${variable} CACHE)
        endif()
    endforeach()
endif()
set(ZORVIK_WINDOWS_PREFIX_USED "${ZORVIK_WINDOWS_PREFIX}" CACHE INTERNAL "The prefix the libraries were found in")
find_package(Threads REQUIRED)
find_package(Irrlicht CONFIG REQUIRED)
get_target_property(IRRLICHT_INCLUDE_DIR Irrlicht::Irrlicht INTERFACE_INCLUDE_DIRECTORIES)
# The engine's headers are not ours to keep free of warnings.
set_target_properties(Irrlicht::Irrlicht PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${IRRLICHT_INCLUDE_DIR}")
find_path(MAD_INCLUDE_DIR mad.h REQUIRED)
find_library(MAD_LIBRARY mad REQUIRED)
add_library(Mad::Mad STATIC IMPORTED)
set_target_properties(Mad::Mad PROPERTIES IMPORTED_LOCATION "${MAD_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${MAD_INCLUDE_DIR}" INTERFACE_INCLUDE_DIRECTORIES "${MAD_INCLUDE_DIR}")
set(ZORVIK_PLATFORM_LIBRARIES Mad::Mad opengl32 gdi32 user32 winmm shell32)
# MinGW's own printf family, which knows C99's conversions (%zu, %lld); msvcrt's does not.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)

# What only the Linux build compiles: the X11 and ALSA platform files, which the Windows platform's
# *_win32.cpp files stand in for.
set(linuxOnly
    src/platform/closed_streams.cpp src/platform/command_line.cpp src/platform/desktop_window.cpp
    src/platform/device_setup.cpp src/platform/display_loss.cpp src/platform/ending_signals.cpp src/platform/large_pages.cpp src/platform/monitor.cpp
    src/platform/monitor_follow.cpp src/platform/temporary_path.cpp src/platform/player/alsa_wave_out.cpp)
list(TRANSFORM linuxOnly PREPEND "^${CMAKE_SOURCE_DIR}/")
list(JOIN linuxOnly "|" ZORVIK_OTHER_PLATFORM_SOURCES)

# No path of the machine that built it in the executable; with the linker's missing time stamp
# (toolchain.cmake) and the symbols stripped, two builds of one commit are the same bytes.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
add_link_options($<$<CONFIG:Release>:-s>)

# ctest runs the cross-built programs under Wine (cmake/windows/wine-run); the fixture WinePrefix makes one
# Wine prefix for the run, in a temporary folder, and removes it at the end.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/windows/wine-run)
set(ZORVIK_WINE_PREFIX_FILE ${CMAKE_BINARY_DIR}/wine-prefix)

# What the executable zorvik.exe gets beyond the shared targets: a check that it needs nothing but
# Windows' own DLLs.
include(${CMAKE_CURRENT_LIST_DIR}/Program.cmake)
function(zorvik_windows_executable target)
    zorvik_windows_program(${target})
    add_test(NAME ${target}_imports
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXECUTABLE=$<TARGET_FILE:${target}>
                -P ${CMAKE_SOURCE_DIR}/cmake/windows/CheckImports.cmake)
endfunction()

# The release archive's name and its README.txt (scripts/package-windows makes the archive), with Windows'
# line ends.
set(ZORVIK_RELEASE_NAME zorvik-${PROJECT_VERSION}-windows-x86_64)
file(WRITE ${CMAKE_BINARY_DIR}/release-name "${ZORVIK_RELEASE_NAME}\n")
configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
