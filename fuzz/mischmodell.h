// SPDX-License-Identifier: MIT
// The fuzz targets' own reading of a file that mixes encodings, byte by byte and apart from the
// converter's search: the game reads the file as Windows-1252, and a UTF-8 character of two bytes
// or more stands somewhere in it. The converter refuses such a file.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/kodierung.h"

inline bool mischtKodierungen(std::string_view bytes) {
  if (erkenneKodierung(bytes).kodierung != Kodierung::cp1252) {
    return false;
  }
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    if (static_cast<unsigned char>(bytes[pos]) >= 0xC2U && laengeUtf8(bytes.substr(pos)) > 1) {
      return true;
    }
  }
  return false;
}
