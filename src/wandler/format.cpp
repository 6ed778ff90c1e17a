// SPDX-License-Identifier: MIT
#include "wandler/format.h"

#include <algorithm>
#include <cctype>

#include "text/kodierung.h"
#include "wandler/xml.h"

namespace {

// The size check comes first, so that stepping back from the name's end by the ending's length
// cannot leave the name. An empty ending matches every name here.
bool endetAuf(std::string_view name, std::string_view endung) {
  return name.size() >= endung.size() &&
         std::equal(endung.begin(), endung.end(), name.end() - static_cast<long>(endung.size()),
                    [](char a, char b) {
                      // tolower takes only the values of an unsigned char (and EOF), and plain
                      // char may be negative for bytes above 0x7F.
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// A line of the block is Aiken's answer line.
bool hatAntwortzeile(std::string_view block) {
  for (std::size_t pos = 0; pos < block.size();) {
    // Passing the rest of the block instead of one line is enough, since istAntwortzeile looks
    // only at the beginning.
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
      // Skips the escaped character, so `\{` opens nothing and `\}` closes nothing. A backslash as
      // the last byte just ends the loop.
      ++pos;
    } else if (zeichen == '{') {
      offen = true;
      // A second `{` starts over: what was seen since the earlier one no longer counts.
      antwort = false;
    } else if (offen && (zeichen == '=' || zeichen == '~')) {
      antwort = true;
    } else if (offen && zeichen == '}') {
      if (antwort) {
        return true;
      }
      // A block without an answer mark, such as `{}`, does not settle it; a later one still can.
      offen = false;
    }
  }
  return false;
}

// Cells of each row of the block split by `trenner`, quotes honoured (a quoted cell may hold a
// line break); blank lines aside. True when every row has the same number, at least six.
bool teiltSichGleich(std::string_view block, char trenner) {
  // Starts at one because n separators make n + 1 cells: `a;b;c;d;e;f` has five separators and six
  // cells.
  std::size_t zellen = 1;
  std::size_t erwartet = 0;
  bool inAnfuehrung = false;
  bool leer = true;
  for (const char zeichen : block) {
    if (zeichen == '"') {
      // A doubled quote inside a quoted cell flips this twice and so leaves the state as it was.
      inAnfuehrung = !inAnfuehrung;
    } else if (inAnfuehrung) {
      // part of the cell
    } else if (zeichen == trenner) {
      ++zellen;
    } else if (zeichen == '\n') {
      if (!leer) {
        // `erwartet` is 0 until the first row that is not blank has set the number for the others.
        if (zellen < 6 || (erwartet != 0 && zellen != erwartet)) {
          return false;
        }
        erwartet = zellen;
      }
      zellen = 1;
      leer = true;
      continue;
    }
    // Separators and quotes reach this line too, so a row of `;;;;;` is not blank and counts as
    // six empty cells.
    leer = leer && (zeichen == '\r' || zeichen == ' ');
  }
  if (!leer && !inAnfuehrung) {  // a last row without line end
    return zellen >= 6 && (erwartet == 0 || zellen == erwartet);
  }
  // Reached with a blank last row or a quote still open at the end: the complete rows before it
  // decide, and there must be at least one.
  return erwartet != 0;
}

// `sep=X` on the first line: a spreadsheet program's mark of a table.
bool hatTrennerzeile(std::string_view block) {
  if (block.substr(0, kBom.size()) == kBom) {
    block.remove_prefix(kBom.size());
  }
  // The fifth byte, the separator itself, may be anything. `block[5]` is read only when the size
  // is at least six.
  return block.size() >= 5 && (block.substr(0, 4) == "sep=" || block.substr(0, 4) == "SEP=") &&
         (block.size() == 5 || block[5] == '\n' || block[5] == '\r');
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
  if (wort == "xml") {
    return Format::xml;
  }
  if (wort == "fragen") {
    return Format::fragen;
  }
  return std::nullopt;
}

Format formatFuerAusgabe(std::string_view name) {
  // Both endings give the same format; trennerFuerAusgabe tells them apart by the separator.
  if (endetAuf(name, ".csv") || endetAuf(name, ".tsv")) {
    return Format::csv;
  }
  if (endetAuf(name, ".txt")) {
    return Format::aiken;
  }
  if (endetAuf(name, ".gift")) {
    return Format::gift;
  }
  if (endetAuf(name, ".xml")) {
    return Format::xml;
  }
  return Format::fragen;
}

// The first rule that matches wins, so the order matters: a block with an answer line is Aiken
// even if its rows would also split evenly.
Format formatAusInhalt(std::string_view vorschau, Format sonst) {
  if (siehtAusWieXml(vorschau)) {
    return Format::xml;
  }
  if (hatAntwortzeile(vorschau)) {
    return Format::aiken;
  }
  // Only whole lines count: the block may end inside one.
  const std::size_t letzte = vorschau.rfind('\n');
  const std::string_view zeilen =
      letzte == std::string_view::npos ? vorschau : vorschau.substr(0, letzte + 1);
  if (hatTrennerzeile(vorschau) || teiltSichGleich(zeilen, ';') || teiltSichGleich(zeilen, '\t') ||
      teiltSichGleich(zeilen, ',')) {
    return Format::csv;
  }
  if (hatGiftAntwortblock(vorschau)) {
    return Format::gift;
  }
  return sonst;
}

// The ending decides, with two exceptions: `.txt` leaves the choice to the content, and an ending
// that formatFuerAusgabe does not know is still tested for XML.
Format formatFuerEingabe(std::string_view name, std::string_view vorschau) {
  const Format format = formatFuerAusgabe(name);
  if (format == Format::fragen && siehtAusWieXml(vorschau)) {
    return Format::xml;
  }
  return format == Format::aiken ? formatAusInhalt(vorschau, Format::aiken) : format;
}

char trennerFuerAusgabe(std::string_view name) {
  return endetAuf(name, ".tsv") ? '\t' : ';';
}

bool istAntwortzeile(std::string_view zeile) {
  return zeile.substr(0, kAntwortMarke.size()) == kAntwortMarke;
}

// True for an empty line as well. A CR is not a blank here, so a line holding only a CR is not
// empty.
bool istLeerzeile(std::string_view zeile) {
  return zeile.find_first_not_of(" \t") == std::string_view::npos;
}

// Gives the capital letter, or 0 if the line is no choice: `B) Text` and `B.` give `B`, while
// `B)Text` and `b) Text` give 0.
char auswahlBuchstabe(std::string_view zeile) {
  if (zeile.size() < 2 || zeile[0] < 'A' || zeile[0] > 'Z' ||
      (zeile[1] != ')' && zeile[1] != '.') || (zeile.size() > 2 && zeile[2] != ' ')) {
    return 0;
  }
  return zeile[0];
}
