// SPDX-License-Identifier: MIT
#include "wandler/formate.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "wandler/aiken.h"
#include "wandler/arbeitsblatt.h"
#include "wandler/endung.h"
#include "wandler/fragendatei.h"
#include "wandler/gift.h"
#include "wandler/tabelle.h"
#include "wandler/texte.h"
#include "wandler/xml.h"

// The order counts: the first unit with a matching ending or with `rest` is taken, units of equal
// `rang` are tried in this order, and messages list the words in it. The vector is built on the
// first call and then shared, so references and iterators into it stay valid.
const std::vector<const Format*>& formate() {
  // The list of formats: a new one is one line here (and its unit), kept so by hand.
  // clang-format off
  static const std::vector<const Format*> kFormate = {
      &kTabelle,
      &kAiken,
      &kGift,
      &kXml,
      &kFragendatei,
      &kArbeitsblatt,
  };
  // clang-format on
  return kFormate;
}

namespace {

// The formats that have a content rule, in the order the rules are tried.
const std::vector<const Format*>& nachRang() {
  // Filtered and sorted once, on the first call. Leaving out units without `erkennt` lets
  // formatAusInhalt call the pointer without a null check.
  static const std::vector<const Format*> kNachRang = [] {
    std::vector<const Format*> liste;
    std::copy_if(formate().begin(), formate().end(), std::back_inserter(liste),
                 [](const Format* format) { return format->erkennt != nullptr; });
    // Stable, so that units of equal `rang` keep their order from formate().
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Format* a, const Format* b) { return a->rang < b->rang; });
    return liste;
  }();
  return kNachRang;
}

// At least one unit in the list must have `rest` set: the search result is dereferenced without a
// comparison with the end.
const Format* restformat() {
  const auto& liste = formate();
  const auto rest =
      std::find_if(liste.begin(), liste.end(), [](const Format* format) { return format->rest; });
  return *rest;
}

// The advice that ends the messages for ZIP archives and wide encodings in fremderInhalt.
constexpr const char* kSpeichern =
    "bitte in der Tabellenkalkulation als CSV (UTF-8) oder Text (Tabstopp-getrennt) speichern";

// UTF-16 or UTF-32 by its byte order mark, or by the NUL bytes of ASCII letters in it: which one,
// else "".
std::string_view breiteKodierung(std::string_view vorschau) {
  // UTF-32 has to be tested before UTF-16, because its little-endian mark FF FE 00 00 begins with
  // the UTF-16 mark FF FE. The explicit length 4 keeps the NUL bytes, at which a plain literal
  // would end.
  if (vorschau.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
      vorschau.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) {
    return "UTF-32";
  }
  if (vorschau.substr(0, 2) == "\xFF\xFE" || vorschau.substr(0, 2) == "\xFE\xFF") {
    return "UTF-16";
  }
  // ASCII text in UTF-16 has a NUL in every other byte, in UTF-32 three of every four.
  if (vorschau.size() >= 4 && vorschau[0] != '\0' && vorschau[1] == '\0' && vorschau[2] == '\0' &&
      vorschau[3] == '\0') {
    // For example `a` as 61 00 00 00.
    return "UTF-32";
  }
  // Two ASCII characters are needed: `ab` is 61 00 62 00 in little-endian and 00 61 00 62 in
  // big-endian order.
  if (vorschau.size() >= 4 &&
      ((vorschau[0] != '\0' && vorschau[1] == '\0' && vorschau[2] != '\0' && vorschau[3] == '\0') ||
       (vorschau[0] == '\0' && vorschau[1] != '\0' && vorschau[2] == '\0' &&
        vorschau[3] != '\0'))) {
    return "UTF-16";
  }
  return {};
}

}  // namespace

// The comparison is exact, so case counts; an unknown word gives nullptr.
const Format* formatAusWort(std::string_view wort) {
  const auto gefunden = std::find_if(formate().begin(), formate().end(),
                                     [wort](const Format* format) { return format->wort == wort; });
  return gefunden == formate().end() ? nullptr : *gefunden;
}

