// SPDX-License-Identifier: MIT
// Eight bytes at a time: the word tricks the line and character scans share.
//
// A scan loads eight bytes as one number and asks, without a branch per byte, which of them are
// of interest; each mask has the top bit of exactly those bytes set and no other bit, so its
// lowest set bit names the first of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bytewort {

constexpr std::uint64_t kJedesByte = 0x0101010101010101U;
constexpr std::uint64_t kObersteBits = 0x8080808080808080U;
constexpr std::uint64_t kUntereSieben = 0x7F7F7F7F7F7F7F7FU;

// Eight bytes as a number, the first in the lowest byte on any machine. One load: a copy of the
// bytes (assembled byte by byte, GCC made eight loads of it inside some loops).
inline std::uint64_t lade(const char* p) {
  std::uint64_t wort = 0;
  std::memcpy(&wort, p, sizeof wort);
  constexpr bool kKleinesEnde = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  return kKleinesEnde ? wort : __builtin_bswap64(wort);
}

// The bytes equal to `byte`.
inline std::uint64_t gleich(std::uint64_t wort, unsigned char byte) {
  const std::uint64_t t = wort ^ (kJedesByte * byte);
  return ~(((t & kUntereSieben) + kUntereSieben) | t | kUntereSieben);
}

// The bytes from 0x80 up.
inline std::uint64_t hoch(std::uint64_t wort) {
  return wort & kObersteBits;
}

// The bytes below `grenze` (at most 0x80).
inline std::uint64_t unter(std::uint64_t wort, unsigned char grenze) {
  const std::uint64_t ab = ((wort & kUntereSieben) + kJedesByte * (0x80U - grenze)) & kObersteBits;
  return ~ab & ~wort & kObersteBits;
}

// The byte that holds the lowest set bit of such a mask, 0 to 7.
inline std::size_t erstes(std::uint64_t maske) {
  const std::uint64_t niedrigstes = maske & (~maske + 1U);
  // (1 << 8k) times this has k in its top byte.
  return static_cast<std::size_t>(((niedrigstes >> 7U) * 0x0001020304050607U) >> 56U);
}

// The byte that holds the highest set bit of such a mask (not 0), 0 to 7.
inline std::size_t letztes(std::uint64_t maske) {
  return static_cast<std::size_t>(63 - __builtin_clzll(maske)) / 8;
}

// How many bytes such a mask names.
inline std::size_t zaehle(std::uint64_t maske) {
  // One bit a byte, summed into the top byte by the multiplication (a machine without a
  // population-count instruction would otherwise call a library function).
  return static_cast<std::size_t>(((maske >> 7U) * kJedesByte) >> 56U);
}

// Sixteen bytes at a time, in the vector registers of the machine (a vector extension that GCC
// and Clang share): a comparison gives 0xFF for each byte where it holds and 0 elsewhere.
using Sechzehn = unsigned char __attribute__((vector_size(16)));

inline Sechzehn lade16(const char* p) {
  Sechzehn bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return bytes;
}

// Such a comparison as two masks of the kind above: its first eight bytes, and its last eight.
struct Haelften {
  std::uint64_t vorn;
  std::uint64_t hinten;
};
inline Haelften haelften(Sechzehn maske) {
  using Woerter = std::uint64_t __attribute__((vector_size(16)));
  const auto woerter = reinterpret_cast<Woerter>(maske);  // NOLINT: the same bytes, as two words
  // The first byte belongs in the lowest bits, as `lade` puts it.
  constexpr bool kKleinesEnde = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  const std::uint64_t vorn = kKleinesEnde ? woerter[0] : __builtin_bswap64(woerter[0]);
  const std::uint64_t hinten = kKleinesEnde ? woerter[1] : __builtin_bswap64(woerter[1]);
  return {vorn & kObersteBits, hinten & kObersteBits};
}

// The bytes of the sixteen at `p` equal to one of `kMenge`, as two masks.
template <const std::string_view& kMenge>
Haelften treffer16(const char* p) {
  constexpr std::size_t kAnzahl = kMenge.size();
  const Sechzehn x = lade16(p);
  Sechzehn gleich{};
#pragma GCC unroll 16
  for (std::size_t i = 0; i < kAnzahl; ++i) {
    gleich |= x == static_cast<unsigned char>(kMenge[i]);
  }
  return haelften(gleich);
}

