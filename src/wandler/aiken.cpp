// SPDX-License-Identifier: MIT
#include "wandler/aiken.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>

#include "catalogue/zeilenleser.h"
#include "wandler/leser.h"
#include "wandler/schreiber.h"
#include "wandler/texte.h"

namespace {

// The line that names the right answer starts with this.
constexpr std::string_view kAntwortMarke = "ANSWER:";

bool istAntwortzeile(std::string_view zeile) {
  return zeile.substr(0, kAntwortMarke.size()) == kAntwortMarke;
}

// A blank line: empty, or only blanks and tabs. It ends the question it stands in (one without
// its ANSWER line is an error); between questions it is skipped. The writer puts one between every
// two questions, so a question whose text is blank cannot be written as one (format.h: `traegt`).
bool istLeerzeile(std::string_view zeile) {
  return getrimmt(zeile).empty();
}

// The letter of a choice line (`A)` to `Z)` or `A.` to `Z.`, then a blank or the end of the
// line), else 0.
char auswahlBuchstabe(std::string_view zeile) {
  if (zeile.size() < 2 || zeile[0] < 'A' || zeile[0] > 'Z' ||
      (zeile[1] != ')' && zeile[1] != '.') || (zeile.size() > 2 && zeile[2] != ' ')) {
    return 0;
  }
  return zeile[0];
}

// What a line of an Aiken file is, from one look at its first bytes; a choice with its letter.
enum class Zeilenart { leer, auswahl, antwort, text };
struct Zeilenblick {
  Zeilenart art;
  char buchstabe;
};

Zeilenblick schaue(std::string_view zeile) {
  // A choice and the answer line start with a capital letter, which no blank line does; only
  // other lines need the look for blanks.
  if (zeile.empty() || zeile[0] < 'A' || zeile[0] > 'Z') {
    return {istLeerzeile(zeile) ? Zeilenart::leer : Zeilenart::text, 0};
  }
  if (const char buchstabe = auswahlBuchstabe(zeile); buchstabe != 0) {
    return {Zeilenart::auswahl, buchstabe};
  }
  return {istAntwortzeile(zeile) ? Zeilenart::antwort : Zeilenart::text, 0};
}

// Aiken: a line of the block is the answer line.
bool erkenneAiken(std::string_view block) {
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

// A question that an Aiken reader would take for a choice or for the answer line.
void pruefeAiken(const Wandelfrage& satz, Meldungen& meldungen) {
  if (auswahlBuchstabe(satz.text) != 0 || istAntwortzeile(satz.text)) {
    meldungen.warnung(satz.zeilen[0], "die Frage " + meldungen.zitat(satz.text) +
                                          " beginnt wie eine Auswahl oder die ANSWER-Zeile; ein "
                                          "Aiken-Leser liest sie so");
  }
}

// Aiken: question line, four choices, ANSWER line.
class Aikenleser : public Zeilenformatleser {
 public:
  using Zeilenformatleser::Zeilenformatleser;

  bool naechster(Wandelfrage& satz) override {
    while (!quelle().amEnde()) {
      if (!inFrage_ && nimmGanzeFrage(satz)) {
        return true;
      }
      if (!inFrage_) {
        quelle().halteAb();  // a question's lines stay in the input's block, not copied
      }
      std::string_view zeile = quelle().leseZeile();
      const bool amDateiende = quelle().amEnde();
      const std::size_t nummer = quelle().nummer();
      if (erste_) {
        erste_ = false;
        zeile = ohneBom(zeile);
      }
      const Zeilenblick blick = schaue(zeile);
      const Zeilenart art = blick.art;
      if (art == Zeilenart::leer) {
        if (inFrage_) {
          meldeOhneAntwort();
        }
        continue;
      }
      if (!inFrage_) {
        beginneFrage(zeile, art, nummer);
        continue;
      }
      if (art == Zeilenart::auswahl) {
        nimmAuswahl(zeile, blick.buchstabe, nummer);
        continue;
      }
      if (art == Zeilenart::antwort) {
        inFrage_ = false;
        if (schliesseFrage(zeile.substr(kAntwortMarke.size()), nummer)) {
          fuelle(satz, nummer, amDateiende);
          return true;
        }
        continue;
      }
      if (!kaputt_) {
        meldeFremdeZeile(nummer);
      }
    }
    if (inFrage_) {
      meldeOhneAntwort();
    }
    return false;
  }

 private:
  // Most questions: the next six lines lie in the run of lines at hand and are a question, the
  // choices A) to D) in order and an answer line with its letter. Then their line feeds are found
  // in one walk and the question is taken at once, its texts views of the input, as the reading
  // line by line below takes it; else nothing is taken, and that reading names what is wrong.
  bool nimmGanzeFrage(Wandelfrage& satz) {
    if (erste_) {
      return false;  // the first line may start with a byte order mark
    }
    const std::string_view rest = quelle().abschnittsrest();
    std::array<std::string_view, kZeilenJeSatz> zeilen;
    std::size_t anzahl = 0;
    std::size_t leere = 0;  // blank lines before the question, skipped
    const char* anfang = rest.data();
    fuerJedesZeilenende(rest.data(), rest.data() + rest.size(), [&](const char* zeilenende) {
      const std::string_view zeile =
          ohneZeilenende(std::string_view(anfang, static_cast<std::size_t>(zeilenende - anfang)));
      anfang = zeilenende + 1;
      if (anzahl == 0 && istLeerzeile(zeile)) {
        ++leere;
        return true;
      }
      zeilen.at(anzahl++) = zeile;
      return anzahl < zeilen.size();
    });
    if (anzahl < zeilen.size() || schaue(zeilen[0]).art != Zeilenart::text) {
      return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      if (auswahlBuchstabe(zeilen.at(i + 1)) != static_cast<char>('A' + i)) {
        return false;
      }
    }
    const std::string_view antwort = zeilen[5];
    const int wert =
        istAntwortzeile(antwort) ? loesungAus(getrimmt(antwort.substr(kAntwortMarke.size()))) : 0;
    if (wert == 0) {
      return false;
    }
    const std::size_t nummer = quelle().nummer() + leere;
    satz.text = zeilen[0];
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string_view auswahl = zeilen.at(i + 1);
      satz.antworten.at(i) = auswahl.substr(std::min<std::size_t>(auswahl.size(), 3));
    }
    satz.wert = wert;
    satz.loesung = loesungsziffer(wert);
    satz.zeilen = {nummer + 1, nummer + 2, nummer + 3, nummer + 4, nummer + 5, nummer + 6};
    satz.vorhanden = kZeilenJeSatz;
    satz.ohneZeilenende = false;  // its last line ends with a line feed
    quelle().nimmZeilen(static_cast<std::size_t>(anfang - rest.data()), leere + zeilen.size());
    return true;
  }

  // A line in a question that is neither a choice nor the answer line.
  void meldeFremdeZeile(std::size_t nummer) {
    meldungen().fehler(nummer, anzahl_ == 0
                                   ? "zweite Zeile der Frage; in Aiken steht eine Frage auf "
                                     "einer Zeile, und eine Fragendatei kann keinen "
                                     "Zeilenumbruch in ihr halten"
                                   : "diese Zeile ist weder eine Auswahl (A) bis D)) noch die "
                                     "ANSWER-Zeile");
    kaputt_ = true;
  }

  void beginneFrage(std::string_view zeile, Zeilenart art, std::size_t nummer) {
    inFrage_ = true;
    anzahl_ = 0;
    frageZeile_ = nummer;
    kaputt_ = false;
    if (art != Zeilenart::text) {
      meldungen().fehler(nummer, "hier sollte eine Frage stehen, es steht aber " +
                                     std::string(art == Zeilenart::auswahl ? "eine Auswahl"
                                                                           : "eine ANSWER-Zeile") +
                                     "; fehlt die Frage?");
      kaputt_ = true;
      // An ANSWER line closes even a broken question.
      inFrage_ = art == Zeilenart::auswahl;
      return;
    }
    merke(0, zeile);
  }

  // A text of the question, as where it stands among the lines held since the question began:
  // they may move in the block as it is refilled, but not apart.
  void merke(std::size_t text, std::string_view zeile) {
    texte_[text] = {static_cast<std::size_t>(zeile.data() - quelle().gehalten().data()),
                    zeile.size()};
  }

  void nimmAuswahl(std::string_view zeile, char buchstabe, std::size_t nummer) {
    if (!kaputt_ && (anzahl_ >= 4 || buchstabe != static_cast<char>('A' + anzahl_))) {
      meldeFalscheAuswahl(buchstabe, nummer);
    }
    if (anzahl_ < 4) {
      merke(anzahl_ + 1, zeile.substr(std::min<std::size_t>(zeile.size(), 3)));
      zeilen_[anzahl_ + 1] = nummer;
    }
    ++anzahl_;
  }

  // A fifth choice, or one out of order.
  void meldeFalscheAuswahl(char buchstabe, std::size_t nummer) {
    if (anzahl_ >= 4) {
      lasseAusOderMelde(frageZeile_, "die Frage hat mehr als vier Auswahlen (" +
                                         std::string(1, buchstabe) + ") in Zeile " +
                                         std::to_string(nummer) + ")");
    } else {
      meldungen().fehler(nummer, "hier sollte die Auswahl " +
                                     std::string(1, static_cast<char>('A' + anzahl_)) +
                                     ") stehen, es steht aber " + std::string(1, buchstabe) + ")");
    }
    kaputt_ = true;
  }

  bool schliesseFrage(std::string_view rest, std::size_t nummer) {
    if (kaputt_) {
      return false;
    }
    bool gut = true;
    if (anzahl_ < 4) {
      if (lasseAusOderMelde(frageZeile_,
                            "die Frage hat " + std::to_string(anzahl_) + " Auswahlen statt vier")) {
        return false;
      }
      gut = false;
    }
    const std::string_view buchstabe = getrimmt(rest);
    wert_ = loesungAus(buchstabe);
    if (wert_ == 0) {
      meldungen().fehler(
          nummer, "Loesung " + meldungen().zitat(buchstabe) + " ist keiner der Buchstaben A bis D");
      gut = false;
    }
    return gut;
  }

  void meldeOhneAntwort() {
    inFrage_ = false;
    if (!kaputt_) {
      meldungen().fehler(frageZeile_, "die Frage hat keine ANSWER-Zeile");
    }
  }

  void fuelle(Wandelfrage& satz, std::size_t nummer, bool amDateiende) {
    const char* gehalten = quelle().gehalten().data();
    const auto text = [gehalten](const Stelle& stelle) {
      return std::string_view(gehalten + stelle.ab, stelle.laenge);
    };
    satz.text = text(texte_[0]);
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = text(texte_[i + 1]);
    }
    satz.wert = wert_;
    satz.loesung = loesungsziffer(wert_);
    satz.zeilen = {frageZeile_, zeilen_[1], zeilen_[2], zeilen_[3], zeilen_[4], nummer};
    satz.vorhanden = kZeilenJeSatz;
    satz.ohneZeilenende = amDateiende;
  }