namespace {

// "a, b oder c": the words of the formats `passt` takes.
template <typename Passt>
std::string woerterDerFormate(Passt passt) {
  std::vector<std::string_view> woerter;
  for (const Format* format : formate()) {
    if (passt(*format)) {
      woerter.push_back(format->wort);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < woerter.size(); ++i) {
    // The first word is tested first, so a single word gets no "oder" in front; two words give "a
    // oder b", three "a, b oder c".
    text += i == 0 ? "" : i + 1 == woerter.size() ? " oder " : ", ";
    text += woerter[i];
  }
  return text;
}

}  // namespace

std::string woerterDerFormate(bool lesen) {
  return woerterDerFormate(
      [lesen](const Format& format) { return lesen ? format.liest() : format.schreibt(); });
}

std::string woerterZumDrucken() {
  return woerterDerFormate([](const Format& format) { return format.zumDrucken; });
}

// Unused places in `endungen` are empty, and endetAuf rejects an empty ending; otherwise the first
// unit with a free place would match every name. Formats that cannot be read or written are found
// too, so callers check that themselves.
const Format* formatAusEndung(std::string_view name) {
  const auto gefunden =
      std::find_if(formate().begin(), formate().end(), [name](const Format* format) {
        return std::any_of(format->endungen.begin(), format->endungen.end(),
                           [name](std::string_view endung) { return endetAuf(name, endung); });
      });
  return gefunden == formate().end() ? nullptr : *gefunden;
}

// nullptr stands for two cases, an unknown ending and a format that is only read.
const Format* formatFuerAusgabe(std::string_view name) {
  if (name == "-") {
    return restformat();
  }
  const Format* format = formatAusEndung(name);
  return format != nullptr && format->schreibt() ? format : nullptr;
}

// Gives the predicate of a message, to follow the name of the input, or an empty string if nothing
// speaks against a text file. The specific tests come before the one for NUL bytes, which would
// otherwise take their inputs and give a vaguer message.
std::string fremderInhalt(std::string_view vorschau) {
  if (vorschau.substr(0, 4) == std::string_view("PK\3\4", 4)) {
    return std::string(
               "ist ein ZIP-Archiv, etwa eine Tabelle (.xlsx, .ods) oder ein Dokument "
               "(.docx, .odt); ") +
           kSpeichern;
  }
  if (const std::string_view breite = breiteKodierung(vorschau); !breite.empty()) {
    return "ist in " + std::string(breite) + " kodiert (etwa \"Unicode-Text\" einer " +
           "Tabellenkalkulation); " + kSpeichern;
  }
  if (vorschau.find('\0') != std::string_view::npos) {
    return "enthaelt Nullbytes und ist keine Textdatei; gelesen werden " + woerterDerFormate(true);
  }
  return {};
}

// `sonst` is handed back as it is and may be nullptr, which formatFuerEingabe uses to learn that
// no rule matched.
const Format* formatAusInhalt(std::string_view vorschau, const Format* sonst) {
  const auto gefunden =
      std::find_if(nachRang().begin(), nachRang().end(),
                   [vorschau](const Format* format) { return format->erkennt(vorschau); });
  return gefunden == nachRang().end() ? sonst : *gefunden;
}

std::string htmlInhalt(std::string_view vorschau) {
  const std::string_view anfang = getrimmt(ohneBom(vorschau), " \t\r\n");
  // Only all-capital and all-small spellings count, and only at the start of the text: `<html
  // lang="de">` matches, `<Html>` does not.
  if (anfang.substr(0, 9) != "<!DOCTYPE" && anfang.substr(0, 9) != "<!doctype" &&
      anfang.substr(0, 5) != "<html" && anfang.substr(0, 5) != "<HTML") {
    return {};
  }
  return "ist HTML, etwa eine Webseite, und keine Fragensammlung; gelesen werden " +
         woerterDerFormate(true);
}

// nullptr means that the input is not to be read; fremderInhalt or htmlInhalt then gives the
// reason for the same block.
const Format* formatFuerEingabe(std::string_view name, std::string_view vorschau) {
  if (!fremderInhalt(vorschau).empty()) {
    return nullptr;
  }
  const Format* endung = name == "-" ? nullptr : formatAusEndung(name);
  // A readable ending that leaves the content no say settles it here, before the content rules and
  // the HTML test.
  if (endung != nullptr && endung->liest() && !endung->inhaltEntscheidet) {
    return endung;
  }
  if (const Format* inhalt = formatAusInhalt(vorschau, nullptr); inhalt != nullptr) {
    return inhalt;
  }
  // Comes after the content rules, so a block that one of them claims is not turned away as HTML.
  if (!htmlInhalt(vorschau).empty()) {
    return nullptr;
  }
  // The ending of a format that is only written counts like an unknown one.
  return endung != nullptr && endung->liest() ? endung : restformat();
}
