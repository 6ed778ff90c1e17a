// SPDX-License-Identifier: MIT
#include "catalogue/zahl.h"

#include <cstddef>

std::int32_t wandleZahl(std::string_view zeile) {
  std::size_t pos = 0;
  while (pos < zeile.size() && istLeerraum(zeile[pos])) {
    ++pos;
  }
  const bool negativ = pos < zeile.size() && zeile[pos] == '-';
  if (pos < zeile.size() && (zeile[pos] == '-' || zeile[pos] == '+')) {
    ++pos;
  }
  Dezimalzahl zahl(negativ);
  for (; pos < zeile.size() && istZiffer(zeile[pos]); ++pos) {
    zahl.haengeAn(zeile[pos]);
  }
  return zahl.passt() ? zahl.wert() : 0;
}
