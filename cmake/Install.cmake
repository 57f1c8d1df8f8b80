# Installing the game on a Linux desktop, and the Debian package of it
# (`make package`, or `cpack -G DEB` in the build folder).
#
# Programs install to games/ (/usr/games, where Debian keeps games), each with
# its manual page; the desktop entries, the AppStream metadata and the icons
# to share/. Installed under a folder the player cannot write, the
# game keeps its settings, tally and tile sets in the XDG folders.
include(GNUInstallDirs)

# Installing and packaging take the programs as built and never start a build
# of their own: `make package` builds first, and the package test must not
# relink programs that other tests are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(QUENZAR_INSTALL_GAMESDIR games)

# Every program with its manual page (packaging/man/PROGRAM.SECTION, man(7)
# source), each only once it exists. The pages go in gzipped, as Debian wants
# them; gzip -n keeps the package the same from build to build.
set(quenzar_manuals quenzar.6 quenzar-lobby.6 quenzar-host.6 quenzar-bot.6 quenzar-scores.8)
set(quenzar_gzipped_manuals "")
foreach(manual ${quenzar_manuals})
  string(REGEX REPLACE "\\.[0-9]$" "" program ${manual})
  string(REGEX REPLACE "^.*\\." "" section ${manual})
  if(NOT TARGET ${program})
    continue()
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${QUENZAR_INSTALL_GAMESDIR})
  set(source ${PROJECT_SOURCE_DIR}/packaging/man/${manual})
  set(gzipped ${PROJECT_BINARY_DIR}/man/${manual}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/man/${manual}
    COMMAND gzip -9 -n -f ${PROJECT_BINARY_DIR}/man/${manual}
    DEPENDS ${source} VERBATIM)
  list(APPEND quenzar_gzipped_manuals ${gzipped})
  install(FILES ${gzipped} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(quenzar_manuals ALL DEPENDS ${quenzar_gzipped_manuals})

# The changelog, gzipped like the manual pages.
set(quenzar_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${quenzar_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog
  COMMAND gzip -9 -n -f ${PROJECT_BINARY_DIR}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(quenzar_changelog ALL DEPENDS ${quenzar_changelog})
install(FILES ${quenzar_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES
  ${PROJECT_SOURCE_DIR}/packaging/quenzar.desktop
  ${PROJECT_SOURCE_DIR}/packaging/quenzar-lobby.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.quenzar.Quenzar.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licence where Debian looks for it, in Debian's machine-readable form.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# systemd units for servers: one public match host per port and the score
# server. Their ExecStart names the programs under the prefix they are
# installed to (the package's /usr, or cmake --install's own), so they are
# written at install time; systemd finds them under lib/systemd/system.
foreach(unit quenzar-host@.service quenzar-scores.service)
  install(CODE "
    set(QUENZAR_GAMES_PATH \"\${CMAKE_INSTALL_PREFIX}/${QUENZAR_INSTALL_GAMESDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/systemd/${unit}.in\"
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/${unit}\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/${unit}\")")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenzar)
set(CPACK_PACKAGE_VENDOR "The Quenzar developers")
set(CPACK_PACKAGE_CONTACT "The Quenzar developers <quenzar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-blasting game for one to six players")
# Lines of the long description stay under 80 characters, as Debian wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Every player gets the same board of planets and blasts the tiles that match"
  "the Current box; each blast next to the last one extends the trail. Play solo"
  "or host and join games on the local network with the Quenzar lobby.")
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
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6multimedia6 (>= 6.4), libjpeg62-turbo, libsqlite3-0, libminiupnpc17, libc6, libstdc++6")
endif()
include(CPack)
