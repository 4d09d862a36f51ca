# The Windows test programs run here under Wine: CTest and the test listing
# start every one of them through this emulator. Each build tree has a Wine
# prefix of its own, so no build sees another's state.

# Listing the tests means starting each program under Wine, so it waits for
# CTest rather than running after every build, which then needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

find_program(MORV2744_WINE NAMES wine64 PATHS /usr/lib/wine
             DOC "Wine's 64-bit loader, which runs the Windows test programs")
find_program(MORV2744_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine
             DOC "The Wine server of that loader")
if(NOT MORV2744_WINE OR NOT MORV2744_WINESERVER)
    message(WARNING "wine64 is not installed: the Windows tests build but cannot run "
                    "(scripts/test windows installs it).")
    return()
endif()

set(winePrefix ${CMAKE_BINARY_DIR}/wineprefix)
set(wineEnvironment ${CMAKE_COMMAND} -E env WINEPREFIX=${winePrefix} WINEDEBUG=-all)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wineEnvironment} ${MORV2744_WINE})

# CTest runs this before listing and running the tests.
configure_file(${CMAKE_CURRENT_LIST_DIR}/StartWine.cmake.in
               ${CMAKE_BINARY_DIR}/StartWine.cmake @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/StartWine.cmake)
