#include "catalogue/arena.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A transparent huge page: 2 MiB, and only ever granted for a 2 MiB-aligned range.
constexpr std::size_t kGrosseSeite = std::size_t{2} << 20U;

char* holeBlock(std::size_t groesse) {
#if defined(__linux__)
  if (groesse >= kGrosseSeite) {
    // mmap hands out zeroed memory that becomes resident only where it is touched, so the unused
    // tail of the last block costs nothing. Mapping one huge page more than needed and trimming
    // both ends leaves a block aligned to huge pages.
    void* roh = mmap(nullptr, groesse + kGrosseSeite, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh == MAP_FAILED) {
      throw std::bad_alloc();
    }
    const std::size_t versatz =
        (kGrosseSeite - reinterpret_cast<std::uintptr_t>(roh) % kGrosseSeite) % kGrosseSeite;
    char* block = static_cast<char*>(roh) + versatz;
    if (versatz > 0) {
      munmap(roh, versatz);
    }
    munmap(block + groesse, kGrosseSeite - versatz);
    // Only advice: where huge pages are unavailable, the block works the same with small ones.
    madvise(block, groesse, MADV_HUGEPAGE);
    return block;
  }
#endif
  return static_cast<char*>(::operator new(groesse));
}

void gibBlockZurueck(char* block, std::size_t groesse) {
#if defined(__linux__)
  if (groesse >= kGrosseSeite) {
    munmap(block, groesse);
    return;
  }
#endif
  (void)groesse;
  ::operator delete(block);
}

}  // namespace

Arena::~Arena() {
  for (const Block& block : bloecke_) {
    gibBlockZurueck(block.anfang, block.groesse);
  }
}

void* Arena::belege(std::size_t bytes, std::size_t ausrichtung) {
  std::size_t luecke =
      (ausrichtung - reinterpret_cast<std::uintptr_t>(frei_) % ausrichtung) % ausrichtung;
  if (frei_ == nullptr || luecke + bytes > rest_) {
    std::size_t groesse = bloecke_.empty()                         ? ersterBlock_
                          : bloecke_.back().groesse < kGrosseSeite ? kGrosseSeite
                                                                   : 2 * bloecke_.back().groesse;
    while (groesse < bytes + ausrichtung) {
      groesse *= 2;
    }
    bloecke_.push_back({holeBlock(groesse), groesse});
    frei_ = bloecke_.back().anfang;
    rest_ = groesse;
    luecke = (ausrichtung - reinterpret_cast<std::uintptr_t>(frei_) % ausrichtung) % ausrichtung;
  }
  char* platz = frei_ + luecke;
  frei_ = platz + bytes;
  rest_ -= luecke + bytes;
  return platz;
}
