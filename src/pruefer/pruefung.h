// SPDX-License-Identifier: MIT
// A checker for question files, for quiz authors.
//
// The game forgives everything in a question file, silently. `pruefeFragendatei` reads a file the
// way the game does (same line reader, same rules) and names each likely mistake with its line, in
// the form compilers use, so that an editor can jump to it:
//   DATEI:ZEILE: Warnung: TEXT      (also "Fehler:" and "Hinweis:")
// at most one finding a line, the most serious, then a note on the file's encoding where it is
// not plain ASCII (the line that decided it), then one line with the number of questions the
// game will load. It reads the file as a stream and keeps only the record at hand, so its
// memory does not grow with the file.
#pragma once

#include <iosfwd>
#include <string>

// Writes the findings and the summary; returns 0 when there is nothing worse than a note, 1 when
// there are warnings or errors. Throws std::bad_alloc when a single line does not fit in memory.
int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus);