// `findeEines` for a text of sixteen bytes or more: sixteen bytes a step, the last step ending at
// `ende` (overlapping the one before, which found none).
template <const std::string_view& kMenge>
const char* findeEines16(const char* anfang, const char* ende) {
  const auto stelle = [](const char* p, Haelften h) {
    return p + (h.vorn != 0 ? erstes(h.vorn) : 8 + erstes(h.hinten));
  };
  const char* p = anfang;
  for (; ende - p > 16; p += 16) {
    const Haelften h = treffer16<kMenge>(p);
    if ((h.vorn | h.hinten) != 0) {
      return stelle(p, h);
    }
  }
  // The last sixteen bytes: those it shares with the step before hold none of them.
  const char* letzte = ende - 16;
  const Haelften h = treffer16<kMenge>(letzte);
  return (h.vorn | h.hinten) != 0 ? stelle(letzte, h) : ende;
}

// `findeEines` for a text of eight to sixteen bytes: its first word and its last.
template <const std::string_view& kMenge>
const char* findeEines8(const char* anfang, const char* ende) {
  constexpr std::size_t kAnzahl = kMenge.size();
  const auto treffer = [](const char* p) {
    const std::uint64_t wort = lade(p);
    std::uint64_t maske = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < kAnzahl; ++i) {
      maske |= gleich(wort, static_cast<unsigned char>(kMenge[i]));
    }
    return maske;
  };
  if (const std::uint64_t maske = treffer(anfang); maske != 0) {
    return anfang + erstes(maske);
  }
  // The last eight bytes: those it shares with the first word hold none of them.
  const std::uint64_t maske = treffer(ende - 8);
  return maske != 0 ? ende - 8 + erstes(maske) : ende;
}

// The first byte in [anfang, ende) equal to one of the bytes of `kMenge` (up to sixteen, named
// at compile time, so that each is a constant of the unrolled machine code), or `ende`: sixteen
// bytes a step, eight for a shorter text, one at a time below eight. For the few characters a
// format gives a meaning, among the many that are text.
template <const std::string_view& kMenge>
const char* findeEines(const char* anfang, const char* ende) {
  static_assert(kMenge.size() <= 16, "a larger set is no longer unrolled");
  if (ende - anfang >= 16) {
    return findeEines16<kMenge>(anfang, ende);
  }
  if (ende - anfang >= 8) {
    return findeEines8<kMenge>(anfang, ende);
  }
  for (const char* p = anfang; p != ende; ++p) {
    if (kMenge.find(*p) != std::string_view::npos) {
      return p;
    }
  }
  return ende;
}

// Calls `tu(stelle)` for each byte in [anfang, ende) equal to one of `kMenge`, in order, while it
// returns true; returns the byte it stopped at, or `ende`. Sixteen bytes a step, and every hit of
// a step from its one mask: for a text with many of them, where `findeEines` would start a new
// search behind each. The last bytes, fewer than sixteen, are copied into a step of their own.
template <const std::string_view& kMenge, typename Tu>
const char* fuerJedenTreffer(const char* anfang, const char* ende, Tu&& tu) {
  static_assert(kMenge.find('\0') == std::string_view::npos, "NUL fills the last step");
  const auto jeder = [&tu](const char* p, Haelften h, const char*& halt) {
    for (std::uint64_t m = h.vorn; m != 0; m &= m - 1) {
      if (!tu(p + erstes(m))) {
        halt = p + erstes(m);
        return false;
      }
    }
    for (std::uint64_t m = h.hinten; m != 0; m &= m - 1) {
      if (!tu(p + 8 + erstes(m))) {
        halt = p + 8 + erstes(m);
        return false;
      }
    }
    return true;
  };
  const char* halt = ende;
  const char* p = anfang;
  for (; ende - p >= 16; p += 16) {
    if (!jeder(p, treffer16<kMenge>(p), halt)) {
      return halt;
    }
  }
  if (p != ende) {
    std::array<char, 16> rest{};
    std::memcpy(rest.data(), p, static_cast<std::size_t>(ende - p));
    const Haelften h = treffer16<kMenge>(rest.data());
    // The hits are named as places of the text, not of the copy.
    if (!jeder(p, h, halt)) {
      return halt;
    }
  }
  return ende;
}

// Whether [anfang, ende) holds no byte from 0x80 up: eight bytes a step.
inline bool nurAscii(const char* anfang, const char* ende) {
  if (ende - anfang < 8) {
    for (const char* p = anfang; p != ende; ++p) {
      if (static_cast<unsigned char>(*p) >= 0x80U) {
        return false;
      }
    }
    return true;
  }
  std::uint64_t alle = 0;
  for (const char* p = anfang; ende - p > 8; p += 8) {
    alle |= lade(p);
  }
  return hoch(alle | lade(ende - 8)) == 0;
}

}  // namespace bytewort
