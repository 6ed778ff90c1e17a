// SPDX-License-Identifier: MIT
#include "text/zitat.h"

#include <cstdint>
#include <cstdio>

#include "text/utf8.h"
#include "text/zeichen.h"

namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

// Writes exactly `stellen` digits, highest first, and drops any above them: 0x1B with two digits
// gives 1, then B.
void haengeHexAn(std::string& ziel, std::uint32_t wert, int stellen) {
  for (int stelle = stellen - 1; stelle >= 0; --stelle) {
    ziel += kHex[(wert >> (4U * static_cast<unsigned>(stelle))) & 0xFU];
  }
}

void haengeFluchtAn(std::string& ziel, std::uint32_t zeichen) {
  switch (zeichen) {
    case '\t':
      ziel += "\\t";
      return;
    case '\r':
      ziel += "\\r";
      return;
    case '\n':
      ziel += "\\n";
      return;
    default:
      break;
  }
  if (zeichen < 0x80U) {
    ziel += "\\x";
    haengeHexAn(ziel, zeichen, 2);
  } else {
    ziel += "\\u";
    // The fixed width keeps a digit that follows in the text apart from the escape.
    haengeHexAn(ziel, zeichen, zeichen > 0xFFFFU ? 6 : 4);
  }
}

}  // namespace

std::string zitiere(std::string_view text, Kodierung kodierung) {
  return fuerJedesZeichen(
      text, kodierung,
      [](std::string& ergebnis, std::uint32_t zeichen, unsigned char byte, bool gueltig) {
        // Has to come first: an invalid byte arrives as U+FFFD, which the later branches would
        // write out like a real one, and only `byte` still holds its value.
        if (!gueltig) {
          ergebnis += "\\x";
          haengeHexAn(ergebnis, byte, 2);
        } else if (zeichen == '\t' || istSteuerzeichen(zeichen) || istUnsichtbar(zeichen) ||
                   istRichtungszeichen(zeichen)) {
          haengeFluchtAn(ergebnis, zeichen);
        } else {
          haengeUtf8An(ergebnis, zeichen);
        }
      });
}

std::string zitiereName(std::string_view name) {
  // One byte that is not UTF-8 turns the whole name into Windows-1252, so a valid C3 BC elsewhere
  // in it then reads as two characters.
  return zitiere(name, erkenneKodierung(name).kodierung);
}

// Each through a buffer of fixed size, which the C library checks the writing against: the
// checker's one such call, which its hardened build must keep.
std::string bytename(unsigned char byte) {
  char name[8];
  std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(byte));
  return name;
}

std::string zeichenname(std::uint32_t zeichen) {
  if (zeichen < 0x80U) {
    return bytename(static_cast<unsigned char>(zeichen));
  }
  char name[16];
  // Four digits are the least, not the most: 0xAD becomes U+00AD, 0x1F600 becomes U+1F600. Even
  // eight digits fit the buffer.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(zeichen));
  return name;
}
