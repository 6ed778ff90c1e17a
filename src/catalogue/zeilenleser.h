// SPDX-License-Identifier: MIT
// Splits a question file into lines, exactly as the game reads it.
//
// A line is everything up to the next line feed, which is taken and not kept; a carriage return
// directly before that line feed belongs to the line end, any other is an ordinary byte. The last
// line may lack its line end. `findeZeilenende` and `fuerJedesZeilenende` find line feeds several
// bytes at a time, without a call per line; the loader's record search finds its lines with them.
// `Zeilenleser` gives the lines one by one, from bytes in memory, which it never copies (the
// catalogue's image of a file, a run of whole lines of the converter's input): it takes the line
// feeds of 64 bytes at once as bits (`zeilenenden64`), so that each byte is looked at once however
// short the lines are.
// The checker looks at the bytes of its lines with a bounded reader of its own on the same rules
// (src/pruefer/zeilenanalyse.*), as the loader's fuzz target does with a plain one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/bytewort.h"

// The first line feed in [anfang, ende), or `ende` when there is none: sixteen bytes a step, then
// eight, then one.
inline const char* findeZeilenende(const char* anfang, const char* ende) {
  using namespace bytewort;
  const char* p = anfang;
  for (; ende - p >= 16; p += 16) {
    const Haelften h = haelften(lade16(p) == '\n');
    if ((h.vorn | h.hinten) != 0) {
      return p + (h.vorn != 0 ? erstes(h.vorn) : 8 + erstes(h.hinten));
    }
  }
  for (; ende - p >= 8; p += 8) {
    const std::uint64_t maske = gleich(lade(p), '\n');
    if (maske != 0) {
      return p + erstes(maske);
    }
  }
  for (; p != ende; ++p) {
    if (*p == '\n') {
      return p;
    }
  }
  return ende;
}

// The line feeds among the 64 bytes at `p`, one bit each: bit k is set where p[k] is one.
inline std::uint64_t zeilenenden64(const char* p) {
  std::uint64_t bits = 0;
  for (std::size_t viertel = 0; viertel < 4; ++viertel) {
    const unsigned sechzehn =
        bytewort::bitsJeByte(bytewort::gleich16(p + 16 * viertel, '\n', '\n'));
    bits |= std::uint64_t{sechzehn} << (16 * viertel);
  }
  return bits;
}

// Calls `tu(zeilenende)` for each line feed in [anfang, ende), in order, while it returns true.
// Returns the line feed it stopped at, or `ende`. The line feeds of sixteen bytes at once, each
// taken from its mask (as bits they cost more than all the lines of a short record), then of
// eight, then one by one: a record's short lines cost one look at their bytes. Always inlined, so
// that what `tu` keeps stays in registers.
template <typename Tu>
[[gnu::always_inline]] inline const char* fuerJedesZeilenende(const char* anfang, const char* ende,
                                                              Tu&& tu) {
  using namespace bytewort;
  const char* p = anfang;
  for (; ende - p >= 16; p += 16) {
    // Most steps of a question file's short lines hold a line feed: no test before the loops.
    const char* halt = gibBytes(p, haelften(lade16(p) == '\n'), tu);
    if (halt != nullptr) {
      return halt;
    }
  }
  for (; ende - p >= 8; p += 8) {
    for (std::uint64_t maske = gleich(lade(p), '\n'); maske != 0; maske &= maske - 1) {
      const char* zeilenende = p + erstes(maske);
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

// The last line feed in [anfang, ende), or `ende` when there is none: for the end of the whole
// lines in a block, eight bytes at a time from its end.
inline const char* findeLetztesZeilenende(const char* anfang, const char* ende) {
  using namespace bytewort;
  const char* p = ende;
  for (; p - anfang >= 8; p -= 8) {
    const std::uint64_t maske = gleich(lade(p - 8), '\n');
    if (maske != 0) {
      return p - 8 + letztes(maske);
    }
  }
  while (p != anfang) {
    if (*--p == '\n') {
      return p;
    }
  }
  return ende;
}

// How many line feeds [anfang, ende) holds: sixteen bytes a step, counted in the bytes of a
// vector (each at most 255 before they are added up).
inline std::size_t zaehleZeilenenden(const char* anfang, const char* ende) {
  using namespace bytewort;
  std::size_t anzahl = 0;
  const char* p = anfang;
  while (ende - p >= 16) {
    Sechzehn summe{};
    for (int schritt = 0; schritt < 255 && ende - p >= 16; ++schritt, p += 16) {
      const Sechzehn zeilenende = lade16(p) == '\n';  // 0xFF where it is one
      summe -= zeilenende;
    }
    for (int i = 0; i < 16; ++i) {
      anzahl += summe[i];
    }
  }
  for (; p != ende; ++p) {
    anzahl += *p == '\n' ? 1 : 0;
  }
  return anzahl;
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
  explicit Zeilenleser(std::string_view bytes) : bytes_(bytes) {}

  // The next line, a view of the bytes. A read that meets the end of the bytes before a line
  // feed gives what was left, maybe nothing, and every later read finds nothing.
  std::string_view leseZeile() {
    if (endeGetroffen_) {
      return {};
    }
    while (offen_ == 0) {
      if (gesucht_ == bytes_.size()) {
        endeGetroffen_ = true;
        const std::string_view rest = bytes_.substr(anfang_);
        anfang_ = bytes_.size();
        return rest;
      }
      sucheWeiter();
    }
    const std::size_t zeilenende = basis_ + static_cast<std::size_t>(__builtin_ctzll(offen_));
    offen_ &= offen_ - 1;  // this line feed is taken
    const std::string_view zeile = bytes_.substr(anfang_, zeilenende - anfang_);
    anfang_ = zeilenende + 1;
    return ohneZeilenende(zeile);
  }
  // True once a read has met the end of the bytes.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }
  // The bytes not yet read.
  [[nodiscard]] std::string_view ungelesen() const {
    return endeGetroffen_ ? std::string_view() : bytes_.substr(anfang_);
  }
  // Takes the next `anzahl` bytes of `ungelesen()` as read: whole lines, each with its line feed,
  // whose line feeds a caller found in a walk of its own.
  void uebergehe(std::size_t anzahl) {
    anfang_ += anzahl;
    if (anfang_ >= gesucht_) {
      gesucht_ = anfang_;
      offen_ = 0;
    } else {
      offen_ &= ~std::uint64_t{0} << (anfang_ - basis_);  // the line feeds before it are taken
    }
  }

 private:
  // The line feeds of the next (at most) 64 bytes not yet looked at, into `offen_`.
  void sucheWeiter() {
    basis_ = gesucht_;
    const std::size_t rest = bytes_.size() - gesucht_;
    if (rest >= 64) {
      offen_ = zeilenenden64(bytes_.data() + gesucht_);
      gesucht_ += 64;
      return;
    }
    for (std::size_t i = 0; i < rest; ++i) {
      offen_ |= (bytes_[gesucht_ + i] == '\n' ? std::uint64_t{1} : 0) << i;
    }
    gesucht_ = bytes_.size();
  }

  std::string_view bytes_;
  std::size_t anfang_ = 0;   // first unread byte
  std::size_t gesucht_ = 0;  // the bytes before this one have been looked at
  std::size_t basis_ = 0;    // where the bytes of `offen_` start
  std::uint64_t offen_ = 0;  // line feeds found and not yet taken: bit k is byte basis_ + k
  bool endeGetroffen_ = false;
};
