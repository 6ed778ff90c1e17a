// SPDX-License-Identifier: MIT
// One question on its way from one format to another.
//
// A `Wandelfrage` holds views of the reader's bytes, valid until the reader's next record. Its
// solution is the text a question file would carry on its number line: a question file's own line
// as it stands, or the digit `1` to `4` for the input of any other format; `wert` is what the game
// reads from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/frage.h"

struct Wandelfrage {
  std::string_view text;
  std::array<std::string_view, 4> antworten;
  std::string_view loesung;
  std::int32_t wert = 0;
  // The line (a table: the row) of the question, of each answer and of the solution.
  std::array<std::size_t, kZeilenJeSatz> zeilen{};
  // Lines of a question file present before it ended (all unless cut short).
  std::size_t vorhanden = kZeilenJeSatz;
  // Its last line had no line end: the input ended right there.
  bool ohneZeilenende = false;
};

// A question's text `i`: 0 the question, 1 to 4 an answer.
inline std::string_view textVon(const Wandelfrage& satz, std::size_t i) {
  return i == 0 ? satz.text : satz.antworten[i - 1];
}

// A question's six lines as a question file holds them: its texts, then its solution.
inline std::array<std::string_view, kZeilenJeSatz> zeilenVon(const Wandelfrage& satz) {
  return {satz.text,         satz.antworten[0], satz.antworten[1],
          satz.antworten[2], satz.antworten[3], satz.loesung};
}
