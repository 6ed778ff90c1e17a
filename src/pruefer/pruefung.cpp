// SPDX-License-Identifier: MIT
#include "pruefer/pruefung.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "catalogue/befunde.h"
#include "catalogue/zahl.h"
#include "pruefer/wiederlesbar.h"
#include "pruefer/zeilenanalyse.h"
#include "pruefer/zeilenblick.h"
#include "text/ausgabe.h"
#include "text/kodierung.h"
#include "text/utf8.h"
#include "text/zeichen.h"
#include "text/zitat.h"

namespace {

using namespace pruefer;

constexpr int kAntworten = Zahlzeile::kAntworten;

// The bytes of a line quoted from its start: at most kAnfang; a place further in than that is
// quoted after the first kKopf bytes and "...", from the place on.
constexpr std::size_t kKopf = 24;

// `bytes` of a line in a report, as UTF-8 with escapes; a character cut in two by the end of the
// stretch is left out, and "..." marks that the line goes on.
std::string zitiereStueck(std::string_view bytes, bool abgeschnitten,
                          const Kodierungsbefund& befund) {
  if (abgeschnitten && befund.kodierung == Kodierung::utf8) {
    for (std::size_t zurueck = 1; zurueck <= 3 && zurueck <= bytes.size(); ++zurueck) {
      if (istUtf8Anfang(bytes.substr(bytes.size() - zurueck))) {
        bytes.remove_suffix(zurueck);
        break;
      }
    }
  }
  return zitiere(bytes, befund.kodierung) + (abgeschnitten ? "..." : "");
}

// A quote of a line: its start, cut at a fixed width; with `fenster`, a place in it that the
// quote must show: when it lies beyond the width, the start and the stretch from the place.
std::string zitat(const Zeile& zeile, const Kodierungsbefund& befund,
                  const Fenster* fenster = nullptr) {
  std::string_view anfang = zeile.anfang.text();
  std::size_t weg = 0;
  if (zeile.nummer == 1 && befund.bom) {
    weg = std::min<std::size_t>(anfang.size(), 3);  // the mark, not a character
  }
  if (fenster == nullptr || fenster->ab + 4 <= kAnfang) {
    return zitiereStueck(anfang.substr(weg), zeile.laenge > anfang.size(), befund);
  }
  const std::string_view stelle = fenster->bytes.text();
  return zitiereStueck(anfang.substr(weg, kKopf - weg), true, befund) +
         zitiereStueck(stelle, fenster->ab + stelle.size() < zeile.laenge, befund);
}

// The finding of a line, if any (`da`).
struct Befund {
  bool da = false;
  Befundart art = Befundart::hinweis;
  std::string text;
};

// Walks the file record by record, as the game reads it, and reports what it finds, in line
// order: the findings of a record once the record is complete.
class Pruefer {
 public:
  // With `befund` null, the verdict is taken on the way (see Zeilenanalyse); findings of the
  // lines before `ab` are not written (a reading that starts over has written them already).
  // Once the reading must start over (`neubeginn()`) or has failed, nothing more is written.
  Pruefer(Blockquelle& quelle, const Kodierungsbefund* befund, std::size_t ab,
          const std::string& name, std::ostream& aus, const Anzeige& anzeige)
      : leser_(quelle, befund), ab_(ab), name_(name), aus_(aus), anzeige_(anzeige) {}

  // Checks the records up to the end of the list, or until the reading must start over or has
  // failed; returns how many the game loads.
  std::size_t pruefeSaetze() {
    std::size_t fragen = 0;
    for (;;) {
      // Most records give nothing to report: they are passed in bulk.
      const std::size_t unauffaellige = leser_.nimmUnauffaelligeSaetze();
      fragen += unauffaellige;
      verdachtGemeldet_ = verdachtGemeldet_ && unauffaellige == 0;
      if (!pruefeSatz() || leser_.stand() != Lesestand::weiter) {
        return fragen;
      }
      ++fragen;
    }
  }

  [[nodiscard]] bool neubeginn() const { return leser_.stand() == Lesestand::neubeginn; }
  [[nodiscard]] bool gescheitert() const { return leser_.stand() == Lesestand::gescheitert; }

