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

#include <cstddef>
#include <iosfwd>
#include <string>

#include "pruefer/wiederlesbar.h"
#include "text/anzeige.h"
#include "text/ausgang.h"

// Writes the findings and the summary to `aus` through `anzeige`; returns 0 when there is nothing
// worse than a note, 1 when there are warnings or errors, 2 when the file cannot be read to its
// end, or a pipe's bytes cannot be kept for the second reading: then `ausgang` says why (for the
// temporary file with its folder), the findings written so far stay, and there is no summary.
// `name` is quoted wherever it is written.
int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus,
                      Ausgang& ausgang, const Anzeige& anzeige = Anzeige());

// What a report found: the questions the game loads, how many findings are a `Fehler`, and
// whether any is a `Warnung` or a `Fehler`.
struct Pruefbilanz {
  std::size_t fragen = 0;
  std::size_t fehler = 0;
  bool schwer = false;
};

// The findings alone, for a tool with messages of its own (the converter, on a question file):
// written to `aus` through `anzeige` as `pruefeFragendatei` writes them, without its last line.
// `quelle` is read from where it stands, and may be started over once (`vonVorn`). `genannt` is
// the file's name as the lines show it (quoted with the text layer's `zitiereName`). A failure of
// the reading ends the findings; `quelle.ausgang()` then says why.
Pruefbilanz schreibeBefunde(pruefer::Wiederholbar& quelle, const std::string& genannt,
                            std::ostream& aus, const Anzeige& anzeige = Anzeige());
