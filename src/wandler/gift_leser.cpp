// SPDX-License-Identifier: MIT
#include "wandler/gift_leser.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/zeilenleser.h"
#include "text/bytewort.h"
#include "text/kodierung.h"
#include "text/utf8.h"
#include "wandler/gewicht.h"
#include "wandler/gift_zeichen.h"
#include "wandler/html.h"
#include "wandler/leser.h"
#include "wandler/texte.h"

namespace {

// Every byte outside ASCII is part of a UTF-8 character.
bool istGanzUtf8(std::string_view zeile) {
  for (std::size_t pos = 0; pos < zeile.size();) {
    if (static_cast<unsigned char>(zeile[pos]) < 0x80U) {
      ++pos;
      continue;
    }
    const std::size_t laenge = laengeUtf8(zeile.substr(pos));
    if (laenge == 0) {
      return false;
    }
    pos += laenge;
  }
  return true;
}

enum class Textformat { einfach, html };

constexpr std::string_view kRueckstrich = "\\";
// What the reader looks for, each set starting with the backslash (gift_zeichen.h).
constexpr std::string_view kRueckstrichOderZeilenende = "\\\n";
constexpr std::string_view kDoppelpunkt = "\\:";
// What counts in a question, for the walk over its bytes: outside the answer block a backslash, a
// brace and the line feed, inside it also the characters that start or part answers, and once the
// walk has ended the line feed.
constexpr std::string_view kAusserhalb = "\\{}\n";
constexpr std::string_view kImBlock = "\\{}=~#-\n";
constexpr std::string_view kZeilenende = "\n";
// The end of a question's name, and of its line.
constexpr std::string_view kNamensende = "\\:\n";

// `text` without GIFT's white space at either end; a text is short and its ends mostly not blank,
// so a byte at a time.
std::string_view ohneLeerraum(std::string_view text) {
  const char* anfang = text.data();
  const char* ende = anfang + text.size();
  while (anfang != ende && istGiftLeerraum(*anfang)) {
    ++anfang;
  }
  while (ende != anfang && istGiftLeerraum(ende[-1])) {
    --ende;
  }
  return {anfang, static_cast<std::size_t>(ende - anfang)};
}

// The first `folge` (`::`) whose first character no backslash escapes, at or after `ab`.
template <const std::string_view& kMenge>
std::size_t findeFolge(std::string_view text, std::string_view folge, std::size_t ab) {
  for (std::size_t pos = findeUnmaskiertIn<kMenge>(text, ab); pos != std::string_view::npos;
       pos = findeUnmaskiertIn<kMenge>(text, pos + 1)) {
    if (text.substr(pos, folge.size()) == folge) {
      return pos;
    }
  }
  return std::string_view::npos;
}

// Takes a format marker off the start of `text` (after blanks); html or not. Inlined: most texts
// have none, which `giftMarke` tells without a call.
[[gnu::always_inline]] inline Textformat nimmFormat(std::string_view& text, Textformat vorgabe) {
  const std::string_view marke = giftMarke(text);
  if (marke.empty()) {
    return vorgabe;
  }
  text.remove_prefix(giftMarkenlaenge(text));
  return marke == kGiftHtml ? Textformat::html : Textformat::einfach;
}

// Whether a backslash before `zeichen` makes it stand for itself: a few comparisons (a search of
// the set would be a library call).
bool istMaskiert(char zeichen) {
  return std::any_of(kGiftMaskiert.begin(), kGiftMaskiert.end(),
                     [zeichen](char maskiert) { return maskiert == zeichen; });
}

// `roh` with GIFT's escapes resolved: `roh` itself where it has no backslash (most texts), else a
// view of `zwischen`, which then holds the text made.
std::string_view loeseMaskierungen(std::string_view roh, std::string& zwischen) {
  const auto findeRueckstrich = [roh](std::size_t ab) {
    const char* const ende = roh.data() + roh.size();
    const char* stelle = bytewort::findeEines<kRueckstrich>(roh.data() + ab, ende);
    return stelle == ende ? std::string_view::npos : static_cast<std::size_t>(stelle - roh.data());
  };
  std::size_t pos = findeRueckstrich(0);
  if (pos == std::string_view::npos) {
    return roh;
  }
  zwischen.clear();
  std::size_t von = 0;
  for (; pos != std::string_view::npos; pos = findeRueckstrich(von)) {
    zwischen.append(roh.substr(von, pos - von));
    const bool hatFolge = pos + 1 < roh.size();
    const char folgt = hatFolge ? roh.substr(pos + 1, 1).front() : '\0';
    if (hatFolge && istMaskiert(folgt)) {
      zwischen += folgt;
      von = pos + 2;
    } else if (hatFolge && folgt == 'n') {
      zwischen += '\n';
      von = pos + 2;
    } else {
      zwischen += '\\';
      von = pos + 1;
    }
  }
  zwischen.append(roh.substr(von));
  return zwischen;
}

// The first backslash or line feed from `von` on, where none stands from `suchEnde` on; else
// `ende`.
const char* naechsteSonderstelle(const char* von, const char* suchEnde, const char* ende) {
  const char* stelle =
      von < suchEnde ? bytewort::findeEines<kRueckstrichOderZeilenende>(von, suchEnde) : suchEnde;
  return stelle == suchEnde ? ende : stelle;
}

// Room for `groesse` bytes at the start of `ziel`, which only grows.
char* machePlatz(std::string& ziel, std::size_t groesse) {
  if (ziel.size() < groesse) {
    ziel.resize(groesse);
  }
  return ziel.data();
}

// A plain text from `stelle`, its first backslash or line break, on: escapes resolved and line
// breaks joined into `ziel` in one walk, trimmed. The bytes before `stelle` are copied as they
// are, and so are those from `suchEnde` on, where no backslash or line feed is left to find. The
// text made is never longer than `roh` (an escape, and a line break with the blanks around it, each
// become one byte): it is written into room made once, `ziel` only grows for a longer text than any
// before, and the view returned holds the text.
std::string_view loeseUndVerbinde(std::string_view roh, const char* stelle, const char* suchEnde,
                                  std::string& ziel) {
  const char* const rohEnde = roh.data() + roh.size();
  char* const anfang = machePlatz(ziel, roh.size());
  char* aus = anfang;
  const auto kopiere = [&aus](const char* von, const char* bis) {
    const auto laenge = static_cast<std::size_t>(bis - von);
    std::memcpy(aus, von, laenge);
    aus += laenge;
  };
  kopiere(roh.data(), stelle);
  while (stelle != rohEnde) {
    bool umbruch = *stelle == '\n';
    const char folgt = rohEnde - stelle >= 2 ? stelle[1] : '\0';  // NUL: none, and no escape
    if (umbruch) {
      ++stelle;
    } else if (istMaskiert(folgt)) {
      *aus++ = folgt;
      stelle += 2;
    } else if (folgt == 'n') {
      umbruch = true;  // `\n` stands for a line break
      stelle += 2;
    } else {
      *aus++ = '\\';
      ++stelle;
    }
    if (umbruch) {
      // A line break with the blanks around it is one blank; `\n` counts among them.
      while (aus != anfang && (aus[-1] == ' ' || aus[-1] == '\t')) {
        --aus;
      }
      while (stelle != rohEnde &&
             (istGiftLeerraum(*stelle) ||
              (*stelle == '\\' && rohEnde - stelle >= 2 && stelle[1] == 'n'))) {
        stelle += *stelle == '\\' ? 2 : 1;
      }
      *aus++ = ' ';
    }
    const char* naechste = naechsteSonderstelle(stelle, suchEnde, rohEnde);
    kopiere(stelle, naechste);
    stelle = naechste;
  }
  return ohneLeerraum(std::string_view(anfang, static_cast<std::size_t>(aus - anfang)));
}

// Where a text's backslashes and line feeds stand, as the walk over its question found them: from
// `erste` to just before `ende` (the same place: none). Not known: `erste` is null.
struct Sonderstellen {
  const char* erste = nullptr;
  const char* ende = nullptr;
};

// The text a GIFT text stands for: escapes resolved, then as plain text a line break with the
// blanks around it one blank, or HTML made plain text; trimmed. A view of `roh` where nothing is
// to be resolved (most texts), else of `ziel`, which holds the text made; `zwischen` is room for
// the steps between. What HTML showed that plain text cannot is added to `verlust`. Where
// `stellen` are known, a plain text's bytes are not searched again.
std::string_view alsText(std::string_view roh, Textformat format, HtmlVerlust& verlust,
                         std::string& ziel, std::string& zwischen, Sonderstellen stellen = {}) {
  if (format == Textformat::html) {
    ziel = htmlAlsText(loeseMaskierungen(roh, zwischen), &verlust);
    return ziel;
  }
  // A plain text is trimmed in the end, and a line break among the blanks at either end makes no
  // difference to what is left: those blanks go first. Then one look for a backslash or a line
  // break, which most texts have neither of: they need no copy.
  roh = ohneLeerraum(roh);
  const char* von = roh.data();
  const char* bis = roh.data() + roh.size();
  if (stellen.erste != nullptr) {
    von = std::max(von, stellen.erste);
    bis = std::min(bis, stellen.ende);
  }
  const char* stelle = bis;
  if (von < bis) {
    // The walk's first, where the trimmed text holds it, is the text's first: no look needed.
    stelle =
        von == stellen.erste ? von : bytewort::findeEines<kRueckstrichOderZeilenende>(von, bis);
  }
  if (stelle == bis) {
    return roh;
  }
  return loeseUndVerbinde(roh, stelle, bis, ziel);
}

// A block that holds no choices: its kind, or "" when its answers are to be read. `raute` is
// where its first unescaped `#` stands (npos: none).
std::string_view sonderform(std::string_view block, std::size_t raute) {
  const std::string_view inhalt = ohneLeerraum(block);
  if (inhalt.empty()) {
    return "eine Freitextfrage (leerer Antwortblock)";
  }
  // Only blanks stand before `inhalt`, and a `#` is none.
  const auto vorn = static_cast<std::size_t>(inhalt.data() - block.data());
  const std::string_view vorRueckmeldung =
      ohneLeerraum(inhalt.substr(0, raute == std::string_view::npos ? raute : raute - vorn));
  // Only a short word can be one of these.
  if (vorRueckmeldung.size() <= 5) {
    std::array<char, 5> wort{};
    const std::size_t laenge = std::min(vorRueckmeldung.size(), wort.size());
    for (std::size_t i = 0; i < laenge; ++i) {
      const char z = vorRueckmeldung[i];
      wort.at(i) = z >= 'a' && z <= 'z' ? static_cast<char>(z - 32) : z;
    }
    const std::string_view gross(wort.data(), laenge);
    if (gross == "T" || gross == "TRUE" || gross == "F" || gross == "FALSE") {
      return "eine Wahr-Falsch-Frage";
    }
  }
  if (inhalt[0] == '#') {
    return "eine numerische Frage";
  }
  return "";
}

struct Antwort {
  std::string_view text;
  HtmlVerlust verlust;     // what its HTML showed that plain text cannot
  std::size_t stelle = 0;  // of its `=` or `~` in the question
  bool richtig = false;
};

class Giftleser : public Zeilenformatleser {
 public:
  using Zeilenformatleser::Zeilenformatleser;

