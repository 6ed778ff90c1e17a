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

// Opens a question file for reading as bytes. False when it cannot be opened or read (a folder,
// say); then `datei` is of no use.
bool oeffneFragendatei(const std::string& dateiname, std::ifstream& datei);

// Appends every record of an open question file to `ziel`, in file order.
void leseFragen(std::istream& quelle, Katalog& ziel, bool mitEcho, std::ostream& aus = std::cout);

// Loads the named file into `ziel`, echoing when `debug` is set. Returns 0 when the file could be
// opened for reading (whether or not it held any record), 1 when not; then nothing is appended.
int ladeFragen(std::string dateiname, Katalog& ziel = fragen, std::ostream& aus = std::cout);
