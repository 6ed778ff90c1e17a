// SPDX-License-Identifier: MIT
// Vexaro, a quiz game for the text console.
#include <iostream>
#include <string>
#include <vector>

#include "console/eingabe.h"
#include "console/programm.h"
#include "text/ausgabe.h"

int main(int argc, char* argv[]) {
  // Static, so that std::cin never outlives the buffer it reads through.
  static Standardeingabe eingabe;
  std::cin.rdbuf(&eingabe);
  int status = starteProgramm(std::vector<std::string>(argv, argv + argc));
  if (eingabe.fehlgeschlagen()) {
    std::cerr << "vexaro: Eingabe fehlgeschlagen: " << beschreibeFehler(eingabe.fehlernummer())
              << std::endl;
    status = 1;
  }
  return beendeAusgabe("vexaro", status, 1);
}