  bool naechster(Wandelfrage& satz) override {
    while (leseFrage()) {
      if (wandleFrage(satz)) {
        return true;
      }
    }
    return false;
  }

 private:
  // Reads the lines of the next question, joined with line feeds, into `frage`; false at the end
  // of the input. While they follow one another in the input unchanged, they stay where the input
  // holds them and `frageAnsicht_` is a view of them: no copy, also of a line of a gigabyte. A
  // comment among them, a line read as Windows-1252, a carriage return before a line feed or the
  // byte order mark make it a copy (`frage_`).
  bool leseFrage() {
    frage_.clear();
    zeilennummern_.clear();
    ohneZeilenende_ = false;
    kopiert_ = false;
    laenge_ = 0;
    quelle().halteAb();
    if (leseFrageAmStueck()) {
      return true;
    }
    while (!quelle().amEnde()) {
      const std::string_view gelesen = quelle().leseZeile();
      const bool letzteOhneEnde = quelle().amEnde() && !gelesen.empty();
      const std::string_view inUtf8 = alsUtf8(ohneBom(gelesen));
      const Zeilenart art = artDerZeile(inUtf8);
      if (art == Zeilenart::leer && !zeilennummern_.empty()) {
        break;
      }
      if (art != Zeilenart::frage) {
        if (zeilennummern_.empty()) {
          quelle().halteAb();  // the question starts further on
        } else {
          kopiereGehaltene();
        }
        continue;
      }
      nimmZeile(gelesen, inUtf8);
      ohneZeilenende_ = letzteOhneEnde;
    }
    frageAnsicht_ = kopiert_ ? std::string_view(frage_) : quelle().gehalten().substr(0, laenge_);
    return !zeilennummern_.empty();
  }

