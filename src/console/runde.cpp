// SPDX-License-Identifier: MIT
#include "console/runde.h"

#include <cstddef>

#include "console/eingabe.h"

std::int64_t spieleRunde(const Katalog& katalog, std::istream& ein, std::ostream& aus,
                         const Anzeige& anzeige) {
  // 64 bits: a score of 20 per question must not wrap, however long the question file.
  std::int64_t punkte = 0;
  for (const auto& frage : katalog) {
    std::int32_t antwort = 0;
    anzeige.schreibe(aus, frage.text);
    aus << std::endl;
    for (std::size_t i = 0; i < frage.antworten.size(); ++i) {
      // A digit as a character: the numbers are 1 to 4, and number formatting costs more than
      // finding the question's lines (bench/README.md).
      aus.put(static_cast<char>('1' + i)) << ") ";
      anzeige.schreibe(aus, frage.antworten[i]);
      aus << std::endl;
    }
    aus << "Antwort: " << std::flush;
    if (!aus) {
      break;  // the player cannot see the question, so asking it would be no game
    }
    if (leseAntwort(ein, antwort)) {
      verwirfZeichen(ein);
    } else {
      // One typo costs one question, not the rest of the round: drop the line and go on.
      verwirfRestzeile(ein);
    }
    if (ein.bad()) {
      break;  // the keyboard has failed: no answer can come, so the game ends here
    }
    if (antwort == frage.loesung) {
      aus << "Ergebnis ist richtig" << std::endl;
      punkte += 20;
    } else {
      aus << "Ergebnis ist falsch" << std::endl;
      punkte -= 10;
    }
  }
  aus << "Sie haben \"" << punkte << "\" Punkte erreicht." << std::endl;
  return punkte;
}
