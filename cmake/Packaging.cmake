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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NUVASK_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without the MIME database the desktop cannot tell a .GAM file is ours; the package's
# type is added to it by shared-mime-info's trigger.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
# CPack puts the summary first and indents these lines itself; an empty line separates paragraphs.
set(CPACK_PACKAGE_DESCRIPTION "Nuvask opens a saved game (.GAM) of the space strategy game MOO2, draws its
galaxy as a map on which star systems and fleets can be dragged, edits
systems, planets, colonies, ships and their designs, players, leaders and the
Antarans, and writes the game back byte for byte wherever nothing was edited.

The package holds the editor (nuvask) and the command-line tool nuvask-tool
(info, check, roundtrip, demo), with the desktop entry and the MIME type that
make Nuvask the application for .GAM files.")

set(CPACK_GENERATOR "DEB")
include(CPack)
