# Cross-compiles for 64-bit Windows with MinGW-w64 (Debian package
# g++-mingw-w64-x86-64-posix). This build exists to run the tests under
# Debian 12's wine64, which runs 64-bit programs only: 32-bit Wine needs a
# kernel that runs 32-bit programs, and the CI machine's does not.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
