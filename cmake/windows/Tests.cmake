# SPDX-License-Identifier: MIT
# The Windows build's tests (read by tests/CMakeLists.txt in place of the Linux list): the test files that
# need neither an X server nor the Linux tools, cross-built and run under Wine by ctest (the emulator is
# cmake/windows/wine-run). Each file is one ctest entry: listing a Windows program's cases would start Wine
# once more per file.
set(windowsTests
    # The pure core.
    frame_clock_test letterbox_test word_tables_test
    # The player, with WinMM's wave output where Wine finds a device, and the count it reads from it.
    player_test unwrapped_count_test
    # The timeline on the NULL device.
    cue_motion_test late_scenes_test odd_clock_test opening_test planes_test shards_test timeline_schedule_test
    words_test)

# One Wine prefix for the whole run, made before the first test and removed after the last.
add_test(NAME WinePrefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --make-prefix ${ZORVIK_WINE_PREFIX_FILE})
add_test(NAME WinePrefixRemoved COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --remove-prefix ${ZORVIK_WINE_PREFIX_FILE})
set_tests_properties(WinePrefix PROPERTIES FIXTURES_SETUP Wine TIMEOUT 600)
set_tests_properties(WinePrefixRemoved PROPERTIES FIXTURES_CLEANUP Wine)

foreach(name ${windowsTests})
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE zorvik_test_support GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED Wine TIMEOUT 600
        ENVIRONMENT ZORVIK_WINE_PREFIX_FILE=${ZORVIK_WINE_PREFIX_FILE})
endforeach()

# The show's music once more with a private PipeWire server behind Wine's wave output: played through waveOut,
# its position following the wall clock. The player's other timed tests are the Linux build's: Wine's sound
# path runs dry for moments on a loaded machine (its ALSA driver keeps a short buffer), which they would take
# for faults of the player.
add_test(NAME PlayerThroughPipeWire COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-pipewire
    ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:player_test> --gtest_brief=1
    --gtest_filter=EmbeddedTrack.ThroughASoundDevice*)
set_tests_properties(PlayerThroughPipeWire PROPERTIES FIXTURES_REQUIRED Wine SKIP_RETURN_CODE 77 RUN_SERIAL TRUE
    TIMEOUT 600 ENVIRONMENT "ZORVIK_WINE_PREFIX_FILE=${ZORVIK_WINE_PREFIX_FILE};ZORVIK_EXPECT_SOUND_DEVICE=1")

# Two release archives of the commit, from two clones: the same bytes. It builds the demo twice.
add_test(NAME release_reproducible COMMAND ${CMAKE_SOURCE_DIR}/cmake/windows/release-twice ${CMAKE_SOURCE_DIR})
set_tests_properties(release_reproducible PROPERTIES LABELS slow RUN_SERIAL TRUE TIMEOUT 3600)
