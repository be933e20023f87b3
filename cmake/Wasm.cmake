# The browser build (Emscripten). Two kinds of build use it: the page, against a static Qt for
# WebAssembly (scripts/build-web), and the Qt-free suites, run under node (scripts/test-web).
if(NOT EMSCRIPTEN)
    return()
endif()

# A saved game is 208,000 bytes and may carry a tail of up to 64 MiB: the heap has to grow.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

if(NOT NUVASK_GUI)
    # The model, the file layer and the tool's logic report some faults by exception; Qt's page
    # build leaves exceptions off, as Qt itself is built.
    add_compile_options(-fexceptions)
    add_link_options(-fexceptions)
    # Node 18 and later have fetch(), which this emscripten's loader then takes for a .wasm
    # beside the script and fails on the path; without it the loader reads the file.
    find_program(NUVASK_NODE NAMES node nodejs REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${NUVASK_NODE};--no-experimental-fetch"
        CACHE STRING "Runs the tests under node" FORCE)
    # GoogleTest compiled here from Debian's source: no GoogleTest is installed for this target.
    set(GTest_DIR "${CMAKE_CURRENT_LIST_DIR}/wasm" CACHE PATH "GoogleTest for WebAssembly" FORCE)
    # Tests that read the shared game see the machine's files through node; the file layer's own
    # tests keep the in-memory file system, the one a browser page has.
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL nuvask_wasm_test_files)
endif()

function(nuvask_wasm_test_files)
    foreach(target model_tests tool_tests)
        if(TARGET ${target})
            target_link_options(${target} PRIVATE -sNODERAWFS=1)
        endif()
    endforeach()
endfunction()
