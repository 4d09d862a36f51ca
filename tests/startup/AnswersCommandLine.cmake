# Runs PROGRAM with the arguments ARGS (a list) and, when PLATFORM is empty,
# without any display at all; expects the exit code EXIT_CODE and EXPECTED
# in what it prints on standard output (STREAM=output) or error (error).
set(environment --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
if(PLATFORM)
    list(APPEND environment QT_QPA_PLATFORM=${PLATFORM})
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment} "${PROGRAM}" ${ARGS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE error
    TIMEOUT 20)
if(NOT result STREQUAL EXIT_CODE)
    message(FATAL_ERROR "Expected exit code ${EXIT_CODE}, got ${result}.\n"
                        "Output:\n${output}\nError:\n${error}")
endif()
string(FIND "${${STREAM}}" "${EXPECTED}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "Expected '${EXPECTED}' on standard ${STREAM}, got:\n"
                        "Output:\n${output}\nError:\n${error}")
endif()