  // Checks the next record. False when the game stops before it.
  bool pruefeSatz() {
    satzAnfang_ = leser_.gelesen() + 1;
    vergissBefunde();
    if (leser_.listeZuEnde()) {
      meldeFruehesEnde();
      gibBefundeAus();
      return false;
    }
    const Zeile& frage = lese();
    pruefeZeichen(frage);
    if (frage.nummer == 1 && leser_.befund().bom && frage.laenge == kBom.size()) {
      merke(1, Befundart::warnung,
            "die Zeile enthaelt nur eine Byte-Order-Mark; das Spiel stellt sie als leere Frage");
    }
    const bool frageIstZahl = frage.zahl.nurZahl();
    std::size_t vorhanden = 1;
    std::size_t zahlStattAntwort = 0;  // the last answer that is a lone 1 to 4
    for (int antwort = 1; antwort <= kAntworten; ++antwort) {
      const Zeile& zeile = lese();
      if (pruefeAntwort(zeile, antwort)) {
        ++vorhanden;
        zahlStattAntwort =
            zeile.laenge == 1 && zeile.zahl.istLoesung() ? zeile.nummer : zahlStattAntwort;
      }
    }
    const Zeile& loesung = lese();
    const bool zahlzeile = pruefeLoesung(loesung) && loesung.zahl.nurZahl();
    vorhanden += loesung.vorhanden ? 1 : 0;
    if (vorhanden < kZeilenJeSatz) {
      merke(satzAnfang_, Befundart::fehler, befundAbgeschnitten(vorhanden));
    }
    // Only a record whose number line is no number has slipped; then the slip is looked for.
    if (zahlzeile) {
      verdachtGemeldet_ = false;
    } else if (frageIstZahl) {
      verdacht(satzAnfang_, "hier steht eine Zahl, wo eine Frage stehen sollte");
    } else if (zahlStattAntwort != 0) {
      verdacht(zahlStattAntwort, "hier steht eine Zahl, wo Antwort " +
                                     std::to_string(zahlStattAntwort - satzAnfang_) +
                                     " stehen sollte");
    }
    gibBefundeAus();
    if (marke_ == 0 && leser_.fremdGesehen()) {
      marke_ = satzAnfang_;
    }
    return true;
  }

  // After the last record: a file that gives the game nothing to ask deserves a word.
  void pruefeAnzahl(std::size_t fragen) {
    if (fragen == 0 && !schwer_) {
      vergissBefunde();
      satzAnfang_ = 1;
      merke(1, Befundart::warnung,
            leser_.dateiLeer() ? "die Datei ist leer; das Spiel laedt keine Frage"
                               : "die erste Zeile ist leer; das Spiel laedt keine Frage");
      gibBefundeAus();
    }
  }

  [[nodiscard]] bool schwer() const { return schwer_; }
  [[nodiscard]] std::size_t fehler() const { return fehler_; }

  // With a provisional verdict: whether the report holds, now that the list has been read; then
  // the findings held back are written. False when the reading must start over with the verdict
  // of the list (`endbefund`), from `marke()` on.
  bool bestaetige() {
    if (!leser_.vorlaeufig() || !leser_.fremdGesehen()) {
      return true;
    }
    const Kodierungsbefund ende = leser_.endbefund();
    if (zuviel_ || ende.kodierung != Kodierung::utf8 || ende.entscheidend != leser_.fremdAb()) {
      return false;
    }
    for (std::size_t anfang = 0; anfang < gehalten_.size();) {
      const std::size_t zeilenende = gehalten_.find('\n', anfang);
      anzeige_.schreibe(aus_, std::string_view(gehalten_).substr(anfang, zeilenende - anfang));
      aus_ << '\n';
      anfang = zeilenende + 1;
    }
    return true;
  }
  [[nodiscard]] Kodierungsbefund endbefund() const { return leser_.endbefund(); }
  // The first line whose findings were not written: the record in which the first byte outside
  // ASCII stood, from where the report waits for the verdict.
  [[nodiscard]] std::size_t marke() const { return marke_ != 0 ? marke_ : satzAnfang_; }

 private:
  // A quote of the line just read.
  std::string zitatVon(const Zeile& zeile, const Fenster* fenster = nullptr) {
    leser_.halteFest(zeile);
    return zitat(zeile, leser_.befund(), fenster);
  }

  const Zeile& lese() {
    Zeile& zeile = zeilen_.at(leser_.gelesen() - (satzAnfang_ - 1));
    leser_.lese(zeile);
    if (zeile.vorhanden) {
      notiereKodierung(zeile);
    }
    return zeile;
  }

  // The file's encoding, named once, at the line that decided it.
  void notiereKodierung(const Zeile& zeile) {
    if (zeile.notiz.ab == kNirgends && (!leser_.befund().bom || zeile.nummer != 1)) {
      return;
    }
    std::string text;
    if (leser_.befund().bom && zeile.nummer == 1) {
      text =
          "Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem Terminal nicht";
    } else if (zeile.notiz.ab != kNirgends) {
      const char* name = leser_.befund().kodierung == Kodierung::utf8 ? "UTF-8" : "Windows-1252";
      text = std::string("Kodierung ") + name + " (Zeile " + std::to_string(zeile.nummer) + ": \"" +
             zitatVon(zeile, &zeile.notiz) + "\")";
    } else {
      return;
    }
    notizen_.at(zeile.nummer - satzAnfang_) = {true, Befundart::hinweis, std::move(text)};
    befundeDa_ = true;
  }

