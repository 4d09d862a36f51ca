# Runs the program from a folder of its own, next to LIBRARY (or next to no
# library when LIBRARY is empty), and expects the loader to stop it before
# any window exists, saying EXPECTED. A library given as
# LIBRARY_IN_WORKING_DIR lies in the folder the program is started from,
# where the loader must not look. A Windows program runs under WINE, in
# the prefix WINEPREFIX of architecture WINEARCH served by WINESERVER, with
# the loader's errors shown.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${PROGRAM}" DESTINATION "${WORK_DIR}")
if(LIBRARY)
    file(COPY "${LIBRARY}" DESTINATION "${WORK_DIR}")
endif()
set(workingDirectory "${WORK_DIR}")
if(LIBRARY_IN_WORKING_DIR)
    set(workingDirectory "${WORK_DIR}/started-from")
    file(MAKE_DIRECTORY "${workingDirectory}")
    file(COPY "${LIBRARY_IN_WORKING_DIR}" DESTINATION "${workingDirectory}")
endif()
get_filename_component(programName "${PROGRAM}" NAME)
if(WINE)
    set(launch ${CMAKE_COMMAND} -E env WINEPREFIX=${WINEPREFIX} WINEARCH=${WINEARCH}
                                       WINESERVER=${WINESERVER} WINEDEBUG=err+module ${WINE})
else()
    set(launch ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen)
endif()
execute_process(
    COMMAND ${launch} "${WORK_DIR}/${programName}"
    WORKING_DIRECTORY "${workingDirectory}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 20)
if(result EQUAL 0)
    message(FATAL_ERROR "The program started without a complete device library:\n${output}")
endif()
string(FIND "${output}" "${EXPECTED}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "Expected the loader to say '${EXPECTED}', got (${result}):\n${output}")
endif()
