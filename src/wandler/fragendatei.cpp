// SPDX-License-Identifier: MIT
#include "wandler/fragendatei.h"

#include <memory>
#include <string_view>

#include "catalogue/zahl.h"
#include "wandler/leser.h"
#include "wandler/schreiber.h"
#include "wandler/texte.h"

namespace {

// Records as the game loads them, found by the catalogue's record walker. What the game makes of
// them (text after the end of the list, a record cut short, an empty answer) the checker has
// said before (`geprueft`).
class Fragenleser : public Leser {
 public:
  using Leser::Leser;

  bool naechster(Satz& satz) override {
    Satzzeilen zeilen;
    if (!quelle().leseSatz(zeilen)) {
      return false;
    }
    // A byte order mark is no part of the first question; but where it is all of the line, the
    // game still takes the line as a question, and the mark is what keeps it one.
    if (quelle().nummer() == 1 && zeilen.zeilen[0] != kBom) {
      zeilen.zeilen[0] = ohneBom(zeilen.zeilen[0]);
    }
    satz.text = zeilen.zeilen[0];
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = zeilen.zeilen[i + 1];
    }
    satz.loesung = zeilen.zeilen[kLoesungszeile];
    satz.wert = wandleZahl(satz.loesung);
    for (std::size_t i = 0; i < kZeilenJeSatz; ++i) {
      satz.zeilen[i] = quelle().nummer() + i;
    }
    satz.vorhanden = zeilen.vorhanden;
    satz.ohneZeilenende = zeilen.ohneZeilenende;
    return true;
  }
};

class Fragenschreiber : public Schreiber {
 public:
  Fragenschreiber(Ausgabepuffer& aus, bool crlf)
      : Schreiber(aus), zeilenende_(crlf ? "\r\n" : "\n") {}

 protected:
  void schreibeSatz(const Satz& satz) override {
    aus().schreibe(satz.text);
    for (const auto& antwort : satz.antworten) {
      aus().schreibe(zeilenende_);
      aus().schreibe(antwort);
    }
    aus().schreibe(zeilenende_);
    aus().schreibe(satz.loesung);
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }

 private:
  std::string_view zeilenende_;
};

std::unique_ptr<Leser> erzeugeLeser(const Leseauftrag& auftrag) {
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
