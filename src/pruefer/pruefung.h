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
// It reads the file once and takes the encoding verdict, the list's, on the way: findings of ASCII
// lines, which read the same under every verdict, go out at once; from the first other byte on
// they wait for the end of the list. Only a list that turns out not to be UTF-8 (or a report held
// back that grows past 1 MiB) is read once more, with its verdict, the report going on where it
// stopped (a pipe's bytes are kept for that, the first MiB in memory, the rest in a temporary
// file). Of each line it keeps only a short start for quotes and what it has counted: its memory
// does not grow with a line or the file.
#pragma once

#include <iosfwd>
#include <string>

#include "text/anzeige.h"

// Writes the findings and the summary to `aus`; returns 0 when there is nothing worse than a
// note, 1 when there are warnings or errors, 2 when the file cannot be read to its end, or a
// pipe's bytes cannot be kept for the second reading (the reason, and for the temporary file its
// folder, then goes to `fehler`). `name` is quoted wherever it is written.
// `anzeige` and `fehleranzeige` show what goes to `aus` and to `fehler`.
int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus,
                      std::ostream& fehler, const Anzeige& anzeige = Anzeige(),
                      const Anzeige& fehleranzeige = Anzeige());
