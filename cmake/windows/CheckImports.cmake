# SPDX-License-Identifier: MIT
# Fails when the executable imports from any DLL that is not part of Windows itself: the release is one file,
# so the compiler's runtime, winpthread and the libraries must all be linked in.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DEXECUTABLE=zorvik.exe -P CheckImports.cmake
# The list is what the demo may reach on every Windows installation; the C runtime is msvcrt, which
# Debian's mingw-w64 targets.
cmake_minimum_required(VERSION 3.20)
set(systemDlls ADVAPI32 COMCTL32 COMDLG32 DWMAPI GDI32 IMM32 KERNEL32 MSVCRT OLE32 OLEAUT32 OPENGL32 SHCORE
    SHELL32 SHLWAPI USER32 UXTHEME VERSION WINMM)
execute_process(COMMAND ${OBJDUMP} -p ${EXECUTABLE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} could not read ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
if(NOT names)
    message(FATAL_ERROR "${EXECUTABLE} lists no imported DLL: not a Windows executable, or objdump's output changed")
endif()
set(foreign "")
foreach(line ${names})
    string(REGEX REPLACE "^DLL Name: ([^ \t\r]+).*" "\\1" dll "${line}")
    string(TOUPPER "${dll}" upper)
    string(REGEX REPLACE "\\.DLL$" "" upper "${upper}")
    message(STATUS "imports ${dll}")
    if(NOT upper IN_LIST systemDlls)
        list(APPEND foreign ${dll})
    endif()
endforeach()
if(foreign)
    list(JOIN foreign ", " foreign)
    message(FATAL_ERROR "${EXECUTABLE} needs DLLs that are not part of Windows: ${foreign}")
endif()
