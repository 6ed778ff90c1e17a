// The program from start to end.
//
// `starteProgramm` is `main` with its streams passed in: it honours "--debug" as the first
// argument, loads "fragen.dat" from the working directory, shows the menu, plays one round when
// the player starts, and on every path ends with the closing prompt, which takes one character.
// It returns the exit status: 1 when the question file could not be opened, else 0.
#pragma once

#include <iostream>
#include <string>
#include <vector>

// True when the first argument after the program name is exactly "--debug".
bool verlangtDebug(const std::vector<std::string>& argumente);

int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein = std::cin,
                   std::ostream& aus = std::cout, std::ostream& fehler = std::cerr);
