// SPDX-License-Identifier: MIT
// Decimal numbers as the game reads them, from the question file and from the keyboard.
//
// Both places accept an optional sign and a run of decimal digits, take leading zeros as harmless
// and refuse any value outside the signed 32-bit range. "White space" is the C locale's: blank,
// tab, line feed, vertical tab, form feed and carriage return, whatever locale is active.
#pragma once

#include <cstdint>
#include <string_view>

inline bool istLeerraum(char zeichen) {
  return zeichen == ' ' || (zeichen >= '\t' && zeichen <= '\r');
}

inline bool istZiffer(char zeichen) {
  return zeichen >= '0' && zeichen <= '9';
}

// Builds a signed 32-bit value from its sign and digits as they arrive, so a digit run of any
// length costs no memory; once the value has left the range it stays out of range.
class Dezimalzahl {
 public:
  explicit Dezimalzahl(bool negativ) : negativ_(negativ) {}

  void haengeAn(char ziffer) {
    if (passt()) {
      betrag_ = betrag_ * 10 + (ziffer - '0');
    }
  }
  [[nodiscard]] bool passt() const { return betrag_ <= (negativ_ ? kGrenze + 1 : kGrenze); }
  [[nodiscard]] std::int32_t wert() const {
    return static_cast<std::int32_t>(negativ_ ? -betrag_ : betrag_);
  }

 private:
  static constexpr std::int64_t kGrenze = INT32_MAX;
  bool negativ_;
  std::int64_t betrag_ = 0;
};

// Converts a number line of the question file: leading white space, an optional sign, then digits
// up to the first non-digit; the rest of the line is ignored. Gives 0 when no digit follows or the
// value does not fit in 32 bits.
std::int32_t wandleZahl(std::string_view zeile);
