// A checker for question files, for quiz authors.
//
// The game forgives everything in a question file, silently. `pruefeFragendatei` reads a file the
// way the game does (same line reader, same rules) and names each likely mistake with its line, in
// the form compilers use, so that an editor can jump to it:
//   DATEI:ZEILE: Warnung: TEXT      (also "Fehler:" and "Hinweis:")
// followed by one line with the number of questions the game will load. Only lines the game reads
// are looked at, plus the count of lines it skips after an early stop.
#pragma once

#include <iosfwd>
#include <string>

// Writes the findings and the summary; returns 0 when there is nothing worse than a note, 1 when
// there are warnings or errors.
int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus);
