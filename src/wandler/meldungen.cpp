// SPDX-License-Identifier: MIT
#include "wandler/meldungen.h"

#include <ostream>

#include "wandler/kodierung.h"

namespace {

void hangeEscapeAn(std::string& ziel, unsigned char byte) {
  switch (byte) {
    case '\t':
      ziel += "\\t";
      return;
    case '\n':
      ziel += "\\n";
      return;
    case '\r':
      ziel += "\\r";
      return;
    default:
      break;
  }
  constexpr const char* kZiffern = "0123456789ABCDEF";
  ziel += "\\x";
  ziel += kZiffern[byte >> 4U];
  ziel += kZiffern[byte & 0xFU];
}

}  // namespace

std::string sichtbar(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x20U || byte == 0x7FU) {
      hangeEscapeAn(ergebnis, byte);
      ++pos;
      continue;
    }
    if (byte < 0x80U) {
      ergebnis += text[pos];
      ++pos;
      continue;
    }
    const std::size_t laenge = laengeUtf8(text.substr(pos));
    if (laenge == 0) {
      // Not UTF-8: a Windows-1252 letter passes; 0x80 to 0x9F are C1 controls on a Latin-1 or
      // UTF-8 terminal and are escaped.
      if (byte <= 0x9FU) {
        hangeEscapeAn(ergebnis, byte);
      } else {
        ergebnis += text[pos];
      }
      ++pos;
      continue;
    }
    const bool c1 =
        laenge == 2 && byte == 0xC2U && static_cast<unsigned char>(text[pos + 1]) <= 0x9FU;
    if (c1) {
      hangeEscapeAn(ergebnis, byte);
      hangeEscapeAn(ergebnis, static_cast<unsigned char>(text[pos + 1]));
    } else {
      ergebnis.append(text.substr(pos, laenge));
    }
    pos += laenge;
  }
  return ergebnis;
}

std::string zitat(std::string_view text) {
  return '"' + sichtbar(text) + '"';
}

void Meldungen::melde(std::size_t zeile, const char* art, std::string_view text) {
  aus_ << datei_ << ':' << zeile << ": " << art << ": " << text << '\n';
}
