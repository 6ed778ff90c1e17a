// SPDX-License-Identifier: MIT
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "text/plattform.h"

Ausgabeart ermittleStandardausgabe() {
  Ausgabeart art;
  if (isatty(STDOUT_FILENO) == 0) {
    return art;
  }
  art.terminal = true;
  // The terminal's character set, from the environment's locale; the program's own locale is
  // left as it was.
  const char* bisher = std::setlocale(LC_CTYPE, nullptr);
  const std::string vorher = bisher != nullptr ? bisher : "C";
  std::setlocale(LC_CTYPE, "");
  art.zeichensatz = zeichensatzVon(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, vorher.c_str());
  return art;
}

void stelleKonsoleEin(Kodierung /*kodierung*/) {}

bool schreibeAufKonsole(std::string_view /*utf8*/) {
  return false;  // there is no console here; a terminal is written to as a stream
}

void stelleEingabeAufBytes() {}
