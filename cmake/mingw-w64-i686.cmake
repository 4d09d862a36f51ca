# Cross-compiles for 32-bit Windows with MinGW-w64 (Debian package
# g++-mingw-w64-i686-posix): the build users run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
