# Gives a Windows executable the program's icon, its version resource and its application
# manifest (UTF-8 code page, per-monitor DPI awareness, the Windows versions it supports).
function(nuvask_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(NUVASK_RC_ICON "${PROJECT_SOURCE_DIR}/resources/nuvask.ico")
    set(NUVASK_RC_NAME "${target}")
    set(NUVASK_RC_DESCRIPTION "${description}")
    set(NUVASK_RC_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
    configure_file("${PROJECT_SOURCE_DIR}/resources/windows.manifest.in" "${NUVASK_RC_MANIFEST}" @ONLY)
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/resources/windows.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    # windres does not see the manifest as a dependency of the resource script.
    set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${NUVASK_RC_MANIFEST}")
endfunction()
