// SPDX-License-Identifier: MIT
#include "wandler/meldungen.h"

#include <ostream>

#include "pruefer/pruefung.h"
#include "text/kodierung.h"
#include "text/zitat.h"
#include "wandler/zeilenquelle.h"

Meldungen::Meldungen(std::ostream& aus, std::string_view datei, const Anzeige& anzeige)
    : aus_(aus), datei_(zitiereName(datei)), anzeige_(anzeige) {
  anzeige_.stelleEin(Kodierung::utf8);  // every message is UTF-8, its quotes too
}

std::string Meldungen::zitat(std::string_view text) const {
  const std::string sichtbar =
      quelle_ != nullptr ? zitiere(text, quelle_->kodierung().kodierung) : zitiereName(text);
  return '"' + sichtbar + '"';
}

void Meldungen::schreibe(std::string_view zeile) {
  anzeige_.schreibe(aus_, zeile);
  aus_ << '\n';
}

void Meldungen::uebernimmBefunde(pruefer::Wiederholbar& quelle) {
  fehler_ += schreibeBefunde(quelle, datei_, aus_, anzeige_).fehler;
}

void Meldungen::melde(std::size_t zeile, Befundart art, std::string_view text) {
  schreibe(befundzeile(datei_, zeile, art, text));
}
