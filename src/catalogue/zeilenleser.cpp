// SPDX-License-Identifier: MIT
#include "catalogue/zeilenleser.h"

#include <cstring>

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
  bool ueberBlockgrenze = false;
  while (!endeGetroffen_) {
    const char* anfang = block_ + anfang_;
    const std::size_t vorhanden = ende_ - anfang_;
    const auto* zeilenende =
        vorhanden > 0 ? static_cast<const char*>(std::memchr(anfang, '\n', vorhanden)) : nullptr;
    if (zeilenende != nullptr) {
      const auto laenge = static_cast<std::size_t>(zeilenende - anfang);
      anfang_ += laenge + 1;
      std::string_view zeile(anfang, laenge);
      if (ueberBlockgrenze) {
        ueberlang_.append(anfang, laenge);
        zeile = ueberlang_;
      }
      if (!zeile.empty() && zeile.back() == '\r') {
        zeile.remove_suffix(1);
      }
      return zeile;
    }
    anfang_ = ende_;
    if (vorhanden > 0) {
      ueberlang_.append(anfang, vorhanden);
      ueberBlockgrenze = true;
    }
    endeGetroffen_ = !fuelleNach();
  }
  return ueberlang_;
}
