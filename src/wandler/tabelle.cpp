// SPDX-License-Identifier: MIT
#include "wandler/tabelle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/bytewort.h"
#include "wandler/endung.h"
#include "wandler/leser.h"
#include "wandler/schreiber.h"
#include "wandler/texte.h"

namespace {

// `sep=X` (or `SEP=X`) on a line of its own: the delimiter X, else 0. A quote is no delimiter.
char trennerAusZeile(std::string_view zeile) {
  if (zeile.size() != 5 || (zeile.substr(0, 4) != "sep=" && zeile.substr(0, 4) != "SEP=") ||
      zeile[4] == '"') {
    return 0;
  }
  return zeile[4];
}

// A row that holds nothing: blanks, tabs and CRs at most. It is skipped.
bool istLeereReihe(std::string_view zeile) {
  return getrimmt(zeile, " \t\r").empty();
}

// Cells of each row of the block split by `trenner`, quotes honoured (a quoted cell may hold a
// line break); empty rows aside. True when every row has the same number, at least six.
bool teiltSichGleich(std::string_view block, char trenner) {
  std::size_t zellen = 1;
  std::size_t erwartet = 0;
  bool inAnfuehrung = false;
  bool leer = true;
  for (const char zeichen : block) {
    if (zeichen == '"') {
      inAnfuehrung = !inAnfuehrung;
    } else if (inAnfuehrung) {
      // part of the cell
    } else if (zeichen == '\n') {
      if (!leer) {
        if (zellen < kZeilenJeSatz || (erwartet != 0 && zellen != erwartet)) {
          return false;
        }
        erwartet = zellen;
      }
      zellen = 1;
      leer = true;
      continue;
    } else if (zeichen == trenner) {
      ++zellen;
    }
    leer = leer && istLeereReihe(std::string_view(&zeichen, 1));
  }
  if (!leer && !inAnfuehrung) {  // a last row without line end
    return zellen >= kZeilenJeSatz && (erwartet == 0 || zellen == erwartet);
  }
  return erwartet != 0;
}

// A table: a `sep=X` first line, or rows that split by `;`, TAB or `,` into the same number of
// cells, at least six.
bool erkenneTabelle(std::string_view vorschau) {
  const std::string_view anfang = ohneBom(vorschau);
  if (trennerAusZeile(anfang.substr(0, anfang.find_first_of("\r\n"))) != 0) {
    return true;
  }
  // Only whole lines count: the block may end inside one.
  const std::size_t letzte = vorschau.rfind('\n');
  const std::string_view zeilen =
      letzte == std::string_view::npos ? vorschau : vorschau.substr(0, letzte + 1);
  return teiltSichGleich(zeilen, ';') || teiltSichGleich(zeilen, '\t') ||
         teiltSichGleich(zeilen, ',');
}

// Words of a column about time or points, as `alsName` makes them.
constexpr std::array<std::string_view, 7> kZeitwoerter = {"zeit",  "time",  "sek",  "sec",
                                                          "punkt", "point", "score"};

// A header cell as its name is compared: lower case, umlauts as two letters (UTF-8 and
// Windows-1252), without blanks and the marks `-_.:()`.
std::string alsName(std::string_view zelle) {
  std::string name;
  // Past the longest name a cell names nothing: a long first row (a question) is not copied whole.
  constexpr std::size_t kLaengerAlsJederName = 32;
  for (std::size_t i = 0; i < zelle.size() && name.size() <= kLaengerAlsJederName; ++i) {
    const auto byte = static_cast<unsigned char>(zelle[i]);
    unsigned char buchstabe = byte;
    if (byte == 0xC3U && i + 1 < zelle.size()) {
      // UTF-8 umlauts: the second byte names them as Windows-1252 does, minus 0x40.
      buchstabe = static_cast<unsigned char>(static_cast<unsigned char>(zelle[i + 1]) + 0x40U);
      ++i;
    }
    switch (buchstabe) {
      case 0xE4U:
      case 0xC4U:
        name += "ae";
        continue;
      case 0xF6U:
      case 0xD6U:
        name += "oe";
        continue;
      case 0xFCU:
      case 0xDCU:
        name += "ue";
        continue;
      case 0xDFU:
        name += "ss";
        continue;
      default:
        break;
    }
    if (buchstabe != 0 && std::strchr(" \t-_.:()", static_cast<char>(buchstabe)) != nullptr) {
      continue;
    }
    name += static_cast<char>(std::tolower(buchstabe));
  }
  return name;
}

// The names a header gives each part, as the messages and the manual page list them; they are
// compared as `alsName` makes them. An answer is named by one of the words and its number or
// letter (`Antwort 2`, `Answer B`), or by its letter alone.
constexpr std::array<std::string_view, 3> kFragenamen = {"Frage", "Fragetext", "Question"};
constexpr std::array<std::string_view, 4> kAntwortwoerter = {"Antwort", "Auswahl", "Answer",
                                                             "Option"};
constexpr std::array<std::string_view, 8> kLoesungsnamen = {
    "Loesung",          "Richtig",  "Richtige Antwort", "Korrekt",
    "Korrekte Antwort", "Solution", "Correct",          "Correct answer"};

// A header cell without the note a template adds to its name: what stands in brackets, or after
// a dash with a blank before it (`Loesung (1-4)`, `Answer 1 - max 75 characters`, an en or em
// dash in UTF-8 or Windows-1252 too). A dash inside a name (`Antwort-3`) stays.
std::string_view ohneAnmerkung(std::string_view zelle) {
  // Two searches for one byte each, not `find_first_of`: that calls the library for each byte of
  // the cell, and the first row may hold a question of a gigabyte.
  std::size_t ende = std::min(zelle.find('('), zelle.find('['));
  for (const std::string_view strich : {" -", " \xE2\x80\x93", " \xE2\x80\x94", " \x96", " \x97"}) {
    ende = std::min(ende, zelle.find(strich));
  }
  return zelle.substr(0, ende);
}

// The column a header name stands for: 0 the question, 1 to 4 the answers, 5 the right answer;
// else -1.
int rolleAusKopf(std::string_view zelle) {
  const std::string name = alsName(ohneAnmerkung(zelle));
  const auto eines = [&name](const auto& namen) {
    return std::any_of(namen.begin(), namen.end(),
                       [&name](std::string_view kandidat) { return name == alsName(kandidat); });
  };
  if (eines(kFragenamen)) {
    return 0;
  }
  if (eines(kLoesungsnamen)) {
    return 5;
  }
  std::string_view rest = name;
  for (const std::string_view wort : kAntwortwoerter) {
    const std::string vorsatz = alsName(wort);
    if (rest.substr(0, vorsatz.size()) == vorsatz) {
      rest.remove_prefix(vorsatz.size());
      if (rest.size() == 1 && Zahlzeile::istLoesungsziffer(rest[0])) {
        return rest[0] - '0';
      }
      break;
    }
  }
  if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'd') {
    return rest[0] - 'a' + 1;
  }
  return -1;
}

