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

// What the writer looks for in a text: the characters it escapes, what HTML reads as the start of
// a tag or a character reference, and the start of an arrow `->`.
constexpr std::string_view kHtmlAnfang = "<&";
constexpr std::string_view kStrich = "-";

// What that look found in a text.
struct Befund {
  bool maskieren = false;  // a character to escape
  bool html = false;       // HTML would read it as markup
  bool pfeil = false;      // a `->`
};

// One walk over the text, sixteen bytes a step (a short text in one), each step asked for all three
// at once; only a text with a `-` is searched for the arrow. Inlined: five calls a question, for
// a look of a few instructions at most texts.
[[gnu::always_inline]] inline Befund sieh(std::string_view text) {
  using bytewort::Sechzehn;
  Sechzehn maskieren{};
  Sechzehn html{};
  Sechzehn strich{};
  const auto nimm = [&](Sechzehn bytes) {
    maskieren |= bytewort::gleichEinem<kGiftMaskiert>(bytes);
    html |= bytewort::gleichEinem<kHtmlAnfang>(bytes);
    strich |= bytewort::gleichEinem<kStrich>(bytes);
  };
  bytewort::fuerJedenSchritt(text, [&nimm](Sechzehn bytes) {
    nimm(bytes);
    return true;
  });
  Befund befund;
  befund.maskieren = bytewort::irgendeines(maskieren);
  befund.html = bytewort::irgendeines(html);
  befund.pfeil = bytewort::irgendeines(strich) && text.find("->") != std::string_view::npos;
  return befund;
}

class Giftschreiber : public Schreiber {
 public:
  Giftschreiber(Ausgabepuffer& aus, bool crlf, std::string_view quelle)
      : Schreiber(aus),
        zeilenende_(crlf ? "\r\n" : "\n"),
        quelle_(quelle),
        richtig_(std::string(zeilenende_) + "\t="),
        richtigGewogen_(std::string(zeilenende_) + "\t~%100%"),
        falsch_(std::string(zeilenende_) + "\t~"),
        schluss_(std::string(zeilenende_) + "}"),
        zwischenraum_(std::string(zeilenende_) + std::string(zeilenende_)) {}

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
    schreibeName();
    std::array<Befund, 5> befunde;
    befunde[0] = sieh(satz.text);
    for (std::size_t i = 0; i < 4; ++i) {
      befunde.at(i + 1) = sieh(satz.antworten.at(i));
    }
    // A platform reads a text without a marker as HTML, and the answers take the question's
    // marker: where any text holds what HTML would read as a tag or a character reference,
    // `[plain]` makes all of them show as written.
    const bool alsHtml =
        std::any_of(befunde.begin(), befunde.end(), [](const Befund& b) { return b.html; });
    const bool mitMarke = !giftMarke(satz.text).empty();
    if (alsHtml && !mitMarke) {
      aus().schreibe(kGiftPlain);
    }
    schreibeText(satz.text, befunde[0].maskieren, mitMarke);
    aus().schreibe('{');
    // A `->` with a `=` in the block makes a matching question: the right answer is then marked
    // by its weight alone.
    const bool pfeil =
        std::any_of(befunde.begin() + 1, befunde.end(), [](const Befund& b) { return b.pfeil; });
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string_view antwort = satz.antworten.at(i);
      const bool richtig = static_cast<int>(i + 1) == satz.wert;
      aus().schreibe(richtig ? (pfeil ? richtigGewogen_ : richtig_) : falsch_);
      // A text that starts with `%` would be read as a weight: an explicit one goes first.
      if (!antwort.empty() && antwort[0] == '%' && !(richtig && pfeil)) {
        aus().schreibe(richtig ? "%100%" : "%0%");
      }
      schreibeText(antwort, befunde.at(i + 1).maskieren, !giftMarke(antwort).empty());
    }
    aus().schreibe(schluss_);
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }
  void schreibeZwischenraum() override { aus().schreibe(zwischenraum_); }

 private:
  // `::Frage N::`, in one piece.
  void schreibeName() {
    constexpr std::string_view kVor = "::Frage ";
    std::array<char, kVor.size() + 20 + 2> name{};
    kVor.copy(name.data(), kVor.size());
    char* const ziffernEnde =
        std::to_chars(name.data() + kVor.size(), name.data() + name.size() - 2, nummer_).ptr;
    ziffernEnde[0] = ':';
    ziffernEnde[1] = ':';
    aus().schreibe(
        std::string_view(name.data(), static_cast<std::size_t>(ziffernEnde + 2 - name.data())));
  }

  // A text with its escapes (`maskieren`: it holds a character to escape); one that starts like a
  // format marker (`mitMarke`, blanks before it too, which a reader skips) gets `[plain]` in
  // front, so that the marker is read as text.
  void schreibeText(std::string_view text, bool maskieren, bool mitMarke) {
    if (mitMarke) {
      aus().schreibe(kGiftPlain);
    }
    if (!maskieren) {
      aus().schreibe(text);
      return;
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

  std::string_view zeilenende_;
  std::string_view quelle_;
  // What stands before an answer (the line end, a TAB and its mark), after the last answer, and
  // between two questions: each written in one piece.
  std::string richtig_;
  std::string richtigGewogen_;
  std::string falsch_;
  std::string schluss_;
  std::string zwischenraum_;
  std::size_t nummer_ = 0;
};

}  // namespace

std::unique_ptr<Schreiber> erzeugeGiftschreiber(const Schreibauftrag& auftrag) {
  return std::make_unique<Giftschreiber>(auftrag.aus, auftrag.crlf, auftrag.quelle);
}
