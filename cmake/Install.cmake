# Installing the game on a Linux desktop, and the Debian package of it
# (`make package`, or `cpack -G DEB` in the build folder).
#
# Programs install to bin/; the desktop entries, the AppStream metadata and
# the icons to share/. Installed under a folder the player cannot write, the
# game keeps its settings, tally and tile sets in the XDG folders.
include(GNUInstallDirs)

# Installing and packaging take the programs as built and never start a build
# of their own: `make package` builds first, and the package test must not
# relink programs that other tests are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Programs whose own folders add no install rule; each only once it exists.
foreach(program quenzar quenzar-host quenzar-scores)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES
  ${PROJECT_SOURCE_DIR}/packaging/quenzar.desktop
  ${PROJECT_SOURCE_DIR}/packaging/quenzar-lobby.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.quenzar.Quenzar.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licence where Debian looks for it.
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenzar)
set(CPACK_PACKAGE_VENDOR "The Quenzar developers")
set(CPACK_PACKAGE_CONTACT "The Quenzar developers <quenzar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-blasting game for one to six players")
set(CPACK_PACKAGE_DESCRIPTION "Every player gets the same board of planets and blasts the tiles that match \
the Current box; each blast next to the last one extends the trail. Play solo \
or host and join games on the local network with the Quenzar lobby.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(QUENZAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUENZAR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6multimedia6 (>= 6.4), libjpeg62-turbo, libsqlite3-0, libc6, libstdc++6")
endif()
include(CPack)
