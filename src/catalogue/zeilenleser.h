// SPDX-License-Identifier: MIT
// Splits a question file into lines, exactly as the game reads it.
//
// A line is everything up to the next line feed, which is taken and not kept; a carriage return
// directly before that line feed belongs to the line end, any other is an ordinary byte. The last
// line may lack its line end. `findeZeilenende` and `fuerJedesZeilenende` find line feeds eight
// bytes at a time, without a call per line; every reader of question files finds its lines with
// them. `Zeilenleser` gives the lines one by one, from bytes in memory, which it never copies
// (the catalogue's image of a file), or from a stream, read in large blocks; either way a line
// costs one pass over its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace zeilenende_detail {

constexpr std::uint64_t kJedesByte = 0x0101010101010101U;
constexpr std::uint64_t kUntereSieben = 0x7F7F7F7F7F7F7F7FU;

// Eight bytes as a number, the first in the lowest byte on any machine (compilers make one load
// of it where the machine is little-endian).
inline std::uint64_t ladeWort(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);  // NOLINT: bytes of the same memory
  return std::uint64_t{b[0]} | std::uint64_t{b[1]} << 8U | std::uint64_t{b[2]} << 16U |
         std::uint64_t{b[3]} << 24U | std::uint64_t{b[4]} << 32U | std::uint64_t{b[5]} << 40U |
         std::uint64_t{b[6]} << 48U | std::uint64_t{b[7]} << 56U;
}

// The top bit of every byte of `wort` that is a line feed, and no other bit: exact, so that each
// set bit is one line end.
inline std::uint64_t zeilenendeMaske(std::uint64_t wort) {
  const std::uint64_t t = wort ^ (kJedesByte * '\n');
  return ~(((t & kUntereSieben) + kUntereSieben) | t | kUntereSieben);
}

// The byte that holds the lowest set bit of such a mask, 0 to 7.
inline std::size_t erstesByte(std::uint64_t maske) {
  const std::uint64_t niedrigstes = maske & (~maske + 1U);
  // (1 << 8k) times this has k in its top byte.
  return static_cast<std::size_t>(((niedrigstes >> 7U) * 0x0001020304050607U) >> 56U);
}

}  // namespace zeilenende_detail

// The first line feed in [anfang, ende), or `ende` when there is none.
inline const char* findeZeilenende(const char* anfang, const char* ende) {
  using namespace zeilenende_detail;
  const char* p = anfang;
  for (; ende - p >= 8; p += 8) {
    const std::uint64_t maske = zeilenendeMaske(ladeWort(p));
    if (maske != 0) {
      return p + erstesByte(maske);
    }
  }
  for (; p != ende; ++p) {
    if (*p == '\n') {
      return p;
    }
  }
  return ende;
}

// Calls `tu(zeilenende)` for each line feed in [anfang, ende), in order, while it returns true.
// Returns the line feed it stopped at, or `ende`.
template <typename Tu>
const char* fuerJedesZeilenende(const char* anfang, const char* ende, Tu&& tu) {
  using namespace zeilenende_detail;
  const char* p = anfang;
  for (; ende - p >= 8; p += 8) {
    for (std::uint64_t maske = zeilenendeMaske(ladeWort(p)); maske != 0; maske &= maske - 1) {
      const char* zeilenende = p + erstesByte(maske);
      if (!tu(zeilenende)) {
        return zeilenende;
      }
    }
  }
  for (; p != ende; ++p) {
    if (*p == '\n' && !tu(p)) {
      return p;
    }
  }
  return ende;
}

// A line as it stood before its line feed: without the carriage return that belongs to the end.
inline std::string_view ohneZeilenende(std::string_view zeile) {
  if (!zeile.empty() && zeile.back() == '\r') {
    zeile.remove_suffix(1);
  }
  return zeile;
}

class Zeilenleser {
 public:
  explicit Zeilenleser(std::string_view bytes) : block_(bytes.data()), ende_(bytes.size()) {}
  explicit Zeilenleser(std::istream& quelle, std::size_t blockgroesse = std::size_t{64} << 10U);

  // The next line, valid until the next call (in memory: as long as the bytes). A read that meets
  // the end of the input before a line feed gives what was left, maybe nothing, and every later
  // read finds nothing.
  std::string_view leseZeile() { return quelle_ == nullptr ? leseImSpeicher() : leseAusStrom(); }
  // True once a read has met the end of the input.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }

 private:
  // The catalogue reads six lines a question as it is asked: this path stays short and inline.
  std::string_view leseImSpeicher() {
    if (endeGetroffen_) {
      return {};
    }
    const char* anfang = block_ + anfang_;
    const char* zeilenende = findeZeilenende(anfang, block_ + ende_);
    const auto laenge = static_cast<std::size_t>(zeilenende - anfang);
    if (laenge == ende_ - anfang_) {
      endeGetroffen_ = true;
      anfang_ = ende_;
      return {anfang, laenge};
    }
    anfang_ += laenge + 1;
    return ohneZeilenende({anfang, laenge});
  }
  std::string_view leseAusStrom();
  bool fuelleNach();

  std::istream* quelle_ = nullptr;        // none: the bytes in memory are all there is
  std::unique_ptr<char[]> eigenerBlock_;  // not zeroed: only what was read is looked at
  std::size_t blockgroesse_ = 0;
  const char* block_;
  std::size_t anfang_ = 0;  // first unread byte in block_
  std::size_t ende_ = 0;    // one past the last byte in block_
  bool endeGetroffen_ = false;
  std::string ueberlang_;  // a line that runs across blocks
};
