// SPDX-License-Identifier: MIT
// The game's fixed screens as a player sees them, written out line by line. Info and Credits are
// those of the default build settings (cmake/Inhalt.cmake); VEXARO_STANDARDINHALT is 0 in a build
// that sets other names or another address, and tests comparing those two screens skip there.
#pragma once

#include <string>

#ifndef VEXARO_STANDARDINHALT
#error "VEXARO_STANDARDINHALT comes with the target vexaro_testhilfe"
#endif

inline const std::string kMenue =
    "MENUE\n"
    "[S]Start\n"
    "[I]Info\n"
    "[C]Credits\n"
    "[E]Ende\n";
inline const std::string kInfo =
    "Programmversion: 1.1.01\n"
    "Fuer Updates auf folgende Seite gehen:\n"
    "https://www.example.org/vexaro/updates\n"
    "\n";
inline const std::string kCredits =
    "Programmierung\n"
    "\n"
    "Anna Berger\n"
    "Jonas Keller\n"
    "Lena Hofmann\n"
    "\n"
    "Fragen\n"
    "\n"
    "\n"
    "Anna Berger\n"
    "Jonas Keller\n"
    "Paul Wagner\n"
    "Mira Schulz\n"
    "Tim Brandt\n"
    "\n";
inline const std::string kFalsch = "Dieser Menuepunkt existiert nicht\n";
