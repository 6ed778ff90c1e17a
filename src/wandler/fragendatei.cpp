// SPDX-License-Identifier: MIT
#include "wandler/fragendatei.h"

#include <array>
#include <memory>
#include <numeric>
#include <string_view>

#include "catalogue/zahl.h"
#include "wandler/leser.h"
#include "wandler/satzquelle.h"
#include "wandler/schreiber.h"
#include "wandler/texte.h"

namespace {

// Records as the game loads them, found by the catalogue's record walker. What the game makes of
// them (text after the end of the list, a record cut short, an empty answer) the checker has
// said before (`geprueft`).
class Fragenleser : public Leser {
 public:
  explicit Fragenleser(const Satzauftrag& auftrag)
      : Leser(auftrag.meldungen, auftrag.auslassen), quelle_(auftrag.quelle) {}

  bool naechster(Wandelfrage& satz) override {
    Satzzeilen& zeilen = zeilen_;
    if (!quelle_.leseSatz(zeilen)) {
      return false;
    }
    // A byte order mark is no part of the first question; but where it is all of the line, the
    // game still takes the line as a question, and the mark is what keeps it one.
    if (quelle_.nummer() == 1 && zeilen.zeilen[0] != kBom) {
      zeilen.zeilen[0] = ohneBom(zeilen.zeilen[0]);
    }
    satz.text = zeilen.zeilen[0];
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = zeilen.zeilen[i + 1];
    }
    satz.loesung = zeilen.zeilen[kLoesungszeile];
    satz.wert = wandleZahl(satz.loesung);
    for (std::size_t i = 0; i < kZeilenJeSatz; ++i) {
      satz.zeilen[i] = quelle_.nummer() + i;
    }
    satz.vorhanden = zeilen.vorhanden;
    satz.ohneZeilenende = zeilen.ohneZeilenende;
    return true;
  }

 private:
  Satzquelle& quelle_;
  Satzzeilen zeilen_;  // the record's lines, views of the source's block
};

class Fragenschreiber : public Schreiber {
 public:
  Fragenschreiber(Ausgabepuffer& aus, bool crlf)
      : Schreiber(aus), crlf_(crlf), zeilenende_(crlf ? "\r\n" : "\n") {}

 protected:
  void schreibeSatz(const Wandelfrage& satz) override {
    const std::array<std::string_view, kZeilenJeSatz> zeilen = zeilenVon(satz);
    const std::size_t groesse = std::accumulate(
        zeilen.begin(), zeilen.end(), (kZeilenJeSatz - 1) * zeilenende_.size(),
        [](std::size_t summe, std::string_view zeile) { return summe + zeile.size(); });
    char* ziel = aus().nimmPlatz(groesse);
    if (ziel == nullptr) {
      // Larger than a block: piece by piece.
      aus().schreibe(zeilen[0]);
      for (std::size_t i = 1; i < kZeilenJeSatz; ++i) {
        aus().schreibe(zeilenende_);
        aus().schreibe(zeilen[i]);
      }
      return;
    }
    // Nearly every record: its pieces one after the other into the room asked for, the line end
    // a byte or two, not a copy.
    ziel = Ausgabepuffer::haengeAn(ziel, zeilen[0]);
    for (std::size_t i = 1; i < kZeilenJeSatz; ++i) {
      if (crlf_) {
        *ziel++ = '\r';
      }
      *ziel++ = '\n';
      ziel = Ausgabepuffer::haengeAn(ziel, zeilen[i]);
    }
  }
  void schreibeZeilenende() override {
    if (crlf_) {
      aus().schreibe('\r');
    }
    aus().schreibe('\n');
  }

 private:
  bool crlf_;
  std::string_view zeilenende_;
};

std::unique_ptr<Leser> erzeugeLeser(const Satzauftrag& auftrag) {
  return std::make_unique<Fragenleser>(auftrag);
}

std::unique_ptr<Schreiber> erzeugeSchreiber(const Schreibauftrag& auftrag) {
  return std::make_unique<Fragenschreiber>(auftrag.aus, auftrag.crlf);
}

}  // namespace

const Format kFragendatei = {
    "fragen",
    "Fragendatei (fragen)",
    "Fragendatei",
    {".dat"},
    false,
    true,
    nullptr,
    0,
    nullptr,
    erzeugeLeser,
    false,
    erzeugeSchreiber,
    false,
    false,
    // A CR at a text's end is read back as part of the line end, unless the lines end in CR LF.
    {false, true, true, true, {}, {}},
    nullptr,
    false,
    true,
};
