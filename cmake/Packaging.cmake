# The Debian package: `cpack -G DEB` in a build folder (scripts/package-deb does it).
# Name and version come from the project; the library dependencies are read from the
# installed binaries by dpkg-shlibdeps, so they name what this build really links.
set(NUVASK_DEB_MAINTAINER "Nuvask maintainers <maintainers@nuvask.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME "nuvask")
set(CPACK_PACKAGE_VENDOR "Nuvask")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "nuvask")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The packaging's own revision after the program's version: the package is 1.1.1-1, and its
# changelog is the Debian one.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NUVASK_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without the MIME database the desktop cannot tell a .GAM file is ours; the package's
# type is added to it by shared-mime-info's trigger. Qt's own buttons and dialogs are translated
# by the system's catalogues (qtbase_de.qm); ours are compiled in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, qt6-translations-l10n")
# CPack puts the summary first and indents these lines itself; an empty line separates paragraphs.
set(CPACK_PACKAGE_DESCRIPTION "Nuvask opens a saved game (.GAM) of the space strategy game MOO2, draws its
galaxy as a map on which star systems and fleets can be dragged, edits
systems, planets, colonies, ships and their designs, players, leaders and the
Antarans, and writes the game back byte for byte wherever nothing was edited.

The package holds the editor (nuvask), with the desktop entry and the MIME
type that make Nuvask the application for .GAM files, and the command-line
tool nuvask-tool, whose commands are:
 info       a summary of a saved game;
 check      its integrity report;
 roundtrip  open a game and save it as the editor does (--backup keeps
            the file it replaces as a .bak beside it);
 demo       write the demo galaxy;
 dump       every record in use, every field, as text or JSON;
 diff       what changed between two games, as text or a JSON patch;
 apply      apply such a patch to a game.
Each program's manual page tells its options.")

# What Debian asks of every package beside the programs: the licence, the changelog and a
# manual page for each program, in /usr/share.
include(GNUInstallDirs)
set(nuvask_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
install(FILES "${PROJECT_SOURCE_DIR}/resources/debian/copyright" DESTINATION "${nuvask_doc_dir}")

# The changelog's newest entry is the version being packaged, so that both always agree.
set(nuvask_deb_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
file(STRINGS "${PROJECT_SOURCE_DIR}/resources/debian/changelog" nuvask_changelog_top LIMIT_COUNT 1)
string(FIND "${nuvask_changelog_top}" "nuvask (${nuvask_deb_version}) " at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "resources/debian/changelog starts with '${nuvask_changelog_top}', "
        "not with an entry for version ${nuvask_deb_version}")
endif()
find_program(NUVASK_GZIP gzip REQUIRED)
set(nuvask_changelog "${CMAKE_BINARY_DIR}/changelog.Debian.gz")
add_custom_command(OUTPUT "${nuvask_changelog}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/resources/debian/changelog" "${CMAKE_BINARY_DIR}/changelog.Debian"
    COMMAND "${NUVASK_GZIP}" -9nf "${CMAKE_BINARY_DIR}/changelog.Debian"
    DEPENDS "${PROJECT_SOURCE_DIR}/resources/debian/changelog"
    COMMENT "Compressing the Debian changelog" VERBATIM)
set(nuvask_package_files "${nuvask_changelog}")
install(FILES "${nuvask_changelog}" DESTINATION "${nuvask_doc_dir}")

# The manual pages are the programs' own --help, so that they cannot drift from it.
if(NUVASK_MAN_PAGES)
    find_program(NUVASK_HELP2MAN help2man REQUIRED)
    set(nuvask_man_programs "nuvask-tool:inspect, check and patch saved games of MOO2")
    if(TARGET nuvask)
        list(APPEND nuvask_man_programs "nuvask:editor for saved games of MOO2")
    endif()
    foreach(entry IN LISTS nuvask_man_programs)
        string(FIND "${entry}" ":" colon)
        string(SUBSTRING "${entry}" 0 ${colon} program)
        math(EXPR colon "${colon} + 1")
        string(SUBSTRING "${entry}" ${colon} -1 summary)
        set(page "${CMAKE_BINARY_DIR}/man/${program}.1")
        add_custom_command(OUTPUT "${page}.gz"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/man"
            COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
                "${NUVASK_HELP2MAN}" --no-info --section=1 --name=${summary}
                --version-string=${PROJECT_VERSION} --output=${page} $<TARGET_FILE:${program}>
            COMMAND "${NUVASK_GZIP}" -9nf "${page}"
            DEPENDS ${program}
            COMMENT "Making the manual page of ${program}" VERBATIM)
        list(APPEND nuvask_package_files "${page}.gz")
        install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    endforeach()
endif()
add_custom_target(nuvask_package_files ALL DEPENDS ${nuvask_package_files})

set(CPACK_GENERATOR "DEB")
include(CPack)
