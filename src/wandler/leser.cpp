// SPDX-License-Identifier: MIT
#include "wandler/leser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/zahl.h"
#include "wandler/gift_leser.h"
#include "wandler/kodierung.h"

namespace {

std::string_view ohneBom(std::string_view zeile) {
  if (zeile.substr(0, kBom.size()) == kBom) {
    zeile.remove_prefix(kBom.size());
  }
  return zeile;
}

// An empty line counts too, because the search then finds nothing. Only Aiken uses this test; the
// other two readers ask empty(), so a single space is content for them.
bool istLeer(std::string_view zeile) {
  return zeile.find_first_not_of(" \t") == std::string_view::npos;
}

// `1`-`4` or `A`-`D` (either case), as a table or Aiken names the right answer: its number, or 0.
int loesungAus(std::string_view zelle) {
  // Exactly one character can match, so `12`, `B)` or ` 3` give 0. Blanks around the letter must
  // be trimmed by the caller, as schliesseFrage does.
  if (zelle.size() != 1) {
    return 0;
  }
  const char zeichen = zelle[0];
  if (zeichen >= '1' && zeichen <= '4') {
    return zeichen - '0';
  }
  // The distance from the first letter, counted from 1: `C` gives 2 + 1 = 3, and so does `c`
  // below.
  if (zeichen >= 'A' && zeichen <= 'D') {
    return zeichen - 'A' + 1;
  }
  if (zeichen >= 'a' && zeichen <= 'd') {
    return zeichen - 'a' + 1;
  }
  return 0;
}

// The solution as text, at index number - 1. `3`, `C` and `c` thus all leave a reader as `3`, and
// as string literals the texts stay valid for the whole run.
constexpr std::array<std::string_view, 4> kZiffern = {"1", "2", "3", "4"};

// Question file: records as the game loads them.
class Fragenleser : public Leser {
 public:
  Fragenleser(Zeilenquelle& quelle, Meldungen& meldungen)
      : quelle_(quelle), meldungen_(meldungen) {}

  bool naechster(Satz& satz) override {
    if (quelle_.amEnde()) {
      return false;
    }
    std::string_view text = quelle_.leseZeile();
    if (erste_) {
      erste_ = false;
      text = ohneBom(text);
    }
    // The list ends here for good: meldeRest leaves the source at its end, so a further call
    // returns false at the first test.
    if (text.empty()) {
      meldeRest();
      return false;
    }
    // Copied, because the other lines of the record are read before it is handed on, and a view of
    // an earlier line is not relied on after the next read.
    zeilen_[0].assign(text);
    satz.zeilen[0] = quelle_.nummer();
    satz.vorhanden = 1;
    for (std::size_t i = 1; i < kZeilenJeSatz; ++i) {
      // Asked before the read: a last line without a line end leaves the source at its end once
      // read, yet it was there and must be counted.
      const bool vorhanden = !quelle_.amEnde();
      const std::string_view zeile = quelle_.leseZeile();
      zeilen_[i].assign(zeile);
      satz.zeilen[i] = satz.zeilen[0] + i;
      // A read at the end that finds nothing is no line of the file.
      if (vorhanden && !(quelle_.amEnde() && zeile.empty())) {
        ++satz.vorhanden;
      }
    }
    // Asked after the last read of the record: a source already at its end means that no line end
    // followed.
    satz.ohneZeilenende = quelle_.amEnde();
    satz.text = zeilen_[0];
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = zeilen_[i + 1];
    }
    // The text is handed on unchanged beside its number. Neither is checked here, so a record with
    // a solution outside 1 to 4 still goes out.
    satz.loesung = zeilen_[5];
    satz.wert = wandleZahl(satz.loesung);
    return true;
  }

