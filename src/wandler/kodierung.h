// SPDX-License-Identifier: MIT
// The converter's one door to the text layer's encoding rules, and the encoding verdict over a
// stream.
//
// `Kodierungszaehler` takes a file in pieces that end at a line feed (so no UTF-8 sequence is ever
// cut) and gives the verdict `erkenneKodierung` gives for the whole file: ASCII when every piece
// is, Windows-1252 once any piece is not valid UTF-8 (unless the file starts with a byte order
// mark), else UTF-8; and the line that made it Windows-1252. It keeps nothing of the pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text/kodierung.h"  // the encoding verdict, UTF-8, Windows-1252, kBom: the only include of them

class Kodierungszaehler {
 public:
  // `ersteZeile`: the number of the piece's first line in the file.
  void nimm(std::string_view stueck, std::size_t ersteZeile = 1) {
    if (zeile_ > 0) {
      return;  // Windows-1252 is final
    }
    const std::size_t basis = gelesen_;
    pruefung_.nimm(stueck);
    gelesen_ += stueck.size();
    const Kodierungsbefund befund = pruefung_.befund();
    if (befund.kodierung == Kodierung::cp1252) {
      const auto davor = static_cast<std::ptrdiff_t>(befund.entscheidend - basis);
      zeile_ = ersteZeile +
               static_cast<std::size_t>(std::count(stueck.begin(), stueck.begin() + davor, '\n'));
    }
  }
  [[nodiscard]] Kodierung kodierung() const { return pruefung_.befund().kodierung; }
  // The line of the first byte that is not UTF-8 (0 unless the verdict is Windows-1252).
  [[nodiscard]] std::size_t zeile() const { return zeile_; }

 private:
  Kodierungspruefung pruefung_;
  std::size_t gelesen_ = 0;
  std::size_t zeile_ = 0;
};
