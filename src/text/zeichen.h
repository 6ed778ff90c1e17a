// SPDX-License-Identifier: MIT
// The characters of a file's text, one by one in the file's encoding, and the kinds of character
// that nothing from a file may pass unseen: controls, which could act on a terminal, and the
// invisible and direction characters, which make two texts look alike that differ or turn a
// text around. What a terminal shows of them (`zeichensatz.h`) and how a report quotes them
// (`zitat.h`) build on this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/kodierung.h"

bool istSteuerzeichen(std::uint32_t zeichen);  // C0 other than TAB, DEL, C1
bool istUnsichtbar(std::uint32_t zeichen);
bool istRichtungszeichen(std::uint32_t zeichen);

// The byte order mark read as a character: no part of any text.
constexpr std::uint32_t kBomZeichen = 0xFEFF;

// The character at the start of `rest` (not ASCII) in `kodierung`; returns the bytes it took,
// and false in `gueltig` (with U+FFFD) when it is a byte that is no character.
std::size_t leseZeichen(std::string_view rest, Kodierung kodierung, std::uint32_t& zeichen,
                        bool& gueltig);

// Builds a text from the characters of `text`, one call of `tu(ergebnis, zeichen, erstes Byte,
// gueltig)` a character.
template <typename Tu>
std::string fuerJedesZeichen(std::string_view text, Kodierung kodierung, Tu&& tu) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::uint32_t zeichen = byte;
    bool gueltig = true;
    pos += byte < 0x80U ? 1 : leseZeichen(text.substr(pos), kodierung, zeichen, gueltig);
    tu(ergebnis, zeichen, byte, gueltig);
  }
  return ergebnis;
}
