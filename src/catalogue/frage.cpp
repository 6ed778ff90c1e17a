// SPDX-License-Identifier: MIT
#include "catalogue/frage.h"

#include <cstdint>
#include <new>

#include "catalogue/zahl.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A transparent huge page: 2 MiB, and only ever granted for a 2 MiB-aligned range.
constexpr std::uintptr_t kGrosseSeite = std::uintptr_t{2} << 20U;

#if defined(__linux__)
// Reading a large file into fresh memory costs a page fault every 4 KiB; huge pages cut that
// five hundredfold (bench/README.md). Only advice: without them the image works the same.
void ratGrosseSeiten(char* block, std::size_t groesse) {
  const std::size_t versatz =
      (kGrosseSeite - reinterpret_cast<std::uintptr_t>(block) % kGrosseSeite) % kGrosseSeite;
  const std::size_t ganzeSeiten = groesse > versatz ? (groesse - versatz) / kGrosseSeite : 0;
  if (ganzeSeiten > 0) {
    madvise(block + versatz, ganzeSeiten * kGrosseSeite, MADV_HUGEPAGE);
  }
}
#else
void ratGrosseSeiten(char* /*block*/, std::size_t /*groesse*/) {}
#endif

}  // namespace

Frage leseSatz(Zeilenleser& leser) {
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
  return leseSatz(leser);
}

Katalog fragen;
bool debug = false;
