# The desktop entry and its hicolor icons (written by tools/paint into assets/icons/), put in place by
# cmake --install so that desktops list the demo with its emblem.
install(FILES ${CMAKE_SOURCE_DIR}/assets/zorvik.desktop DESTINATION share/applications)
foreach(pixels 16 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/zorvik-${pixels}.png
            DESTINATION share/icons/hicolor/${pixels}x${pixels}/apps RENAME zorvik.png)
endforeach()
