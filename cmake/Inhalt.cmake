# SPDX-License-Identifier: MIT
# Build settings for the texts of the Info and Credits screens, checked and written into a
# generated header. The Credits screen lists three programmers and five question authors, the
# first two of whom are the first two programmers; so three more authors are named here.

# The defaults, which tests/bildschirme.h spells out as the screens the tests expect.
set(vexaro_standard_adresse "https://www.example.org/vexaro/updates")
set(vexaro_standard_programmierer "Anna Berger;Jonas Keller;Lena Hofmann")
set(vexaro_standard_autoren "Paul Wagner;Mira Schulz;Tim Brandt")

set(VEXARO_UPDATE_ADRESSE "${vexaro_standard_adresse}"
    CACHE STRING "Web address on the Info screen where updates are published")
set(VEXARO_PROGRAMMIERER "${vexaro_standard_programmierer}"
    CACHE STRING "The three programmers on the Credits screen (a list: A;B;C)")
set(VEXARO_WEITERE_AUTOREN "${vexaro_standard_autoren}"
    CACHE STRING "The three question authors besides the first two programmers (a list: A;B;C)")

# With other settings, the tests that compare the Info and Credits screens are skipped.
if(VEXARO_UPDATE_ADRESSE STREQUAL "${vexaro_standard_adresse}"
   AND VEXARO_PROGRAMMIERER STREQUAL "${vexaro_standard_programmierer}"
   AND VEXARO_WEITERE_AUTOREN STREQUAL "${vexaro_standard_autoren}")
  set(VEXARO_STANDARDINHALT ON)
else()
  set(VEXARO_STANDARDINHALT OFF)
  message(STATUS "Info or Credits screen set apart from the defaults: "
                 "the tests that compare those screens are skipped")
endif()

# Fails the configuration unless `wert` is a list of exactly `anzahl` entries, none of them empty
# and none breaking its line on the screen.
function(vexaro_pruefe_eintraege name anzahl)
  set(wert "${${name}}")
  # An empty entry vanishes from a CMake list, so look for it in the raw string first.
  if(wert MATCHES "(^;|;;|;$)" OR wert STREQUAL "")
    message(FATAL_ERROR "${name}: an entry is empty (got \"${wert}\")")
  endif()
  list(LENGTH wert laenge)
  if(NOT laenge EQUAL anzahl)
    message(FATAL_ERROR "${name}: expected ${anzahl} entries separated by ';', got ${laenge} "
                        "(\"${wert}\")")
  endif()
  foreach(eintrag IN LISTS wert)
    if(eintrag MATCHES "^[ \t]*$")
      message(FATAL_ERROR "${name}: an entry is blank (got \"${wert}\")")
    endif()
    if(eintrag MATCHES "[\r\n]")
      message(FATAL_ERROR "${name}: an entry contains a line break")
    endif()
  endforeach()
endfunction()

vexaro_pruefe_eintraege(VEXARO_UPDATE_ADRESSE 1)
vexaro_pruefe_eintraege(VEXARO_PROGRAMMIERER 3)
vexaro_pruefe_eintraege(VEXARO_WEITERE_AUTOREN 3)

# Turns a list into the initialiser of a C++ string array, escaping what C++ would misread.
function(vexaro_als_cpp ausgabe)
  set(teile "")
  foreach(eintrag IN LISTS ARGN)
    string(REPLACE "\\" "\\\\" eintrag "${eintrag}")
    string(REPLACE "\"" "\\\"" eintrag "${eintrag}")
    list(APPEND teile "\"${eintrag}\"")
  endforeach()
  list(JOIN teile ", " text)
  set(${ausgabe} "${text}" PARENT_SCOPE)
endfunction()

vexaro_als_cpp(VEXARO_UPDATE_ADRESSE_CPP ${VEXARO_UPDATE_ADRESSE})
vexaro_als_cpp(VEXARO_PROGRAMMIERER_CPP ${VEXARO_PROGRAMMIERER})
vexaro_als_cpp(VEXARO_WEITERE_AUTOREN_CPP ${VEXARO_WEITERE_AUTOREN})

set(VEXARO_INHALT_DIR "${CMAKE_CURRENT_BINARY_DIR}/inhalt")
configure_file("${CMAKE_CURRENT_LIST_DIR}/inhalt.h.in" "${VEXARO_INHALT_DIR}/inhalt.h" @ONLY)
