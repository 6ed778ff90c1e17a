// SPDX-License-Identifier: MIT
// The words both tools use for what the game does with a question file, so that the same
// condition reads the same in the checker and in the converter: each finding's kind, its line,
// and the texts of findings both make.
//
// A finding is written as `DATEI:ZEILE: ART: TEXT`, as compilers write them, so that an editor can
// jump to the line. A `Fehler` is what the game gets wrong or loses, a `Warnung` what it does
// otherwise than an author likely meant, a `Hinweis` worth knowing; in that order of weight.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/zahl.h"

enum class Befundart { hinweis, warnung, fehler };

inline const char* wortFuer(Befundart art) {
  static constexpr std::array<const char*, 3> kWoerter = {"Hinweis", "Warnung", "Fehler"};
  return kWoerter.at(static_cast<std::size_t>(art));
}

// The line of a finding, without its line end: `datei` as it is to be shown (quoted with the
// text layer's `zitiereName`), `zeile` counted from 1, `text` with its quotes made visible.
inline std::string befundzeile(std::string_view datei, std::size_t zeile, Befundart art,
                               std::string_view text) {
  std::string ergebnis(datei);
  ergebnis += ':';
  ergebnis += std::to_string(zeile);
  ergebnis += ": ";
  ergebnis += wortFuer(art);
  ergebnis += ": ";
  ergebnis += text;
  return ergebnis;
}

// A record the end of the file cuts short (`vorhanden` of its six lines): a `Fehler`.
inline std::string befundAbgeschnitten(std::size_t vorhanden) {
  return "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) + " von " +
         std::to_string(kZeilenJeSatz) +
         " Zeilen); das Spiel stellt sie mit leeren Antworten und Loesung 0";
}

// Text after the empty line that ends the list, `uebrig` lines of it: a `Warnung`, at that line.
inline std::string befundNachListenende(std::size_t uebrig) {
  return "leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und uebergeht die "
         "folgenden " +
         std::to_string(uebrig) + (uebrig == 1 ? " Zeile" : " Zeilen");
}

// An answer line with nothing on it: a `Warnung`.
inline std::string befundAntwortLeer(std::size_t antwort) {
  return "Antwort " + std::to_string(antwort) + " ist leer";
}
