// SPDX-License-Identifier: MIT
// Decimal numbers as the game reads them, from the question file and from the keyboard.
//
// Both places accept an optional sign and a run of decimal digits, take leading zeros as harmless
// and refuse any value outside the signed 32-bit range. "White space" is the C locale's: blank,
// tab, line feed, vertical tab, form feed and carriage return, whatever locale is active.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline bool istLeerraum(char zeichen) {
  return zeichen == ' ' || (zeichen >= '\t' && zeichen <= '\r');
}

inline bool istZiffer(char zeichen) {
  return zeichen >= '0' && zeichen <= '9';
}

// The lines of a record: the question, four answers, the number of the right one. A table row
// of the converter has as many cells.
constexpr std::size_t kZeilenJeSatz = 6;
// The place of the number line among them: the last.
constexpr std::size_t kLoesungszeile = kZeilenJeSatz - 1;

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

// A number line of the question file, taken byte by byte as it arrives, so that a line of any
// length costs no memory: the value the game reads from it, and its shape for the checker.
class Zahlzeile {
 public:
  void nimm(char zeichen) {
    switch (stand_) {
      case Stand::vorne:
        if (istLeerraum(zeichen)) {
          return;
        }
        if (zeichen == '+' || zeichen == '-') {
          vorzeichen_ = zeichen;
          zahl_ = Dezimalzahl(zeichen == '-');
          stand_ = Stand::vorzeichen;
          return;
        }
        [[fallthrough]];
      case Stand::vorzeichen:
      case Stand::ziffern:
        if (istZiffer(zeichen)) {
          zahl_.haengeAn(zeichen);
          ersteZiffer_ = ziffern_ == 0 ? zeichen : ersteZiffer_;
          ++ziffern_;
          stand_ = Stand::ziffern;
          return;
        }
        stand_ = stand_ == Stand::ziffern && istLeerraum(zeichen) ? Stand::hinten : Stand::anders;
        return;
      case Stand::hinten:
        stand_ = istLeerraum(zeichen) ? Stand::hinten : Stand::anders;
        return;
      case Stand::anders:
        return;
    }
  }
  // Nothing more can change the value or the shape: the rest of the line need not be looked at.
  [[nodiscard]] bool entschieden() const { return stand_ == Stand::anders; }
  // What the game reads: the digits after white space and sign; 0 without digits or out of range.
  [[nodiscard]] std::int32_t wert() const { return zahl_.passt() ? zahl_.wert() : 0; }
  // Nothing but a number, white space around it allowed.
  [[nodiscard]] bool nurZahl() const { return stand_ == Stand::ziffern || stand_ == Stand::hinten; }
  // Nothing but one digit from 1 to 4, white space around it allowed: a right answer.
  [[nodiscard]] bool istLoesung() const {
    return nurZahl() && vorzeichen_ == 0 && ziffern_ == 1 && istLoesungsziffer(ersteZiffer_);
  }

  static constexpr int kAntworten = 4;
  // The number of a right answer, as the game reads it: 1 to 4.
  static constexpr bool istLoesungswert(std::int64_t wert) {
    return wert >= 1 && wert <= kAntworten;
  }
  // The digit of a right answer, 1 to 4.
  static constexpr bool istLoesungsziffer(char zeichen) {
    return zeichen >= '1' && zeichen <= '0' + kAntworten;
  }

 private:
  enum class Stand { vorne, vorzeichen, ziffern, hinten, anders };
  Stand stand_ = Stand::vorne;
  Dezimalzahl zahl_{false};
  char vorzeichen_ = 0;
  char ersteZiffer_ = 0;
  std::size_t ziffern_ = 0;
};

// Converts a number line of the question file: leading white space, an optional sign, then digits
// up to the first non-digit; the rest of the line is ignored. Gives 0 when no digit follows or the
// value does not fit in 32 bits.
std::int32_t wandleZahl(std::string_view zeile);
