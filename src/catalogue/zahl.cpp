// SPDX-License-Identifier: MIT
#include "catalogue/zahl.h"

std::int32_t wandleZahl(std::string_view zeile) {
  // Nearly every number line is one digit, which is its value.
  if (zeile.size() == 1 && istZiffer(zeile[0])) {
    return zeile[0] - '0';
  }
  Zahlzeile zahl;
  for (const char zeichen : zeile) {
    zahl.nimm(zeichen);
  }
  return zahl.wert();
}