// A column about time or points (a quiz template's time limit, a score): never the right answer,
// though it may stand where a table without names has it.
bool istZeitOderPunkte(std::string_view zelle) {
  const std::string name = alsName(zelle);
  return std::any_of(kZeitwoerter.begin(), kZeitwoerter.end(), [&name](std::string_view wort) {
    return name.find(wort) != std::string::npos;
  });
}

// The names that hold for a part, for the message of a header without it.
std::string namenFuer(std::size_t rolle) {
  std::string liste;
  const auto nimm = [&liste](std::string_view name) {
    liste += (liste.empty() ? "" : ", ") + std::string(name);
  };
  if (rolle == 0) {
    std::for_each(kFragenamen.begin(), kFragenamen.end(), nimm);
    return liste;
  }
  if (rolle == 5) {
    std::for_each(kLoesungsnamen.begin(), kLoesungsnamen.end(), nimm);
    return liste;
  }
  const std::string nummer(1, static_cast<char>('0' + rolle));
  const std::string buchstabe(1, static_cast<char>('A' + rolle - 1));
  for (const std::string_view wort : kAntwortwoerter) {
    nimm(std::string(wort) + " " + nummer);
  }
  nimm(std::string(kAntwortwoerter[0]) + " " + buchstabe);
  nimm(buchstabe);
  return liste;
}

