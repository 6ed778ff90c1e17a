// SPDX-License-Identifier: MIT
// The program from start to end.
//
// `starteProgramm` is `main` with its streams passed in: it honours "--debug" as the first
// argument, loads "fragen.dat" from the working directory and runs the dialogue. `fuehreDialog`
// is the dialogue after loading: when loading failed, the message for it on the error stream (the
// file not found, too large for the memory, or a read that failed, with its reason); else the menu
// and, if the player starts, one round; then the closing prompt, which takes one character. Both
// return the exit status: 1 when the question file could not be loaded, when the output failed
// (then there is no closing prompt: nobody would see it) or when the input failed (then there is
// none either: no key can come); else 0. Which of the last two happened is told at the end of
// the program, where the failed stream is known (`beendeAusgabe`, `Standardeingabe`).
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "catalogue/frage.h"
#include "text/anzeige.h"
#include "text/ausgang.h"

// True when the first argument after the program name is exactly "--debug".
bool verlangtDebug(const std::vector<std::string>& argumente);

// `ladung` is what loading the question file gave (`ladeFragen`).
int fuehreDialog(const Ausgang& ladung, const Katalog& katalog, std::istream& ein,
                 std::ostream& aus, std::ostream& fehler, const Anzeige& anzeige = Anzeige());

// Texts from the question file are shown as standard output's terminal, if any, wants them.
int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein = std::cin,
                   std::ostream& aus = std::cout, std::ostream& fehler = std::cerr,
                   Anzeige anzeige = Anzeige::fuerStandardausgabe());
