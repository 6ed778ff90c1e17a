// SPDX-License-Identifier: MIT
#include "wandler/gift_leser.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// Takes a format marker off the start of `text` (after blanks); html or not.
Textformat nimmFormat(std::string_view& text, Textformat vorgabe) {
  const std::string_view marke = giftMarke(text);
  if (marke.empty()) {
    return vorgabe;
  }
  text.remove_prefix(giftMarkenlaenge(text));
  return marke == kGiftHtml ? Textformat::html : Textformat::einfach;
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
    if (hatFolge && kGiftMaskiert.find(folgt) != std::string_view::npos) {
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

// The text a GIFT text stands for: escapes resolved, then as plain text a line break with the
// blanks around it one blank, or HTML made plain text; trimmed. A view of `roh` where nothing is
// to be resolved (most texts), else of `ziel`, which holds the text made; `zwischen` is room for
// the steps between. What HTML showed that plain text cannot is added to `verlust`.
std::string_view alsText(std::string_view roh, Textformat format, HtmlVerlust& verlust,
                         std::string& ziel, std::string& zwischen) {
  const auto findeZeilenumbruch = [](std::string_view text, std::size_t ab) {
    const char* stelle = findeZeilenende(text.data() + ab, text.data() + text.size());
    return stelle == text.data() + text.size() ? std::string_view::npos
                                               : static_cast<std::size_t>(stelle - text.data());
  };
  // A plain text is trimmed in the end, and a line break among the blanks at either end makes no
  // difference to what is left: those blanks go first, so most texts need no copy.
  if (format == Textformat::einfach) {
    roh = getrimmt(roh, kGiftLeerraum);
  }
  const std::string_view text = loeseMaskierungen(roh, zwischen);
  if (format == Textformat::html) {
    ziel = htmlAlsText(text, &verlust);
    return ziel;
  }
  std::size_t pos = findeZeilenumbruch(text, 0);
  if (pos == std::string_view::npos) {
    if (text.data() == roh.data()) {
      return getrimmt(roh, kGiftLeerraum);  // nothing to resolve: the text as it stands
    }
    ziel.assign(getrimmt(text, kGiftLeerraum));
    return ziel;
  }
  ziel.clear();
  std::size_t von = 0;
  for (; pos != std::string_view::npos; pos = findeZeilenumbruch(text, von)) {
    ziel.append(text.substr(von, pos - von));
    while (!ziel.empty() && (ziel.back() == ' ' || ziel.back() == '\t')) {
      ziel.pop_back();
    }
    von = pos + 1;
    while (von < text.size() && kGiftLeerraum.find(text[von]) != std::string_view::npos) {
      ++von;
    }
    ziel += ' ';
  }
  ziel.append(text.substr(von));
  return getrimmt(ziel, kGiftLeerraum);
}

// A block that holds no choices: its kind, or "" when its answers are to be read.
std::string sonderform(std::string_view block) {
  const std::string_view inhalt = getrimmt(block, kGiftLeerraum);
  if (inhalt.empty()) {
    return "eine Freitextfrage (leerer Antwortblock)";
  }
  const std::string_view vorRueckmeldung =
      getrimmt(inhalt.substr(0, findeUnmaskiert(inhalt, "#")), kGiftLeerraum);
  // Only a short word can be one of these: no copy of a whole block of answers.
  std::string wort(vorRueckmeldung.substr(0, vorRueckmeldung.size() <= 5 ? 5 : 0));
  std::transform(wort.begin(), wort.end(), wort.begin(),
                 [](char z) { return z >= 'a' && z <= 'z' ? static_cast<char>(z - 32) : z; });
  if (wort == "T" || wort == "TRUE" || wort == "F" || wort == "FALSE") {
    return "eine Wahr-Falsch-Frage";
  }
  if (inhalt[0] == '#') {
    return "eine numerische Frage";
  }
  return "";
}

// Answers that make no multiple-choice question: their kind, else "".
std::string artDerAntworten(std::string_view block, const std::vector<std::size_t>& marken) {
  const bool tilde = std::any_of(marken.begin(), marken.end(),
                                 [block](std::size_t marke) { return block[marke] == '~'; });
  const bool gleich = std::any_of(marken.begin(), marken.end(),
                                  [block](std::size_t marke) { return block[marke] == '='; });
  if (gleich && findeUnmaskiertFolge(block, "->") != std::string_view::npos) {
    return "eine Zuordnungsfrage";
  }
  if (!tilde) {
    return "eine Kurzantwortfrage (nur Antworten mit =)";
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

  bool naechster(Satz& satz) override {
    while (leseFrage()) {
      if (wandleFrage(satz)) {
        return true;
      }
    }
    return false;
  }

 private:
  // Reads the lines of the next question into `frage_`; false at the end of the input.
  bool leseFrage() {
    frage_.clear();
    anfaenge_.clear();
    ohneZeilenende_ = false;
    while (!quelle().amEnde()) {
      std::string_view zeile = quelle().leseZeile();
      const bool letzteOhneEnde = quelle().amEnde() && !zeile.empty();
      if (quelle().nummer() == 1 && zeile.substr(0, kBom.size()) == kBom) {
        zeile.remove_prefix(kBom.size());
        bom_ = true;
      }
      const std::string_view inUtf8 = alsUtf8(zeile);
      const std::string_view text = getrimmt(inUtf8, " \t");
      if (text.empty()) {
        if (!frage_.empty()) {
          return true;
        }
        continue;
      }
      if (text.substr(0, 2) == "//" || text.substr(0, 10) == "$CATEGORY:") {
        continue;
      }
      if (!frage_.empty()) {
        frage_ += '\n';
      }
      anfaenge_.emplace_back(frage_.size(), quelle().nummer());
      frage_ += inUtf8;
      ohneZeilenende_ = letzteOhneEnde;
    }
    return !frage_.empty();
  }

  // A line as UTF-8: a line with a byte that is not UTF-8 is read as Windows-1252, said once.
  // A file that mixes the two is an error of every input (wandler.cpp); with a byte order mark
  // the file says it is UTF-8, and such a byte is an error here.
  std::string_view alsUtf8(std::string_view zeile) {
    if (bytewort::nurAscii(zeile.data(), zeile.data() + zeile.size()) || istGanzUtf8(zeile)) {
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

  // The line of a place in `frage_`.
  [[nodiscard]] std::size_t zeileVon(std::size_t stelle) const {
    auto danach =
        std::upper_bound(anfaenge_.begin(), anfaenge_.end(), stelle,
                         [](std::size_t wert, const std::pair<std::size_t, std::size_t>& anfang) {
                           return wert < anfang.first;
                         });
    return std::prev(danach)->second;
  }

  // A question the game cannot ask: an error, or left out.
  bool unbrauchbar(std::size_t zeile, const std::string& grund) {
    lasseAusOderMelde(zeile, grund, kNurVierAntworten);
    return false;
  }

  // What an HTML text showed that the question file loses: a `Hinweis`.
  void meldeVerlust(std::size_t zeile, std::string_view was, const HtmlVerlust& verlust) {
    if (const std::string text = beschreibeVerlust(was, verlust); !text.empty()) {
      meldungen().hinweis(zeile, text);
    }
  }

  bool kaputt(std::size_t zeile, const std::string& grund) {
    meldungen().fehler(zeile, grund);
    return false;
  }

  bool wandleFrage(Satz& satz) {
    const std::string_view frage = frage_;
    const std::size_t zeile = anfaenge_.front().second;
    std::size_t anfang = frage.find_first_not_of(kGiftLeerraum);
    if (frage.substr(anfang, 2) == "::") {
      const std::size_t ende = findeUnmaskiertFolge(frage, "::", anfang + 2);
      if (ende == std::string_view::npos) {
        return kaputt(zeile, "der Name der Frage (::) wird nicht geschlossen");
      }
      anfang = ende + 2;
    }
    const std::size_t auf = findeUnmaskiert(frage, "{}", anfang);
    if (auf == std::string_view::npos) {
      return unbrauchbar(zeile, "eine Beschreibung ohne Antworten");
    }
    if (frage[auf] == '}') {
      return kaputt(zeileVon(auf), "eine schliessende Klammer } ohne oeffnende");
    }
    const std::size_t zu = findeUnmaskiert(frage, "{}", auf + 1);
    if (zu == std::string_view::npos || frage[zu] == '{') {
      return kaputt(zeileVon(auf), "der Antwortblock { wird nicht mit } geschlossen");
    }
    if (findeUnmaskiert(frage, "{}", zu + 1) != std::string_view::npos) {
      return kaputt(zeileVon(zu), "nach dem Antwortblock steht ein zweiter { oder }");
    }
    // The text: before the answers, and in the missing-word form a gap and what follows.
    std::string_view vor = frage.substr(anfang, auf - anfang);
    const std::string_view nach = frage.substr(zu + 1);
    const Textformat format = nimmFormat(vor, Textformat::einfach);
    std::string_view roh = vor;
    if (!getrimmt(nach, kGiftLeerraum).empty()) {
      roh_.assign(vor);
      roh_ += "_____";
      roh_ += nach;
      roh = roh_;
    }
    HtmlVerlust verlust;
    const std::string_view text = alsText(roh, format, verlust, texte_[0], zwischen_);
    if (text.empty()) {
      return kaputt(zeile,
                    "die Frage hat keinen Text; in einer Fragendatei beendet eine leere "
                    "Frage die Liste");
    }
    std::array<Antwort, 4> antworten;
    if (!leseAntworten(frage, auf + 1, zu, format, zeile, antworten)) {
      return false;
    }
    // Said only of a question that is taken.
    meldeVerlust(zeile, "die Frage", verlust);
    for (std::size_t i = 0; i < 4; ++i) {
      meldeVerlust(zeileVon(antworten[i].stelle), "Antwort " + std::to_string(i + 1),
                   antworten[i].verlust);
    }
    satz.text = text;
    satz.zeilen[0] = zeile;
    for (std::size_t i = 0; i < 4; ++i) {
      satz.antworten[i] = antworten[i].text;
      satz.zeilen[i + 1] = zeileVon(antworten[i].stelle);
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

  // The answers between `von` and `bis`; false (after a message) when they are no four answers
  // with one right one.
  bool leseAntworten(std::string_view frage, std::size_t von, std::size_t bis, Textformat format,
                     std::size_t zeile, std::array<Antwort, 4>& antworten) {
    std::string_view block = frage.substr(von, bis - von);
    const std::size_t allgemein = findeUnmaskiertFolge(block, "####");
    if (allgemein != std::string_view::npos) {
      block = block.substr(0, allgemein);
    }
    if (const std::string art = sonderform(block); !art.empty()) {
      return unbrauchbar(zeile, art);
    }
    // Each answer runs from its `=` or `~` to the next one.
    std::vector<std::size_t>& marken = marken_;
    marken.clear();
    for (std::size_t pos = findeUnmaskiert(block, "=~"); pos != std::string_view::npos;
         pos = findeUnmaskiert(block, "=~", pos + 1)) {
      marken.push_back(pos);
    }
    if (marken.empty() || !getrimmt(block.substr(0, marken[0]), kGiftLeerraum).empty()) {
      return kaputt(zeile, "der Antwortblock beginnt nicht mit = oder ~");
    }
    if (const std::string art = artDerAntworten(block, marken); !art.empty()) {
      return unbrauchbar(zeile, art);
    }
    std::size_t richtige = 0;
    for (std::size_t i = 0; i < marken.size(); ++i) {
      const std::size_t ende = i + 1 < marken.size() ? marken[i + 1] : block.size();
      Antwort antwort;
      // The four answers that make a question keep their texts; any further one is only read.
      std::string* ziel = i < 4 ? &texte_[i + 1] : &weitere_;
      if (!leseAntwort(block.substr(marken[i], ende - marken[i]), von + marken[i], i, format,
                       antwort, *ziel)) {
        return false;
      }
      richtige += antwort.richtig ? 1 : 0;
      if (i < 4) {
        antworten[i] = antwort;
      }
    }
    if (marken.size() != 4) {
      return unbrauchbar(
          zeile, "die Frage hat " + std::to_string(marken.size()) + " Antworten statt vier");
    }
    if (richtige != 1) {
      return unbrauchbar(zeile, richtige == 0 ? std::string("die Frage hat keine richtige Antwort")
                                              : "die Frage hat " + std::to_string(richtige) +
                                                    " richtige Antworten statt einer");
    }
    return true;
  }

  // One answer, from its `=` or `~` on, which stands at `stelle` of the question; false (after a
  // message) for a weight that is no number or gives partial credit.
  bool leseAntwort(std::string_view teil, std::size_t stelle, std::size_t index, Textformat format,
                   Antwort& antwort, std::string& ziel) {
    antwort.richtig = teil.substr(0, 1) == "=";
    antwort.stelle = stelle;
    teil.remove_prefix(1);
    if (!teil.empty() && teil[0] == '%') {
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
    }
    std::string_view ohneRueckmeldung = teil.substr(0, findeUnmaskiert(teil, "#"));
    const Textformat eigenes = nimmFormat(ohneRueckmeldung, format);
    antwort.text = alsText(ohneRueckmeldung, eigenes, antwort.verlust, ziel, zwischen_);
    return true;
  }

  bool bom_ = false;
  bool bomGemeldet_ = false;
  bool cp1252Gemeldet_ = false;
  std::string frage_;  // the question's lines, joined with line feeds
  // Where each line of `frage_` starts, and its number in the file.
  std::vector<std::pair<std::size_t, std::size_t>> anfaenge_;
  bool ohneZeilenende_ = false;
  // Room kept from question to question, so that a question costs no allocation: texts that had
  // to be made (the question's, the four answers'), one more answer, the steps between, a line
  // read as Windows-1252, a question with a gap, and where the answers start.
  std::array<std::string, 5> texte_;
  std::string weitere_;
  std::string zwischen_;
  std::string umgewandelt_;
  std::string roh_;
  std::vector<std::size_t> marken_;
};

}  // namespace

std::unique_ptr<Leser> erzeugeGiftleser(const Leseauftrag& auftrag) {
  return std::make_unique<Giftleser>(auftrag);
}
