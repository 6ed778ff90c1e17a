// SPDX-License-Identifier: MIT
// Small rules on texts that several formats share, each written once: trimming, the byte order
// mark at the start of an input, a right answer named by a digit or a letter, and the digit a
// question file carries for it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "catalogue/zahl.h"
#include "text/utf8.h"

// `text` without the characters of `leerraum` at either end.
inline std::string_view getrimmt(std::string_view text, std::string_view leerraum = " \t") {
  // Not `find` nor `any_of`: both end in a library call for each character, and this runs on
  // every text of every record. A plain loop over the few blanks stays inline.
  const auto istLeer = [leerraum](char zeichen) {
    for (const char leer : leerraum) {  // NOLINT(readability-use-anyofallof): see above
      // cppcheck-suppress useStlAlgorithm
      if (leer == zeichen) {
        return true;
      }
    }
    return false;
  };
  // Most texts neither start nor end with a blank: they stand as they are.
  if (!text.empty() && !istLeer(text.front()) && !istLeer(text.back())) {
    return text;
  }
  std::size_t anfang = 0;
  while (anfang < text.size() && istLeer(text[anfang])) {
    ++anfang;
  }
  if (anfang == text.size()) {
    return {};
  }
  std::size_t ende = text.size();
  while (istLeer(text[ende - 1])) {
    --ende;
  }
  return text.substr(anfang, ende - anfang);
}

// A line without the byte order mark in front of it, if it has one.
inline std::string_view ohneBom(std::string_view zeile) {
  if (zeile.substr(0, kBom.size()) == kBom) {
    zeile.remove_prefix(kBom.size());
  }
  return zeile;
}

// The digits a question file names the right answer with, `1` to the number of answers.
inline std::string_view loesungsziffer(std::int32_t wert) {
  static constexpr std::array<std::string_view, Zahlzeile::kAntworten> kZiffern = {"1", "2", "3",
                                                                                   "4"};
  return kZiffern.at(static_cast<std::size_t>(wert - 1));
}

// `1`-`4` or `A`-`D` (either case), as a table or Aiken names the right answer: its number, or 0.
inline int loesungAus(std::string_view zelle) {
  if (zelle.size() != 1) {
    return 0;
  }
  const char zeichen = zelle[0];
  constexpr int kAntworten = Zahlzeile::kAntworten;
  if (zeichen >= '1' && zeichen < '1' + kAntworten) {
    return zeichen - '0';
  }
  if (zeichen >= 'A' && zeichen < 'A' + kAntworten) {
    return zeichen - 'A' + 1;
  }
  if (zeichen >= 'a' && zeichen < 'a' + kAntworten) {
    return zeichen - 'a' + 1;
  }
  return 0;
}
