// SPDX-License-Identifier: MIT
#include "text/aufruf.h"

#include <iostream>

#include "text/anzeige.h"
#include "text/kodierung.h"
#include "text/zitat.h"

void melde(const char* programm, const std::string& text) {
  Anzeige anzeige = Anzeige::fuerFehlerausgabe();
  anzeige.stelleEin(Kodierung::utf8);
  // The program name goes through the display too; only the line end bypasses it.
  anzeige.schreibe(std::cerr, std::string(programm) + ": " + text);
  std::cerr << '\n';
}

int meldeFalschenAufruf(const char* programm, const std::string& grund, const char* kurzaufruf) {
  melde(programm, grund);
  // Unlike the message, the usage is written as it is, without the display.
  std::cerr << kurzaufruf << '\n';
  return 2;
}

// Never empty, so an `option` callback that returns it ends `leseArgumente` with this text.
std::string unbekannteOption(const std::string& argument) {
  return "unbekannte Option '" + zitiereName(argument) +
         "'; ein Dateiname, der mit - beginnt, steht nach --";
}
