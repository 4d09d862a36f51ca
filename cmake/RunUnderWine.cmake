# The Windows test programs run here under Wine: CTest and the test listing
# start every one of them through this emulator. Each build tree has a Wine
# prefix of its own, so no build sees another's state.

# Listing the tests means starting each program under Wine, so it waits for
# CTest rather than running after every build, which then needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# A 32-bit build runs under the 32-bit Wine, in a 32-bit prefix. Its loader
# is installed as wine.i386 (scripts/install-wine32): under its usual name
# the 64-bit Wine would find it and set up 32-bit support in every prefix it
# makes, which through an emulator takes minutes.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    find_program(MORV2744_WINE NAMES wine.i386 wine PATHS /usr/lib/wine NO_DEFAULT_PATH
                 DOC "Wine's 32-bit loader, which runs the Windows test programs")
    find_program(MORV2744_WINESERVER NAMES wineserver32 PATHS /usr/lib/wine NO_DEFAULT_PATH
                 DOC "The Wine server of that loader")
    set(MORV2744_WINEARCH win32)
    set(wineInstaller "scripts/test windows-i686")
    # On a kernel without 32-bit support the loader runs under QEMU. There a
    # program that asks Wine for its console dies, so the one test that
    # sends Ctrl+C through a console is left out.
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine32-emulated
                    RESULT_VARIABLE emulatedCheck)
    if(emulatedCheck EQUAL 0)
        set(MORV2744_TESTS_LEFT_OUT RunnerTest.CtrlCDuringASendIsAStopRequest)
    endif()
else()
    find_program(MORV2744_WINE NAMES wine64 PATHS /usr/lib/wine
                 DOC "Wine's 64-bit loader, which runs the Windows test programs")
    find_program(MORV2744_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine
                 DOC "The Wine server of that loader")
    set(MORV2744_WINEARCH win64)
    set(wineInstaller "scripts/test windows")
endif()
# A program that crashes, a test program or a device library the tests make
# crash on purpose, ends instead of starting Wine's debugger and its crash
# dialog, which would wait for ever and the run with it (and under QEMU
# Wine's own helpers now and then crash).
set(wineOverrides winedbg.exe=d)
if(NOT MORV2744_WINE OR NOT MORV2744_WINESERVER)
    message(WARNING "Wine for ${CMAKE_SYSTEM_PROCESSOR} is not installed: the Windows tests "
                    "build but cannot run (${wineInstaller} installs it).")
    return()
endif()

# The programs run as on a Czech system, where the library's single-byte
# texts are in the ANSI code page Windows-1250. Wine takes the user's locale,
# and with it that code page, from the Unix locale.
include(${CMAKE_CURRENT_LIST_DIR}/CzechLocale.cmake)

set(winePrefix ${CMAKE_BINARY_DIR}/wineprefix)
# The loader starts the same server as the test run does (StartWine.cmake).
set(wineEnvironment ${CMAKE_COMMAND} -E env WINEPREFIX=${winePrefix}
                    WINEARCH=${MORV2744_WINEARCH} WINESERVER=${MORV2744_WINESERVER} WINEDEBUG=-all
                    WINEDLLOVERRIDES=${wineOverrides}
                    LOCPATH=${MORV2744_CZECH_LOCALES} LC_ALL=cs_CZ.UTF-8)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wineEnvironment} ${MORV2744_WINE})

# CTest runs this before listing and running the tests.
configure_file(${CMAKE_CURRENT_LIST_DIR}/StartWine.cmake.in
               ${CMAKE_BINARY_DIR}/StartWine.cmake @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/StartWine.cmake)
