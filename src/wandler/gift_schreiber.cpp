// SPDX-License-Identifier: MIT
#include "wandler/gift_schreiber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>

#include "text/bytewort.h"
#include "wandler/gift_zeichen.h"

namespace {

// What HTML reads as the start of a tag or a character reference; the start of an arrow `->`.
constexpr std::string_view kHtmlZeichen = "<&";
constexpr std::string_view kStrich = "-";

class Giftschreiber : public Schreiber {
 public:
  Giftschreiber(Ausgabepuffer& aus, bool crlf, std::string_view quelle)
      : Schreiber(aus), zeilenende_(crlf ? "\r\n" : "\n"), quelle_(quelle) {}

  void beginne() override {
    aus().schreibe("// Fragen fuer Vexaro aus ");
    if (quelle_ == "-") {
      aus().schreibe("der Standardeingabe");
    } else {
      // Only the file's own name, and nothing that could end the comment line.
      const std::size_t trenner = quelle_.find_last_of("/\\");
      const std::string_view name =
          trenner == std::string_view::npos ? quelle_ : quelle_.substr(trenner + 1);
      aus().schreibe('\'');
      for (const char zeichen : name) {
        const auto byte = static_cast<unsigned char>(zeichen);
        aus().schreibe(byte >= 0x20U && byte < 0x7FU ? zeichen : '?');
      }
      aus().schreibe('\'');
    }
    aus().schreibe(", geschrieben von vexaro-wandeln");
    schreibeZeilenende();
  }

 protected:
  void schreibeSatz(const Wandelfrage& satz) override {
    ++nummer_;
    aus().schreibe("::Frage ");
    std::array<char, 20> ziffern{};
    const auto zahl = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), nummer_);
    aus().schreibe(
        std::string_view(ziffern.data(), static_cast<std::size_t>(zahl.ptr - ziffern.data())));
    aus().schreibe("::");
    // A platform reads a text without a marker as HTML, and the answers take the question's
    // marker: where any text holds what HTML would read as a tag or a character reference,
    // `[plain]` makes all of them show as written.
    const bool alsHtml =
        std::any_of(satz.antworten.begin(), satz.antworten.end(), liestSichAlsHtml) ||
        liestSichAlsHtml(satz.text);
    if (alsHtml && giftMarke(satz.text).empty()) {
      aus().schreibe(kGiftPlain);
    }
    schreibeText(satz.text);
    aus().schreibe('{');
    // A `->` with a `=` in the block makes a matching question: the right answer is then marked
    // by its weight alone.
    const bool pfeil = std::any_of(satz.antworten.begin(), satz.antworten.end(), hatPfeil);
    for (std::size_t i = 0; i < 4; ++i) {
      aus().schreibe(zeilenende_);
      const bool richtig = static_cast<int>(i + 1) == satz.wert;
      aus().schreibe(richtig ? (pfeil ? "\t~%100%" : "\t=") : "\t~");
      // A text that starts with `%` would be read as a weight: an explicit one goes first.
      if (!satz.antworten[i].empty() && satz.antworten[i][0] == '%' && !(richtig && pfeil)) {
        aus().schreibe(richtig ? "%100%" : "%0%");
      }
      schreibeText(satz.antworten[i]);
    }
    aus().schreibe(zeilenende_);
    aus().schreibe('}');
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }
  void schreibeZwischenraum() override {
    aus().schreibe(zeilenende_);
    aus().schreibe(zeilenende_);
  }

 private:
  // A text with its escapes; one that starts like a format marker (blanks before it too, which
  // a reader skips) gets `[plain]` in front, so that the marker is read as text.
  void schreibeText(std::string_view text) {
    if (!giftMarke(text).empty()) {
      aus().schreibe(kGiftPlain);
    }
    const char* anfang = text.data();
    const char* const ende = anfang + text.size();
    for (const char* stelle = bytewort::findeEines<kGiftMaskiert>(anfang, ende); stelle != ende;
         stelle = bytewort::findeEines<kGiftMaskiert>(anfang, ende)) {
      aus().schreibe(std::string_view(anfang, static_cast<std::size_t>(stelle - anfang)));
      const char maskiert[] = {'\\', *stelle};
      aus().schreibe(std::string_view(maskiert, sizeof maskiert));
      anfang = stelle + 1;
    }
    aus().schreibe(std::string_view(anfang, static_cast<std::size_t>(ende - anfang)));
  }

  static bool liestSichAlsHtml(std::string_view text) {
    const char* const ende = text.data() + text.size();
    return bytewort::findeEines<kHtmlZeichen>(text.data(), ende) != ende;
  }
  static bool hatPfeil(std::string_view text) {
    const char* const ende = text.data() + text.size();
    for (const char* p = bytewort::findeEines<kStrich>(text.data(), ende); p != ende;
         p = bytewort::findeEines<kStrich>(p + 1, ende)) {
      if (ende - p >= 2 && p[1] == '>') {
        return true;
      }
    }
    return false;
  }

  std::string_view zeilenende_;
  std::string_view quelle_;
  std::size_t nummer_ = 0;
};

}  // namespace

std::unique_ptr<Schreiber> erzeugeGiftschreiber(const Schreibauftrag& auftrag) {
  return std::make_unique<Giftschreiber>(auftrag.aus, auftrag.crlf, auftrag.quelle);
}
