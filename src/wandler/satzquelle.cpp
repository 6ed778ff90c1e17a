// SPDX-License-Identifier: MIT
#include "wandler/satzquelle.h"

#include <algorithm>
#include <string_view>

#include "catalogue/zahl.h"

bool Satzquelle::leseSatz(Satzzeilen& satz) {
  if (amEnde()) {
    return false;
  }
  const std::vector<std::size_t>& werte = anfaenge_.werte;
  if (beginne()) {
    liesWeiter(0);
    suche();
  }
  for (;;) {
    // A record ends where the next starts; the last one where the list ends, once it has.
    if (naechster_ < werte.size() && (naechster_ + 1 < werte.size() || sucher_.fertig())) {
      zerlege(satz);
      setzeNummer(nummer() == 0 ? 1 : nummer() + kZeilenJeSatz);
      ++naechster_;
      return true;
    }
    if (sucher_.fertig()) {
      triffEnde();
      leseNachlese();
      return false;
    }
    // More bytes are needed: those before every record still to be handed out can go.
    const std::size_t frei = naechster_ < werte.size() ? werte[naechster_] : sucher_.gebraucht();
    vergiss(frei);
    liesWeiter(frei);
    suche();
  }
}

// The walker looks at the bytes a block gained once, after they came: it finds nothing new in the
// same bytes.
void Satzquelle::suche() {
  // The walker has seen every line feed before the bytes gained, which spares the verdict their
  // count: six of each record it has told its line feeds, and those of the record it is in.
  const std::size_t zeilenDavor =
      kZeilenJeSatz * (vergesseneSaetze_ + anfaenge_.enden.size()) + sucher_.zeilenImSatz();
  sucher_.suche(block(), gueltig(), eingabeZuEnde());
  pruefeBis(sucher_.fertig() ? sucher_.listenende() : gueltig(), zeilenDavor);
}

void Satzquelle::zerlege(Satzzeilen& satz) const {
  const std::vector<std::size_t>& werte = anfaenge_.werte;
  const std::vector<Zeilenenden>& enden = anfaenge_.enden;
  const std::size_t anfang = werte[naechster_];
  if (naechster_ >= enden.size()) {
    // The last record, cut short by the end of the input.
    const bool letzter = naechster_ + 1 == werte.size();
    const std::size_t ende = letzter ? sucher_.listenende() : werte[naechster_ + 1];
    satz = zerlegeSatz(std::string_view(block() + anfang, ende - anfang));
    return;
  }
  // Six whole lines, split at the line feeds the walker has seen. The block's place is taken once:
  // each line written to `satz` could, for all the compiler knows, have moved it.
  const char* const daten = block();
  const Zeilenenden& stellen = enden[naechster_];
  std::size_t zeilenanfang = anfang;
  for (std::size_t i = 0; i < kZeilenJeSatz; ++i) {
    satz.zeilen[i] = ohneZeilenende({daten + zeilenanfang, stellen[i] - zeilenanfang});
    zeilenanfang = stellen[i] + 1;
  }
  satz.vorhanden = kZeilenJeSatz;
  satz.ohneZeilenende = false;
}

void Satzquelle::vergiss(std::size_t frei) {
  std::vector<std::size_t>& werte = anfaenge_.werte;
  std::vector<Zeilenenden>& enden = anfaenge_.enden;
  // The starts not handed out move to the front, by as much as the bytes before them.
  std::transform(werte.begin() + static_cast<std::ptrdiff_t>(naechster_), werte.end(),
                 werte.begin(), [frei](std::size_t wert) { return wert - frei; });
  werte.resize(werte.size() - naechster_);
  // So do the line feeds of those records.
  const std::size_t weg = std::min(enden.size(), naechster_);
  std::transform(enden.begin() + static_cast<std::ptrdiff_t>(weg), enden.end(), enden.begin(),
                 [frei](Zeilenenden stellen) {
                   std::transform(stellen.begin(), stellen.end(), stellen.begin(),
                                  [frei](std::size_t stelle) { return stelle - frei; });
                   return stellen;
                 });
  enden.resize(enden.size() - weg);
  vergesseneSaetze_ += weg;
  naechster_ = 0;
  sucher_.verschiebe(frei);
}

// The game stops at the empty question line; what follows is read only to be counted.
void Satzquelle::leseNachlese() {
  if (!sucher_.leereZeile()) {
    return;
  }
  std::size_t ab = sucher_.listenende();
  for (;;) {
    nachlese_.nimm(std::string_view(block() + ab, gueltig() - ab));
    uebergeheBis(gueltig());  // what follows the list has no part in the verdict
    if (!liesWeiter(gueltig())) {
      return;
    }
    ab = 0;
  }
}