 private:
  // An empty line where a question is due: the game stops there. Whatever follows is named.
  void meldeRest() {
    if (quelle_.amEnde()) {
      return;  // the file simply ends here
    }
    const std::size_t ab = quelle_.nummer();
    std::size_t bis = ab;
    while (!quelle_.amEnde()) {
      const std::string_view zeile = quelle_.leseZeile();
      if (!(quelle_.amEnde() && zeile.empty())) {
        bis = quelle_.nummer();
      }
    }
    // A hint does not raise the error count, so the questions before the empty line can still be
    // written.
    meldungen_.hinweis(ab,
                       "leere Zeile, wo eine Frage stehen sollte: hier endet die Liste der "
                       "Fragen; das Spiel laedt die Zeilen " +
                           std::to_string(ab) + " bis " + std::to_string(bis) +
                           " nicht, sie werden nicht uebernommen");
  }

  Zeilenquelle& quelle_;
  Meldungen& meldungen_;
  bool erste_ = true;
  std::array<std::string, kZeilenJeSatz> zeilen_;
};

// Table: RFC 4180 and what spreadsheet programs write, one row a question.
class Tabellenleser : public Leser {
 public:
  Tabellenleser(Zeilenquelle& quelle, Meldungen& meldungen)
      : quelle_(quelle), meldungen_(meldungen) {}

  bool naechster(Satz& satz) override {
    while (!quelle_.amEnde()) {
      std::string_view zeile = quelle_.leseZeile();
      const bool amDateiende = quelle_.amEnde();
      ++reihe_;
      if (reihe_ == 1) {
        zeile = ohneBom(zeile);
      }
      // Skipped before the delimiter is chosen, so an empty line at the top does not decide it. It
      // still counts in reihe_, and a header may still follow.
      if (zeile.empty()) {
        continue;
      }
      // Chosen once, from the first row that is not empty, and kept for the whole table.
      if (trenner_ == 0) {
        trenner_ = bestimmeTrenner(zeile);
      }
      const std::size_t reihe = reihe_;
      // zerlege has already reported the row. It counts as the first one all the same, so the next
      // row is not taken for a header.
      if (!zerlege(zeile)) {
        erste_ = false;
        continue;
      }
      // A row of nothing but delimiters, such as `;;;;;`, is skipped like an empty line and
      // without a message. erste_ is cleared only after this test, so such a row above the header
      // does no harm to finding it.
      bool alleLeer = true;
      for (std::size_t i = 0; i < std::min(anzahl_, kZeilenJeSatz); ++i) {
        alleLeer = alleLeer && zellen_[i].empty();
      }
      if (alleLeer) {
        continue;
      }
      const bool ersteReihe = erste_;
      erste_ = false;
      // Must come before any use of zellen_[5]: a shorter row leaves the later entries as an
      // earlier row set them.
      if (anzahl_ != kZeilenJeSatz) {
        meldungen_.fehler(reihe, "die Reihe hat " + std::to_string(anzahl_) + " Zellen statt " +
                                     std::to_string(kZeilenJeSatz) +
                                     " (Frage, 4 Antworten, Loesung)");
        continue;
      }
      if (ersteReihe && istKopf(zellen_[5])) {
        continue;
      }
      if (pruefe(reihe)) {
        fuelle(satz, reihe, amDateiende);
        return true;
      }
    }
    return false;
  }

 private:
  // The delimiter that cuts the first row into six cells (`;` first, then TAB, then `,`); else
  // the most frequent one.
  static char bestimmeTrenner(std::string_view zeile) {
    // Delimiters inside quotes are text: `"a;b";c` counts one semicolon. A doubled quote flips the
    // state twice and so leaves it as it was.
    std::size_t semikolon = 0;
    std::size_t tab = 0;
    std::size_t komma = 0;
    bool inAnfuehrung = false;
    for (const char zeichen : zeile) {
      if (zeichen == '"') {
        inAnfuehrung = !inAnfuehrung;
      } else if (!inAnfuehrung) {
        semikolon += zeichen == ';' ? 1 : 0;
        tab += zeichen == '\t' ? 1 : 0;
        komma += zeichen == ',' ? 1 : 0;
      }
    }
    // Five delimiters make six cells. This exact fit wins over larger counts, so five semicolons
    // beat nine commas in the texts.
    if (semikolon == 5) {
      return ';';
    }
    if (tab == 5) {
      return '\t';
    }
    if (komma == 5) {
      return ',';
    }
    // On equal counts the semicolon wins over both others and TAB over the comma; a row with none
    // of the three gives `;`.
    if (tab > semikolon && tab >= komma) {
      return '\t';
    }
    return komma > semikolon ? ',' : ';';
  }

