# The Czech locale (decimal comma, Windows-1250 as Windows' code page),
# compiled into the build tree so that the machine's own locales play no
# part: a test points LOCPATH at MORV2744_CZECH_LOCALES to use it.
set(MORV2744_CZECH_LOCALES ${CMAKE_BINARY_DIR}/locale)
if(NOT EXISTS ${MORV2744_CZECH_LOCALES}/cs_CZ.UTF-8)
    file(MAKE_DIRECTORY ${MORV2744_CZECH_LOCALES})
    execute_process(COMMAND localedef -i cs_CZ -f UTF-8 ${MORV2744_CZECH_LOCALES}/cs_CZ.UTF-8
                    RESULT_VARIABLE compiled OUTPUT_QUIET ERROR_QUIET)
    if(NOT compiled EQUAL 0)
        message(WARNING "The Czech locale could not be compiled (package locales): "
                        "the tests of Czech texts and numbers will fail or be skipped.")
    endif()
endif()
