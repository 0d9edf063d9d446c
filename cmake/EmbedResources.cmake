# SPDX-License-Identifier: MIT
# Turns the resource table (assets/resources.txt: stored name and type per row) into an assembler file of
# .incbin directives and a C++ lookup table, so the bytes become part of the executable.
#
#   zorvik_embed_resources(<table> <out_var> [DIRECTORY <dir>] [REPLACE <stored name> <file>]...)
#
# DIRECTORY puts the generated files there instead of <build>/generated; REPLACE embeds <file> under a stored
# name in place of the file of that name in assets/ (the tests' copies of the demo with short tracks).
function(zorvik_embed_resources table out_var)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "DIRECTORY" "REPLACE")
    get_filename_component(assets ${table} DIRECTORY)
    set(gen ${CMAKE_BINARY_DIR}/generated)
    if(arg_DIRECTORY)
        set(gen ${arg_DIRECTORY})
    endif()
    file(MAKE_DIRECTORY ${gen})
    file(STRINGS ${table} rows REGEX "^[^#]")
    # Re-run the generation when the table changes or a file appears in assets/.
    file(GLOB asset_files CONFIGURE_DEPENDS ${assets}/*)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})

    # With control-flow protection on (__CET__), the compiler's cet.h marks the object as fit for it; an
    # object without the mark takes it off the whole executable.
    string(CONCAT asm "/* Generated from assets/resources.txt. */\n#if defined(__CET__)\n#include <cet.h>\n#endif\n"
                      "\t.section .rodata.zorvik_resources,\"a\"\n")
    set(decls "")
    set(entries "")
    set(files "")
    set(index 0)
    foreach(row ${rows})
        string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
        list(LENGTH fields nfields)
        if(nfields LESS 2)
            continue()
        endif()
        list(GET fields 0 name)
        list(GET fields 1 type)
        set(file ${assets}/${name})
        list(FIND arg_REPLACE ${name} replaced)
        if(replaced GREATER_EQUAL 0)
            math(EXPR replaced "${replaced} + 1")
            list(GET arg_REPLACE ${replaced} file)
        endif()
        if(NOT EXISTS ${file})
            message(STATUS "Resource ${name} is not in assets/ yet; not embedded")
            continue()
        endif()
        list(APPEND files ${file})
        # Zero guard bytes after each resource let stream decoders read a little past the end safely.
        string(APPEND asm "\t.balign 16\n\t.global zorvikRes${index}\nzorvikRes${index}:\n"
                          "\t.incbin \"${file}\"\n\t.global zorvikRes${index}End\nzorvikRes${index}End:\n"
                          "\t.zero 16\n")
        string(APPEND decls "extern const unsigned char zorvikRes${index}[];\nextern const unsigned char zorvikRes${index}End[];\n")
        string(APPEND entries "    {\"${name}\", \"${type}\", zorvikRes${index}, zorvikRes${index}End},\n")
        math(EXPR index "${index} + 1")
    endforeach()
    # An ELF object says its stack is not executable; a Windows object has no such note.
    if(NOT WIN32)
        string(APPEND asm "\t.section .note.GNU-stack,\"\",@progbits\n")
    endif()
    if(index EQUAL 0)
        set(entries "    {nullptr, nullptr, nullptr, nullptr},\n")
    endif()
    set(cpp "// Generated from assets/resources.txt.\n#include \"platform/resources.h\"\n\nextern \"C\" {\n${decls}}\n\n"
            "namespace zorvik {\nconst ResourceEntry embeddedResourceEntries[] = {\n${entries}};\n"
            "const std::size_t embeddedResourceCount = ${index};\n} // namespace zorvik\n")
    file(CONFIGURE OUTPUT ${gen}/resources.S CONTENT "${asm}" @ONLY)
    file(CONFIGURE OUTPUT ${gen}/resource_table.cpp CONTENT "${cpp}" @ONLY)
    set_source_files_properties(${gen}/resources.S PROPERTIES OBJECT_DEPENDS "${files}")
    set(${out_var} ${gen}/resources.S ${gen}/resource_table.cpp PARENT_SCOPE)
endfunction()