  // A header names its columns: its solution cell is a word, neither a digit nor A-D.
  static bool istKopf(std::string_view loesung) {
    // `Loesung` makes the first row a header. `5` or `B2` does not, so that such a row reaches
    // pruefe and is reported instead of being dropped without a word.
    if (loesung.empty() || loesungAus(loesung) != 0) {
      return false;
    }
    return std::none_of(loesung.begin(), loesung.end(), istZiffer);
  }

  // Stores the cell as a view, either into the row or into its slot of kopien_. With `ausKopie`,
  // `zelle` already views that same slot, where leseZitierteZelle built it.
  void merkeZelle(std::string_view zelle, bool ausKopie) {
    if (anzahl_ < kZeilenJeSatz) {
      if (ausKopie) {
        kopien_[anzahl_].assign(zelle);
        zellen_[anzahl_] = kopien_[anzahl_];
      } else {
        zellen_[anzahl_] = zelle;
      }
    }
    // Counts on past the cells that are stored, so that the error can name the real number of
    // cells.
    ++anzahl_;
  }

  // Cuts a row into cells; a quoted cell may run on over further lines, which is an error here
  // (the row is then read to its end and false returned).
  bool zerlege(std::string_view zeile) {
    anzahl_ = 0;
    const std::size_t reihe = reihe_;
    std::size_t pos = 0;
    for (;;) {
      // Only a quote as the very first character of a cell opens a quoted one; in `5" Rohr` it is
      // plain text.
      if (pos < zeile.size() && zeile[pos] == '"') {
        pos = leseZitierteZelle(zeile, pos);
        if (pos == std::string_view::npos) {
          return leseUeberZeilenende(reihe);
        }
      } else {
        const auto* ende =
            static_cast<const char*>(std::memchr(zeile.data() + pos, trenner_, zeile.size() - pos));
        const std::size_t bis =
            ende == nullptr ? zeile.size() : static_cast<std::size_t>(ende - zeile.data());
        merkeZelle(zeile.substr(pos, bis - pos), false);
        pos = bis;
      }
      // Tested before stepping over the delimiter: `a;` goes round once more with `pos` at the end
      // of the row and yields an empty second cell, while `a` stops at one.
      if (pos >= zeile.size()) {
        return true;
      }
      ++pos;  // the delimiter
    }
  }

  // The quoted cell that starts at `pos`: where it ends (at a delimiter or the line's end), or
  // npos when its closing quote is not on this line.
  std::size_t leseZitierteZelle(std::string_view zeile, std::size_t pos) {
    // The slot merkeZelle will use for this cell. Cells past the sixth share the last slot as
    // scratch space; they are not stored, and their row is not turned into a question.
    std::string& kopie = kopien_[std::min<std::size_t>(anzahl_, 5)];
    kopie.clear();
    bool mitKopie = false;
    std::size_t anfang = pos + 1;
    for (;;) {
      const auto* anf =
          static_cast<const char*>(std::memchr(zeile.data() + anfang, '"', zeile.size() - anfang));
      if (anf == nullptr) {
        return std::string_view::npos;
      }
      const auto stelle = static_cast<std::size_t>(anf - zeile.data());
      if (stelle + 1 < zeile.size() && zeile[stelle + 1] == '"') {
        // Takes the text up to and including the first of the two quotes and goes on behind the
        // second: `"sagt ""ja"""` is gathered as `sagt "`, then `ja"`.
        kopie.append(zeile.substr(anfang, stelle + 1 - anfang));
        mitKopie = true;
        anfang = stelle + 2;
        continue;
      }
      // Anything between the closing quote and the delimiter is kept as it stands.
      std::size_t ende = zeile.find(trenner_, stelle + 1);
      ende = ende == std::string_view::npos ? zeile.size() : ende;
      // A copy is needed only where the cell is not one unbroken piece of the row: `"ab"c` becomes
      // `abc`. Otherwise a view between the quotes will do.
      if (ende > stelle + 1 || mitKopie) {
        kopie.append(zeile.substr(anfang, stelle - anfang));
        kopie.append(zeile.substr(stelle + 1, ende - stelle - 1));
        merkeZelle(kopie, true);
      } else {
        merkeZelle(zeile.substr(anfang, stelle - anfang), false);
      }
      return ende;
    }
  }