  // Most questions: the next one lies whole in the run of lines at hand, with the blank line after
  // it, and stands there as it is read (UTF-8 by the input's verdict, no byte order mark, no
  // comment among its lines, no carriage return at their ends, its name closed on its first
  // line). Then one walk over its bytes finds its line feeds and what counts in it (`laufe`),
  // and it is taken at once, a view of the input whose lines are numbered on from its first
  // (`zeilennummern_` stays empty); else nothing is taken, and `leseFrage` reads the question line
  // by line. Flattened, so that the walk's parts are inlined here: GCC made the part inside the
  // block a call of its own, where each step read the walk's fields through pointers.
  [[gnu::flatten]] bool leseFrageAmStueck() {
    if (quelle().nummer() == 0 || bom_ || quelle().kodierungszeile() != 0) {
      return false;
    }
    const std::string_view rest = quelle().abschnittsrest();
    const char* const restEnde = rest.data() + rest.size();
    std::size_t zeilen = 0;
    // Blank lines and comments before the question are skipped: a line's kind is known from
    // its first bytes, and only a skipped line's end is looked for.
    const char* frage = rest.data();  // the question's first line
    while (artDerZeile(frage, restEnde) != Zeilenart::frage) {
      const char* zeilenende = findeZeilenende(frage, restEnde);
      if (zeilenende == restEnde) {
        return false;
      }
      ++zeilen;
      frage = zeilenende + 1;
    }
    const std::size_t ersteZeile = quelle().nummer() + zeilen + 1;
    // Its name, closed on its first line (after blanks it holds a byte that is none).
    const char* text = frage;
    while (istGiftLeerraum(*text)) {
      ++text;
    }
    if (restEnde - text >= 2 && text[0] == ':' && text[1] == ':') {
      const char* name = findeNamensende(text + 2, restEnde);
      if (name == nullptr) {
        return false;
      }
      text = name + 2;
    }
    // Its lines: each is looked at at its line feed, from its first bytes. A blank line ends the
    // question; a comment or a carriage return leaves it to the reading line by line.
    const char* zeile = frage;  // the line whose line feed comes next
    const char* frageEnde = nullptr;
    bool fertig = false;
    Blocklauf& lauf = lauf_;
    beginneLauf(lauf, frage, restEnde, static_cast<std::size_t>(text - frage));
    const auto weiter = [&](const char* stelle) {
      const Zeilenart art = artDerZeileBis(zeile, stelle);
      if (art == Zeilenart::frage && stelle[-1] != '\r') {  // a question's line is never empty
        zeile = stelle + 1;
        frageEnde = stelle;
        return true;
      }
      fertig = art == Zeilenart::leer;
      zeile = stelle + 1;
      return false;
    };
    laufe(lauf, text, restEnde, weiter);
    if (!fertig) {
      return false;
    }
    // Its lines, the blank line after it, and those skipped before it.
    zeilen += lauf.zeilen + 1;
    quelle().nimmZeilen(static_cast<std::size_t>(zeile - rest.data()), zeilen);
    frageAnsicht_ = std::string_view(frage, static_cast<std::size_t>(frageEnde - frage));
    ersteZeile_ = ersteZeile;
    // What the walk found past the question's end (only blanks) counts for nothing.
    gelaufen_ = true;
    text_ = static_cast<std::size_t>(text - frage);
    return true;
  }

  // The end `::` of a question's name, from `von` on: null where its line (or the bytes at hand)
  // ends first. A backslash escapes the byte after it, but not a line's end.
  static const char* findeNamensende(const char* von, const char* ende) {
    for (const char* p = bytewort::findeEines<kNamensende>(von, ende); p != ende;
         p = bytewort::findeEines<kNamensende>(p, ende)) {
      if (*p == '\n' || (*p == '\\' && ende - p >= 2 && p[1] == '\n')) {
        return nullptr;
      }
      if (*p == ':' && ende - p >= 2 && p[1] == ':') {
        return p;
      }
      p += *p == '\\' && ende - p >= 2 ? 2 : 1;
    }
    return nullptr;
  }

