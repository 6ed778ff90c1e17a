// SPDX-License-Identifier: MIT
#include "text/zeichensatz.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Where the first byte from `pos` on stands that `aendertFuerTerminal` names, sixteen bytes a step
// (the last few copied behind blanks), or the end of `text`.
std::size_t naechsteAenderung(std::string_view text, std::size_t pos) {
  for (; pos < text.size(); pos += 16) {
    bytewort::Sechzehn bytes{};
    if (text.size() - pos >= 16) {
      bytes = bytewort::lade16(text.data() + pos);
    } else {
      char rest[16];
      std::memset(rest, ' ', sizeof rest);
      std::memcpy(rest, text.data() + pos, text.size() - pos);
      bytes = bytewort::lade16(rest);
    }
    const bytewort::Haelften h = bytewort::haelften(aendertFuerTerminal(bytes));
    if (h.vorn != 0) {
      return pos + bytewort::erstes(h.vorn);
    }
    if (h.hinten != 0) {
      return pos + 8 + bytewort::erstes(h.hinten);
    }
  }
  return text.size();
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

bool bleibtFuerUtf8Terminal(std::string_view text, Kodierung kodierung) {
  for (std::size_t pos = naechsteAenderung(text, 0); pos < text.size();
       pos = naechsteAenderung(text, pos)) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    // An ASCII control, or a letter of Windows-1252 that becomes two or three bytes.
    if (byte < 0x80U || kodierung != Kodierung::utf8) {
      return false;
    }
    std::uint32_t zeichen = 0;
    const std::size_t laenge = laengeUtf8(text.substr(pos), zeichen);
    // Bytes that are no character show as U+FFFD, a control as '?', a byte order mark not at all.
    if (laenge == 0 || istSteuerzeichen(zeichen) || zeichen == kBomZeichen) {
      return false;
    }
    pos += laenge;
  }
  return true;
}