  // A quoted cell holds a line break: reads on to its closing quote and the end of that row.
  bool leseUeberZeilenende(std::size_t reihe) {
    // anzahl_ counts the finished cells, so the open one is the next: after two cells this names
    // cell 3.
    meldungen_.fehler(reihe, "Zelle " + std::to_string(anzahl_ + 1) +
                                 " enthaelt einen Zeilenumbruch; eine Fragendatei kann keinen "
                                 "halten");
    // Starts inside the open quote and follows the quotes line by line. The first line that ends
    // outside them ends the row; without this its remaining lines would be read as rows of their
    // own.
    bool inAnfuehrung = true;
    while (!quelle_.amEnde()) {
      const std::string_view zeile = quelle_.leseZeile();
      for (const char zeichen : zeile) {
        inAnfuehrung = zeichen == '"' ? !inAnfuehrung : inAnfuehrung;
      }
      if (!inAnfuehrung) {
        return false;
      }
    }
    meldungen_.fehler(reihe,
                      "das Anfuehrungszeichen dieser Zelle wird bis zum Dateiende nicht "
                      "geschlossen");
    return false;
  }

  // The errors of a row of six cells; true when it can become a question.
  bool pruefe(std::size_t reihe) {
    // Both tests run, so a row with an empty question and a bad solution gets both errors at once.
    // Empty answers pass.
    bool gut = true;
    if (zellen_[0].empty()) {
      meldungen_.fehler(reihe,
                        "die Frage ist leer; in einer Fragendatei beendet eine leere "
                        "Frage die Liste");
      gut = false;
    }
    if (loesungAus(zellen_[5]) == 0) {
      meldungen_.fehler(reihe, "Loesung " + zitat(zellen_[5]) +
                                   " ist keine der Zahlen 1 bis 4 und keiner der Buchstaben A "
                                   "bis D");
      gut = false;
    }
    return gut;
  }

  // Needs a row that pruefe accepted: with a solution of 0 the index wert - 1 would lie outside
  // kZiffern. All the line numbers are the row's, since the whole question stands on it.
  void fuelle(Satz& satz, std::size_t reihe, bool amDateiende) const {
    satz.text = zellen_[0];
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = zellen_[i + 1];
    }
    satz.wert = loesungAus(zellen_[5]);
    satz.loesung = kZiffern[static_cast<std::size_t>(satz.wert - 1)];
    satz.zeilen.fill(reihe);
    satz.vorhanden = kZeilenJeSatz;
    satz.ohneZeilenende = amDateiende;
  }

  Zeilenquelle& quelle_;
  Meldungen& meldungen_;
  // 0 until the first row that is not empty has decided it.
  char trenner_ = 0;
  bool erste_ = true;
  std::size_t reihe_ = 0;
  std::size_t anzahl_ = 0;
  // Only the first anzahl_ entries belong to the current row; zerlege resets the count, not the
  // views.
  std::array<std::string_view, kZeilenJeSatz> zellen_;
  std::array<std::string, kZeilenJeSatz> kopien_;
};

// Aiken: question line, four choices, ANSWER line.
class Aikenleser : public Leser {
 public:
  Aikenleser(Zeilenquelle& quelle, Meldungen& meldungen, bool auslassen)
      : quelle_(quelle), meldungen_(meldungen), auslassen_(auslassen) {}

