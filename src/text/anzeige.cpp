// SPDX-License-Identifier: MIT
#include "text/anzeige.h"

#include <ostream>
#include <string>

#include "text/plattform.h"

Anzeige Anzeige::alsTerminal(Zeichensatz zeichensatz) {
  Anzeige anzeige;
  anzeige.ziel_ = Ziel::terminal;
  anzeige.zeichensatz_ = zeichensatz;
  return anzeige;
}

Anzeige Anzeige::fuerStandardausgabe() {
  const Ausgabeart art = ermittleStandardausgabe();
  if (!art.terminal) {
    return {};
  }
  Anzeige anzeige = alsTerminal(art.konsole ? Zeichensatz::utf8 : art.zeichensatz);
  if (art.konsole) {
    anzeige.ziel_ = Ziel::konsole;
  }
  return anzeige;
}

void Anzeige::stelleEin(std::string_view datei) {
  if (ziel_ == Ziel::strom) {
    return;  // bytes go out unchanged, whatever the encoding: no need to look at them
  }
  stelleEin(erkenneKodierung(datei).kodierung);
}

void Anzeige::stelleEin(Kodierung kodierung) {
  kodierung_ = kodierung;
  if (ziel_ == Ziel::konsole) {
    stelleKonsoleEin(kodierung);
  }
}

void Anzeige::schreibe(std::ostream& aus, std::string_view text) const {
  if (ziel_ == Ziel::strom) {
    aus << text;
    return;
  }
  const std::string sichtbar = fuerTerminal(text, kodierung_, zeichensatz_);
  if (ziel_ == Ziel::konsole) {
    // What went to the stream before must be on the console first.
    aus.flush();
    if (!schreibeAufKonsole(sichtbar)) {
      aus.setstate(std::ios::badbit);
    }
    return;
  }
  aus << sichtbar;
}
