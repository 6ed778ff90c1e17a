// SPDX-License-Identifier: MIT
// The program from start to end.
//
// `starteProgramm` is `main` with its streams passed in: it honours "--debug" as the first
// argument, loads "fragen.dat" from the working directory and runs the dialogue. `fuehreDialog`
// is the dialogue after loading: the not-found message when loading failed, else the menu and, if
// the player starts, one round; on every path it ends with the closing prompt, which takes one
// character. Both return the exit status: 1 when the question file could not be opened, else 0.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "catalogue/frage.h"
#include "text/anzeige.h"

// True when the first argument after the program name is exactly "--debug".
bool verlangtDebug(const std::vector<std::string>& argumente);

int fuehreDialog(int ladeergebnis, const Katalog& katalog, std::istream& ein, std::ostream& aus,
                 std::ostream& fehler, const Anzeige& anzeige = Anzeige());

// Texts from the question file are shown as standard output's terminal, if any, wants them.
int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein = std::cin,
                   std::ostream& aus = std::cout, std::ostream& fehler = std::cerr,
                   Anzeige anzeige = Anzeige::fuerStandardausgabe());
