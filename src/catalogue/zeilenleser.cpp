// SPDX-License-Identifier: MIT
#include "catalogue/zeilenleser.h"

Zeilenleser::Zeilenleser(std::istream& quelle, std::size_t blockgroesse)
    : quelle_(&quelle),
      eigenerBlock_(new char[blockgroesse > 0 ? blockgroesse : 1]),
      blockgroesse_(blockgroesse > 0 ? blockgroesse : 1),
      block_(eigenerBlock_.get()) {}

bool Zeilenleser::fuelleNach() {
  anfang_ = 0;
  ende_ = 0;
  if (!quelle_->good()) {
    return false;
  }
  // A short read leaves the stream failed, so the next call ends; a read error is only a state.
  quelle_->read(eigenerBlock_.get(), static_cast<std::streamsize>(blockgroesse_));
  const std::streamsize gelesen = quelle_->gcount();
  if (gelesen <= 0) {
    return false;
  }
  ende_ = static_cast<std::size_t>(gelesen);
  return true;
}

std::string_view Zeilenleser::leseAusStrom() {
  ueberlang_.clear();
  while (!endeGetroffen_) {
    const char* anfang = block_ + anfang_;
    const char* ende = block_ + ende_;
    const char* zeilenende = findeZeilenende(anfang, ende);
    const auto laenge = static_cast<std::size_t>(zeilenende - anfang);
    if (zeilenende != ende) {
      anfang_ += laenge + 1;
      if (ueberlang_.empty()) {
        return ohneZeilenende({anfang, laenge});
      }
      ueberlang_.append(anfang, laenge);
      return ohneZeilenende(ueberlang_);
    }
    // The line goes on in the next block, or ends with the input.
    ueberlang_.append(anfang, laenge);
    endeGetroffen_ = !fuelleNach();
  }
  return ueberlang_;
}
