// SPDX-License-Identifier: MIT
#include <sys/mman.h>

#include <cstdint>

#include "catalogue/grosse_seiten.h"

namespace {

// A transparent huge page: 2 MiB, and only ever granted for a 2 MiB-aligned range.
constexpr std::uintptr_t kGrosseSeite = std::uintptr_t{2} << 20U;

}  // namespace

// Transparent huge pages are Linux's; another POSIX system has no such advice.
#ifdef MADV_HUGEPAGE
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
