# SPDX-License-Identifier: MIT
# Run by cpack on the installed, stripped files before it packs them: strip keeps the compilers' version
# notes (.comment), which a distribution's own stripping removes from what it ships.
file(GLOB executables ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_PACKAGING_INSTALL_PREFIX}/games/*)
foreach(executable ${executables})
    execute_process(COMMAND ${CPACK_ZORVIK_OBJCOPY} --remove-section=.comment ${executable}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
