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
#include "text/ausgang.h"

// Opens a question file for reading as bytes. Only a regular file or a pipe is a question file:
// a folder, a device or a socket is not, even where the system would open it. A failure is of the
// step `oeffnen`, for ENOENT, EACCES, EISDIR or no regular file.
Ausgang oeffneFragendatei(const std::string& dateiname, std::ifstream& datei);

// Whether the loader writes every record it loads.
enum class Echo { aus, an };

// Makes `ziel` the catalogue of the question list in `quelle`, in file order. With `anzeige`, the
// file's encoding is decided there before anything is echoed, and the echo shows its texts
// through it. A read error is returned with its reason (nothing is echoed then); std::bad_alloc is
// thrown when the file does not fit in memory. On either `ziel` is unchanged.
Ausgang leseFragen(std::istream& quelle, Katalog& ziel, std::ostream& aus = std::cout,
                   Echo echo = Echo::aus, Anzeige* anzeige = nullptr);

// Loads the named file into `ziel` as `leseFragen` does: success, the failure to open it, a read
// error, or `Ausgang::Art::zuWenigSpeicher` when the memory ran out. On any failure `ziel` is
// unchanged.
Ausgang ladeFragen(std::string dateiname, Katalog& ziel = fragen, std::ostream& aus = std::cout,
                   Echo echo = debug ? Echo::an : Echo::aus, Anzeige* anzeige = nullptr);
