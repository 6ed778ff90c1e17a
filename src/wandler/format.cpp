// SPDX-License-Identifier: MIT
#include "wandler/format.h"

#include <algorithm>
#include <cctype>

namespace {

bool endetAuf(std::string_view name, std::string_view endung) {
  return name.size() >= endung.size() &&
         std::equal(endung.begin(), endung.end(), name.end() - static_cast<long>(endung.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// A line of the block is Aiken's answer line.
bool hatAntwortzeile(std::string_view block) {
  for (std::size_t pos = 0; pos < block.size();) {
    if (istAntwortzeile(block.substr(pos))) {
      return true;
    }
    const std::size_t ende = block.find('\n', pos);
    if (ende == std::string_view::npos) {
      break;
    }
    pos = ende + 1;
  }
  return false;
}

// An unescaped `{`, later an unescaped `}`, and between them an unescaped `=` or `~`.
bool hatGiftAntwortblock(std::string_view block) {
  bool offen = false;
  bool antwort = false;
  for (std::size_t pos = 0; pos < block.size(); ++pos) {
    const char zeichen = block[pos];
    if (zeichen == '\\') {
      ++pos;
    } else if (zeichen == '{') {
      offen = true;
      antwort = false;
    } else if (offen && (zeichen == '=' || zeichen == '~')) {
      antwort = true;
    } else if (offen && zeichen == '}') {
      if (antwort) {
        return true;
      }
      offen = false;
    }
  }
  return false;
}

}  // namespace

std::optional<Format> formatAusWort(std::string_view wort) {
  if (wort == "csv") {
    return Format::csv;
  }
  if (wort == "aiken") {
    return Format::aiken;
  }
  if (wort == "gift") {
    return Format::gift;
  }
  if (wort == "fragen") {
    return Format::fragen;
  }
  return std::nullopt;
}

Format formatFuerAusgabe(std::string_view name) {
  if (endetAuf(name, ".csv") || endetAuf(name, ".tsv")) {
    return Format::csv;
  }
  if (endetAuf(name, ".txt")) {
    return Format::aiken;
  }
  if (endetAuf(name, ".gift")) {
    return Format::gift;
  }
  return Format::fragen;
}

Format formatFuerEingabe(std::string_view name, std::string_view vorschau) {
  const Format format = formatFuerAusgabe(name);
  if (format != Format::aiken || hatAntwortzeile(vorschau)) {
    return format;
  }
  if (hatGiftAntwortblock(vorschau)) {
    return Format::gift;
  }
  return vorschau.find('\t') != std::string_view::npos ? Format::csv : format;
}

char trennerFuerAusgabe(std::string_view name) {
  return endetAuf(name, ".tsv") ? '\t' : ';';
}

bool istAntwortzeile(std::string_view zeile) {
  return zeile.substr(0, kAntwortMarke.size()) == kAntwortMarke;
}

char auswahlBuchstabe(std::string_view zeile) {
  if (zeile.size() < 2 || zeile[0] < 'A' || zeile[0] > 'Z' ||
      (zeile[1] != ')' && zeile[1] != '.') || (zeile.size() > 2 && zeile[2] != ' ')) {
    return 0;
  }
  return zeile[0];
}
