// SPDX-License-Identifier: MIT
// A large block that grows stays one mapping of the system's, advice for huge pages and all: only
// then can `realloc` move it by remapping its pages instead of copying it (and holding it twice
// for a moment, which for a line of a gigabyte is a gigabyte more).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "catalogue/frage.h"

namespace {

// The mapping of this process that holds `stelle`, as /proc/self/maps lists it: [anfang, ende).
bool findeAbbildung(const void* stelle, std::uintptr_t& anfang, std::uintptr_t& ende) {
  std::ifstream karte("/proc/self/maps");
  const auto gesucht = reinterpret_cast<std::uintptr_t>(stelle);
  std::string zeile;
  while (std::getline(karte, zeile)) {
    const std::size_t strich = zeile.find('-');
    anfang = std::stoull(zeile.substr(0, strich), nullptr, 16);
    ende = std::stoull(zeile.substr(strich + 1), nullptr, 16);
    if (gesucht >= anfang && gesucht < ende) {
      return true;
    }
  }
  return false;
}

TEST(GrosseSeiten, EinGrosserBlockBleibtEineAbbildung) {
  std::ifstream karte("/proc/self/maps");
  if (!karte) {
    GTEST_SKIP() << "no /proc/self/maps";
  }
  Block block;
  for (const std::size_t groesse : {std::size_t{8} << 20U, std::size_t{64} << 20U}) {
    block.wachse(groesse);
    std::memset(block.daten(), 'a', groesse);
    std::uintptr_t anfang = 0;
    std::uintptr_t ende = 0;
    ASSERT_TRUE(findeAbbildung(block.daten(), anfang, ende));
    EXPECT_GE(ende, reinterpret_cast<std::uintptr_t>(block.daten()) + groesse)
        << "the block of " << groesse << " bytes is split among mappings";
  }
}

}  // namespace
