// SPDX-License-Identifier: MIT
#include "wandler/meldungen.h"

#include <ostream>
#include <system_error>
#include <utility>

#include "ausgabedatei/zwischendatei.h"
#include "pruefer/pruefung.h"
#include "pruefer/wiederlesbar.h"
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

Meldungen::~Meldungen() {
  if (pruefung_.joinable()) {
    pruefung_.join();
  }
}

void Meldungen::schreibe(std::string_view zeile) {
  warteAufBefunde();
  anzeige_.schreibe(aus_, zeile);
  aus_ << '\n';
}

void Meldungen::uebernimmBefunde(pruefer::Wiederholbar& quelle) {
  fehler_ += schreibeBefunde(quelle, datei_, aus_, anzeige_).fehler;
}

bool Meldungen::uebernimmBefundeNebenher(std::unique_ptr<std::istream> datei) {
  zweite_ = std::move(datei);
  try {
    // The thread has its own copies of the name and the display; the stream on standard error is
    // its alone until the join. Interrupts stay with this thread, which holds them back while an
    // output file's name is taken.
    pruefung_ = starteOhneAbbruch([this, name = datei_, anzeige = anzeige_] {
      try {
        pruefer::Wiederholbar quelle(*zweite_);
        nebenFehler_ = schreibeBefunde(quelle, name, aus_, anzeige).fehler;
        nebenAusgang_ = quelle.ausgang();
      } catch (...) {
        nebenAusnahme_ = std::current_exception();
      }
      nebenFertig_.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    zweite_.reset();
    return false;
  }
  return true;
}

const Ausgang& Meldungen::warteAufBefunde() {
  if (pruefung_.joinable()) {
    pruefung_.join();
    zweite_.reset();
    fehler_ += nebenFehler_;
    verworfen_ = nebenFehler_ > 0 || !nebenAusgang_.gut() || nebenAusnahme_;
    if (nebenAusnahme_) {
      std::rethrow_exception(std::exchange(nebenAusnahme_, nullptr));
    }
  }
  return nebenAusgang_;
}

void Meldungen::melde(std::size_t zeile, Befundart art, std::string_view text) {
  schreibe(befundzeile(datei_, zeile, art, text));
}
