// SPDX-License-Identifier: MIT
// Test support: vexaro-wandeln's conversion run on text in memory, for its tests and fuzz target.
#pragma once

#include <cstddef>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "pruefer/wiederlesbar.h"
#include "wandler/meldungen.h"
#include "wandler/satzquelle.h"
#include "wandler/wandler.h"
#include "wandler/zeilenquelle.h"

struct Gewandelt {
  std::string ausgabe;
  std::string meldungen;
  std::size_t fehler = 0;
  Ergebnis ergebnis;
};

// Converts `eingabe` as `auftrag` says, read in blocks of `block` bytes; a question
// file after the checker's findings, as the program does (nothing converted after a Fehler).
inline Gewandelt wandleImSpeicher(std::string_view eingabe, const Auftrag& auftrag,
                                  std::size_t block) {
  std::ostringstream meldungen;
  Meldungen melder(meldungen, "t");
  if (auftrag.von->geprueft) {
    std::istringstream vorab{std::string(eingabe)};
    pruefer::Wiederholbar ganz(vorab);
    melder.uebernimmBefunde(ganz);
    if (melder.fehler() > 0) {
      return {"", meldungen.str(), melder.fehler(), Ergebnis()};
    }
  }
  std::istringstream ein{std::string(eingabe)};
  Textsenke senke;
  Ergebnis ergebnis;
  if (auftrag.von->satzleser != nullptr) {
    Satzquelle quelle(ein, block);
    ergebnis = wandle(quelle, auftrag, senke, melder);
  } else {
    Zeilenquelle quelle(ein, block);
    ergebnis = wandle(quelle, auftrag, senke, melder);
  }
  return {fertigeAusgabe(senke.text, ergebnis), meldungen.str(), melder.fehler(), ergebnis};
}

// The line numbers in `meldungen` (`t:N:`, and `Zeile N` in a message's text) `um` further on.
inline std::string verschiebeZeilen(const std::string& meldungen, std::size_t um) {
  static const std::regex kZeile(R"((t:|Zeile )([0-9]+))");
  std::string ergebnis;
  auto rest = meldungen.cbegin();
  for (std::sregex_iterator treffer(meldungen.begin(), meldungen.end(), kZeile), ende;
       treffer != ende; ++treffer) {
    ergebnis.append(rest, (*treffer)[0].first);
    ergebnis += (*treffer)[1].str() + std::to_string(std::stoul((*treffer)[2].str()) + um);
    rest = (*treffer)[0].second;
  }
  return ergebnis.append(rest, meldungen.cend());
}