  // True when the file still had a line for this answer.
  bool pruefeAntwort(const Zeile& zeile, int antwort) {
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(zeile);
    if (zeile.leer()) {
      merke(zeile.nummer, Befundart::warnung, befundAntwortLeer(static_cast<std::size_t>(antwort)));
    }
    return true;
  }

  // True when the file still had a line for the number.
  bool pruefeLoesung(const Zeile& zeile) {
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(zeile);
    if (zeile.zahl.istLoesung()) {
      return true;
    }
    const std::int32_t wert = zeile.zahl.wert();
    const std::string loesung = "Loesung \"" + zitatVon(zeile) + "\"";
    if (Zahlzeile::istLoesungswert(wert)) {
      // "+3", "03", "3." or "3 Punkte": right for the game, but not what it looks like.
      const std::string ziffer = std::to_string(wert);
      merke(zeile.nummer, Befundart::warnung,
            loesung + ": das Spiel liest sie als " + ziffer + "; schreiben Sie nur " + ziffer);
    } else {
      merke(zeile.nummer, Befundart::warnung,
            loesung + " ist keine ganze Zahl von 1 bis 4; das Spiel liest " + std::to_string(wert) +
                ", also ist keine Antwort richtig");
    }
    return true;
  }

  // An empty line where a question is due: worth a word only if text follows. Reads the rest of
  // the file, which the game skips.
  void meldeFruehesEnde() {
    Nachlese nachlese;
    leser_.liesNach(nachlese);
    if (nachlese.mitText()) {
      merke(satzAnfang_, Befundart::warnung, befundNachListenende(nachlese.zeilen()));
    }
  }

  // Notes that hold for any line the game reads.
  void pruefeZeichen(const Zeile& zeile) {
    if (zeile.crInnen) {
      merke(zeile.nummer, Befundart::hinweis, "Wagenruecklauf (CR) mitten in der Zeile");
    }
    if (zeile.steuer != kKeins) {
      merke(zeile.nummer, Befundart::warnung,
            "Steuerzeichen " + zeichenname(zeile.steuer) +
                " in der Zeile; auf einem Terminal zeigt das Spiel dafuer ?");
    }
    if (zeile.besonders != kKeins) {
      merke(zeile.nummer, Befundart::warnung,
            (istRichtungszeichen(zeile.besonders) ? "Richtungszeichen " : "unsichtbares Zeichen ") +
                zeichenname(zeile.besonders) +
                " in der Zeile; so sehen zwei verschiedene Texte gleich aus, oder ein Text "
                "steht verkehrt herum");
    }
    if (zeile.ungueltig != kKeins) {
      merke(zeile.nummer, Befundart::warnung,
            "Byte " + zeichenname(zeile.ungueltig) +
                " ist kein UTF-8; das Spiel zeigt dafuer ein Ersatzzeichen");
    }
    if (zeile.misch.ab != kNirgends) {
      merke(zeile.nummer, Befundart::warnung,
            "UTF-8 in einer Datei, die das Spiel als Windows-1252 liest; es zeigt hier \"" +
                zitatVon(zeile, &zeile.misch) + "\" (die ganze Datei als UTF-8 speichern)");
    }
  }

  // The first line of a slip in the records, reported once for a run of slipped records. A
  // `Fehler`: every later question of the run is asked with the wrong lines, none of them right.
  void verdacht(std::size_t nummer, const std::string& text) {
    if (!verdachtGemeldet_) {
      verdachtGemeldet_ = true;
      merke(nummer, Befundart::fehler, text + "; fehlt davor eine Zeile oder ist eine zu viel?");
    }
  }

  // Keeps the most serious finding of a line of the record at hand; the first of equals.
  void merke(std::size_t nummer, Befundart art, std::string text) {
    Befund& befund = befunde_.at(nummer - satzAnfang_);
    if (!befund.da || art > befund.art) {
      befund = {true, art, std::move(text)};
      befundeDa_ = true;
    }
  }

  // Only the mark: a text is read only where it is set, and keeps its room for the next.
  void vergissBefunde() {
    if (!befundeDa_) {
      return;
    }
    befundeDa_ = false;
    for (Befund& befund : befunde_) {
      befund.da = false;
    }
    for (Befund& notiz : notizen_) {
      notiz.da = false;
    }
  }

  void gibBefundeAus() {
    if (!befundeDa_) {
      return;
    }
    for (std::size_t i = 0; i < befunde_.size(); ++i) {
      gibAus(satzAnfang_ + i, befunde_[i]);
      gibAus(satzAnfang_ + i, notizen_[i]);
    }
  }

