// SPDX-License-Identifier: MIT
// Splits a question file into lines, exactly as the game reads it.
//
// A line is everything up to the next line feed, which is taken and not kept; a carriage return
// directly before that line feed belongs to the line end, any other is an ordinary byte. The last
// line may lack its line end. `findeZeilenende` and `fuerJedesZeilenende` find line feeds eight
// bytes at a time, without a call per line; the loader's record search and `Zeilenleser` find
// their lines with them. `Zeilenleser` gives the lines one by one, from bytes in memory, which it
// never copies (the catalogue's image of a file, a run of whole lines of the converter's input).
// The checker looks at the bytes of its lines with a bounded reader of its own on the same rules
// (src/pruefer/zeilenanalyse.*), as the loader's fuzz target does with a plain one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/bytewort.h"

// The first line feed in [anfang, ende), or `ende` when there is none.
inline const char* findeZeilenende(const char* anfang, const char* ende) {
  using namespace bytewort;
  const char* p = anfang;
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

// Calls `tu(zeilenende)` for each line feed in [anfang, ende), in order, while it returns true.
// Returns the line feed it stopped at, or `ende`.
template <typename Tu>
const char* fuerJedesZeilenende(const char* anfang, const char* ende, Tu&& tu) {
  using namespace bytewort;
  const char* p = anfang;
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
    const char* anfang = bytes_.data() + anfang_;
    const char* zeilenende = findeZeilenende(anfang, bytes_.data() + bytes_.size());
    const auto laenge = static_cast<std::size_t>(zeilenende - anfang);
    if (laenge == bytes_.size() - anfang_) {
      endeGetroffen_ = true;
      anfang_ = bytes_.size();
      return {anfang, laenge};
    }
    anfang_ += laenge + 1;
    return ohneZeilenende({anfang, laenge});
  }
  // True once a read has met the end of the bytes.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }

 private:
  std::string_view bytes_;
  std::size_t anfang_ = 0;  // first unread byte
  bool endeGetroffen_ = false;
};
