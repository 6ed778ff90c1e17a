#include "catalogue/seitenspeicher.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

#if defined(__linux__)

namespace {

// A transparent huge page: 2 MiB, and only ever granted for a 2 MiB-aligned range.
constexpr std::size_t kGrosseSeite = std::size_t{2} << 20U;

std::size_t aufGrosseSeiten(std::size_t bytes) {
  return (bytes + kGrosseSeite - 1) / kGrosseSeite * kGrosseSeite;
}

}  // namespace

void* Seitenspeicher::do_allocate(std::size_t bytes, std::size_t /*ausrichtung*/) {
  // mmap hands out zeroed memory that becomes resident only where it is touched, so the unused
  // tail of the last block costs nothing. Mapping one huge page more than needed and trimming
  // both ends leaves a block aligned to huge pages.
  const std::size_t groesse = aufGrosseSeiten(bytes);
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

void Seitenspeicher::do_deallocate(void* block, std::size_t bytes, std::size_t /*ausrichtung*/) {
  munmap(block, aufGrosseSeiten(bytes));
}

#else

namespace {

constexpr std::size_t kSeite = 4096;

}  // namespace

void* Seitenspeicher::do_allocate(std::size_t bytes, std::size_t ausrichtung) {
  return ::operator new (bytes, std::align_val_t{ausrichtung > kSeite ? ausrichtung : kSeite});
}

void Seitenspeicher::do_deallocate(void* block, std::size_t bytes, std::size_t ausrichtung) {
  ::operator delete (block, bytes, std::align_val_t{ausrichtung > kSeite ? ausrichtung : kSeite});
}

#endif
