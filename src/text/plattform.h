// SPDX-License-Identifier: MIT
// What the text layer needs of the system, one file per platform behind this interface:
// plattform_posix.cpp (a terminal and its locale) and plattform_windows.cpp (the console).
#pragma once

#include <string_view>

#include "text/kodierung.h"

struct Ausgabeart {
  bool terminal = false;  // a terminal or console: texts are shown, not passed on
  bool konsole = false;   // a Windows console, written to in UTF-16
  Zeichensatz zeichensatz = Zeichensatz::utf8;
};

// What standard output is.
Ausgabeart ermittleStandardausgabe();

// Sets a console's code page to the file's for the rest of the run (restored at the end, also
// on Ctrl-C); nothing where there is no console.
void stelleKonsoleEin(Kodierung kodierung);

// Writes UTF-8 text to the console as UTF-16. False when the console refused it.
bool schreibeAufKonsole(std::string_view utf8);

// Standard input as bytes, without a translation of line ends (Windows); elsewhere nothing.
void stelleEingabeAufBytes();
