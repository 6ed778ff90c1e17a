// SPDX-License-Identifier: MIT
#include "catalogue/zahl.h"

std::int32_t wandleZahl(std::string_view zeile) {
  Zahlzeile zahl;
  for (const char zeichen : zeile) {
    zahl.nimm(zeichen);
  }
  return zahl.wert();
}
