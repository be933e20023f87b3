# QtTest exits 0 when a function skips, so ctest would count the program as passed. A folder
# of QtTest programs calls nuvask_qtest_folder() once: at the folder's end each test added there
# is marked skipped by its totals line, and only when nothing failed, so that a skip never
# hides a failure beside it. (GoogleTest's discovered tests mark their own skips.)
function(nuvask_qtest_folder)
    cmake_language(DEFER CALL nuvask_mark_qtest_skips_here)
endfunction()

function(nuvask_mark_qtest_skips_here)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_tests_properties(${tests} PROPERTIES
            SKIP_REGULAR_EXPRESSION "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped")
    endif()
endfunction()
