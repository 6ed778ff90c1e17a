// SPDX-License-Identifier: MIT
// Test support: vexaro-wandeln's conversion run on text in memory, for its tests and fuzz target.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

#include "wandler/meldungen.h"
#include "wandler/wandler.h"
#include "wandler/zeilenquelle.h"

struct Gewandelt {
  std::string ausgabe;
  std::string meldungen;
  std::size_t fehler = 0;
  Ergebnis ergebnis;
};

// Converts `eingabe` as `auftrag` says, its lines read in blocks of `block` bytes.
inline Gewandelt wandleImSpeicher(std::string_view eingabe, const Auftrag& auftrag,
                                  std::size_t block) {
  std::istringstream ein{std::string(eingabe)};
  Zeilenquelle quelle(ein, block);
  Textsenke senke;
  std::ostringstream meldungen;
  Meldungen melder(meldungen, "t");
  const Ergebnis ergebnis = wandle(quelle, auftrag, senke, melder);
  return {fertigeAusgabe(senke.text, ergebnis), meldungen.str(), melder.fehler(), ergebnis};
}
