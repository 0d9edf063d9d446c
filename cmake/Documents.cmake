# SPDX-License-Identifier: MIT
# The manual pages, the licences and the list of releases, put in place by cmake --install. Both are made while configuring, so
# that installing and packaging need no target of their own.

# The pages carry the version and its date; Debian wants them compressed, without a time stamp.
foreach(page zorvik.6 zorvik-capture.1)
    configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
    execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${page} COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "[0-9]+$" section ${page})
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION share/man/man${section})
endforeach()

# One file with both licences, where Debian looks for them: MIT for the code and everything the tools make,
# the SIL Open Font License for the title lettering drawn from League Spartan.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE codeLicense)
file(READ ${CMAKE_SOURCE_DIR}/FONT-LICENSE fontLicense)
file(WRITE ${CMAKE_BINARY_DIR}/copyright "${codeLicense}\n\n${fontLicense}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/FONT-LICENSE)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION share/doc/zorvik)

# Debian wants a list of the releases beside the licences; the version and its date are all it says.
execute_process(COMMAND date -u -R -d ${ZORVIK_RELEASE_DATE} OUTPUT_VARIABLE releaseDay
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${CMAKE_BINARY_DIR}/changelog "zorvik (${PROJECT_VERSION}) unstable; urgency=medium

  * The first release.

 -- ${ZORVIK_MAINTAINER}  ${releaseDay}
")
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/zorvik)
