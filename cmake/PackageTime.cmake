# SPDX-License-Identifier: MIT
# Read by cpack before it makes the package: every time stamp in it (the archive's members, the files'
# entries) is the last commit's, so that packages of one commit are the same bytes wherever and whenever
# they are made. A SOURCE_DATE_EPOCH the caller sets wins; outside a git checkout the package is stamped
# with the time it is made.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_ZORVIK_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE commitTime OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commitTime MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commitTime})
    endif()
endif()
