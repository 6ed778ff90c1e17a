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
  std::string_view zeile;
  bool weiter = true;
  // Once the end is met every further read finds nothing, so a cut-short record gets empty
  // answers and an empty number line.
  while (weiter) {
    weiter = leser.leseZeile(zeile);
    if (zeile.empty()) {
      break;
    }
    Frage& frage = ziel.legeFrageAn();
    frage.text = ziel.behalte(zeile);
    if (mitEcho) {
      echo(aus, frage.text);
    }
    for (auto& antwort : frage.antworten) {
      weiter = leser.leseZeile(zeile);
      antwort = ziel.behalte(zeile);
      if (mitEcho) {
        echo(aus, antwort);
      }
    }
    weiter = leser.leseZeile(zeile);
    frage.loesung = wandleZahl(zeile);
    if (mitEcho) {
      echo(aus, frage.loesung);
    }
  }
}

// The loader takes the file name by value: that is its interface.
int ladeFragen(std::string dateiname,  // NOLINT(performance-unnecessary-value-param)
               Katalog& ziel, std::ostream& aus) {
  // Binary mode: line ends are taken apart here, the same way on every platform.
  std::ifstream datei(dateiname, std::ios::in | std::ios::binary);
  // A folder of that name opens on some systems but fails at the first read: not a question file.
  if (!datei.is_open() || (datei.peek(), datei.bad())) {
    return 1;
  }
  leseFragen(datei, ziel, debug, aus);
  return 0;
}
