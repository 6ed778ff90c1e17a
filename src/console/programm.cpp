#include "console/programm.h"

#include "catalogue/lader.h"
#include "console/eingabe.h"
#include "console/menue.h"
#include "console/runde.h"

bool verlangtDebug(const std::vector<std::string>& argumente) {
  return argumente.size() > 1 && argumente[1] == "--debug";
}

int fuehreDialog(int ladeergebnis, const Katalog& katalog, std::istream& ein, std::ostream& aus,
                 std::ostream& fehler) {
  int status = 0;
  if (ladeergebnis != 0) {
    fehler << "Datei 'fragen.dat' nicht gefunden" << std::endl;
    status = 1;
  } else if (ladeMenue(ein, aus) == 1) {
    spieleRunde(katalog, ein, aus);
  }
  aus << "Druecken sie zum Beenden ENTER" << std::endl;
  verwirfZeichen(ein);
  return status;
}

int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                   std::ostream& fehler) {
  if (verlangtDebug(argumente)) {
    debug = true;
  }
  const int ladeergebnis = ladeFragen("fragen.dat", fragen, aus);
  return fuehreDialog(ladeergebnis, fragen, ein, aus, fehler);
}
