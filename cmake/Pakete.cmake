# SPDX-License-Identifier: MIT
# Release packages, made by cpack in the build folder: a ZIP for Windows that a player unpacks and
# starts in place, a .deb for Linux laid out as Debian lays out games.

set(CPACK_PACKAGE_NAME vexaro)
set(CPACK_PACKAGE_VENDOR "Vexaro-Team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quizspiel fuer die Textkonsole")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

if(WIN32)
  # Everything in one folder: the game finds fragen.dat in the folder it is started in.
  install(TARGETS vexaro vexaro-pruefen vexaro-wandeln RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/beispiel/fragen.dat DESTINATION .)
  # LIESMICH and the licences with CR LF, whatever the checkout made of their line ends, so that
  # Notepad on any Windows shows their lines.
  # pugixml is linked into vexaro-wandeln.exe: its licence goes along.
  foreach(paar "${PROJECT_SOURCE_DIR}/packaging/LIESMICH.txt;LIESMICH.txt"
               "${PROJECT_SOURCE_DIR}/LICENSE;LIZENZ.txt"
               "${VEXARO_PUGIXML_QUELLE}/LICENSE.md;LIZENZ-pugixml.txt")
    list(GET paar 0 quelle)
    list(GET paar 1 ziel)
    file(READ ${quelle} text)
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${PROJECT_BINARY_DIR}/${ziel} "${text}")
    install(FILES ${PROJECT_BINARY_DIR}/${ziel} DESTINATION .)
  endforeach()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME vexaro-${PROJECT_VERSION}-windows-x86_64)
  include(CPack)
  return()
endif()

# Debian's places for games (programs in games/, their data in share/games/), set as the GNU
# folders' defaults before GNUInstallDirs reads them; documents under the package's lower-case
# name.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "Programs (Debian puts games in games/)")
set(CMAKE_INSTALL_DATADIR share/games CACHE PATH "Read-only data (Debian: share/games/)")
include(GNUInstallDirs)
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vexaro)
endif()

# Manual pages and the changelog compressed as Debian wants them.
set(paket ${PROJECT_BINARY_DIR}/paket)
set(gepackt)
foreach(seite man/vexaro.6 man/vexaro-pruefen.6 man/vexaro-wandeln.6 man/de/vexaro.6
              man/de/vexaro-pruefen.6 man/de/vexaro-wandeln.6 changelog)
  set(quelle ${PROJECT_SOURCE_DIR}/packaging/${seite})
  set(ziel ${paket}/${seite}.gz)
  get_filename_component(ordner ${ziel} DIRECTORY)
  add_custom_command(OUTPUT ${ziel}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ordner}
                     COMMAND gzip -9 -n -c ${quelle} > ${ziel}
                     DEPENDS ${quelle})
  list(APPEND gepackt ${ziel})
endforeach()
# The Linux LIESMICH (the ZIP has the Windows one) with only its CRs removed, should a checkout
# have added them: read and written by CMake itself, so no shell quoting stands between.
set(liesmich ${paket}/LIESMICH)
set(liesmich_quelle ${PROJECT_SOURCE_DIR}/packaging/LIESMICH-linux.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${liesmich_quelle})
file(READ ${liesmich_quelle} liesmich_text)
string(REPLACE "\r" "" liesmich_text "${liesmich_text}")
file(WRITE ${liesmich} "${liesmich_text}")
add_custom_target(handbuch ALL DEPENDS ${gepackt})

install(TARGETS vexaro vexaro-pruefen vexaro-wandeln RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/beispiel/fragen.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/vexaro)
install(FILES ${paket}/man/vexaro.6.gz
              ${paket}/man/vexaro-pruefen.6.gz
              ${paket}/man/vexaro-wandeln.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${paket}/man/de/vexaro.6.gz
              ${paket}/man/de/vexaro-pruefen.6.gz
              ${paket}/man/de/vexaro-wandeln.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
install(FILES ${paket}/changelog.gz
              ${liesmich}
              ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vexaro-Team <team@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above it as the synopsis; lines stay within Debian's 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vexaro asks multiple-choice questions from a plain text file, in German,
scores 20 points for each right answer and takes 10 for each wrong one.
It comes with sample questions, vexaro-pruefen, a checker for
question files, and vexaro-wandeln, which converts questions from a
spreadsheet table (CSV), the Aiken or GIFT format or a learning
platform's XML question bank into a question file and back.")
include(CPack)
