#include "catalogue/lader.h"

#include <fstream>
#include <string_view>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"

namespace {

template <typename Feld>
void echo(std::ostream& aus, const Feld& feld) {
  aus << "DEBUG: " << feld << std::endl;
}

}  // namespace

void leseFragen(std::istream& quelle, Katalog& ziel, bool mitEcho, std::ostream& aus) {
  Zeilenleser leser(quelle);
  // Once the end is met every further read finds nothing, so a cut-short record gets empty
  // answers and an empty number line.
  while (!leser.amEnde()) {
    const std::string_view text = leser.leseZeile();
    if (text.empty()) {
      break;
    }
    Frage& frage = ziel.legeFrageAn();
    frage.text = ziel.behalte(text);
    if (mitEcho) {
      echo(aus, frage.text);
    }
    for (auto& antwort : frage.antworten) {
      antwort = ziel.behalte(leser.leseZeile());
      if (mitEcho) {
        echo(aus, antwort);
      }
    }
    frage.loesung = wandleZahl(leser.leseZeile());
    if (mitEcho) {
      echo(aus, frage.loesung);
    }
  }
}

bool oeffneFragendatei(const std::string& dateiname, std::ifstream& datei) {
  // Binary mode: line ends are taken apart here, the same way on every platform.
  datei.open(dateiname, std::ios::in | std::ios::binary);
  // A folder of that name opens on some systems but fails at the first read: not a question file.
  return datei.is_open() && (datei.peek(), !datei.bad());
}

// The loader takes the file name by value: that is its interface.
// cppcheck-suppress passedByValue
int ladeFragen(std::string dateiname,  // NOLINT(performance-unnecessary-value-param)
               Katalog& ziel, std::ostream& aus) {
  std::ifstream datei;
  if (!oeffneFragendatei(dateiname, datei)) {
    return 1;
  }
  leseFragen(datei, ziel, debug, aus);
  return 0;
}
