# Debian's header-only libraries that the runner uses (toml++, CLI11,
# rapidjson for its JSON Lines log, and nlohmann/json, with which the tests
# read what the runner wrote apart from it), seen through a folder that holds
# only them: a Windows cross-build then reads these headers and never any
# other of the host's.
set(MORV2744_HEADER_ONLY_SOURCE /usr/include CACHE PATH
    "Where the header-only libraries' folders toml++, CLI, rapidjson and nlohmann are")
set(MORV2744_HEADER_ONLY_INCLUDE ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${MORV2744_HEADER_ONLY_INCLUDE})
foreach(folder IN ITEMS toml++ CLI rapidjson nlohmann)
    if(NOT IS_DIRECTORY ${MORV2744_HEADER_ONLY_SOURCE}/${folder})
        message(FATAL_ERROR "${MORV2744_HEADER_ONLY_SOURCE}/${folder} is missing: "
                            "scripts/install-packages installs it")
    endif()
    file(CREATE_LINK ${MORV2744_HEADER_ONLY_SOURCE}/${folder}
         ${MORV2744_HEADER_ONLY_INCLUDE}/${folder} SYMBOLIC)
endforeach()
