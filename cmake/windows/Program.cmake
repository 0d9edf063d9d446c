# SPDX-License-Identifier: MIT
# What every Windows program of the show gets (zorvik.exe and the tests' copies of it): the GUI subsystem, so
# that a double-click opens no console window, and the Windows resources Explorer reads (the icon, the
# version block, the manifest with per-monitor DPI awareness and the supported Windows versions).
enable_language(RC)
set(ZORVIK_ICON ${CMAKE_SOURCE_DIR}/assets/ICON.ICO)
set(ZORVIK_MANIFEST ${CMAKE_SOURCE_DIR}/cmake/windows/zorvik.manifest)
configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/zorvik.rc.in ${CMAKE_BINARY_DIR}/zorvik.rc @ONLY)
# windres reads the icon and the manifest when it compiles the script: a change to either makes it again.
set_source_files_properties(${CMAKE_BINARY_DIR}/zorvik.rc PROPERTIES
    OBJECT_DEPENDS "${ZORVIK_ICON};${ZORVIK_MANIFEST}")

function(zorvik_windows_program target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/zorvik.rc)
endfunction()
