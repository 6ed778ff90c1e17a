// SPDX-License-Identifier: MIT
// GIFT's characters, for its reader, its writer and its content rule alike: what a backslash
// escapes, the format markers, and the search for a character no backslash escapes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text/bytewort.h"

// `\~ \= \# \{ \} \: \\` stand for the character; the writer escapes exactly these.
constexpr std::string_view kGiftMaskiert = "~=#{}:\\";
// White space around texts and before a format marker: space, TAB, line feed. A byte above the
// space is none, which settles most bytes with one comparison.
inline bool istGiftLeerraum(char zeichen) {
  return static_cast<unsigned char>(zeichen) <= ' ' &&
         (zeichen == ' ' || zeichen == '\t' || zeichen == '\n');
}
constexpr std::string_view kGiftHtml = "[html]";
constexpr std::string_view kGiftPlain = "[plain]";

// The format marker at the start of `text`, white space before it aside, else "".
std::string_view sucheGiftMarke(std::string_view text);
// The same, where most texts need no call.
inline std::string_view giftMarke(std::string_view text) {
  // Most texts start with a byte that is neither white space nor a marker's `[`: settled here,
  // without a call.
  if (text.empty() || (text.front() != '[' && !istGiftLeerraum(text.front()))) {
    return {};
  }
  return sucheGiftMarke(text);
}
// How many bytes the marker and the white space before it take (0 without a marker).
std::size_t giftMarkenlaenge(std::string_view text);
// The first of `zeichen` at or after `ab` that no backslash escapes, or npos.
std::size_t findeUnmaskiert(std::string_view text, std::string_view zeichen, std::size_t ab = 0);
// The same for a set known at compile time that starts with the backslash (`"\\{}"`): the
// backslash and the set's characters found sixteen bytes at a time, no choice of set per call.
template <const std::string_view& kMenge>
std::size_t findeUnmaskiertIn(std::string_view text, std::size_t ab = 0) {
  const char* const ende = text.data() + text.size();
  for (std::size_t pos = ab; pos < text.size();) {
    const char* stelle = bytewort::findeEines<kMenge>(text.data() + pos, ende);
    if (stelle == ende) {
      break;
    }
    pos = static_cast<std::size_t>(stelle - text.data());
    if (*stelle != '\\') {
      return pos;
    }
    pos += 2;  // the backslash and what it escapes
  }
  return std::string_view::npos;
}
// The same for a sequence such as `::` or `####`.
std::size_t findeUnmaskiertFolge(std::string_view text, std::string_view folge, std::size_t ab = 0);
// GIFT's content rule: an unescaped `{`, later an unescaped `}`, and between them an unescaped
// `=` or `~`.
bool hatGiftAntwortblock(std::string_view block);
