// SPDX-License-Identifier: MIT
#include "text/anzeige.h"

#include <ostream>
#include <string>

Anzeige Anzeige::alsTerminal(Zeichensatz zeichensatz) {
  Anzeige anzeige;
  anzeige.ziel_ = Ziel::terminal;
  anzeige.zeichensatz_ = zeichensatz;
  return anzeige;
}

// Output that is no terminal gets a default `Anzeige`, whose target `strom` makes `schreibe` pass
// bytes through; `strom_` matters only for a console.
Anzeige Anzeige::fuer(Strom strom) {
  const Ausgabeart art = ermittleAusgabe(strom);
  if (!art.terminal) {
    return {};
  }
  // A console always gets UTF-8 here, whatever `art.zeichensatz` says, since `schreibe` hands its
  // text to `schreibeAufKonsole` and not to the stream.
  Anzeige anzeige = alsTerminal(art.konsole ? Zeichensatz::utf8 : art.zeichensatz);
  anzeige.strom_ = strom;
  if (art.konsole) {
    anzeige.ziel_ = Ziel::konsole;
  }
  return anzeige;
}

Anzeige Anzeige::fuerStandardausgabe() {
  return fuer(Strom::ausgabe);
}

Anzeige Anzeige::fuerFehlerausgabe() {
  return fuer(Strom::fehlerausgabe);
}

void Anzeige::stelleEin(std::string_view datei) {
  if (ziel_ == Ziel::strom) {
    return;  // bytes go out unchanged, whatever the encoding: no need to look at them
  }
  stelleEin(erkenneKodierung(datei).kodierung);
}

// Must come before the first `schreibe` to a terminal or console: until then `kodierung_` is
// `ascii`, and `fuerTerminal` would read the text as that.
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
    // This write bypasses `aus`, so a failure is put into the stream's state, where callers find
    // it as after any other failed output.
    if (!schreibeAufKonsole(strom_, sichtbar)) {
      aus.setstate(std::ios::badbit);
    }
    return;
  }
  aus << sichtbar;
}