  bool erste_ = true;
  bool inFrage_ = false;
  bool kaputt_ = false;  // already reported: the rest of this question is skipped
  std::size_t anzahl_ = 0;
  std::size_t frageZeile_ = 0;
  int wert_ = 0;
  struct Stelle {
    std::size_t ab = 0;
    std::size_t laenge = 0;
  };
  std::array<Stelle, 5> texte_{};
  std::array<std::size_t, 5> zeilen_{};
};

class Aikenschreiber : public Schreiber {
 public:
  Aikenschreiber(Ausgabepuffer& aus, bool crlf)
      : Schreiber(aus),
        zeilenende_(crlf ? "\r\n" : "\n"),
        zwischenraum_(crlf ? "\r\n\r\n" : "\n\n"),
        antwortzeile_(std::string(zeilenende_) + std::string(kAntwortMarke) + " ") {
    for (std::size_t i = 0; i < auswahlen_.size(); ++i) {
      auswahlen_.at(i) = std::string(zeilenende_) + static_cast<char>('A' + i) + ") ";
    }
  }

 protected:
  void schreibeSatz(const Wandelfrage& satz) override {
    // The question, four lines "A) text", "ANSWER: X"; an empty answer without its blank. Each
    // line end with what follows it is one piece, made once.
    const std::size_t groesse = std::accumulate(
        satz.antworten.begin(), satz.antworten.end(), satz.text.size() + antwortzeile_.size() + 1,
        [this](std::size_t summe, std::string_view antwort) {
          return summe + auswahlen_[0].size() + antwort.size();
        });
    Satzbau bau(aus(), groesse);
    bau.schreibe(satz.text);
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string_view auswahl = auswahlen_.at(i);
      const std::string_view antwort = satz.antworten.at(i);
      bau.schreibe(antwort.empty() ? auswahl.substr(0, auswahl.size() - 1) : auswahl);
      bau.schreibe(antwort);
    }
    bau.schreibe(antwortzeile_);
    bau.schreibe(static_cast<char>('A' + satz.wert - 1));
  }
  void schreibeZeilenende() override { aus().schreibe(zeilenende_); }
  void schreibeZwischenraum() override { aus().schreibe(zwischenraum_); }

 private:
  std::string_view zeilenende_;
  std::string_view zwischenraum_;         // the line end held back, and a blank line
  std::string antwortzeile_;              // a line end, "ANSWER: "
  std::array<std::string, 4> auswahlen_;  // a line end, "A) " to "D) "
};

std::unique_ptr<Leser> erzeugeLeser(const Leseauftrag& auftrag) {
  return std::make_unique<Aikenleser>(auftrag);
}

std::unique_ptr<Schreiber> erzeugeSchreiber(const Schreibauftrag& auftrag) {
  return std::make_unique<Aikenschreiber>(auftrag.aus, auftrag.crlf);
}

}  // namespace

const Format kAiken = {
    "aiken",
    "Aiken-Datei (aiken)",
    "Aiken",
    {".txt"},
    true,
    false,
    erkenneAiken,
    0,
    erzeugeLeser,
    nullptr,
    false,
    erzeugeSchreiber,
    true,
    false,
    {false, false, false, false, "Aiken kennt nur A bis D, also 1 bis 4",
     "Aiken kann keinen leeren Text tragen, Lernplattformen weisen ihn ab"},
    pruefeAiken,
    false,
    false,
};