  bool naechster(Satz& satz) override {
    while (!quelle_.amEnde()) {
      std::string_view zeile = quelle_.leseZeile();
      const bool amDateiende = quelle_.amEnde();
      const std::size_t nummer = quelle_.nummer();
      if (erste_) {
        erste_ = false;
        zeile = ohneBom(zeile);
      }
      // An empty line ends a question, so one between the question and its choices leaves it
      // without an answer, and the choices after it are then reported as lacking a question.
      if (istLeer(zeile)) {
        if (inFrage_) {
          meldeOhneAntwort();
        }
        continue;
      }
      if (!inFrage_) {
        beginneFrage(zeile, nummer);
        continue;
      }
      if (auswahlBuchstabe(zeile) != 0) {
        nimmAuswahl(zeile, nummer);
        continue;
      }
      if (istAntwortzeile(zeile)) {
        inFrage_ = false;
        // A false result has been reported already, or left out under auslassen_; the loop goes on
        // with the next question.
        if (schliesseFrage(zeile.substr(kAntwortMarke.size()), nummer)) {
          fuelle(satz, nummer, amDateiende);
          return true;
        }
        continue;
      }
      // One message for each broken question; kaputt_ also makes its ANSWER line close it without
      // handing it on.
      if (!kaputt_) {
        meldungen_.fehler(nummer, anzahl_ == 0
                                      ? "zweite Zeile der Frage; in Aiken steht eine Frage auf "
                                        "einer Zeile, und eine Fragendatei kann keinen "
                                        "Zeilenumbruch in ihr halten"
                                      : "diese Zeile ist weder eine Auswahl (A) bis D)) noch die "
                                        "ANSWER-Zeile");
        kaputt_ = true;
      }
    }
    // The input may end within a question. meldeOhneAntwort clears inFrage_, so another call does
    // not report it again.
    if (inFrage_) {
      meldeOhneAntwort();
    }
    return false;
  }

 private:
  // Resets the state of the previous question. After a stray choice the reader stays inside a
  // broken question, so the choices that follow it bring no further messages.
  void beginneFrage(std::string_view zeile, std::size_t nummer) {
    inFrage_ = true;
    anzahl_ = 0;
    frageZeile_ = nummer;
    kaputt_ = false;
    if (auswahlBuchstabe(zeile) != 0 || istAntwortzeile(zeile)) {
      meldungen_.fehler(
          nummer,
          "hier sollte eine Frage stehen, es steht aber " +
              std::string(auswahlBuchstabe(zeile) != 0 ? "eine Auswahl" : "eine ANSWER-Zeile") +
              "; fehlt die Frage?");
      kaputt_ = true;
      // An ANSWER line closes even a broken question.
      inFrage_ = auswahlBuchstabe(zeile) != 0;
      return;
    }
    texte_[0].assign(zeile);
  }

  void nimmAuswahl(std::string_view zeile, std::size_t nummer) {
    const char buchstabe = auswahlBuchstabe(zeile);
    // The next letter follows from the count: with two choices taken, `C` is due. Any other
    // letter, a repeated one included, breaks the question, and so does a fifth choice.
    if (!kaputt_ && anzahl_ >= 4) {
      lasseAusOderMelde("die Frage hat mehr als vier Auswahlen (" + std::string(1, buchstabe) +
                        ") in Zeile " + std::to_string(nummer) + ")");
      kaputt_ = true;
    } else if (!kaputt_ && buchstabe != static_cast<char>('A' + anzahl_)) {
      meldungen_.fehler(nummer, "hier sollte die Auswahl " +
                                    std::string(1, static_cast<char>('A' + anzahl_)) +
                                    ") stehen, es steht aber " + std::string(1, buchstabe) + ")");
      kaputt_ = true;
    }
    if (anzahl_ < 4) {
      // Drops the letter, its mark and the blank after it, so `A) Rom` leaves `Rom`; a line of
      // three characters or fewer is an empty answer.
      texte_[anzahl_ + 1].assign(zeile.size() > 3 ? zeile.substr(3) : std::string_view());
      zeilen_[anzahl_ + 1] = nummer;
    }
    ++anzahl_;
  }

