// SPDX-License-Identifier: MIT
#include "console/programm.h"

#include "catalogue/lader.h"
#include "console/eingabe.h"
#include "console/menue.h"
#include "console/runde.h"

bool verlangtDebug(const std::vector<std::string>& argumente) {
  return argumente.size() > 1 && argumente[1] == "--debug";
}

int fuehreDialog(const Ausgang& ladung, const Katalog& katalog, std::istream& ein,
                 std::ostream& aus, std::ostream& fehler, const Anzeige& anzeige) {
  int status = 0;
  // A question file that cannot be used ends the program with status 1: a failure must not look
  // like success to a script that starts the game.
  // The game has always said "nicht gefunden" of a file it cannot open, whatever the reason.
  if (!ladung.gut() && ladung.schritt() == Ausgang::Schritt::oeffnen) {
    fehler << "Datei 'fragen.dat' nicht gefunden" << std::endl;
    status = 1;
  } else if (!ladung.gut()) {
    fehler << ladung.ueberDatei("fragen.dat") << std::endl;
    status = 1;
  } else if (ladeMenue(ein, aus) == 1) {
    spieleRunde(katalog, ein, aus, anzeige);
  }
  // Nobody sees the prompt, or no key can come for it: nobody should have to press one.
  if (!aus || ein.bad()) {
    return 1;
  }
  aus << "Druecken sie zum Beenden ENTER" << std::endl;
  verwirfZeichen(ein);
  return ein.bad() ? 1 : status;
}

int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                   std::ostream& fehler, Anzeige anzeige) {
  if (verlangtDebug(argumente)) {
    debug = true;
  }
  const Ausgang ladung =
      ladeFragen("fragen.dat", fragen, aus, debug ? Echo::an : Echo::aus, &anzeige);
  return fuehreDialog(ladung, fragen, ein, aus, fehler, anzeige);
}