  // A finding goes out at once while the lines have been ASCII, for which every verdict reads
  // the same; from the first other byte on, with a provisional verdict, it waits for the verdict
  // of the whole list (at most kGehalten bytes of them; beyond that the reading starts over).
  void gibAus(std::size_t nummer, const Befund& befund) {
    if (!befund.da || leser_.stand() != Lesestand::weiter) {
      return;
    }
    schwer_ = schwer_ || befund.art > Befundart::hinweis;
    fehler_ += befund.art == Befundart::fehler ? 1 : 0;
    if (nummer < ab_) {
      return;
    }
    const std::string zeile = befundzeile(name_, nummer, befund.art, befund.text);
    if (!leser_.fremdGesehen()) {
      anzeige_.schreibe(aus_, zeile);
      aus_ << '\n';
    } else if (!zuviel_) {
      gehalten_ += zeile;
      gehalten_ += '\n';
      zuviel_ = gehalten_.size() > kGehalten;
    }
  }

  static constexpr std::size_t kGehalten = std::size_t{1} << 20U;

  Zeilenanalyse leser_;
  std::size_t ab_;              // the first line whose findings are written
  std::size_t satzAnfang_ = 1;  // number of the first line of the record at hand
  std::size_t marke_ = 0;       // the record of the first byte outside ASCII
  std::string gehalten_;        // findings held back for the verdict
  bool zuviel_ = false;         // more than kGehalten of them
  std::array<Zeile, kZeilenJeSatz> zeilen_;
  std::array<Befund, kZeilenJeSatz> befunde_;
  std::array<Befund, kZeilenJeSatz> notizen_;  // the note on the encoding, beside a finding
  const std::string& name_;                    // quoted for the report
  std::ostream& aus_;
  const Anzeige& anzeige_;
  bool schwer_ = false;
  std::size_t fehler_ = 0;  // findings that are a Fehler, those before `ab_` too
  bool verdachtGemeldet_ = false;
  bool befundeDa_ = false;  // a finding or a note in the record at hand
};

// One reading: what it found, or, when it must start over, from which line and with which
// verdict; nothing when it failed.
struct Durchgang {
  Pruefbilanz bilanz;
  bool nochmal = false;
  std::size_t ab = 1;
  Kodierungsbefund befund;
};

Durchgang pruefe(Blockquelle& quelle, const Kodierungsbefund* befund, std::size_t ab,
                 const std::string& name, std::ostream& aus, const Anzeige& bericht) {
  Pruefer pruefer(quelle, befund, ab, name, aus, bericht);
  const std::size_t anzahl = pruefer.pruefeSaetze();
  if (pruefer.gescheitert()) {
    return {};
  }
  if (pruefer.neubeginn()) {
    return {{}, true, pruefer.marke(), pruefer.endbefund()};
  }
  pruefer.pruefeAnzahl(anzahl);
  if (!pruefer.bestaetige()) {
    return {{}, true, pruefer.marke(), pruefer.endbefund()};
  }
  return {{anzahl, pruefer.fehler(), pruefer.schwer()}, false, 1, Kodierungsbefund()};
}

// Most files are read once, the verdict taken on the way; a file whose list turns out not to be
// UTF-8 (or whose report held back grew too long) is read once more, with the verdict. A failure
// stops it; `quelle.ausgang()` keeps why.
Pruefbilanz pruefeGanz(Wiederholbar& quelle, const std::string& genannt, std::ostream& aus,
                       const Anzeige& bericht) {
  Durchgang durchgang = pruefe(quelle, nullptr, 1, genannt, aus, bericht);
  if (durchgang.nochmal && quelle.vonVorn().gut()) {
    durchgang = pruefe(quelle, &durchgang.befund, durchgang.ab, genannt, aus, bericht);
  }
  return durchgang.bilanz;
}

// The report quotes every text as UTF-8.
Anzeige inUtf8(const Anzeige& anzeige) {
  Anzeige bericht = anzeige;
  bericht.stelleEin(Kodierung::utf8);
  return bericht;
}

}  // namespace

Pruefbilanz schreibeBefunde(Wiederholbar& quelle, const std::string& genannt, std::ostream& aus,
                            const Anzeige& anzeige) {
  return pruefeGanz(quelle, genannt, aus, inUtf8(anzeige));
}

int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus,
                      Ausgang& ausgang, const Anzeige& anzeige) {
  const std::string genannt = zitiereName(name);
  const Anzeige bericht = inUtf8(anzeige);
  Wiederholbar wiederholbar(quelle);
  const Pruefbilanz bilanz = pruefeGanz(wiederholbar, genannt, aus, bericht);
  ausgang = wiederholbar.ausgang();
  if (!ausgang.gut()) {
    return 2;
  }
  bericht.schreibe(aus, genannt + ": das Spiel laedt " + std::to_string(bilanz.fragen) +
                            (bilanz.fragen == 1 ? " Frage" : " Fragen"));
  aus << '\n';
  return bilanz.schwer ? 1 : 0;
}
