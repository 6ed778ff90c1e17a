// SPDX-License-Identifier: MIT
// The question file and its loader.
//
// A question file is a run of six-line records: question text, four answers, number of the right
// answer (lines as `Zeilenleser` splits them). An empty line where a question is due, or the end
// of the file, ends the list. Texts are kept byte for byte. A record cut short by the end of the
// file is still taken, with empty answers and the number 0.
//
// With the echo on, every field of every record is written as "DEBUG: " and the field (the number
// as converted) on a line of its own, flushed at once. Without it the loader writes nothing.
#pragma once

#include <fstream>
#include <iostream>
#include <string>

#include "catalogue/frage.h"
#include "text/anzeige.h"

// Whether a question file could be opened, and if not, why.
enum class Oeffnung { geoeffnet, nichtGefunden, keineBerechtigung, istOrdner, keineRegulaereDatei };

// Opens a question file for reading as bytes. Only a regular file or a pipe is a question file:
// a folder, a device or a socket is not, even where the system would open it.
Oeffnung oeffneFragendatei(const std::string& dateiname, std::ifstream& datei);

// Appends every record of an open question file to `ziel`, in file order. Throws std::bad_alloc
// when the file does not fit in memory. With `anzeige`, the file's encoding is decided there
// before anything is echoed, and the echo shows its texts through it.
void leseFragen(std::istream& quelle, Katalog& ziel, bool mitEcho, std::ostream& aus = std::cout,
                Anzeige* anzeige = nullptr);

// What `ladeFragen` returns.
constexpr int kGeladen = 0;
constexpr int kNichtLesbar = 1;  // nothing appended
constexpr int kZuGross = 2;      // the memory ran out; what was appended is of no use

// Loads the named file into `ziel`, echoing every record when `mitEcho` is set.
int ladeFragen(std::string dateiname, Katalog& ziel = fragen, std::ostream& aus = std::cout,
               bool mitEcho = debug, Anzeige* anzeige = nullptr);