  enum class Zeilenart { leer, uebersprungen, frage };

  // Whether a line is blank, a comment or a category (skipped), or a line of a question: its
  // first bytes that are no blank tell. [zeile, ende) is a line as read, or the bytes from a
  // line's start on, over its line end (a line feed, or a carriage return and a line feed) and
  // what follows: then the kind is known from its first bytes, before its end is found.
  static Zeilenart artDerZeile(const char* zeile, const char* ende) {
    const char* p = zeile;
    while (p != ende && (*p == ' ' || *p == '\t')) {
      ++p;
    }
    if (p == ende || *p == '\n' || (*p == '\r' && ende - p >= 2 && p[1] == '\n')) {
      return Zeilenart::leer;
    }
    // Most lines: a first byte that starts neither a comment nor a category, and nothing to
    // compare.
    if (*p != '/' && *p != '$') {
      return Zeilenart::frage;
    }
    const std::string_view text(p, static_cast<std::size_t>(ende - p));
    if (text.substr(0, 2) == "//" || text.substr(0, 10) == "$CATEGORY:") {
      return Zeilenart::uebersprungen;
    }
    return Zeilenart::frage;
  }
  static Zeilenart artDerZeile(std::string_view zeile) {
    return artDerZeile(zeile.data(), zeile.data() + zeile.size());
  }
  // The same for a line whose line feed stands at `zeilenende`, as the walk over a question finds
  // it, for every line: the line feed ends the blanks at the latest, so they need no bound, and a
  // first other byte above `/` (most lines) starts neither a blank line nor a comment nor a
  // category.
  static Zeilenart artDerZeileBis(const char* zeile, const char* zeilenende) {
    const char* p = zeile;
    while (*p == ' ' || *p == '\t') {
      ++p;
    }
    if (static_cast<unsigned char>(*p) > '/') {
      return Zeilenart::frage;
    }
    return artDerZeile(p, zeilenende + 1);
  }

  // The first line without the byte order mark in front of it.
  std::string_view ohneBom(std::string_view zeile) {
    if (quelle().nummer() == 1 && zeile.substr(0, kBom.size()) == kBom) {
      zeile.remove_prefix(kBom.size());
      bom_ = true;
    }
    return zeile;
  }

  // From here on the question is a copy: its lines held so far go into `frage_`.
  void kopiereGehaltene() {
    if (!kopiert_) {
      frage_.assign(quelle().gehalten().substr(0, laenge_));
      kopiert_ = true;
    }
  }

  // A line of the question, `gelesen` as read and `inUtf8` as the question takes it.
  void nimmZeile(std::string_view gelesen, std::string_view inUtf8) {
    // Still one piece with the lines before: read as it stands, and right after their line feed
    // (a carriage return before it would be no part of the question).
    const bool folgt =
        inUtf8.data() == gelesen.data() && inUtf8.size() == gelesen.size() &&
        quelle().gehalten().size() == laenge_ + (zeilennummern_.empty() ? 0 : 1) + gelesen.size();
    if (!folgt) {
      kopiereGehaltene();
    }
    if (!zeilennummern_.empty()) {
      ++laenge_;
      if (kopiert_) {
        frage_ += '\n';
      }
    }
    zeilennummern_.push_back(quelle().nummer());
    laenge_ += inUtf8.size();
    if (kopiert_) {
      frage_ += inUtf8;
    }
  }

  // A line as UTF-8: a line with a byte that is not UTF-8 is read as Windows-1252, said once.
  // A file that mixes the two is an error of every input (wandler.cpp); with a byte order mark
  // the file says it is UTF-8, and such a byte is an error here.
  std::string_view alsUtf8(std::string_view zeile) {
    // The input's encoding verdict covers the lines read so far: while it is not Windows-1252,
    // each of them is UTF-8, and needs no look of its own (but after a byte order mark, which
    // ends the verdict's looking).
    if ((quelle().kodierungszeile() == 0 && !bom_) ||
        bytewort::nurAscii(zeile.data(), zeile.data() + zeile.size()) || istGanzUtf8(zeile)) {
      return zeile;
    }
    const std::size_t nummer = quelle().nummer();
    if (bom_) {
      if (!bomGemeldet_) {
        bomGemeldet_ = true;
        meldungen().fehler(nummer,
                           "ein Byte, das kein UTF-8 ist, in einer Datei mit Byte-Order-Mark "
                           "(UTF-8); bitte die Datei als UTF-8 speichern");
      }
      return zeile;
    }
    if (!cp1252Gemeldet_) {
      cp1252Gemeldet_ = true;
      if (quelle().utf8zeile() == 0) {
        meldungen().hinweis(nummer,
                            "Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); die "
                            "Texte werden als UTF-8 geschrieben");
      }
    }
    umgewandelt_ = nachUtf8(zeile, Kodierung::cp1252);
    return umgewandelt_;
  }

  // The number in the file of the question's line `index` (0: its first).
  [[nodiscard]] std::size_t nummerDerZeile(std::size_t index) const {
    return zeilennummern_.empty() ? ersteZeile_ + index : zeilennummern_[index];
  }
  // The line of a place in the question's lines as joined (`frageAnsicht_`): for a message, so
  // its line feeds are counted here.
  [[nodiscard]] std::size_t zeileVon(std::size_t stelle) const {
    const std::string_view davor = frageAnsicht_.substr(0, stelle);
    return nummerDerZeile(static_cast<std::size_t>(std::count(davor.begin(), davor.end(), '\n')));
  }

  // A question the game cannot ask: an error, or left out.
  bool unbrauchbar(std::size_t zeile, const std::string& grund) {
    lasseAusOderMelde(zeile, grund, kNurVierAntworten);
    return false;
  }

