// SPDX-License-Identifier: MIT
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "catalogue/grosse_seiten.h"

namespace {

// A transparent huge page: 2 MiB, and only ever granted for a 2 MiB-aligned range.
constexpr std::uintptr_t kGrosseSeite = std::uintptr_t{2} << 20U;

}  // namespace

// Transparent huge pages are Linux's; another POSIX system has no such advice. The advice covers
// the block's pages from its first to its last, not only its aligned 2 MiB parts: a large block
// is a mapping of its own, and advice for part of it would split the mapping in two or three,
// which the system cannot remap as one when the block grows, so `realloc` would copy it (and
// for a moment hold it twice).
#ifdef MADV_HUGEPAGE
void ratGrosseSeiten(char* block, std::size_t groesse) {
  if (groesse < kGrosseSeite) {
    return;
  }
  const auto seite = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // From the start of the block's first page, which is the start of its mapping.
  const std::uintptr_t vorn = reinterpret_cast<std::uintptr_t>(block) % seite;
  const std::uintptr_t laenge = (vorn + groesse + seite - 1) / seite * seite;
  madvise(block - vorn, laenge, MADV_HUGEPAGE);
}
#else
void ratGrosseSeiten(char* /*block*/, std::size_t /*groesse*/) {}
#endif
