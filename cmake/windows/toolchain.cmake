# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64, the posix-threads variant (std::thread and
# std::mutex need it). Everything links statically, the compiler's runtime and winpthread too, so the
# executable needs nothing beside it but Windows' own DLLs.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows/toolchain.cmake \
#         -DZORVIK_WINDOWS_PREFIX=<the prefix scripts/windows-deps prints>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZORVIK_WINDOWS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVIK_WINDOWS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVIK_WINDOWS_TRIPLE}-g++-posix)
set(CMAKE_ASM_COMPILER ${ZORVIK_WINDOWS_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${ZORVIK_WINDOWS_TRIPLE}-windres)
set(CMAKE_AR ${ZORVIK_WINDOWS_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZORVIK_WINDOWS_TRIPLE}-ranlib CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${ZORVIK_WINDOWS_TRIPLE}-objdump CACHE FILEPATH "")
set(CMAKE_STRIP ${ZORVIK_WINDOWS_TRIPLE}-strip CACHE FILEPATH "")

# The cross-built libraries (scripts/windows-deps) come before the compiler's own folder; programs are the
# build machine's.
set(ZORVIK_WINDOWS_PREFIX "" CACHE PATH "Where scripts/windows-deps installed the cross-built libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZORVIK_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH ${ZORVIK_WINDOWS_PREFIX} /usr/${ZORVIK_WINDOWS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# No time stamp in the PE header, so that two builds of one commit are the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
