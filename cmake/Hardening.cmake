# SPDX-License-Identifier: MIT
# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on, plus stack-clash
# and control-flow protection where the compiler has them (this dpkg predates both in its feature list).
# Optimisation stays the build type's and debug information the packager's choice, so -g and -O2 are left
# out; the binaries do not carry the build's paths either way, so the path map is not asked for.
# Sanitizer builds keep their own instrumentation: the two do not mix.
option(ZORVIK_HARDEN "Compile and link with the distribution's hardening flags (dpkg-buildflags)" ON)
if(NOT ZORVIK_HARDEN OR ZORVIK_SANITIZE)
    return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags is not installed (dpkg-dev): the build is not hardened")
    return()
endif()

function(zorvik_buildflags variable out_var)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                "DEB_${variable}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out_var} ${flags} PARENT_SCOPE)
endfunction()
zorvik_buildflags(CPPFLAGS preprocessor)
zorvik_buildflags(CFLAGS cFlags)
zorvik_buildflags(CXXFLAGS cxxFlags)
zorvik_buildflags(LDFLAGS linkerFlags)

include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "ZORVIK_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        list(APPEND cFlags ${flag})
        list(APPEND cxxFlags ${flag})
    endif()
endforeach()

foreach(flag ${preprocessor})
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
        # glibc warns, and -Werror fails, when fortification meets an unoptimised build.
        add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<CONFIG:Debug>>>:${flag}>")
    else()
        add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${flag}>")
    endif()
endforeach()
foreach(flag ${cFlags})
    add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
endforeach()
foreach(flag ${cxxFlags})
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
endforeach()
# The embedded resources are assembled: they mark themselves as fit for control-flow protection when the
# compiler says it is on (__CET__), or the linker would take the mark off the whole executable.
if(ZORVIK_HAS_fcf_protection)
    add_compile_options("$<$<COMPILE_LANGUAGE:ASM>:-fcf-protection>")
endif()
add_link_options(${linkerFlags})
set(ZORVIK_HARDENED ON)
