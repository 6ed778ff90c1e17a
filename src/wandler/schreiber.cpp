// SPDX-License-Identifier: MIT
#include "wandler/schreiber.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "wandler/gift_schreiber.h"
#include "wandler/xml.h"

namespace {

// Turns records into the bytes of an output format, one writer for each layout, all sending them
// through the shared `Ausgabepuffer`. The base class drives them: `beginne` once, then
// `schreibeSatz` for each record with `schreibeZwischenraum` between two, and `beende` last. So
// `schreibeSatz` must stop before the record's last line end, which the base class holds back.
// `erzeugeSchreiber` picks the writer for a format.
class Fragenschreiber : public Schreiber {
 public:
  Fragenschreiber(Ausgabepuffer& aus, bool crlf)
      : Schreiber(aus), zeilenende_(crlf ? "\r\n" : "\n") {}

 protected:
  void schreibeSatz(const Satz& satz) override {
    aus().schreibe(satz.text);
    for (const auto& antwort : satz.antworten) {
      aus().schreibe(zeilenende_);
      aus().schreibe(antwort);
    }
    aus().schreibe(zeilenende_);
    aus().schreibe(satz.loesung);
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }

 private:
  std::string_view zeilenende_;
};

class Tabellenschreiber : public Schreiber {
 public:
  Tabellenschreiber(Ausgabepuffer& aus, char trenner) : Schreiber(aus), trenner_(trenner) {}

  // The header row ends its own line here: the base class holds no line end back yet, so the first
  // record follows without a separator.
  void beginne() override {
    constexpr std::array<std::string_view, kZeilenJeSatz> kKopf = {
        "Frage", "Antwort 1", "Antwort 2", "Antwort 3", "Antwort 4", "Loesung"};
    for (std::size_t i = 0; i < kKopf.size(); ++i) {
      if (i > 0) {
        aus().schreibe(trenner_);
      }
      aus().schreibe(kKopf[i]);
    }
    schreibeZeilenende();
  }

 protected:
  void schreibeSatz(const Satz& satz) override {
    schreibeZelle(satz.text);
    for (const auto& antwort : satz.antworten) {
      aus().schreibe(trenner_);
      schreibeZelle(antwort);
    }
    aus().schreibe(trenner_);
    schreibeZelle(satz.loesung);
  }
  void schreibeZeilenende() override { aus().schreibe("\r\n"); }

 private:
  // Checks `;`, `,` and TAB whatever `trenner_` is, so a reader that guesses the delimiter still
  // finds the same cells. The empty case must come first, as `front()` and `back()` need a byte.
  [[nodiscard]] bool mussInAnfuehrung(std::string_view zelle) const {
    if (zelle.empty()) {
      return false;
    }
    if (zelle.front() == ' ' || zelle.back() == ' ') {
      return true;
    }
    return std::any_of(zelle.begin(), zelle.end(), [this](char zeichen) {
      return zeichen == trenner_ || zeichen == ';' || zeichen == ',' || zeichen == '\t' ||
             zeichen == '"' || zeichen == '\r' || zeichen == '\n';
    });
  }

  void schreibeZelle(std::string_view zelle) {
    if (!mussInAnfuehrung(zelle)) {
      aus().schreibe(zelle);
      return;
    }
    aus().schreibe('"');
    // Each quote is written twice: `a"b` goes out as `a"`, then `"`, then the rest `b`, which with
    // the outer quotes gives `"a""b"`.
    for (std::size_t anf = zelle.find('"'); anf != std::string_view::npos; anf = zelle.find('"')) {
      aus().schreibe(zelle.substr(0, anf + 1));
      aus().schreibe('"');
      zelle.remove_prefix(anf + 1);
    }
    aus().schreibe(zelle);
    aus().schreibe('"');
  }

  char trenner_;
};

class Aikenschreiber : public Schreiber {
 public:
  explicit Aikenschreiber(Ausgabepuffer& aus) : Schreiber(aus) {}

 protected:
  void schreibeSatz(const Satz& satz) override {
    aus().schreibe(satz.text);
    for (std::size_t i = 0; i < 4; ++i) {
      aus().schreibe('\n');
      aus().schreibe(static_cast<char>('A' + i));
      aus().schreibe(')');
      // An empty answer leaves `A)` with no blank after it.
      if (!satz.antworten[i].empty()) {
        aus().schreibe(' ');
        aus().schreibe(satz.antworten[i]);
      }
    }
    aus().schreibe('\n');
    aus().schreibe(kAntwortMarke);
    aus().schreibe(' ');
    // Needs `wert` from 1 to 4: 3 gives `C`, while 0 would give `@`.
    aus().schreibe(static_cast<char>('A' + satz.wert - 1));
  }
  void schreibeZeilenende() override { aus().schreibe('\n'); }
  // The held-back line end plus a blank line; after the last record `beende` writes a single line
  // feed at most.
  void schreibeZwischenraum() override { aus().schreibe("\n\n"); }
};

}  // namespace

std::unique_ptr<Schreiber> erzeugeSchreiber(Format format, Ausgabepuffer& aus, char trenner,
                                            bool crlf, std::string_view quelle) {
  switch (format) {
    case Format::gift:
      return erzeugeGiftschreiber(aus, crlf, quelle);
    case Format::xml:
      return erzeugeXmlschreiber(aus);
    case Format::csv:
      return std::make_unique<Tabellenschreiber>(aus, trenner);
    case Format::aiken:
      return std::make_unique<Aikenschreiber>(aus);
    // Leaves the switch for the return below it, which also serves a value that no case names.
    case Format::fragen:
      break;
  }
  return std::make_unique<Fragenschreiber>(aus, crlf);
}
