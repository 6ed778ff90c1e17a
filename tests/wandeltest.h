// SPDX-License-Identifier: MIT
// Test support for the converter's unit tests: a conversion in memory at two block sizes that
// must agree, and the case of a table of conversions into a question file.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "wandelhilfe.h"
#include "wandler/formate.h"

// Converts `eingabe`, once with large blocks and once with blocks of 3 bytes, so that lines and
// quoted cells cross block boundaries; both must agree.
inline Gewandelt wandleText(const std::string& eingabe, const Format* von, const Format* nach,
                            bool crlf = false) {
  Auftrag auftrag;
  auftrag.von = von;
  auftrag.nach = nach;
  auftrag.crlf = crlf;
  std::vector<Gewandelt> ergebnisse;
  for (const std::size_t block : {std::size_t{1} << 20U, std::size_t{3}}) {
    ergebnisse.push_back(wandleImSpeicher(eingabe, auftrag, block));
  }
  EXPECT_EQ(ergebnisse[0].ausgabe, ergebnisse[1].ausgabe);
  EXPECT_EQ(ergebnisse[0].meldungen, ergebnisse[1].meldungen);
  return ergebnisse[0];
}

struct Fall {
  const char* name;
  std::string eingabe;
  std::string ausgabe;    // the question file (only compared when there is no error)
  std::string meldungen;  // exact
};

inline const std::string kSatz = "F\na\nb\nc\nd\n";
inline const std::string kKeineLoesung =
    " ist keine der Zahlen 1 bis 4, keiner der Buchstaben A bis D und keine der vier Antworten";

// One case of a table of conversions from `von` into a question file: the messages exactly, and
// the question file where no error stopped it.
inline void pruefeNachFragen(const Format* von, const Fall& fall) {
  const Gewandelt gewandelt = wandleText(fall.eingabe, von, formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, fall.meldungen);
  if (fall.meldungen.find("Fehler") == std::string::npos) {
    EXPECT_EQ(gewandelt.ausgabe, fall.ausgabe);
  }
}
