#include "catalogue/lader.h"

#include <fstream>
#include <utility>

#include "catalogue/zahl.h"

bool leseZeile(std::istream& quelle, std::string& zeile) {
  zeile.clear();
  if (!quelle.good()) {
    return false;
  }
  std::getline(quelle, zeile);
  // getline sets eofbit exactly when it ran out of input before finding the line feed.
  if (quelle.eof()) {
    return false;
  }
  if (!zeile.empty() && zeile.back() == '\r') {
    zeile.pop_back();
  }
  return true;
}

namespace {

template <typename Feld>
void echo(std::ostream& aus, const Feld& feld) {
  aus << "DEBUG: " << feld << std::endl;
}

}  // namespace

void leseFragen(std::istream& quelle, Katalog& ziel, bool mitEcho, std::ostream& aus) {
  std::string zahlzeile;
  // Once the end is met every further read finds nothing, so a cut-short record gets empty
  // answers and an empty number line.
  while (!quelle.eof()) {
    auto frage = std::make_unique<Frage>();
    leseZeile(quelle, frage->text);
    if (frage->text.empty()) {
      break;
    }
    if (mitEcho) {
      echo(aus, frage->text);
    }
    for (std::string& antwort : frage->antworten) {
      leseZeile(quelle, antwort);
      if (mitEcho) {
        echo(aus, antwort);
      }
    }
    leseZeile(quelle, zahlzeile);
    frage->loesung = wandleZahl(zahlzeile);
    if (mitEcho) {
      echo(aus, frage->loesung);
    }
    ziel.push_back(std::move(frage));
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
