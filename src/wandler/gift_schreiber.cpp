// SPDX-License-Identifier: MIT
#include "wandler/gift_schreiber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <numeric>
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
    std::array<Befund, 5> befunde;
    befunde[0] = sieh(satz.text);
    for (std::size_t i = 0; i < 4; ++i) {
      befunde.at(i + 1) = sieh(satz.antworten.at(i));
    }
    // Room for the most the question can take (every byte escaped, every marker), asked for once;
    // what it leaves is given back.
    const std::size_t hoechstens = std::accumulate(
        satz.antworten.begin(), satz.antworten.end(),
        kNameHoechstens + 2 * kGiftPlain.size() + 2 * satz.text.size() + 1 + schluss_.size(),
        [this](std::size_t summe, std::string_view antwort) {
          return summe + richtigGewogen_.size() + kGewichtHoechstens.size() + kGiftPlain.size() +
                 2 * antwort.size();
        });
    Satzbau bau(aus(), hoechstens);
    schreibeName(bau);
    // A platform reads a text without a marker as HTML, and the answers take the question's
    // marker: where any text holds what HTML would read as a tag or a character reference,
    // `[plain]` makes all of them show as written.
    const bool alsHtml =
        std::any_of(befunde.begin(), befunde.end(), [](const Befund& b) { return b.html; });
    const bool mitMarke = !giftMarke(satz.text).empty();
    if (alsHtml && !mitMarke) {
      bau.schreibe(kGiftPlain);
    }
    schreibeText(bau, satz.text, befunde[0].maskieren, mitMarke);
    bau.schreibe('{');
    // A `->` with a `=` in the block makes a matching question: the right answer is then marked
    // by its weight alone.
    const bool pfeil =
        std::any_of(befunde.begin() + 1, befunde.end(), [](const Befund& b) { return b.pfeil; });
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string_view antwort = satz.antworten.at(i);
      const bool richtig = static_cast<int>(i + 1) == satz.wert;
      bau.schreibe(richtig ? (pfeil ? richtigGewogen_ : richtig_) : falsch_);
      // A text that starts with `%` would be read as a weight: an explicit one goes first.
      if (!antwort.empty() && antwort[0] == '%' && !(richtig && pfeil)) {
        bau.schreibe(richtig ? kGewichtHoechstens : std::string_view("%0%"));
      }
      schreibeText(bau, antwort, befunde.at(i + 1).maskieren, !giftMarke(antwort).empty());
    }
    bau.schreibe(schluss_);
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }
  void schreibeZwischenraum() override { aus().schreibe(zwischenraum_); }

 private:
  // `::Frage N::`: at most kNameHoechstens bytes.
  void schreibeName(Satzbau& bau) const {
    constexpr std::string_view kVor = "::Frage ";
    std::array<char, kNameHoechstens> name{};
    kVor.copy(name.data(), kVor.size());
    char* const ziffernEnde =
        std::to_chars(name.data() + kVor.size(), name.data() + name.size() - 2, nummer_).ptr;
    ziffernEnde[0] = ':';
    ziffernEnde[1] = ':';
    bau.schreibe(
        std::string_view(name.data(), static_cast<std::size_t>(ziffernEnde + 2 - name.data())));
  }

  // A text with its escapes (`maskieren`: it holds a character to escape); one that starts like a
  // format marker (`mitMarke`, blanks before it too, which a reader skips) gets `[plain]` in
  // front, so that the marker is read as text. At most `[plain]` and twice the text.
  static void schreibeText(Satzbau& bau, std::string_view text, bool maskieren, bool mitMarke) {
    if (mitMarke) {
      bau.schreibe(kGiftPlain);
    }
    if (!maskieren) {
      bau.schreibe(text);
      return;
    }
    const char* anfang = text.data();
    const char* const ende = anfang + text.size();
    bytewort::fuerJedenTreffer<kGiftMaskiert>(anfang, ende, [&](const char* stelle) {
      bau.schreibe(std::string_view(anfang, static_cast<std::size_t>(stelle - anfang)));
      bau.schreibe('\\');
      bau.schreibe(*stelle);
      anfang = stelle + 1;
      return true;
    });
    bau.schreibe(std::string_view(anfang, static_cast<std::size_t>(ende - anfang)));
  }

  // The longest weight written before an answer's text, and the longest name.
  static constexpr std::string_view kGewichtHoechstens = "%100%";
  static constexpr std::size_t kNameHoechstens = std::string_view("::Frage ").size() + 20 + 2;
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
