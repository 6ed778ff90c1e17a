// SPDX-License-Identifier: MIT
#include "console/programm.h"

#include "catalogue/lader.h"
#include "console/eingabe.h"
#include "console/menue.h"
#include "console/runde.h"

bool verlangtDebug(const std::vector<std::string>& argumente) {
  return argumente.size() > 1 && argumente[1] == "--debug";
}

int fuehreDialog(int ladeergebnis, const Katalog& katalog, std::istream& ein, std::ostream& aus,
                 std::ostream& fehler, const Anzeige& anzeige) {
  int status = 0;
  // A question file that cannot be used ends the program with status 1: a failure must not look
  // like success to a script that starts the game.
  if (ladeergebnis == kNichtLesbar) {
    fehler << "Datei 'fragen.dat' nicht gefunden" << std::endl;
    status = 1;
  } else if (ladeergebnis == kZuGross) {
    fehler << "Datei 'fragen.dat' ist zu gross" << std::endl;
    status = 1;
  } else if (ladeMenue(ein, aus) == 1) {
    spieleRunde(katalog, ein, aus, anzeige);
  }
  if (!aus) {
    // Nobody sees the prompt, so nobody should have to press a key for it.
    return 1;
  }
  aus << "Druecken sie zum Beenden ENTER" << std::endl;
  verwirfZeichen(ein);
  return status;
}

int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                   std::ostream& fehler, Anzeige anzeige) {
  if (verlangtDebug(argumente)) {
    debug = true;
  }
  const int ladeergebnis = ladeFragen("fragen.dat", fragen, aus, debug, &anzeige);
  return fuehreDialog(ladeergebnis, fragen, ein, aus, fehler, anzeige);
}
