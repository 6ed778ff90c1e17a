// SPDX-License-Identifier: MIT
// Eight bytes at a time: the word tricks the line and character scans share.
//
// A scan loads eight bytes as one number and asks, without a branch per byte, which of them are
// of interest; each mask has the top bit of exactly those bytes set and no other bit, so its
// lowest set bit names the first of them.
#pragma once

#include <algorithm>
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

// Such a mask as one bit a byte: bit k for byte k, in the lowest eight bits.
inline unsigned bitsJeByte(std::uint64_t maske) {
  // Byte k's bit, moved to bit 8k, times this lands at bit 56 + k, and no two products meet.
  return static_cast<unsigned>(((maske >> 7U) * 0x0102040810204080U) >> 56U);
}

// How many bytes such a mask names.
inline std::size_t zaehle(std::uint64_t maske) {
  // One bit a byte, summed into the top byte by the multiplication (a machine without a
  // population-count instruction would otherwise call a library function).
  return static_cast<std::size_t>(((maske >> 7U) * kJedesByte) >> 56U);
}

// How many bits of `bits` are set (one a byte, as `bitsJeByte` makes them, or any other), without
// a library call on a machine without a population-count instruction.
inline std::size_t zaehleBits(std::uint64_t bits) {
  bits -= (bits >> 1U) & 0x5555555555555555U;
  bits = (bits & 0x3333333333333333U) + ((bits >> 2U) & 0x3333333333333333U);
  bits = (bits + (bits >> 4U)) & 0x0F0F0F0F0F0F0F0FU;
  return static_cast<std::size_t>((bits * kJedesByte) >> 56U);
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

// The bytes among the sixteen at `p` equal to `a` or to `b`.
inline Haelften gleich16(const char* p, unsigned char a, unsigned char b) {
  const Sechzehn x = lade16(p);
  return haelften((x == a) | (x == b));
}

// Such a pair of masks as one bit a byte: bit k for the k-th of the sixteen.
inline unsigned bitsJeByte(Haelften h) {
  return bitsJeByte(h.vorn) | bitsJeByte(h.hinten) << 8U;
}

// Calls `tu` for the bytes the masks name, from `p` on, in order, while it returns true; the byte
// it stopped at, else nullptr.
template <typename Tu>
[[gnu::always_inline]] inline const char* gibBytes(const char* p, Haelften h, Tu& tu) {
  // The byte of a bit as an unsigned shift: a signed division took two steps more a byte.
  const auto byteVon = [](std::uint64_t rest) {
    return static_cast<std::size_t>(static_cast<unsigned>(__builtin_ctzll(rest)) >> 3U);
  };
  for (std::uint64_t rest = h.vorn; rest != 0; rest &= rest - 1) {
    const char* stelle = p + byteVon(rest);
    if (!tu(stelle)) {
      return stelle;
    }
  }
  const char* hinten = p + 8;
  for (std::uint64_t rest = h.hinten; rest != 0; rest &= rest - 1) {
    const char* stelle = hinten + byteVon(rest);
    if (!tu(stelle)) {
      return stelle;
    }
  }
  return nullptr;
}

// The bytes of sixteen equal to one of the bytes of `kMenge` (0xFF each; up to sixteen bytes,
// each a constant of the unrolled machine code).
template <const std::string_view& kMenge>
Sechzehn gleichEinem(Sechzehn bytes) {
  static_assert(kMenge.size() <= 16, "a larger set is no longer unrolled");
  constexpr std::size_t kAnzahl = kMenge.size();
  Sechzehn treffer{};
#pragma GCC unroll 16
  for (std::size_t i = 0; i < kAnzahl; ++i) {
    treffer |= bytes == static_cast<unsigned char>(kMenge[i]);
  }
  return treffer;
}

// The same as the two masks of a word each.
template <const std::string_view& kMenge>
Haelften trefferIn(Sechzehn bytes) {
  return haelften(gleichEinem<kMenge>(bytes));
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
    const Haelften h = trefferIn<kMenge>(lade16(p));
    if ((h.vorn | h.hinten) != 0) {
      return stelle(p, h);
    }
  }
  // The last sixteen bytes: those it shares with the step before hold none of them.
  const char* letzte = ende - 16;
  const Haelften h = trefferIn<kMenge>(lade16(letzte));
  return (h.vorn | h.hinten) != 0 ? stelle(letzte, h) : ende;
}

// `findeEines` for a text of four to sixteen bytes, in one vector step: its first eight bytes and
// its last eight side by side (below eight bytes: its first four and last four, twice). Where the
// two parts overlap, a byte is found in the first, which comes first.
template <const std::string_view& kMenge>
const char* findeEinesKurz(const char* anfang, const char* ende) {
  const auto laenge = static_cast<std::size_t>(ende - anfang);
  char bytes[16];
  if (laenge >= 8) {
    std::memcpy(bytes, anfang, 8);
    std::memcpy(bytes + 8, ende - 8, 8);
  } else {
    std::memcpy(bytes, anfang, 4);
    std::memcpy(bytes + 4, ende - 4, 4);
    std::memcpy(bytes + 8, bytes, 8);
  }
  const Haelften h = trefferIn<kMenge>(lade16(bytes));
  if (h.vorn == 0) {
    return laenge >= 8 && h.hinten != 0 ? ende - 8 + erstes(h.hinten) : ende;
  }
  const std::size_t i = erstes(h.vorn);
  // Bytes 4 to 7 of a short text's vector are its last four.
  return laenge >= 8 || i < 4 ? anfang + i : ende - 8 + i;
}

