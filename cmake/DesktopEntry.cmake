# SPDX-License-Identifier: MIT
# The desktop entry, its hicolor icons (written by tools/paint into assets/icons/) and the software centres'
# metadata, put in place by cmake --install so that desktops list the demo with its emblem.
install(FILES ${CMAKE_SOURCE_DIR}/assets/zorvik.desktop DESTINATION share/applications
        RENAME ${ZORVIK_APP_ID}.desktop)
foreach(pixels 16 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/zorvik-${pixels}.png
            DESTINATION share/icons/hicolor/${pixels}x${pixels}/apps RENAME zorvik.png)
endforeach()
# The metadata's id is the desktop entry's installed name without the extension.
configure_file(${CMAKE_SOURCE_DIR}/assets/zorvik.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ZORVIK_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ZORVIK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
