// SPDX-License-Identifier: MIT
// Questions, and the answers within each, put in another order: a step between the reader and any
// writer (`--mischen`), so that a teacher gets two groups of one test, or a question file whose
// right answers are not all the first.
//
// The order follows from the seed alone, the same on every platform and with every compiler: the
// numbers come from SplitMix64 (Steele, Lea, Flood 2014), a draw below `n` rejects the lowest
// `2^64 mod n` values and takes the rest modulo `n` (no library distribution, whose algorithm
// each library chooses), and the order is Fisher-Yates from the last place down. First the
// questions are put in their new order, then the answers of each question, in the new order of
// the questions. The right answer moves with its text: the solution becomes the digit of its new
// place. A solution the game does not read as 1 to 4 (no answer is right) stays as it stands.
//
// Every question is held until the input has ended: memory grows with the number of questions
// (about the size of their texts).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wandler/wandelfrage.h"

// SplitMix64 from a seed, and a draw without bias.
class Zufall {
 public:
  explicit Zufall(std::uint64_t saat) : zustand_(saat) {}
  std::uint64_t naechste();
  // A number from 0 to `n - 1`; `n` at least 1.
  std::uint64_t unter(std::uint64_t n);

 private:
  std::uint64_t zustand_;
};

// A seed for a run that names none: from the system's source of randomness and the clock, below
// a million, so that it is easily typed again.
std::uint64_t waehleSaat();

class Mischer {
 public:
  explicit Mischer(std::uint64_t saat) : zufall_(saat) {}
  // Keeps a copy of the record.
  void nimm(const Wandelfrage& satz);
  // Hands every record kept, in the new order, to `gib`.
  void gibAus(const std::function<void(const Wandelfrage&)>& gib);

 private:
  struct Gehalten {
    std::string text;
    std::array<std::string, 4> antworten;
    std::string loesung;
    Wandelfrage satz;  // all but the texts, which point into the strings above when handed out
  };
  Zufall zufall_;
  std::vector<Gehalten> saetze_;
};
