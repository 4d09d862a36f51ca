# Compiles through ccache when it is installed. CI builds every time from
# a fresh clone, so without a cache each of its builds compiles
# the whole tree again. The cache is keyed on the preprocessed source and the
# compiler's command line, so a hit is the object the compiler would make.
#
# Paths under the source tree are taken relative to it, and the working
# directory is left out of the key, so that one clone's objects serve the
# next clone wherever it lies. The price: an object from the cache names, in
# its debug information, the build folder that compiled it first, so a
# debugger may need to be shown this clone's sources (gdb's `directory`).
option(MORV2744_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(MORV2744_COMPILER_CACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(MORV2744_CCACHE ccache)
    if(MORV2744_CCACHE)
        set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
            CCACHE_NOHASHDIR=true ${MORV2744_CCACHE})
        set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
        set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    endif()
endif()
