# Makes TARGET, a shared library implementing the device library's entry
# points, a DLL with the device library's name in FOLDER, so that a program
# there imports the entry points from it just as the tool imports them from
# the vendor's DLL. The dllexport of the seven entry points stops ld
# exporting the rest by itself, but the programs beside it also control and
# read it through functions of its own. ld keeps libstdc++ and libgcc,
# linked in statically, to the DLL itself; the unwinder and winpthread it
# has to be told, or the programs would import them from it.
function(morv_device_library_dll target folder)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME morv2744
        PREFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${folder})
    target_link_options(${target} PRIVATE
        LINKER:--export-all-symbols LINKER:--exclude-libs,libgcc_eh.a:libpthread.a)
    # 32-bit __stdcall names are decorated (MORV2744_Version@4); a program
    # that loads the library by the plain names, as the runner does, finds
    # them as aliases, while the programs linked to it keep theirs.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_link_options(${target} PRIVATE LINKER:--add-stdcall-alias)
    endif()
endfunction()