  bool schliesseFrage(std::string_view rest, std::size_t nummer) {
    if (kaputt_) {
      return false;
    }
    bool gut = true;
    if (anzahl_ < 4) {
      lasseAusOderMelde("die Frage hat " + std::to_string(anzahl_) + " Auswahlen statt vier");
      // A question left out stops here, before its solution is looked at, so a bad letter in it
      // cannot become an error. Without auslassen_ the check goes on and may add a second message.
      if (auslassen_) {
        return false;
      }
      gut = false;
    }
    // Trims blanks and tabs: ` c ` becomes `c`, which gives 3. A rest of blanks alone gives an
    // empty text, and so 0.
    const std::size_t anfang = rest.find_first_not_of(" \t");
    const std::size_t ende = rest.find_last_not_of(" \t");
    const std::string_view buchstabe = anfang == std::string_view::npos
                                           ? std::string_view()
                                           : rest.substr(anfang, ende - anfang + 1);
    wert_ = loesungAus(buchstabe);
    if (wert_ == 0) {
      meldungen_.fehler(nummer,
                        "Loesung " + zitat(buchstabe) + " ist keiner der Buchstaben A bis D");
      gut = false;
    }
    return gut;
  }

  // A question with other than four choices: an error, or with `auslassen` left out.
  void lasseAusOderMelde(const std::string& grund) {
    // Both messages stand at the question's line; a caller with another line to name, as for a
    // fifth choice, puts it into `grund`.
    if (auslassen_) {
      meldungen_.hinweis(frageZeile_, "Frage ausgelassen: " + grund);
      zaehleAusgelassen();
    } else {
      meldungen_.fehler(frageZeile_, grund);
    }
  }

  void meldeOhneAntwort() {
    inFrage_ = false;
    if (!kaputt_) {
      meldungen_.fehler(frageZeile_, "die Frage hat keine ANSWER-Zeile");
    }
  }

  // Needs a true result from schliesseFrage: only then are there four choices in order and a wert_
  // from 1 to 4.
  void fuelle(Satz& satz, std::size_t nummer, bool amDateiende) {
    satz.text = texte_[0];
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = texte_[i + 1];
    }
    satz.wert = wert_;
    satz.loesung = kZiffern[static_cast<std::size_t>(wert_ - 1)];
    satz.zeilen = {frageZeile_, zeilen_[1], zeilen_[2], zeilen_[3], zeilen_[4], nummer};
    satz.vorhanden = kZeilenJeSatz;
    satz.ohneZeilenende = amDateiende;
  }

  Zeilenquelle& quelle_;
  Meldungen& meldungen_;
  bool auslassen_;
  bool erste_ = true;
  bool inFrage_ = false;
  bool kaputt_ = false;  // already reported: the rest of this question is skipped
  std::size_t anzahl_ = 0;
  std::size_t frageZeile_ = 0;
  int wert_ = 0;
  // Slot 0 is the question, 1 to 4 are its choices. They are copies, as a question spans several
  // reads.
  std::array<std::string, 5> texte_;
  std::array<std::size_t, 5> zeilen_{};
};

}  // namespace

// The reader keeps references to `quelle` and `meldungen`, so both must outlive it. `auslassen`
// has no effect on a table or a question file.
std::unique_ptr<Leser> erzeugeLeser(Format format, Zeilenquelle& quelle, Meldungen& meldungen,
                                    bool auslassen) {
  switch (format) {
    case Format::csv:
      return std::make_unique<Tabellenleser>(quelle, meldungen);
    case Format::aiken:
      return std::make_unique<Aikenleser>(quelle, meldungen, auslassen);
    case Format::gift:
      return erzeugeGiftleser(quelle, meldungen, auslassen);
    case Format::fragen:
      break;
  }
  return std::make_unique<Fragenleser>(quelle, meldungen);
}
