#include "console/programm.h"

#include "catalogue/lader.h"
#include "console/eingabe.h"
#include "console/menue.h"
#include "console/runde.h"

bool verlangtDebug(const std::vector<std::string>& argumente) {
  return argumente.size() > 1 && argumente[1] == "--debug";
}

int starteProgramm(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                   std::ostream& fehler) {
  if (verlangtDebug(argumente)) {
    debug = true;
  }
  int status = 0;
  if (ladeFragen("fragen.dat", fragen, aus) != 0) {
    fehler << "Datei 'fragen.dat' nicht gefunden" << std::endl;
    status = 1;
  } else if (ladeMenue(ein, aus) == 1) {
    spieleRunde(fragen, ein, aus);
  }
  aus << "Druecken sie zum Beenden ENTER" << std::endl;
  verwirfZeichen(ein);
  return status;
}
