// SPDX-License-Identifier: MIT
#include "catalogue/frage.h"

#include <cstdint>
#include <new>

#include "catalogue/grosse_seiten.h"
#include "catalogue/zahl.h"

Frage leseFrage(Zeilenleser& leser) {
  Frage frage;
  frage.text = leser.leseZeile();
  for (auto& antwort : frage.antworten) {
    antwort = leser.leseZeile();
  }
  frage.loesung = wandleZahl(leser.leseZeile());
  return frage;
}

// realloc, because large blocks then grow by remapping their pages rather than by copying, so
// even a pipe's image is never held twice. On failure the old block is left as it was.
void Block::wachse(std::size_t kapazitaet) {
  if (kapazitaet <= kapazitaet_) {
    return;
  }
  void* neu = std::realloc(bytes_.get(), kapazitaet);
  if (neu == nullptr) {
    throw std::bad_alloc();
  }
  (void)bytes_.release();
  bytes_.reset(static_cast<char*>(neu));
  kapazitaet_ = kapazitaet;
  ratGrosseSeiten(bytes_.get(), kapazitaet_);
}

Frage Katalog::operator[](std::size_t position) const {
  assert(position < size());
  const std::size_t anfang = anfaenge_[position];
  Zeilenleser leser(std::string_view(abbild_.daten() + anfang, abbild_.groesse() - anfang));
  return leseFrage(leser);
}

Katalog fragen;
bool debug = false;
