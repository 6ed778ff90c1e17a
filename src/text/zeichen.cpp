// SPDX-License-Identifier: MIT
#include "text/zeichen.h"

#include "text/cp1252.h"
#include "text/utf8.h"

std::size_t leseZeichen(std::string_view rest, Kodierung kodierung, std::uint32_t& zeichen,
                        bool& gueltig) {
  gueltig = true;
  if (kodierung == Kodierung::utf8) {
    const std::size_t laenge = laengeUtf8(rest, zeichen);
    if (laenge > 0) {
      return laenge;
    }
    gueltig = false;
    zeichen = kErsatzzeichen;
    // Only one byte is given up, so that reading resumes right behind it: E2 82 41 gives two
    // invalid bytes and then the letter A.
    return 1;
  }
  // `Kodierung::ascii` comes here too. `rest` must not be empty, since its first byte is read
  // without a check.
  zeichen = zeichenAusCp1252(static_cast<unsigned char>(rest[0]));
  gueltig = zeichen != kErsatzzeichen;
  return 1;
}

bool istSteuerzeichen(std::uint32_t zeichen) {
  return (zeichen < 0x20U && zeichen != '\t') || (zeichen >= 0x7FU && zeichen <= 0x9FU);
}

bool istUnsichtbar(std::uint32_t zeichen) {
  return (zeichen >= 0x200BU && zeichen <= 0x200DU) || (zeichen >= 0x2060U && zeichen <= 0x2064U) ||
         zeichen == kBomZeichen;
}

bool istRichtungszeichen(std::uint32_t zeichen) {
  return zeichen == 0x200EU || zeichen == 0x200FU || (zeichen >= 0x202AU && zeichen <= 0x202EU) ||
         (zeichen >= 0x2066U && zeichen <= 0x2069U);
}