  // What an HTML text showed that the question file loses: a `Hinweis`. `antwort` 0 is the
  // question, 1 to 4 its answers; the name is made only for a loss.
  void meldeVerlust(std::size_t zeile, std::size_t antwort, const HtmlVerlust& verlust) {
    if (verlust.bild || verlust.formel || verlust.tabelle) {
      meldeVerlustAn(zeile, antwort, verlust);
    }
  }
  // Apart, so that the look above costs no call for the many texts without a loss.
  void meldeVerlustAn(std::size_t zeile, std::size_t antwort, const HtmlVerlust& verlust) {
    const std::string was = antwort == 0 ? "die Frage" : "Antwort " + std::to_string(antwort);
    if (const std::string text = beschreibeVerlust(was, verlust); !text.empty()) {
      meldungen().hinweis(zeile, text);
    }
  }

  bool kaputt(std::size_t zeile, const std::string& grund) {
    meldungen().fehler(zeile, grund);
    return false;
  }

  bool wandleFrage(Wandelfrage& satz) {
    const std::string_view frage = frageAnsicht_;
    const std::size_t zeile = nummerDerZeile(0);
    // Its text after its name, and what counts in it: found by the walk that found its lines,
    // else here.
    std::size_t anfang = text_;
    if (!std::exchange(gelaufen_, false)) {
      // A question holds a byte that is no white space (leseFrage).
      anfang = static_cast<std::size_t>(ohneLeerraum(frage).data() - frage.data());
      if (frage.substr(anfang, 2) == "::") {
        const std::size_t ende = findeFolge<kDoppelpunkt>(frage, "::", anfang + 2);
        if (ende == std::string_view::npos) {
          return kaputt(zeile, "der Name der Frage (::) wird nicht geschlossen");
        }
        anfang = ende + 2;
      }
      laufeUeberFrage(frage, anfang);
    }
    const Klammern& klammern = lauf_.klammern;
    const std::size_t auf = klammern.auf;
    const std::size_t zu = klammern.zu;
    if (auf == std::string_view::npos) {
      return unbrauchbar(zeile, "eine Beschreibung ohne Antworten");
    }
    if (frage[auf] == '}') {
      return kaputt(zeileVon(auf), "eine schliessende Klammer } ohne oeffnende");
    }
    if (zu == std::string_view::npos || frage[zu] == '{') {
      return kaputt(zeileVon(auf), "der Antwortblock { wird nicht mit } geschlossen");
    }
    if (klammern.weitere) {
      return kaputt(zeileVon(zu), "nach dem Antwortblock steht ein zweiter { oder }");
    }
    // The text: before the answers, and in the missing-word form a gap and what follows.
    std::string_view vor = frage.substr(anfang, auf - anfang);
    const std::string_view nach = frage.substr(zu + 1);
    const Textformat format = nimmFormat(vor, Textformat::einfach);
    htmlGelesen_ = format == Textformat::html;
    std::string_view roh = vor;
    // Where its backslashes and line feeds stand the walk has seen, but not in a copy.
    Sonderstellen stellen;
    if (lauf_.erstesImText != std::string_view::npos) {
      stellen = {frage.data() + lauf_.erstesImText, frage.data() + lauf_.nachLetztemImText};
    } else {
      stellen = {vor.data(), vor.data()};
    }
    if (!ohneLeerraum(nach).empty()) {
      roh_.assign(vor);
      roh_ += "_____";
      roh_ += nach;
      roh = roh_;
      stellen = {};
    }
    HtmlVerlust verlust;
    const std::string_view text = alsText(roh, format, verlust, texte_[0], zwischen_, stellen);
    if (text.empty()) {
      return kaputt(zeile,
                    "die Frage hat keinen Text; in einer Fragendatei beendet eine leere "
                    "Frage die Liste");
    }
    std::array<Antwort, 4>& antworten = antworten_;
    if (!leseAntworten(frage, auf + 1, zu, format, zeile, antworten)) {
      return false;
    }
    satz.text = text;
    satz.zeilen[0] = zeile;
    for (std::size_t i = 0; i < 4; ++i) {
      satz.zeilen[i + 1] = nummerDerZeile(marken_[i].zeile);
    }
    // Said only of a question that is taken, and only HTML loses anything.
    if (htmlGelesen_) {
      meldeVerlust(zeile, 0, verlust);
      for (std::size_t i = 0; i < 4; ++i) {
        meldeVerlust(satz.zeilen[i + 1], i + 1, antworten[i].verlust);
      }
    }
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = antworten[i].text;
      if (antworten[i].richtig) {
        satz.wert = static_cast<std::int32_t>(i + 1);
        satz.loesung = loesungsziffer(static_cast<std::int32_t>(i + 1));
        satz.zeilen[5] = satz.zeilen[i + 1];
      }
    }
    satz.vorhanden = 6;
    satz.ohneZeilenende = ohneZeilenende_;
    return true;
  }

  // Where the answer block starts and ends (each npos when not found), and whether a brace
  // follows it.
  struct Klammern {
    std::size_t auf = std::string_view::npos;  // its `{`, or a `}` without one
    std::size_t zu = std::string_view::npos;   // its `}`, or a `{` inside it
    bool weitere = false;
  };

  // Where an answer starts (its `=` or `~` in the block), the line of the question it is on, and
  // its first backslash or line feed in the block (npos: none before the next mark).
  struct Marke {
    std::size_t stelle;
    std::size_t zeile;
    std::size_t sonder;
  };

