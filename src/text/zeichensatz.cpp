// SPDX-License-Identifier: MIT
#include "text/zeichensatz.h"

#include <cstdint>

#include "text/bytewort.h"
#include "text/utf8.h"
#include "text/zeichen.h"

namespace {

// ISO-8859-15 differs from ISO-8859-1 in eight places.
constexpr struct {
  std::uint32_t zeichen;
  unsigned char byte;
} kLatin9[] = {{0x20AC, 0xA4}, {0x0160, 0xA6}, {0x0161, 0xA8}, {0x017D, 0xB4},
               {0x017E, 0xB8}, {0x0152, 0xBC}, {0x0153, 0xBD}, {0x0178, 0xBE}};

void haengeLatin9An(std::string& ziel, std::uint32_t zeichen) {
  for (const auto& eintrag : kLatin9) {
    if (eintrag.zeichen == zeichen) {
      ziel += static_cast<char>(eintrag.byte);
      return;
    }
    if (eintrag.byte == zeichen) {
      ziel += '?';  // the Latin-1 character that ISO-8859-15 gave up for this one
      return;
    }
  }
  ziel += zeichen <= 0xFFU ? static_cast<char>(zeichen) : '?';
}

void haengeAn(std::string& ziel, std::uint32_t zeichen, Zeichensatz zeichensatz) {
  switch (zeichensatz) {
    case Zeichensatz::utf8:
      haengeUtf8An(ziel, zeichen);
      break;
    case Zeichensatz::latin1:
      ziel += zeichen <= 0xFFU ? static_cast<char>(zeichen) : '?';
      break;
    case Zeichensatz::latin9:
      haengeLatin9An(ziel, zeichen);
      break;
    case Zeichensatz::ascii:
      ziel += zeichen < 0x80U ? static_cast<char>(zeichen) : '?';
      break;
  }
}

}  // namespace

Zeichensatz zeichensatzVon(std::string_view codeset) {
  if (codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" ||
      codeset == "US-ASCII") {
    return Zeichensatz::utf8;
  }
  if (codeset == "ISO-8859-1") {
    return Zeichensatz::latin1;
  }
  if (codeset == "ISO-8859-15") {
    return Zeichensatz::latin9;
  }
  return Zeichensatz::ascii;
}

std::string fuerTerminal(std::string_view text, Kodierung kodierung, Zeichensatz zeichensatz) {
  return fuerJedesZeichen(
      text, kodierung,
      [&](std::string& ergebnis, std::uint32_t zeichen, unsigned char /*byte*/, bool /*gueltig*/) {
        if (istSteuerzeichen(zeichen)) {
          ergebnis += '?';
        } else if (zeichen != kBomZeichen) {
          haengeAn(ergebnis, zeichen, zeichensatz);
        }
      });
}

bool bleibtFuerTerminal(std::string_view text) {
  return bytewort::keinesVon(text,
                             [](bytewort::Sechzehn bytes) { return aendertFuerTerminal(bytes); });
}
