// SPDX-License-Identifier: MIT
#include "wandler/gift_schreiber.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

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
  void schreibeSatz(const Satz& satz) override {
    ++nummer_;
    aus().schreibe("::Frage ");
    aus().schreibe(std::to_string(nummer_));
    aus().schreibe("::");
    schreibeText(satz.text);
    aus().schreibe('{');
    // A `->` with a `=` in the block makes a matching question: the right answer is then marked
    // by its weight alone.
    const bool pfeil = std::any_of(
        satz.antworten.begin(), satz.antworten.end(),
        [](std::string_view text) { return text.find("->") != std::string_view::npos; });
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
  void schreibeText(std::string_view text) {
    constexpr std::array<std::string_view, 4> kMarken = {"[html]", "[moodle]", "[plain]",
                                                         "[markdown]"};
    if (std::any_of(kMarken.begin(), kMarken.end(), [text](std::string_view marke) {
          return text.substr(0, marke.size()) == marke;
        })) {
      aus().schreibe("[plain]");
    }
    for (std::size_t pos = text.find_first_of("~=#{}:\\"); pos != std::string_view::npos;
         pos = text.find_first_of("~=#{}:\\")) {
      aus().schreibe(text.substr(0, pos));
      aus().schreibe('\\');
      aus().schreibe(text[pos]);
      text.remove_prefix(pos + 1);
    }
    aus().schreibe(text);
  }

  std::string_view zeilenende_;
  std::string_view quelle_;
  std::size_t nummer_ = 0;
};

}  // namespace

std::unique_ptr<Schreiber> erzeugeGiftschreiber(Ausgabepuffer& aus, bool crlf,
                                                std::string_view quelle) {
  return std::make_unique<Giftschreiber>(aus, crlf, quelle);
}