  // The walk over a question's bytes that count, from its text on (after its name), in its parts:
  // before the answer block the backslashes and line feeds of its text and a brace; inside the
  // block every unescaped character that counts, for `leseAntworten` (where each answer starts,
  // on which line, and its first backslash or line feed; the `#` of feedback; the first `->`:
  // into `marken_`, `rauten_`, `pfeil_`); after it a brace; and in all of them the line feeds. At
  // the first brace out of place it ends, but for the line feeds.
  struct Blocklauf {
    const char* anfang = nullptr;      // the question's first byte
    const char* ende = nullptr;        // one past its last
    const char* unmaskiert = nullptr;  // a byte before it was escaped
    std::size_t block = 0;             // where the block's inside starts
    std::size_t zeilen = 0;            // line feeds passed
    // The first backslash or line feed of the text before the block, and one past the last.
    std::size_t erstesImText = std::string_view::npos;
    std::size_t nachLetztemImText = 0;
    Klammern klammern;
    // The last answer mark has no backslash or line feed after it yet.
    bool markeOhneSonder = false;
    bool tilde = false;   // an answer mark `~` was seen
    bool gleich = false;  // and `=`
  };
  void beginneLauf(Blocklauf& lauf, const char* anfang, const char* ende, std::size_t von) {
    marken_.clear();
    rauten_.clear();
    pfeil_ = std::string_view::npos;
    lauf.anfang = anfang;
    lauf.ende = ende;
    lauf.unmaskiert = anfang + von;
    lauf.block = 0;
    lauf.zeilen = 0;
    lauf.erstesImText = std::string_view::npos;
    lauf.nachLetztemImText = 0;
    lauf.klammern = Klammern();
    lauf.markeOhneSonder = false;
    lauf.tilde = false;
    lauf.gleich = false;
  }

  // A line feed at `stelle`, which no backslash escapes: counted where `weiter` lets the walk go
  // on.
  template <typename Weiter>
  static bool zaehleZeile(Blocklauf& lauf, const char* stelle, Weiter& weiter) {
    if (!weiter(stelle)) {
      return false;
    }
    ++lauf.zeilen;
    return true;
  }
  // A backslash or line feed at `pos` of the text before the block: noted for its resolving.
  static void merkeImText(Blocklauf& lauf, std::size_t pos) {
    lauf.erstesImText = std::min(lauf.erstesImText, pos);
    lauf.nachLetztemImText = pos + 1;
  }
  // A backslash or line feed inside the block at `pos`: the first after the last answer mark is
  // noted with it. An earlier mark has none before the mark after it.
  void merkeImBlock(Blocklauf& lauf, std::size_t pos) {
    if (lauf.markeOhneSonder) {
      marken_.back().sonder = pos - lauf.block;
      lauf.markeOhneSonder = false;
    }
  }

  // The walk from `von` to `bis` over `lauf`'s question, each part with only the bytes that count
  // there: outside the block four, inside it eight, once it has ended the line feed. At each line
  // feed `weiter(stelle)` is asked first: false stops the walk there, uncounted. Returns where it
  // stopped, else `bis`.
  template <typename Weiter>
  const char* laufe(Blocklauf& lauf, const char* von, const char* bis, Weiter& weiter) {
    const char* halt = laufeVorBlock(lauf, von, bis, weiter);
    if (halt != bis && *halt == '{') {
      halt = laufeImBlock(lauf, halt + 1, bis, weiter);
      if (halt != bis && *halt == '}') {
        halt = laufeNachBlock(lauf, halt + 1, bis, weiter);
      }
    }
    // Ended at a brace out of place: only its lines are left to count.
    if (halt != bis && *halt != '\n') {
      halt = bytewort::fuerJedenTreffer<kZeilenende>(
          halt + 1, bis, [&](const char* stelle) { return zaehleZeile(lauf, stelle, weiter); });
    }
    return halt;
  }
  static std::size_t positionIn(const Blocklauf& lauf, const char* stelle) {
    return static_cast<std::size_t>(stelle - lauf.anfang);
  }
  // Before the block: its `{` ends this part, and so does a `}` (out of place).
  template <typename Weiter>
  static const char* laufeVorBlock(Blocklauf& lauf, const char* von, const char* bis,
                                   Weiter& weiter) {
    return bytewort::fuerJedenTreffer<kAusserhalb>(von, bis, [&](const char* stelle) {
      if (*stelle == '\n') {
        if (!zaehleZeile(lauf, stelle, weiter)) {
          return false;
        }
        merkeImText(lauf, positionIn(lauf, stelle));
        return true;
      }
      if (stelle < lauf.unmaskiert) {
        return true;
      }
      if (*stelle == '\\') {
        lauf.unmaskiert = stelle + 2;  // the backslash and what it escapes
        merkeImText(lauf, positionIn(lauf, stelle));
        return true;
      }
      lauf.klammern.auf = positionIn(lauf, stelle);
      lauf.block = lauf.klammern.auf + 1;
      return false;
    });
  }
  // Inside the block: its `}` ends this part, and so does a `{` (out of place).
  template <typename Weiter>
  const char* laufeImBlock(Blocklauf& lauf, const char* von, const char* bis, Weiter& weiter) {
    return bytewort::fuerJedenTreffer<kImBlock>(von, bis, [&](const char* stelle) {
      if (*stelle == '\n') {
        if (!zaehleZeile(lauf, stelle, weiter)) {
          return false;
        }
        merkeImBlock(lauf, positionIn(lauf, stelle));
        return true;
      }
      return stelle < lauf.unmaskiert || siehImBlock(lauf, stelle, positionIn(lauf, stelle));
    });
  }
  // After the block: any brace is out of place.
  template <typename Weiter>
  static const char* laufeNachBlock(Blocklauf& lauf, const char* von, const char* bis,
                                    Weiter& weiter) {
    return bytewort::fuerJedenTreffer<kAusserhalb>(von, bis, [&](const char* stelle) {
      if (*stelle == '\n') {
        return zaehleZeile(lauf, stelle, weiter);
      }
      if (stelle < lauf.unmaskiert) {
        return true;
      }
      if (*stelle == '\\') {
        lauf.unmaskiert = stelle + 2;
        return true;
      }
      lauf.klammern.weitere = true;
      return false;
    });
  }
  // One unescaped byte of `kImBlock` inside the block, but the line feed, at `pos`; false at a
  // brace, which ends the block.
  [[gnu::always_inline]] bool siehImBlock(Blocklauf& lauf, const char* stelle, std::size_t pos) {
    switch (*stelle) {
      case '\\':
        lauf.unmaskiert = stelle + 2;
        merkeImBlock(lauf, pos);
        return true;
      case '{':
      case '}':
        lauf.klammern.zu = pos;
        return false;
      case '#':
        rauten_.push_back(pos - lauf.block);
        return true;
      case '-':
        if (pfeil_ == std::string_view::npos && lauf.ende - stelle >= 2 && stelle[1] == '>') {
          pfeil_ = pos - lauf.block;
        }
        return true;
      default: {  // `=` or `~`
        // Pushed as a value made before: GCC makes pushing a temporary a call, this inline.
        const Marke marke{pos - lauf.block, lauf.zeilen, std::string_view::npos};
        marken_.push_back(marke);
        lauf.markeOhneSonder = true;
        (*stelle == '=' ? lauf.gleich : lauf.tilde) = true;
        return true;
      }
    }
  }
  // The walk over the whole question from `von`, into `lauf_`.
  void laufeUeberFrage(std::string_view frage, std::size_t von) {
    Blocklauf& lauf = lauf_;
    const char* const anfang = frage.data();
    beginneLauf(lauf, anfang, anfang + frage.size(), von);
    const auto immer = [](const char*) { return true; };
    laufe(lauf, anfang + von, anfang + frage.size(), immer);
  }