// A column as a spreadsheet program names it: A to Z, then AA.
std::string spaltenname(std::size_t spalte) {
  std::string name;
  for (std::size_t rest = spalte + 1; rest > 0; rest = (rest - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return name;
}

// "1 Zelle", "7 Zellen".
std::string anzahlZellen(std::size_t anzahl) {
  return std::to_string(anzahl) + (anzahl == 1 ? " Zelle" : " Zellen");
}

constexpr std::array<std::string_view, kZeilenJeSatz> kRollennamen = {
    "die Frage", "Antwort 1", "Antwort 2", "Antwort 3", "Antwort 4", "die Loesung"};

// The cells of a row, views into the row or into copies: a vector with the container's own few
// operations whose elements stay when the row is cleared, so that the walk over a row can write
// its cells straight into place and then say how many there are.
class Zellen {
 public:
  [[nodiscard]] std::size_t size() const { return anzahl_; }
  std::string_view& operator[](std::size_t i) { return platz_[i]; }
  const std::string_view& operator[](std::size_t i) const { return platz_[i]; }
  [[nodiscard]] std::string_view back() const { return platz_[anzahl_ - 1]; }
  [[nodiscard]] const std::string_view* begin() const { return platz_.data(); }
  [[nodiscard]] const std::string_view* end() const { return platz_.data() + anzahl_; }
  void clear() { anzahl_ = 0; }
  void pop_back() { --anzahl_; }
  void push_back(std::string_view zelle) {
    if (anzahl_ == platz_.size()) {
      platz_.push_back(zelle);
    } else {
      platz_[anzahl_] = zelle;
    }
    ++anzahl_;
  }
  // Room for `anzahl` cells from the first on, written there at once; `setzeAnzahl` tells how
  // many were.
  std::string_view* raumFuer(std::size_t anzahl) {
    if (platz_.size() < anzahl) {
      platz_.resize(anzahl);
    }
    return platz_.data();
  }
  void setzeAnzahl(std::size_t anzahl) { anzahl_ = anzahl; }

 private:
  std::vector<std::string_view> platz_;
  std::size_t anzahl_ = 0;
};

// Table: RFC 4180 and what spreadsheet programs write, one row a question.
class Tabellenleser : public Zeilenformatleser {
 public:
  using Zeilenformatleser::Zeilenformatleser;

  bool naechster(Wandelfrage& satz) override {
    while (!quelle().amEnde()) {
      // After the first row nearly every row is found and cut in one walk over the lines at hand.
      std::string_view zeile;
      std::size_t laenge = 0;
      if (reihe_ > 0 && trenner_ != 0) {
        const std::string_view vorrat = quelle().abschnittsrest();
        laenge = zerlegeBisZeilenende(vorrat);
        if (laenge != 0) {
          zeile = ohneZeilenende(vorrat.substr(0, laenge - 1));
          quelle().nimmZeilen(laenge, 1);
        }
      }
      if (laenge == 0) {
        zeile = quelle().leseZeile();
      }
      ++reihe_;
      if (reihe_ == 1) {
        zeile = ohneBom(zeile);
        if (nimmTrennerzeile(zeile)) {
          continue;
        }
      }
      if (istLeereReihe(zeile)) {
        continue;
      }
      if (trenner_ == 0) {
        trenner_ = bestimmeTrenner(zeile);
      }
      const std::size_t reihe = reihe_;
      if (laenge == 0 && !zerlege(zeile)) {
        erste_ = false;
        continue;
      }
      if (istFrage(reihe)) {
        fuelle(satz, reihe, quelle().amEnde());
        return true;
      }
    }
    return false;
  }

 private:
  // A row cut into cells: whether it is a question (each error said), else a header, an empty
  // row, or a row with errors.
  bool istFrage(std::size_t reihe) {
    // Cells after the last filled one: a spreadsheet program writes the whole used range.
    const std::size_t breite = zellen_.size();
    while (zellen_.size() > breiteMin_ && zellen_.back().empty()) {
      zellen_.pop_back();
    }
    if (std::all_of(zellen_.begin(), zellen_.end(),
                    [](std::string_view zelle) { return zelle.empty(); })) {
      return false;
    }
    if (erste_) {
      erste_ = false;
      if (nimmKopf(reihe, breite)) {
        return false;
      }
    }
    if (kopfFalsch_) {
      return false;  // said at the header; the rows cannot be read without it
    }
    if (zellen_.size() < breiteMin_ || zellen_.size() > breiteMax_) {
      meldungen().fehler(
          reihe, "die Zeile hat " + anzahlZellen(zellen_.size()) +
                     (breiteMax_ != kZeilenJeSatz ? ", die Kopfzeile " + std::to_string(breiteMax_)
                                                  : " statt " + std::to_string(kZeilenJeSatz) +
                                                        " (Frage, 4 Antworten, Loesung)"));
      return false;
    }
    meldeNamenloseSpalten(reihe);
    return ohneUmbruchInTeilen(reihe) && pruefe(reihe);
  }

  // `sep=X` as the first line names the delimiter, as one spreadsheet program writes it.
  bool nimmTrennerzeile(std::string_view zeile) {
    const char trenner = trennerAusZeile(zeile);
    if (trenner == 0) {
      return false;
    }
    trenner_ = trenner;
    return true;
  }

  // The delimiter that cuts the first row into six cells (`;` first, then TAB, then `,`), then
  // one that cuts it into more (empty or extra columns), else the most frequent one.
  static char bestimmeTrenner(std::string_view zeile) {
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
    const std::array<std::pair<char, std::size_t>, 3> anzahlen = {
        {{';', semikolon}, {'\t', tab}, {',', komma}}};
    for (const bool genauSechs : {true, false}) {
      for (const auto& [trenner, anzahl] : anzahlen) {
        if (genauSechs ? anzahl == 5 : anzahl > 5) {
          return trenner;
        }
      }
    }
    if (tab > semikolon && tab >= komma) {
      return '\t';
    }
    return komma > semikolon ? ',' : ';';
  }

  // Whether the first row names the columns: it names the question and the right answer, or
  // answers by their names (`Antwort 1`, not a bare letter) where no right answer of its own
  // stands, or (as before names were read) its sixth cell is a word that is none of the answers.
  // A header decides where each part of a question stands and how wide a row may be (its
  // cells, the empty ones at its end too); true when the row was one.
  bool nimmKopf(std::size_t reihe, std::size_t breiteMitLeeren) {
    std::array<std::size_t, kZeilenJeSatz> benannt{};
    benannt.fill(kKeine);
    std::vector<std::pair<int, std::size_t>> doppelt;
    std::size_t antwortnamen = 0;
    for (std::size_t i = 0; i < zellen_.size(); ++i) {
      const int rolle = rolleAusKopf(zellen_[i]);
      if (rolle < 0) {
        continue;
      }
      if (rolle >= 1 && rolle <= 4 && alsName(ohneAnmerkung(zellen_[i])).size() > 1) {
        ++antwortnamen;
      }
      auto& spalte = benannt[static_cast<std::size_t>(rolle)];
      if (spalte == kKeine) {
        spalte = i;
      } else {
        doppelt.emplace_back(rolle, i);
      }
    }
    if (!istKopf(benannt, antwortnamen)) {
      return false;
    }
    mitKopf_ = true;
    for (const auto& [rolle, spalte] : doppelt) {
      meldungen().fehler(reihe, "Spalte " + spaltenname(spalte) + " " +
                                    meldungen().zitat(zellen_[spalte]) + " nennt wie Spalte " +
                                    spaltenname(benannt[static_cast<std::size_t>(rolle)]) + " " +
                                    std::string(kRollennamen[static_cast<std::size_t>(rolle)]) +
                                    "; nur eine Spalte darf so heissen");
      kopfFalsch_ = true;
    }
    // A part without a name keeps its place of a table without names, if that column is free.
    std::size_t breite = 0;
    for (std::size_t rolle = 0; rolle < kZeilenJeSatz; ++rolle) {
      if (rolle < zellen_.size() && benannt[rolle] == kKeine &&
          std::find(benannt.begin(), benannt.end(), rolle) == benannt.end() &&
          !(rolle == 5 && istZeitOderPunkte(zellen_[rolle]))) {
        spalten_[rolle] = rolle;
      } else {
        spalten_[rolle] = benannt[rolle];
      }
      if (spalten_[rolle] == kKeine) {
        meldungen().fehler(reihe, "die Kopfzeile hat keine Spalte fuer " +
                                      std::string(kRollennamen[rolle]) +
                                      "; so darf sie heissen: " + namenFuer(rolle) +
                                      " (auch mit einer Anmerkung in Klammern oder nach -)");
        kopfFalsch_ = true;
      } else {
        breite = std::max(breite, spalten_[rolle] + 1);
      }
    }
    namenlos_.assign(zellen_.size(), false);
    for (std::size_t i = 0; i < zellen_.size(); ++i) {
      if (std::find(spalten_.begin(), spalten_.end(), i) != spalten_.end()) {
        continue;
      }
      if (zellen_[i].empty()) {
        namenlos_[i] = true;
        ++ungesagt_;
      } else if (!kopfFalsch_) {
        breite = std::max(breite, i + 1);
        meldungen().hinweis(reihe, "Spalte " + spaltenname(i) + " " +
                                       meldungen().zitat(zellen_[i]) + " wird nicht uebernommen");
      }
    }
    breiteMin_ = breite;
    breiteMax_ = std::max(breite, breiteMitLeeren);
    return true;
  }

  // The first row is a header (see `nimmKopf`), given the parts it names.
  [[nodiscard]] bool istKopf(const std::array<std::size_t, kZeilenJeSatz>& benannt,
                             std::size_t antwortnamen) const {
    bool sechsteIstWort = false;
    bool sechsteIstLoesung = false;
    if (zellen_.size() >= kZeilenJeSatz) {
      const int text = trifftAntwort(zellen_[5], {zellen_[1], zellen_[2], zellen_[3], zellen_[4]});
      sechsteIstWort = istWort(zellen_[5]) && text == 0;
      sechsteIstLoesung = loesungAus(zellen_[5]) != 0 || text != 0;
    }
    return (benannt[0] != kKeine && benannt[5] != kKeine) ||
           (antwortnamen >= 2 && !sechsteIstLoesung) || sechsteIstWort;
  }

  // A word: neither empty, nor a number, nor a letter A to D.
  static bool istWort(std::string_view zelle) {
    if (zelle.empty() || loesungAus(zelle) != 0) {
      return false;
    }
    return std::none_of(zelle.begin(), zelle.end(), istZiffer);
  }

  // Which answer has the text of `loesung`, blanks at the ends aside: its number, 0 for none,
  // -1 for more than one.
  static int trifftAntwort(std::string_view loesung,
                           const std::array<std::string_view, 4>& antworten) {
    const std::string_view gesucht = getrimmt(loesung);
    int gefunden = 0;
    for (std::size_t i = 0; i < 4 && !gesucht.empty(); ++i) {
      if (getrimmt(antworten[i]) == gesucht) {
        gefunden = gefunden == 0 ? static_cast<int>(i) + 1 : -1;
      }
    }
    return gefunden;
  }

  // A filled cell in a column the header leaves without a name: said once for each column.
  void meldeNamenloseSpalten(std::size_t reihe) {
    // Nearly always nothing is left to say: every column has a name, or was said.
    if (!mitKopf_ || (ungesagt_ == 0 && zellen_.size() <= namenlos_.size())) {
      return;
    }
    if (namenlos_.size() < zellen_.size()) {
      ungesagt_ += zellen_.size() - namenlos_.size();
      namenlos_.resize(zellen_.size(), true);
    }
    for (std::size_t i = 0; i < zellen_.size(); ++i) {
      if (namenlos_[i] && !zellen_[i].empty()) {
        namenlos_[i] = false;
        --ungesagt_;
        meldungen().hinweis(reihe, "Spalte " + spaltenname(i) +
                                       " hat keinen Namen in der Kopfzeile und wird nicht "
                                       "uebernommen");
      }
    }
  }

  void merkeZelle(std::string_view zelle, bool ausKopie) {
    if (ausKopie) {
      zellen_.push_back(kopieDerZelle());
    } else {
      zellen_.push_back(zelle);
    }
  }

  // The copy for the cell being read (a deque: the cells read before keep their place).
  std::string& kopieDerZelle() {
    while (kopien_.size() <= zellen_.size()) {
      kopien_.emplace_back();
    }
    return kopien_[zellen_.size()];
  }

  // Cuts a row into cells, one by one (rows of the simple kind are cut by `zerlegeBisZeilenende`).
  // A quoted cell may run on over further lines (a note may hold line breaks; whether its column
  // may, is decided once the columns are known: `umbrueche_`); false when its closing quote never
  // comes.
  bool zerlege(std::string_view zeile) {
    zellen_.clear();
    umbrueche_.clear();
    return zerlegeAb(zeile, 0);
  }

  // The most cells `zerlegeBisZeilenende` cuts a row into.
  static constexpr std::size_t kSchlichtHoechstens = 64;

  // The first line of `vorrat` cut into cells in one walk, if it is of the simple kind nearly every
  // row is: cells without quotes, and quoted cells that close right before a delimiter or the
  // row's end. Sixteen bytes a step: each delimiter ends a cell, a line feed the row, and the
  // quotes are only counted. A cell that starts and ends with a quote (two bytes at least) is taken
  // as quoted, any other as it stands; the row is of the simple kind when it holds just the quotes
  // those cells start and end with: each cell holds at least its own, so one more anywhere (a
  // doubled quote, text after a closing quote, a delimiter or a line feed in quotes that cut a
  // cell in two) shows in the count. Returns the length of the line with its line feed, or 0 (the
  // row goes cell by cell) for a row of another kind, of more than `kSchlichtHoechstens` cells,
  // or whose line feed is not within 255 steps (a place's count of quotes stays below 256) or
  // sixteen bytes before the end of `vorrat`.
  std::size_t zerlegeBisZeilenende(std::string_view vorrat) {
    using bytewort::Sechzehn;
    const std::size_t hoechstens = std::min(vorrat.size(), std::size_t{255} * 16);
    const char* const anfangDerReihe = vorrat.data();
    const char* const ende = anfangDerReihe + hoechstens;
    const auto trenner = static_cast<unsigned char>(trenner_);
    const char* anfang = anfangDerReihe;  // where the cell at hand starts
    std::string_view* const zellen = zellen_.raumFuer(kSchlichtHoechstens);
    std::size_t anzahl = 0;    // cells taken
    std::size_t erwartet = 0;  // the quotes of the cells taken as quoted
    Sechzehn zaehler{};        // the quotes of the row, a count for each of the sixteen places
    const char* zeilenfeed = nullptr;  // the row's line feed, once found
    // The cell at hand, ended at `bis`; false when the row has more cells than are kept here.
    const auto nimm = [&](const char* bis) {
      if (anzahl == kSchlichtHoechstens) {
        return false;
      }
      if (bis - anfang >= 2 && *anfang == '"' && bis[-1] == '"') {
        zellen[anzahl] = std::string_view(anfang + 1, static_cast<std::size_t>(bis - anfang - 2));
        erwartet += 2;
      } else {
        zellen[anzahl] = std::string_view(anfang, static_cast<std::size_t>(bis - anfang));
      }
      ++anzahl;
      anfang = bis + 1;
      return true;
    };
    // A delimiter or the line feed; false where the walk stops.
    const auto triff = [&](const char* stelle) {
      if (*stelle == '\n') {
        zeilenfeed = stelle;
        return false;
      }
      return nimm(stelle);
    };
    for (const char* p = anfangDerReihe; ende - p >= 16; p += 16) {
      const Sechzehn bytes = bytewort::lade16(p);
      const Sechzehn anfuehrungen = bytes == '"';  // 0xFF (-1) where it is one
      const bytewort::Haelften h = bytewort::haelften((bytes == trenner) | (bytes == '\n'));
      if (bytewort::gibBytes(p, h, triff) == nullptr) {
        zaehler -= anfuehrungen;
        continue;
      }
      if (zeilenfeed == nullptr) {
        return 0;
      }
      // The quotes from the line feed on belong to the next line.
      zaehler -= anfuehrungen & ~bytewort::lade16(kAbStelle.data() + 16 - (zeilenfeed - p));
      const std::string_view zeile = ohneZeilenende(
          std::string_view(anfangDerReihe, static_cast<std::size_t>(zeilenfeed - anfangDerReihe)));
      if (!nimm(zeile.data() + zeile.size()) || summeDerBytes(zaehler) != erwartet) {
        return 0;
      }
      zellen_.setzeAnzahl(anzahl);
      umbrueche_.clear();
      return static_cast<std::size_t>(zeilenfeed + 1 - anfangDerReihe);
    }
    return 0;
  }

  // Sixteen zero bytes, then sixteen 0xFF: the sixteen from `16 - k` on leave out the first k.
  static constexpr std::array<char, 32> kAbStelle = {
      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
      0,      0,      0,      0,      0,      '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF',
      '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};

  // The sum of sixteen byte counts.
  static std::size_t summeDerBytes(bytewort::Sechzehn zaehler) {
    using Woerter = std::uint64_t __attribute__((vector_size(16)));
    const auto woerter =
        reinterpret_cast<Woerter>(zaehler);  // NOLINT: the same bytes, as two words
    constexpr std::uint64_t kJedesZweite = 0x00FF00FF00FF00FFU;
    // Pairs of bytes into four sums of 16 bits each, then those four into the top 16 bits.
    const std::uint64_t paare = (woerter[0] & kJedesZweite) + ((woerter[0] >> 8U) & kJedesZweite) +
                                (woerter[1] & kJedesZweite) + ((woerter[1] >> 8U) & kJedesZweite);
    return static_cast<std::size_t>((paare * 0x0001000100010001U) >> 48U);
  }

  // The cells of a row from `pos` on, one by one (`zerlege`).
  bool zerlegeAb(std::string_view zeile, std::size_t pos) {
    for (;;) {
      if (pos < zeile.size() && zeile[pos] == '"') {
        pos = leseZitierteZelle(zeile, pos);
        if (pos == std::string_view::npos) {
          meldungen().fehler(reihe_, "das Anfuehrungszeichen in Spalte " +
                                         spaltenname(zellen_.size()) +
                                         " wird bis zum Dateiende nicht geschlossen");
          return false;
        }
      } else {
        const auto* ende =
            static_cast<const char*>(std::memchr(zeile.data() + pos, trenner_, zeile.size() - pos));
        const std::size_t bis =
            ende == nullptr ? zeile.size() : static_cast<std::size_t>(ende - zeile.data());
        merkeZelle(zeile.substr(pos, bis - pos), false);
        pos = bis;
      }
      if (pos >= zeile.size()) {
        return true;
      }
      ++pos;  // the delimiter
    }
  }

  // The quoted cell that starts at `pos`: where it ends (at a delimiter or the line's end), or
  // npos when its closing quote does not come before the end of the input. A cell that runs on
  // over a line end leaves `zeile` at the line where it closes.
  std::size_t leseZitierteZelle(std::string_view& zeile, std::size_t pos) {
    std::string& kopie = kopieDerZelle();
    kopie.clear();
    bool mitKopie = false;
    std::size_t anfang = pos + 1;
    for (;;) {
      const auto* anf =
          static_cast<const char*>(std::memchr(zeile.data() + anfang, '"', zeile.size() - anfang));
      if (anf == nullptr) {
        if (quelle().amEnde()) {
          return std::string_view::npos;
        }
        // The cells before it point into this line: they are kept as copies.
        sichereZellen();
        kopie.append(zeile.substr(anfang));
        kopie += '\n';
        mitKopie = true;
        umbrueche_.push_back(zellen_.size());
        zeile = quelle().leseZeile();
        anfang = 0;
        continue;
      }
      const auto stelle = static_cast<std::size_t>(anf - zeile.data());
      if (stelle + 1 < zeile.size() && zeile[stelle + 1] == '"') {
        kopie.append(zeile.substr(anfang, stelle + 1 - anfang));
        mitKopie = true;
        anfang = stelle + 2;
        continue;
      }
      // Anything between the closing quote and the delimiter is kept as it stands (nearly always
      // nothing).
      std::size_t ende = stelle + 1;
      if (ende < zeile.size() && zeile[ende] != trenner_) {
        ende = zeile.find(trenner_, ende);
        ende = ende == std::string_view::npos ? zeile.size() : ende;
      }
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

  // The cells read so far as copies of their own, before the line they stand in is left.
  void sichereZellen() {
    while (kopien_.size() < zellen_.size()) {
      kopien_.emplace_back();
    }
    for (std::size_t i = 0; i < zellen_.size(); ++i) {
      if (zellen_[i].data() != kopien_[i].data()) {
        kopien_[i].assign(zellen_[i]);
        zellen_[i] = kopien_[i];
      }
    }
  }

  // A cell of a part holds a line break, which a question file cannot: said for each.
  bool ohneUmbruchInTeilen(std::size_t reihe) {
    if (umbrueche_.empty()) {
      return true;
    }
    bool gut = true;
    for (std::size_t rolle = 0; rolle < kZeilenJeSatz; ++rolle) {
      if (std::find(umbrueche_.begin(), umbrueche_.end(), spalten_[rolle]) != umbrueche_.end()) {
        meldungen().fehler(reihe, "Spalte " + spaltenname(spalten_[rolle]) + " (" +
                                      std::string(kRollennamen[rolle]) +
                                      ") enthaelt einen Zeilenumbruch; eine Fragendatei kann "
                                      "keinen halten");
        gut = false;
      }
    }
    return gut;
  }

  [[nodiscard]] std::string_view zelle(std::size_t rolle) const { return zellen_[spalten_[rolle]]; }

  // The errors of a row; true when it can become a question. The right answer is a number, a
  // letter, or the text of exactly one answer.
  bool pruefe(std::size_t reihe) {
    bool gut = true;
    if (zelle(0).empty()) {
      meldungen().fehler(reihe,
                         "die Frage ist leer; in einer Fragendatei beendet eine leere "
                         "Frage die Liste");
      gut = false;
    }
    const std::array<std::string_view, 4> antworten = {zelle(1), zelle(2), zelle(3), zelle(4)};
    const std::string_view loesung = zelle(5);
    wert_ = loesungAus(loesung);
    const int text = trifftAntwort(loesung, antworten);
    if (wert_ != 0) {
      if (text > 0 && text != wert_) {
        meldungen().warnung(reihe, "Loesung " + meldungen().zitat(loesung) + " gilt als Antwort " +
                                       std::to_string(wert_) + ", ist aber der Text von Antwort " +
                                       std::to_string(text));
      }
    } else if (text > 0) {
      wert_ = text;
    } else if (text < 0) {
      meldungen().fehler(reihe,
                         "Loesung " + meldungen().zitat(loesung) +
                             " ist der Text von mehr als einer Antwort; welche ist richtig?");
      gut = false;
    } else {
      meldungen().fehler(reihe, "Loesung " + meldungen().zitat(loesung) +
                                    " ist keine der Zahlen 1 bis 4, keiner der Buchstaben A bis D "
                                    "und keine der vier Antworten");
      gut = false;
    }
    return gut;
  }

  void fuelle(Wandelfrage& satz, std::size_t reihe, bool amDateiende) const {
    satz.text = zelle(0);
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = zelle(i + 1);
    }
    satz.wert = wert_;
    satz.loesung = loesungsziffer(wert_);
    satz.zeilen.fill(reihe);
    satz.vorhanden = kZeilenJeSatz;
    satz.ohneZeilenende = amDateiende;
  }

  static constexpr std::size_t kKeine = std::numeric_limits<std::size_t>::max();

  char trenner_ = 0;
  bool erste_ = true;
  bool mitKopf_ = false;
  bool kopfFalsch_ = false;
  std::size_t reihe_ = 0;
  int wert_ = 0;
  // Where the question, the answers and the right answer stand; without a header, in this order.
  std::array<std::size_t, kZeilenJeSatz> spalten_ = {0, 1, 2, 3, 4, 5};
  // A row has at least as many cells as the parts need and at most as many as the header has.
  std::size_t breiteMin_ = kZeilenJeSatz;
  std::size_t breiteMax_ = kZeilenJeSatz;
  std::vector<bool> namenlos_;  // columns without a name whose filling is not yet said
  std::size_t ungesagt_ = 0;    // how many of namenlos_ are still to be said
  Zellen zellen_;
  std::vector<std::size_t> umbrueche_;  // the cells of the row that hold a line break
  std::deque<std::string> kopien_;
};

class Tabellenschreiber : public Schreiber {
 public:
  Tabellenschreiber(Ausgabepuffer& aus, char trenner)
      : Schreiber(aus),
        trenner_(trenner),
        trennerExtra_(kMitAnfuehrung.find(trenner) == std::string_view::npos) {}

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
  void schreibeSatz(const Wandelfrage& satz) override {
    const std::array<std::string_view, kZeilenJeSatz> zellen = zeilenVon(satz);
    // Most rows have no cell that needs quotes: written at once, as they stand.
    std::size_t groesse = kZeilenJeSatz - 1;
    bool schlicht = true;
    for (const std::string_view zelle : zellen) {
      groesse += zelle.size();
      schlicht = schlicht && !mussInAnfuehrung(zelle);
    }
    if (schlicht) {
      Satzbau bau(aus(), groesse);
      bau.schreibe(zellen[0]);
      for (std::size_t i = 1; i < kZeilenJeSatz; ++i) {
        bau.schreibe(trenner_);
        bau.schreibe(zellen[i]);
      }
      return;
    }
    schreibeZelle(zellen[0]);
    for (std::size_t i = 1; i < kZeilenJeSatz; ++i) {
      aus().schreibe(trenner_);
      schreibeZelle(zellen[i]);
    }
  }
  void schreibeZeilenende() override { aus().schreibe("\r\n"); }

 private:
  [[nodiscard]] bool mussInAnfuehrung(std::string_view zelle) const {
    if (zelle.empty()) {
      return false;
    }
    if (zelle.front() == ' ' || zelle.back() == ' ') {
      return true;
    }
    // A lambda, not the function itself: a pointer would be called for each step, not inlined.
    return !bytewort::keinesVon(zelle, [](bytewort::Sechzehn bytes) {
      return bytewort::gleichEinem<kMitAnfuehrung>(bytes);
    }) || (trennerExtra_ && zelle.find(trenner_) != std::string_view::npos);
  }

  void schreibeZelle(std::string_view zelle) {
    if (!mussInAnfuehrung(zelle)) {
      aus().schreibe(zelle);
      return;
    }
    aus().schreibe('"');
    for (std::size_t anf = zelle.find('"'); anf != std::string_view::npos; anf = zelle.find('"')) {
      aus().schreibe(zelle.substr(0, anf + 1));
      aus().schreibe('"');
      zelle.remove_prefix(anf + 1);
    }
    aus().schreibe(zelle);
    aus().schreibe('"');
  }

  // A cell with one of these goes in quotes: the delimiters a reader might guess, a quote, a line
  // end; and the delimiter, if it is another.
  static constexpr std::string_view kMitAnfuehrung = ";,\t\"\r\n";
  char trenner_;
  bool trennerExtra_;  // the delimiter is none of those: a cell is searched for it as well
};

std::unique_ptr<Leser> erzeugeLeser(const Leseauftrag& auftrag) {
  return std::make_unique<Tabellenleser>(auftrag);
}

std::unique_ptr<Schreiber> erzeugeSchreiber(const Schreibauftrag& auftrag) {
  return std::make_unique<Tabellenschreiber>(auftrag.aus,
                                             endetAuf(auftrag.ausgabe, ".tsv") ? '\t' : ';');
}

}  // namespace

const Format kTabelle = {
    "csv",
    "Tabelle (csv)",
    "Tabelle",
    {".csv", ".tsv"},
    false,
    false,
    erkenneTabelle,
    1,
    erzeugeLeser,
    nullptr,
    false,
    erzeugeSchreiber,
    false,
    true,
    // A cell in quotes holds a CR as it stands.
    {true, true, true, true, {}, {}},
    nullptr,
    false,
    false,
};
