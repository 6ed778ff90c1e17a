// SPDX-License-Identifier: MIT
#include "wandler/gewicht.h"

#include <algorithm>
#include <cstddef>

// Sorts a weight by comparing its digits as text, so length cannot overflow or round it; syntax is
// checked before sign and value.
Gewicht leseGewicht(std::string_view zahl) {
  bool negativ = false;
  if (!zahl.empty() && zahl[0] == '-') {
    negativ = true;
    zahl.remove_prefix(1);
  }
  const std::size_t punkt = zahl.find('.');
  const std::string_view ganz = zahl.substr(0, punkt);
  // Without a point, `punkt + 1` would wrap to 0 and take the whole number as its fraction.
  const std::string_view bruch = punkt == std::string_view::npos ? "" : zahl.substr(punkt + 1);
  auto nurZiffern = [](std::string_view teil) {
    return std::all_of(teil.begin(), teil.end(), [](char z) { return z >= '0' && z <= '9'; });
  };
  // `.5`, `5.` and a lone `-` end here.
  if (ganz.empty() || !nurZiffern(ganz) || !nurZiffern(bruch) ||
      (punkt != std::string_view::npos && bruch.empty())) {
    return Gewicht::ungueltig;
  }
  const bool bruchNull = bruch.find_first_not_of('0') == std::string_view::npos;
  const std::size_t ersteZiffer = ganz.find_first_not_of('0');
  const std::string_view ohneNullen =
      ersteZiffer == std::string_view::npos ? std::string_view() : ganz.substr(ersteZiffer);
  if ((ohneNullen.empty() && bruchNull) || negativ) {
    return Gewicht::falsch;
  }
  if (ohneNullen == "100" && bruchNull) {
    return Gewicht::richtig;
  }
  // Also anything above 100, such as `150` or `100.5`.
  return Gewicht::teilweise;
}
