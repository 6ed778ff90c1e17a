// SPDX-License-Identifier: MIT
#include "catalogue/frage.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <new>
#include <streambuf>
#include <utility>

#include "catalogue/zahl.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// What a pipe's image starts with; it doubles whenever it is full.
constexpr std::size_t kErsterSchritt = std::size_t{1} << 20U;

// A transparent huge page: 2 MiB, and only ever granted for a 2 MiB-aligned range.
constexpr std::uintptr_t kGrosseSeite = std::uintptr_t{2} << 20U;

// realloc, because large blocks then grow by remapping their pages rather than by copying, so
// even a pipe's image is never held twice. On failure the old block is left as it was.
char* wachse(char* bytes, std::size_t groesse) {
  void* neu = std::realloc(bytes, groesse);
  if (neu == nullptr) {
    throw std::bad_alloc();
  }
#if defined(__linux__)
  // Reading a large file into fresh memory costs a page fault every 4 KiB; huge pages cut that
  // five hundredfold (bench/README.md). Only advice: without them the image works the same.
  auto* block = static_cast<char*>(neu);
  const std::size_t versatz =
      (kGrosseSeite - reinterpret_cast<std::uintptr_t>(block) % kGrosseSeite) % kGrosseSeite;
  const std::size_t ganzeSeiten = groesse > versatz ? (groesse - versatz) / kGrosseSeite : 0;
  if (ganzeSeiten > 0) {
    madvise(block + versatz, ganzeSeiten * kGrosseSeite, MADV_HUGEPAGE);
  }
#endif
  return static_cast<char*>(neu);
}

// The bytes left in the stream, when it can tell (a regular file, a string); else 0.
std::size_t restVon(std::streambuf& puffer) {
  const std::streampos hier = puffer.pubseekoff(0, std::ios::cur, std::ios::in);
  if (hier == std::streampos(-1)) {
    return 0;
  }
  const std::streampos ende = puffer.pubseekoff(0, std::ios::end, std::ios::in);
  puffer.pubseekpos(hier, std::ios::in);
  return ende > hier ? static_cast<std::size_t>(ende - hier) : 0;
}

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

std::string_view Katalog::nimmAuf(std::istream& quelle) {
  std::streambuf& puffer = *quelle.rdbuf();
  // One byte more than a file holds, so that its read meets the end without growing the image.
  const std::size_t rest = restVon(puffer);
  std::size_t kapazitaet = rest > 0 ? rest + 1 : kErsterSchritt;
  std::unique_ptr<char, Freigabe> bytes(wachse(nullptr, kapazitaet));
  std::size_t groesse = 0;
  for (;;) {
    // A short read means the end (or an error, which ends the file just the same).
    groesse += static_cast<std::size_t>(
        puffer.sgetn(bytes.get() + groesse, static_cast<std::streamsize>(kapazitaet - groesse)));
    if (groesse < kapazitaet) {
      break;
    }
    kapazitaet *= 2;
    char* groesser = wachse(bytes.get(), kapazitaet);
    (void)bytes.release();
    bytes.reset(groesser);
  }
  abbilder_.push_back({std::move(bytes), groesse, size()});
  return {abbilder_.back().bytes.get(), groesse};
}

Frage Katalog::operator[](std::size_t position) const {
  assert(position < size());
  // The image that holds the record: the last one whose first record is not after it.
  const auto abbild =
      std::prev(std::upper_bound(abbilder_.begin(), abbilder_.end(), position,
                                 [](std::size_t p, const Abbild& a) { return p < a.ersteFrage; }));
  const char* anfang = anfaenge_[position];
  const char* ende = abbild->bytes.get() + abbild->groesse;
  Zeilenleser leser(std::string_view(anfang, static_cast<std::size_t>(ende - anfang)));
  return leseSatz(leser);
}

Katalog fragen;
bool debug = false;
