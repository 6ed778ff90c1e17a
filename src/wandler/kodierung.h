// SPDX-License-Identifier: MIT
// The converter's one door to the text layer's encoding verdict, and that verdict over a stream.
//
// `Kodierungszaehler` takes a file in pieces that end at a line feed (so no UTF-8 sequence is ever
// cut) and gives the verdict `erkenneKodierung` gives for the whole file: ASCII when every piece
// is, Windows-1252 once any piece is not valid UTF-8 (unless the file starts with a byte order
// mark), else UTF-8. It keeps nothing of the pieces.
#pragma once

#include <string_view>

#include "text/kodierung.h"  // erkenneKodierung, laengeUtf8, Kodierung, kBom: the only include of them

class Kodierungszaehler {
 public:
  void nimm(std::string_view stueck) {
    if (stueck.empty()) {
      return;
    }
    const Kodierungsbefund befund = erkenneKodierung(stueck);
    if (erstes_) {
      erstes_ = false;
      bom_ = befund.bom;
    }
    if (befund.kodierung == Kodierung::cp1252 && !bom_) {
      kodierung_ = Kodierung::cp1252;
    } else if (befund.kodierung != Kodierung::ascii && kodierung_ == Kodierung::ascii) {
      kodierung_ = Kodierung::utf8;
    }
  }
  [[nodiscard]] Kodierung kodierung() const { return kodierung_; }

 private:
  bool erstes_ = true;
  bool bom_ = false;
  Kodierung kodierung_ = Kodierung::ascii;
};
