# The Debian package (scripts/package-deb): the editor, the tool, the desktop entry, the MIME
# type and the icon, with the libraries they link found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuvask)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for saved games of MOO2")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Nuvask opens a saved game (.GAM) of MOO2, draws its galaxy as a map on
 which star systems and fleets can be dragged, and edits systems, planets, colonies, ships
 and their designs, players, leaders and the Antarans. The package also holds
 nuvask-tool, which inspects and checks saved games on the command line.")
set(CPACK_PACKAGE_CONTACT "Nuvask developers")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The MIME database and the desktop's list of handlers are rebuilt by these packages'
# triggers, which make a .GAM file open with Nuvask.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_STRIP_FILES ON)
include(CPack)
