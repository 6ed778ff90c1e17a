// SPDX-License-Identifier: MIT
// Readers of the formats, each giving one `Satz` at a time from a `Zeilenquelle` (GIFT's reader is
// in gift_leser.h).
//
// - Question file: six-line records up to the end of the list, exactly as the game loads them
//   (an empty line where a question is due ends it; a `Hinweis` names what the game skips).
// - Table (CSV): one row a question: question, answers 1 to 4, solution `1`-`4` or `A`-`D` (either
//   case); delimiter `;`, `,` or TAB, taken from the first row; RFC 4180 quotes; a first row whose
//   solution cell is a word is a header; empty rows (also rows of empty cells) are skipped.
//   Lines are numbered by table row, as a spreadsheet program numbers them.
// - Aiken: the question on one line, choices `A)` to `D)` (or `A.`), then `ANSWER: X`; blank lines
//   between questions.
// A byte order mark at the start of the input is not part of the first text. Rows and records
// that cannot become a question are reported as errors with their line and skipped; with
// `auslassen`, a question of a kind the game cannot ask (in Aiken, other than four choices) is
// named in a `Hinweis` and left out instead.
#pragma once

#include <cstddef>
#include <memory>

#include "wandler/format.h"
#include "wandler/meldungen.h"
#include "wandler/satz.h"
#include "wandler/zeilenquelle.h"

class Leser {
 public:
  Leser() = default;
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;
  Leser(Leser&&) = delete;
  Leser& operator=(Leser&&) = delete;
  virtual ~Leser() = default;
  // The next good record; false at the end of the input (or of the list).
  virtual bool naechster(Satz& satz) = 0;
  // How many questions were left out.
  [[nodiscard]] std::size_t ausgelassen() const { return ausgelassen_; }

 protected:
  void zaehleAusgelassen() { ++ausgelassen_; }

 private:
  std::size_t ausgelassen_ = 0;
};

std::unique_ptr<Leser> erzeugeLeser(Format format, Zeilenquelle& quelle, Meldungen& meldungen,
                                    bool auslassen = false);