  // The answers between `von` and `bis`; false (after a message) when they are no four answers
  // with one right one.
  bool leseAntworten(std::string_view frage, std::size_t von, std::size_t bis, Textformat format,
                     std::size_t zeile, std::array<Antwort, 4>& antworten) {
    std::string_view block = frage.substr(von, bis - von);
    // What counts in the block was found by the walk that found its end.
    const std::size_t pfeil = pfeil_;
    // General feedback `####` ends the answers.
    const auto allgemein = std::find_if(rauten_.begin(), rauten_.end(), [block](std::size_t pos) {
      return block.substr(pos, 4) == "####";
    });
    // Whether an answer starts with `~`, and one with `=`: the walk has seen, unless `####` cut
    // marks off.
    bool tilde = lauf_.tilde;
    bool gleich = lauf_.gleich;
    if (allgemein != rauten_.end()) {
      block = block.substr(0, *allgemein);
      rauten_.erase(allgemein, rauten_.end());
      marken_.erase(
          std::lower_bound(marken_.begin(), marken_.end(), block.size(),
                           [](const Marke& marke, std::size_t pos) { return marke.stelle < pos; }),
          marken_.end());
      tilde = std::any_of(marken_.begin(), marken_.end(),
                          [block](const Marke& marke) { return block[marke.stelle] == '~'; });
      gleich = std::any_of(marken_.begin(), marken_.end(),
                           [block](const Marke& marke) { return block[marke.stelle] == '='; });
    }
    // Each answer runs from its `=` or `~` to the next one. A block that starts with one (most)
    // is none of the forms without choices, which start otherwise.
    const std::vector<Marke>& marken = marken_;
    if (marken.empty() || !ohneLeerraum(block.substr(0, marken[0].stelle)).empty()) {
      const std::size_t ersteRaute = rauten_.empty() ? std::string_view::npos : rauten_.front();
      if (const std::string_view art = sonderform(block, ersteRaute); !art.empty()) {
        return unbrauchbar(zeile, std::string(art));
      }
      return kaputt(zeile, "der Antwortblock beginnt nicht mit = oder ~");
    }
    // A `->` cut off by `####` cannot be: its `>` would be the first `#`.
    if (gleich && pfeil < block.size()) {
      return unbrauchbar(zeile, "eine Zuordnungsfrage");
    }
    if (!tilde) {
      return unbrauchbar(zeile, "eine Kurzantwortfrage (nur Antworten mit =)");
    }
    std::size_t richtige = 0;
    auto raute = rauten_.cbegin();
    const std::size_t anzahl = marken.size();  // counted once: a mark's size is no power of two
    for (std::size_t i = 0; i < anzahl; ++i) {
      const std::size_t ende = i + 1 < anzahl ? marken[i + 1].stelle : block.size();
      // The four answers that make a question keep their texts; any further one is only read.
      Antwort& antwort = i < 4 ? antworten.at(i) : weitere_;
      std::string& ziel = i < 4 ? texte_.at(i + 1) : weitererText_;
      if (!leseAntwort(block, marken[i], ende, raute, von, i, format, antwort, ziel)) {
        return false;
      }
      richtige += antwort.richtig ? 1 : 0;
    }
    if (anzahl != 4) {
      return unbrauchbar(zeile,
                         "die Frage hat " + std::to_string(anzahl) + " Antworten statt vier");
    }
    if (richtige != 1) {
      return unbrauchbar(zeile, richtige == 0 ? std::string("die Frage hat keine richtige Antwort")
                                              : "die Frage hat " + std::to_string(richtige) +
                                                    " richtige Antworten statt einer");
    }
    return true;
  }

