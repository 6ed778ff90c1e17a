// SPDX-License-Identifier: MIT
// The question file and its loader.
//
// A question file is a run of six-line records: question text, four answers, number of the right
// answer (lines as `Zeilenleser` splits them). An empty line where a question is due, or the end
// of the file, ends the list. Texts are kept byte for byte. A record cut short by the end of the
// file is still taken, with empty answers and the number 0.
//
// The loader finds the records while the bytes arrive, block by block, and reads no further once
// the list has ended: a pipe that stays open after its empty line does not hold the game up. A
// regular file is read whole in one go, which is fastest (bench/README.md).
//
// With the echo on, every field of every record is written as "DEBUG: " and the field (the number
// as converted) on a line of its own, flushed at once, after the whole list has been read. Without
// it the loader writes nothing.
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

// Why a file is no question file, in German ("nicht gefunden", …), in the words of the one table
// of reasons (`text/ausgabe.h`); empty when it was opened.
std::string beschreibeOeffnung(Oeffnung oeffnung);

// Whether the loader writes every record it loads.
enum class Echo { aus, an };

// Makes `ziel` the catalogue of the question list in `quelle`, in file order. With `anzeige`, the
// file's encoding is decided there before anything is echoed, and the echo shows its texts
// through it. Throws std::bad_alloc when the file does not fit in memory, and passes on what the
// stream's buffer throws for a read error (std::ios_base::failure); `ziel` is then unchanged.
void leseFragen(std::istream& quelle, Katalog& ziel, std::ostream& aus = std::cout,
                Echo echo = Echo::aus, Anzeige* anzeige = nullptr);

// What `ladeFragen` returns.
constexpr int kGeladen = 0;
constexpr int kNichtLesbar = 1;  // could not be opened as a question file
constexpr int kZuGross = 2;      // the memory ran out
constexpr int kLesefehler = 3;   // opened, but a read failed; errno holds the reason

// Loads the named file into `ziel` as `leseFragen` does; on any failure `ziel` is unchanged.
int ladeFragen(std::string dateiname, Katalog& ziel = fragen, std::ostream& aus = std::cout,
               Echo echo = debug ? Echo::an : Echo::aus, Anzeige* anzeige = nullptr);
