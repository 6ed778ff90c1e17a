// SPDX-License-Identifier: MIT
#include "catalogue/lader.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <string_view>

#include "catalogue/zeilenleser.h"

namespace {

void echo(std::ostream& aus, const Anzeige& anzeige, std::string_view text) {
  aus << "DEBUG: ";
  anzeige.schreibe(aus, text);
  aus << std::endl;
}

}  // namespace

void leseFragen(std::istream& quelle, Katalog& ziel, bool mitEcho, std::ostream& aus,
                Anzeige* anzeige) {
  const std::string_view abbild = ziel.nimmAuf(quelle);
  // Without a display of the caller's, texts go out as bytes, as the default display writes them.
  Anzeige ohneTerminal{};
  Anzeige& zeige = anzeige != nullptr ? *anzeige : ohneTerminal;
  zeige.stelleEin(abbild);
  // Room for records of 32 bytes on average, so that a usual file's index never has to move (each
  // move touches fresh pages); address space beyond the real count is never touched and costs no
  // memory. Files of shorter records grow the index as usual.
  ziel.reserviere(abbild.size() / 32 + 1);
  Zeilenleser leser(abbild);
  // Once the end is met every further read finds nothing, so a cut-short record gets empty
  // answers and an empty number line.
  while (!leser.amEnde()) {
    const Frage frage = leseSatz(leser);
    if (frage.text.empty()) {
      break;
    }
    ziel.haengeAn(frage.text.data());
    if (mitEcho) {
      echo(aus, zeige, frage.text);
      for (const auto& antwort : frage.antworten) {
        echo(aus, zeige, antwort);
      }
      aus << "DEBUG: " << frage.loesung << std::endl;
    }
  }
}

Oeffnung oeffneFragendatei(const std::string& dateiname, std::ifstream& datei) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  const fs::file_status art = fs::status(dateiname, fehler);
  if (art.type() == fs::file_type::not_found) {
    return Oeffnung::nichtGefunden;
  }
  if (art.type() == fs::file_type::directory) {
    return Oeffnung::istOrdner;
  }
  // A device such as /dev/zero would never end; a socket has no file to read.
  if (!fehler && art.type() != fs::file_type::regular && art.type() != fs::file_type::fifo) {
    return Oeffnung::keineRegulaereDatei;
  }
  // Binary mode: line ends are taken apart here, the same way on every platform.
  datei.open(dateiname, std::ios::in | std::ios::binary);
  if (!datei.is_open()) {
    const bool gesperrt = !fehler || fehler == std::errc::permission_denied;
    return gesperrt ? Oeffnung::keineBerechtigung : Oeffnung::nichtGefunden;
  }
  return Oeffnung::geoeffnet;
}

// The loader takes the file name by value: that is its interface.
// cppcheck-suppress passedByValue
int ladeFragen(std::string dateiname,  // NOLINT(performance-unnecessary-value-param)
               Katalog& ziel, std::ostream& aus, bool mitEcho, Anzeige* anzeige) {
  std::ifstream datei;
  if (oeffneFragendatei(dateiname, datei) != Oeffnung::geoeffnet) {
    return kNichtLesbar;
  }
  try {
    leseFragen(datei, ziel, mitEcho, aus, anzeige);
  } catch (const std::bad_alloc&) {
    // Running out of memory is told like any other failure, never an abort.
    return kZuGross;
  }
  return kGeladen;
}
