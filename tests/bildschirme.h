// SPDX-License-Identifier: MIT
// The game's fixed screens as the tests expect them, built from the same build settings as the
// game (the generated inhalt.h).
#pragma once

#include <string>

#include "inhalt.h"

inline const std::string kMenue = "MENUE\n[S]Start\n[I]Info\n[C]Credits\n[E]Ende\n";
inline const std::string kInfo =
    std::string("Programmversion: 1.1.01\nFuer Updates auf folgende Seite gehen:\n") +
    kUpdateAdresse + "\n\n";
inline const std::string kCredits =
    std::string("Programmierung\n\n") + kProgrammierer[0] + "\n" + kProgrammierer[1] + "\n" +
    kProgrammierer[2] + "\n\nFragen\n\n\n" + kProgrammierer[0] + "\n" + kProgrammierer[1] + "\n" +
    kWeitereAutoren[0] + "\n" + kWeitereAutoren[1] + "\n" + kWeitereAutoren[2] + "\n\n";
inline const std::string kFalsch = "Dieser Menuepunkt existiert nicht\n";
