// SPDX-License-Identifier: MIT
// The words both tools use for what the game does with a question file, so that the same
// condition reads the same in the checker and in the converter: each finding's kind and text.
//
// A finding is written as `DATEI:ZEILE: ART: TEXT`. A `Fehler` is what the game gets wrong or
// loses, a `Warnung` what it does otherwise than an author likely meant, a `Hinweis` worth
// knowing.
#pragma once

#include <array>
#include <cstddef>
#include <string>

enum class Befundart { hinweis, warnung, fehler };

inline const char* wortFuer(Befundart art) {
  static constexpr std::array<const char*, 3> kWoerter = {"Hinweis", "Warnung", "Fehler"};
  return kWoerter.at(static_cast<std::size_t>(art));
}

// A record the end of the file cuts short (`vorhanden` of its six lines): a `Fehler`.
inline std::string befundAbgeschnitten(std::size_t vorhanden) {
  return "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) +
         " von 6 Zeilen); das Spiel stellt sie mit leeren Antworten und Loesung 0";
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
