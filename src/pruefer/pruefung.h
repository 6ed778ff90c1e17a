// SPDX-License-Identifier: MIT
// A checker for question files, for quiz authors.
//
// The game forgives everything in a question file, silently. `pruefeFragendatei` reads a file the
// way the game does (same line ends, same number rule, same encoding verdict) and names each
// likely mistake with its line, in the form compilers use, so that an editor can jump to it:
//   DATEI:ZEILE: Warnung: TEXT      (also "Fehler:" and "Hinweis:")
// in line order, at most one finding a line, the most serious, and beside it, at the line that
// decided it, a note on the file's encoding where it is not plain ASCII; then one line with the
// number of questions the game will load. Texts of the file and its name are quoted as UTF-8 with
// every control character as a visible escape, so that nothing from the file can control the
// author's terminal; on a terminal the report is shown as the game shows its texts there.
//
// It reads the file twice: the first time for the encoding verdict (a pipe's bytes are kept in a
// temporary file meanwhile), which for ASCII and UTF-8 is the whole file's, and only where a byte
// is no UTF-8 the list's own, read up to the end of the list; of each line it keeps only a short
// start for quotes and what it has counted: its memory does not grow with a line or the file.
#pragma once

#include <iosfwd>
#include <string>

#include "text/anzeige.h"

// Writes the findings and the summary to `aus`; returns 0 when there is nothing worse than a
// note, 1 when there are warnings or errors, 2 when the file cannot be read to its end (the reason
// then goes to `fehler`). `name` is quoted wherever it is written.
// `anzeige` and `fehleranzeige` show what goes to `aus` and to `fehler`.
int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus,
                      std::ostream& fehler, const Anzeige& anzeige = Anzeige(),
                      const Anzeige& fehleranzeige = Anzeige());