  // One answer of `block`, from its `=` or `~` (`marke`) to `ende`; the block starts at `von` of
  // the question, and `raute` walks through the unescaped `#` of the block. False (after a
  // message) for a weight that is no number or gives partial credit. Inlined in the loop over
  // the answers: what most answers need is a few comparisons; a weight and a text to be made are
  // calls of their own.
  [[gnu::always_inline]] bool leseAntwort(std::string_view block, const Marke& marke,
                                          std::size_t ende,
                                          std::vector<std::size_t>::const_iterator& raute,
                                          std::size_t von, std::size_t index, Textformat format,
                                          Antwort& antwort, std::string& ziel) {
    const std::size_t anfang = marke.stelle;
    std::string_view teil(block.data() + anfang, ende - anfang);  // marks lie inside the block
    const std::size_t stelle = von + anfang;
    antwort.richtig = teil.substr(0, 1) == "=";
    antwort.stelle = stelle;
    antwort.verlust = HtmlVerlust();
    teil.remove_prefix(1);
    if (!teil.empty() && teil[0] == '%' && !nimmGewicht(teil, stelle, index, antwort)) {
      return false;
    }
    // Its feedback starts at the first unescaped `#` of its text (a weight holds none).
    const auto textAnfang = static_cast<std::size_t>(teil.data() - block.data());
    while (raute != rauten_.cend() && *raute < textAnfang) {
      ++raute;
    }
    std::string_view ohneRueckmeldung = teil;
    if (raute != rauten_.cend() && *raute < ende) {
      ohneRueckmeldung = teil.substr(0, *raute - textAnfang);
    }
    // Most answers are plain text that starts with no format marker and holds no backslash and no
    // line break: the text as it stands. Whether it holds one the walk has seen: the first after
    // its mark stands behind its text.
    const std::string_view ohneRand = ohneLeerraum(ohneRueckmeldung);
    const auto textEnde =
        static_cast<std::size_t>(ohneRand.data() + ohneRand.size() - block.data());
    if (format == Textformat::einfach && (ohneRand.empty() || ohneRand[0] != '[') &&
        marke.sonder >= textEnde) {
      antwort.text = ohneRand;
      return true;
    }
    antwort.text = macheAntworttext(ohneRueckmeldung, format, antwort, ziel);
    return true;
  }

  // The weight `%N%` at the start of `teil` (an answer's text after its `=` or `~`, at `stelle`
  // of the question), taken off it; false (after a message) for one that is no number or gives
  // partial credit.
  bool nimmGewicht(std::string_view& teil, std::size_t stelle, std::size_t index,
                   Antwort& antwort) {
    const std::size_t zu = teil.find('%', 1);
    const Gewicht gewicht =
        zu == std::string_view::npos ? Gewicht::ungueltig : leseGewicht(teil.substr(1, zu - 1));
    if (gewicht == Gewicht::ungueltig) {
      return kaputt(zeileVon(stelle),
                    "das Gewicht der Antwort " + std::to_string(index + 1) + " ist kein %Zahl%");
    }
    if (gewicht == Gewicht::teilweise) {
      return unbrauchbar(zeileVon(stelle), "Antwort " + std::to_string(index + 1) +
                                               " gibt Teilpunkte (" +
                                               std::string(teil.substr(0, zu + 1)) + ")");
    }
    antwort.richtig = gewicht == Gewicht::richtig;
    teil.remove_prefix(zu + 1);
    return true;
  }

  // An answer's text with its own format marker, escapes, line breaks or HTML.
  std::string_view macheAntworttext(std::string_view roh, Textformat format, Antwort& antwort,
                                    std::string& ziel) {
    const Textformat eigenes = nimmFormat(roh, format);
    htmlGelesen_ = htmlGelesen_ || eigenes == Textformat::html;
    return alsText(roh, eigenes, antwort.verlust, ziel, zwischen_);
  }

  bool bom_ = false;
  bool bomGemeldet_ = false;
  bool cp1252Gemeldet_ = false;
  std::string_view frageAnsicht_;  // the question's lines, joined with line feeds
  std::string frage_;              // a copy of them, where they could not stay in the input
  bool kopiert_ = false;           // the question is in `frage_`
  std::size_t laenge_ = 0;         // of the question's lines, joined
  // The number in the file of each of the question's lines, where they were read one by one; else
  // empty, and they are numbered on from `ersteZeile_`.
  std::vector<std::size_t> zeilennummern_;
  std::size_t ersteZeile_ = 0;
  bool ohneZeilenende_ = false;
  // Room kept from question to question, so that a question costs no allocation (nor a clearing
  // of its answers): texts that had to be made (the question's, the four answers'), the answers
  // read, one more answer and its text, the steps between, a line read as Windows-1252, a question
  // with a gap, and what the walk over the answer block found.
  std::array<std::string, 5> texte_;
  std::array<Antwort, 4> antworten_;
  Antwort weitere_;
  std::string weitererText_;
  std::string zwischen_;
  std::string umgewandelt_;
  std::string roh_;
  std::vector<Marke> marken_;
  std::vector<std::size_t> rauten_;  // the unescaped `#` of the answer block
  std::size_t pfeil_ = 0;            // its first `->` (npos: none)
  // What the walk over the question found (`laufeUeberFrage`); set by `leseFrageAmStueck`, which
  // walked already: `gelaufen_`, and its text starts at `text_` (after its name).
  Blocklauf lauf_;
  bool gelaufen_ = false;
  std::size_t text_ = 0;
  bool htmlGelesen_ = false;  // a text of the question was HTML
};

}  // namespace

std::unique_ptr<Leser> erzeugeGiftleser(const Leseauftrag& auftrag) {
  return std::make_unique<Giftleser>(auftrag);
}