// The first byte in [anfang, ende) equal to one of the bytes of `kMenge` (a few, named at
// compile time, so that each is a constant of the machine code), or `ende`: sixteen bytes a step;
// a text of four to sixteen bytes in one step, a shorter one a byte at a time. For the few
// characters a format gives a meaning, among the many that are text.
template <const std::string_view& kMenge>
const char* findeEines(const char* anfang, const char* ende) {
  if (ende - anfang >= 16) {
    return findeEines16<kMenge>(anfang, ende);
  }
  if (ende - anfang >= 4) {
    return findeEinesKurz<kMenge>(anfang, ende);
  }
  // The set's bytes compared one by one, each a constant (a search of the set is a library call).
  return std::find_first_of(anfang, ende, kMenge.begin(), kMenge.end());
}

// Calls `tu(stelle)` for each byte in [anfang, ende) equal to one of `kMenge`, in order, while it
// returns true; returns the byte it stopped at, or `ende`. Sixteen bytes a step, and every hit of
// a step from its one mask: for a text with many of them, where `findeEines` would start a new
// search behind each. The last bytes, fewer than sixteen, are copied into a step of their own.
template <const std::string_view& kMenge, typename Tu>
const char* fuerJedenTreffer(const char* anfang, const char* ende, Tu&& tu) {
  static_assert(kMenge.find('\0') == std::string_view::npos, "NUL fills the last step");
  // A hit's byte from its bit by counting the zeros below it, one instruction, as `gibBytes`.
  const auto jeder = [&tu](const char* p, Haelften h, const char*& halt) {
    for (std::uint64_t m = h.vorn; m != 0; m &= m - 1) {
      const char* stelle = p + __builtin_ctzll(m) / 8;
      if (!tu(stelle)) {
        halt = stelle;
        return false;
      }
    }
    for (std::uint64_t m = h.hinten; m != 0; m &= m - 1) {
      const char* stelle = p + 8 + __builtin_ctzll(m) / 8;
      if (!tu(stelle)) {
        halt = stelle;
        return false;
      }
    }
    return true;
  };
  const char* halt = ende;
  const char* p = anfang;
  for (; ende - p >= 16; p += 16) {
    if (!jeder(p, trefferIn<kMenge>(lade16(p)), halt)) {
      return halt;
    }
  }
  if (p != ende) {
    std::array<char, 16> rest{};
    std::memcpy(rest.data(), p, static_cast<std::size_t>(ende - p));
    const Haelften h = trefferIn<kMenge>(lade16(rest.data()));
    // The hits are named as places of the text, not of the copy.
    if (!jeder(p, h, halt)) {
      return halt;
    }
  }
  return ende;
}

// A text of one to fifteen bytes as sixteen bytes that are all its own: its first and last
// eight, its first and last four twice, or its first, middle and last byte repeated. For a look
// that asks only whether some byte is of interest, never which: a byte seen twice changes nothing.
inline Sechzehn sechzehnAusKurzem(const char* p, std::size_t laenge) {
  std::uint64_t vorn = 0;
  std::uint64_t hinten = 0;
  if (laenge >= 8) {
    vorn = lade(p);
    hinten = lade(p + laenge - 8);
  } else if (laenge >= 4) {
    std::uint32_t erste = 0;
    std::uint32_t letzte = 0;
    std::memcpy(&erste, p, 4);
    std::memcpy(&letzte, p + laenge - 4, 4);
    vorn = erste | std::uint64_t{letzte} << 32U;
    hinten = vorn;
  } else {
    const auto byte = [p](std::size_t i) {
      return std::uint64_t{static_cast<unsigned char>(p[i])};
    };
    const std::uint64_t drei = byte(0) | byte(laenge / 2) << 8U | byte(laenge - 1) << 16U;
    vorn = drei | drei << 24U | drei << 48U;  // the top byte of the last copy falls off
    hinten = vorn;
  }
  // Put together in registers: two stores and a load of all sixteen would wait for the stores.
  using Woerter = std::uint64_t __attribute__((vector_size(16)));
  const Woerter woerter = {vorn, hinten};
  return reinterpret_cast<Sechzehn>(woerter);  // NOLINT: the same bytes, as sixteen
}

// Calls `tu` with the bytes of `text`, sixteen a step, while it returns true; false when it
// stopped. The last step ends at the text's end, overlapping the one before, and a text shorter
// than sixteen is one step (`sechzehnAusKurzem`): for a question asked of every byte, where a
// byte seen twice counts once.
template <typename Tu>
bool fuerJedenSchritt(std::string_view text, Tu tu) {
  if (text.size() < 16) {
    return text.empty() || tu(sechzehnAusKurzem(text.data(), text.size()));
  }
  const char* p = text.data();
  const char* const ende = p + text.size();
  for (; ende - p > 16; p += 16) {
    if (!tu(lade16(p))) {
      return false;
    }
  }
  return tu(lade16(ende - 16));
}

// Whether a mask names any byte.
inline bool irgendeines(Sechzehn maske) {
  const Haelften h = haelften(maske);
  return (h.vorn | h.hinten) != 0;
}

// Whether `trifft` (sixteen bytes in, 0xFF out for each byte it asks for: a few comparisons)
// names no byte of `text`, sixteen bytes a step. Several rules can be asked in one look by
// joining their masks with `|`.
template <typename Trifft>
bool keinesVon(std::string_view text, Trifft trifft) {
  return fuerJedenSchritt(text, [&trifft](Sechzehn bytes) { return !irgendeines(trifft(bytes)); });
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
