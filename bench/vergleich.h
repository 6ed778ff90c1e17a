// SPDX-License-Identifier: MIT
// Test data and the comparison point for the benchmarks.
//
// `erzeugeFragen` writes a deterministic question file of about 120 bytes a record, the size of
// a real one. `EinfacheFrage` and `ladeEinfach` are the straightforward loader that the game's
// loader is measured against: std::getline into the fields of a `new` record, pointers in a
// vector; `spieleEinfach` is the straightforward round, with formatted reads.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

std::string erzeugeFragen(std::size_t anzahl);
// The shortest records a real file might have: "F1?", answers "A" to "D", the number.
std::string erzeugeKurzeFragen(std::size_t anzahl);
// The key presses for a full round over such a file: "s", then every right answer.
std::string erzeugeAntworten(std::size_t anzahl);

struct EinfacheFrage {
  std::string text;
  std::array<std::string, 4> antworten;
  std::int32_t loesung = 0;
};

std::vector<std::unique_ptr<EinfacheFrage>> ladeEinfach(std::istream& quelle);
std::int64_t spieleEinfach(const std::vector<std::unique_ptr<EinfacheFrage>>& fragen,
                           std::istream& ein, std::ostream& aus);
