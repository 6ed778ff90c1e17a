// SPDX-License-Identifier: MIT
// Lines of an input file, split exactly as the game splits a question file, read as a stream.
//
// The quelle reads large blocks and hands each run of whole lines to the catalogue's line reader
// (`Zeilenleser` over bytes in memory), so a line ends where the game's lines end: at a line
// feed, a carriage return right before it belonging to the line end, the last line maybe without
// one. Memory stays at one block, more only for a line longer than a block. A read error ends the
// input like its end and is remembered. Every run of whole lines can be shown to a watcher (the
// encoding count) before its lines are read.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <string_view>
#include <utility>

#include "catalogue/zeilenleser.h"

class Zeilenquelle {
 public:
  explicit Zeilenquelle(std::istream& quelle, std::size_t blockgroesse = std::size_t{1} << 20U);

  // The next line, valid until the next call. A read that meets the end of the input gives what
  // was left after the last line feed, maybe nothing, and every later read finds nothing.
  std::string_view leseZeile();
  // True once a read has met the end of the input.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }
  // The number of the line read last, counted from 1.
  [[nodiscard]] std::size_t nummer() const { return nummer_; }
  // True when the input could not be read to its end.
  [[nodiscard]] bool lesefehler() const { return lesefehler_; }
  // The bytes of the first block, before any line is read: for telling a format by its content.
  std::string_view vorschau();
  // Called with every run of whole lines (and the last, unfinished one) as it arrives.
  // A run already read (for the preview) is shown at once.
  void beobachte(std::function<void(std::string_view)> beobachter);

 private:
  void fuelleNach();

  std::istream& quelle_;
  std::size_t kapazitaet_;
  std::unique_ptr<char[]> block_;
  std::size_t gueltig_ = 0;      // bytes read into block_
  std::size_t ganzeZeilen_ = 0;  // one past the last line feed handed to leser_
  bool eingabeZuEnde_ = false;   // the stream has nothing more
  bool letzterAbschnitt_ = false;
  bool endeGetroffen_ = false;
  bool lesefehler_ = false;
  bool begonnen_ = false;
  std::size_t nummer_ = 0;
  Zeilenleser leser_{std::string_view()};
  std::function<void(std::string_view)> beobachter_;
};
