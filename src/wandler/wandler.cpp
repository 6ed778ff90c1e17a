// SPDX-License-Identifier: MIT
#include "wandler/wandler.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <string_view>

#include "catalogue/befunde.h"
#include "catalogue/lader.h"
#include "text/ausgabe.h"
#include "text/kodierung.h"
#include "wandler/datei.h"
#include "wandler/leser.h"
#include "wandler/schreiber.h"
#include "wandler/xml.h"

namespace {

constexpr const char* kProgramm = "vexaro-wandeln: ";
// What standard input was taken for, as the message says it.
const char* nameVon(Format format) {
  switch (format) {
    case Format::csv:
      return "Tabelle (csv)";
    case Format::aiken:
      return "Aiken-Datei (aiken)";
    case Format::gift:
      return "GIFT-Datei (gift)";
    case Format::xml:
      return "XML-Fragensammlung (xml)";
    case Format::fragen:
      break;
  }
  return "Fragendatei (fragen)";
}

// What XML cannot hold of a record's texts, even as a reference.
void pruefeFuerXml(const Satz& satz, Meldungen& meldungen) {
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string_view text = i == 0 ? satz.text : satz.antworten[i - 1];
    if (const std::string_view zeichen = xmlUnhaltbar(text); !zeichen.empty()) {
      meldungen.fehler(
          satz.zeilen[i],
          (i == 0 ? std::string("die Frage") : "Antwort " + std::to_string(i)) + " enthaelt " +
              // The two noncharacters would show as nothing.
              (zeichen.size() == 3
                   ? zeichen[2] == '\xBE' ? std::string("U+FFFE") : std::string("U+FFFF")
                   : meldungen.zitat(zeichen)) +
              ", das XML nicht halten kann (auch nicht als Zeichenreferenz)");
    }
  }
}

// What Aiken, GIFT and XML, the formats of learning platforms, cannot hold of a record.
void pruefeFuerPlattform(const Satz& satz, Format nach, Meldungen& meldungen) {
  if (satz.wert < 1 || satz.wert > 4) {
    meldungen.fehler(
        satz.zeilen[5],
        "Loesung " + meldungen.zitat(satz.loesung) + ": das Spiel liest " +
            std::to_string(satz.wert) +
            (nach == Format::aiken  ? "; Aiken kennt nur A bis D, also 1 bis 4"
             : nach == Format::gift ? "; GIFT braucht eine der Antworten 1 bis 4 als richtige"
                                    : "; XML braucht eine der Antworten 1 bis 4 als richtige"));
  }
  if (nach == Format::xml) {
    pruefeFuerXml(satz, meldungen);
  }
  if (nach != Format::aiken) {
    return;
  }
  const bool leer = istLeerzeile(satz.text);
  if (leer || auswahlBuchstabe(satz.text) != 0 || istAntwortzeile(satz.text)) {
    meldungen.warnung(satz.zeilen[0], "die Frage " + meldungen.zitat(satz.text) +
                                          (leer ? " ist nur Leerraum und liest sich in Aiken als "
                                                  "Leerzeile"
                                                : " beginnt wie eine Auswahl oder die "
                                                  "ANSWER-Zeile; ein Aiken-Leser liest sie so"));
  }
}

// What the target cannot hold or what an author should see, for one record.
void pruefeSatz(const Satz& satz, const Auftrag& auftrag, Meldungen& meldungen) {
  if (satz.vorhanden < kZeilenJeSatz) {
    meldungen.fehler(satz.zeilen[0], befundAbgeschnitten(satz.vorhanden));
  }
  // A line-based target reads a CR at the end of a text as part of the line end.
  const bool crGeht =
      auftrag.nach == Format::csv || (auftrag.nach == Format::fragen && auftrag.crlf);
  // Lines past the end of a record cut short are not in the file: nothing to say of them.
  for (std::size_t i = 0; i < 5 && i < satz.vorhanden; ++i) {
    const std::string_view text = i == 0 ? satz.text : satz.antworten[i - 1];
    // Named only when there is something to say: a million records make no strings.
    auto was = [i] { return i == 0 ? std::string("die Frage") : "Antwort " + std::to_string(i); };
    if (!crGeht && !text.empty() && text.back() == '\r') {
      meldungen.fehler(
          satz.zeilen[i],
          was() +
              " endet mit einem Wagenruecklauf (CR), den das Ziel als Teil des "
              "Zeilenendes liest" +
              (auftrag.nach == Format::fragen ? "; mit --crlf bleibt er erhalten" : ""));
    } else if (i > 0 && text.empty()) {
      meldungen.warnung(satz.zeilen[i], befundAntwortLeer(i));
    }
  }
  if (auftrag.nach == Format::aiken || auftrag.nach == Format::gift ||
      auftrag.nach == Format::xml) {
    pruefeFuerPlattform(satz, auftrag.nach, meldungen);
  }
}

// Writes into a Zwischendatei and keeps the first error.
class Dateisenke : public Senke {
 public:
  explicit Dateisenke(Zwischendatei& datei) : datei_(datei) {}
  void schreibe(std::string_view bytes) override {
    if (fehler_ == 0) {
      fehler_ = datei_.schreibe(bytes.data(), bytes.size());
    }
  }
  [[nodiscard]] int fehler() const { return fehler_; }

 private:
  Zwischendatei& datei_;
  int fehler_ = 0;
};

// Copies the Zwischendatei from its start into `schreibe`, as `fertigeAusgabe` makes it: 0, a
// read error or the first error of `schreibe`. Blocks to be converted are small, so that the
// converted copy stays small too.
template <typename Ziel>
int kopiere(Zwischendatei& von, const Ergebnis& ergebnis, Ziel schreibe) {
  const std::size_t groesse =
      ergebnis.nachUtf8 ? std::size_t{64} << 10U : Zwischendatei::kGroessterBlock;
  return von.gibAus(groesse, [&](std::string_view bytes) {
    return ergebnis.nachUtf8 ? schreibe(fertigeAusgabe(bytes, ergebnis)) : schreibe(bytes);
  });
}

class Lauf {
 public:
  Lauf(const Aufruf& aufruf, std::ostream& standardAus, std::ostream& meldungsAus,
       const Anzeige& anzeige)
      : aufruf_(aufruf),
        standardAus_(standardAus),
        meldungen_(meldungsAus, aufruf.eingabe, anzeige) {}

  int fuehreAus(std::istream& standardEin) {
    std::ifstream datei;
    std::istream* ein = &standardEin;
    if (aufruf_.eingabe != "-") {
      const Oeffnung oeffnung = oeffneFragendatei(aufruf_.eingabe, datei);
      if (oeffnung != Oeffnung::geoeffnet) {
        return nichtLesbar(beschreibeOeffnung(oeffnung));
      }
      ein = &datei;
    }
    const bool aufStandard = aufruf_.ausgabe == "-";
    if (!aufStandard) {
      if (const int status = pruefeZiel(); status != kGeschrieben) {
        return status;
      }
    }
    Zeilenquelle quelle(*ein);
    Auftrag auftrag;
    auftrag.von = formatDerEingabe(quelle);
    auftrag.nach = aufruf_.nach  ? *aufruf_.nach
                   : aufStandard ? Format::fragen
                                 : formatFuerAusgabe(aufruf_.ausgabe);
    auftrag.trenner = trennerFuerAusgabe(aufruf_.ausgabe);
    auftrag.crlf = aufruf_.crlf;
    auftrag.auslassen = aufruf_.auslassen;
    auftrag.quelle = aufruf_.eingabe;

    Zwischendatei zwischen;
    if (const int fehler = zwischen.legeAn(aufStandard ? std::string() : aufruf_.ausgabe)) {
      return nichtSchreibbar(fehler);
    }
    Dateisenke senke(zwischen);
    const Ergebnis ergebnis = wandle(quelle, auftrag, senke, meldungen_);
    if (ergebnis.lesefehler) {
      return nichtLesbar(beschreibeFehler(ergebnis.fehlernummer));
    }
    if (meldungen_.fehler() > 0) {
      return nichtsGeschrieben(std::to_string(meldungen_.fehler()) + " Fehler");
    }
    // Left out until nothing was left: that is no conversion.
    if (ergebnis.fragen == 0 && ergebnis.ausgelassen > 0) {
      return nichtsGeschrieben("keine Frage uebrig (" + std::to_string(ergebnis.ausgelassen) +
                               " ausgelassen)");
    }
    if (ergebnis.fragen == 0) {
      // An output without a question is no quiz: most likely the wrong file or format.
      meldungen_.schreibe(
          zitiereName(aufruf_.eingabe) +
          ": Fehler: keine einzige Frage gefunden (leer, oder ein anderes Format?)");
      return nichtsGeschrieben("1 Fehler");
    }
    if (senke.fehler() != 0) {
      return nichtSchreibbar(senke.fehler());
    }
    const int status = aufStandard ? gibAus(zwischen, ergebnis) : legeAb(zwischen, ergebnis);
    if (status == kGeschrieben) {
      meldeGeschrieben(ergebnis);
    }
    return status;
  }

 private:
  // `--von`, else the name's ending; standard input by its content, said in a Hinweis.
  Format formatDerEingabe(Zeilenquelle& quelle) {
    if (aufruf_.von) {
      return *aufruf_.von;
    }
    if (aufruf_.eingabe != "-") {
      return formatFuerEingabe(aufruf_.eingabe, quelle.vorschau());
    }
    const Format format = formatAusInhalt(quelle.vorschau(), Format::fragen);
    meldungen_.schreibe(std::string("-: Hinweis: die Standardeingabe wird nach ihrem Inhalt als ") +
                        nameVon(format) + " gelesen; --von waehlt ein anderes Format");
    return format;
  }

  int nichtsGeschrieben(const std::string& warum) {
    melde(warum + "; " +
          (aufruf_.ausgabe == "-"
               ? "es wird nichts ausgegeben"
               : "'" + zitiereName(aufruf_.ausgabe) + "' wird nicht geschrieben"));
    return kFehlerImInhalt;
  }

  void meldeGeschrieben(const Ergebnis& ergebnis) {
    std::string text = std::to_string(ergebnis.fragen) +
                       (ergebnis.fragen == 1 ? " Frage" : " Fragen") + " nach " +
                       (aufruf_.ausgabe == "-" ? "der Standardausgabe"
                                               : "'" + zitiereName(aufruf_.ausgabe) + "'") +
                       " geschrieben";
    if (ergebnis.ausgelassen > 0) {
      text += ", " + std::to_string(ergebnis.ausgelassen) + " ausgelassen";
    }
    melde(text);
  }

  // Whether AUSGABE may be written: kGeschrieben, or the status after a message. What can never
  // be replaced is named first, so that -f is not suggested in vain.
  int pruefeZiel() {
    // Only a regular file is ever replaced: never a folder, a device such as /dev/null (which
    // the rename would turn into a file), a pipe or a link.
    std::error_code egal;
    const auto art = std::filesystem::symlink_status(aufruf_.ausgabe, egal).type();
    if (art == std::filesystem::file_type::directory) {
      return nichtSchreibbar(EISDIR);
    }
    if (art == std::filesystem::file_type::symlink) {
      return nichtSchreibbar("ist ein symbolischer Link; ersetzt wird nur eine regulaere Datei");
    }
    if (art != std::filesystem::file_type::not_found && art != std::filesystem::file_type::none &&
        art != std::filesystem::file_type::regular) {
      return nichtSchreibbar("ist keine regulaere Datei und wird nicht ersetzt");
    }
    if (aufruf_.eingabe != "-" && istDieselbeDatei(aufruf_.eingabe, aufruf_.ausgabe)) {
      melde("EINGABE und AUSGABE sind dieselbe Datei ('" + zitiereName(aufruf_.ausgabe) +
            "'); die Eingabe wird nie ueberschrieben");
      return kNichtMoeglich;
    }
    if (!aufruf_.ersetzen && gibtEs(aufruf_.ausgabe)) {
      return gibtEsSchon();
    }
    return kGeschrieben;
  }

  // Standard output: the byte order mark, then the Zwischendatei.
  int gibAus(Zwischendatei& zwischen, const Ergebnis& ergebnis) {
    if (ergebnis.bom) {
      standardAus_ << kBom;
    }
    const int fehler = kopiere(zwischen, ergebnis, [this](std::string_view bytes) {
      standardAus_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return 0;
    });
    if (fehler != 0) {
      return nichtSchreibbar(fehler);
    }
    // A failed standard output is told by the caller (beendeAusgabe); no word of success here.
    standardAus_.flush();
    return standardAus_ ? kGeschrieben : kNichtMoeglich;
  }

  // A file: into place; a UTF-8 table (or an output to be converted to UTF-8) by way of a second
  // Zwischendatei with the mark in front.
  int legeAb(Zwischendatei& zwischen, const Ergebnis& ergebnis) {
    if (!ergebnis.bom && !ergebnis.nachUtf8) {
      return uebernimm(zwischen);
    }
    Zwischendatei mitMarke;
    int fehler = mitMarke.legeAn(aufruf_.ausgabe);
    if (fehler == 0 && ergebnis.bom) {
      fehler = mitMarke.schreibe(kBom.data(), kBom.size());
    }
    if (fehler == 0) {
      fehler = kopiere(zwischen, ergebnis, [&mitMarke](std::string_view bytes) {
        return mitMarke.schreibe(bytes.data(), bytes.size());
      });
    }
    if (fehler != 0) {
      return nichtSchreibbar(fehler);
    }
    zwischen.verwirf();
    return uebernimm(mitMarke);
  }

  int uebernimm(Zwischendatei& zwischen) {
    const int fehler = zwischen.uebernimm(aufruf_.ersetzen);
    if (fehler == EEXIST) {
      return gibtEsSchon();
    }
    return fehler == 0 ? kGeschrieben : nichtSchreibbar(fehler);
  }

  void melde(const std::string& text) { meldungen_.schreibe(kProgramm + text); }

  int nichtLesbar(const std::string& grund) {
    melde("Datei '" + zitiereName(aufruf_.eingabe) + "' kann nicht gelesen werden: " + grund);
    return kNichtMoeglich;
  }
  int nichtSchreibbar(int fehlernummer) {
    return nichtSchreibbar(beschreibeFehler(fehlernummer, Vorgang::schreiben));
  }
  int nichtSchreibbar(const std::string& grund) {
    melde("Datei '" +
          (aufruf_.ausgabe == "-" ? std::string("(Zwischendatei)") : zitiereName(aufruf_.ausgabe)) +
          "' kann nicht geschrieben werden: " + grund);
    return kNichtMoeglich;
  }
  int gibtEsSchon() {
    melde("Datei '" + zitiereName(aufruf_.ausgabe) + "' gibt es schon; mit -f wird sie ersetzt");
    return kNichtMoeglich;
  }

  const Aufruf& aufruf_;
  std::ostream& standardAus_;
  Meldungen meldungen_;
};

}  // namespace

Ergebnis wandle(Zeilenquelle& ein, const Auftrag& auftrag, Senke& aus, Meldungen& meldungen) {
  // GIFT's and XML's readers hand their texts over as UTF-8, whatever the file's encoding: they
  // are quoted as what they are. Every other reader's texts are the input's bytes.
  const bool liestUtf8 = auftrag.von == Format::gift || auftrag.von == Format::xml;
  if (!liestUtf8) {
    meldungen.zitiereNach(ein);
  }
  // Learning platforms want UTF-8. GIFT's and XML's readers give UTF-8 already; every other
  // input's bytes pass unchanged and are converted at the end, once the input's encoding is known.
  const bool fuerPlattform =
      auftrag.nach == Format::aiken || auftrag.nach == Format::gift || auftrag.nach == Format::xml;
  const bool umwandeln = fuerPlattform && !liestUtf8;
  const std::unique_ptr<Leser> leser = erzeugeLeser(auftrag.von, ein, meldungen, auftrag.auslassen);
  Ausgabepuffer puffer(aus);
  const std::unique_ptr<Schreiber> schreiber =
      erzeugeSchreiber(auftrag.nach, puffer, auftrag.trenner, auftrag.crlf, auftrag.quelle);
  schreiber->beginne();
  Ergebnis ergebnis;
  Satz satz;
  bool letzteOhneEnde = false;
  bool nichtAscii = false;  // of GIFT's or XML's texts, which are UTF-8
  while (leser->naechster(satz)) {
    pruefeSatz(satz, auftrag, meldungen);
    if (meldungen.fehler() == 0) {
      schreiber->schreibe(satz);
      letzteOhneEnde = satz.ohneZeilenende;
      ++ergebnis.fragen;
      if (liestUtf8 && !nichtAscii) {
        nichtAscii = erkenneKodierung(satz.text).kodierung != Kodierung::ascii ||
                     std::any_of(satz.antworten.begin(), satz.antworten.end(), [](auto antwort) {
                       return erkenneKodierung(antwort).kodierung != Kodierung::ascii;
                     });
      }
    }
  }
  if (meldungen.fehler() == 0) {
    schreiber->beende(letzteOhneEnde);
  }
  ergebnis.lesefehler = ein.lesefehler();
  ergebnis.fehlernummer = ein.fehlernummer();
  ergebnis.ausgelassen = leser->ausgelassen();
  // The whole input has been read (a question file up to the end of its list): the verdict is
  // final here.
  const Kodierung kodierung = ein.kodierung().kodierung;
  ergebnis.bom =
      auftrag.nach == Format::csv && (liestUtf8 ? nichtAscii : kodierung == Kodierung::utf8);
  ergebnis.nachUtf8 = umwandeln && kodierung == Kodierung::cp1252;
  if (ergebnis.nachUtf8 && meldungen.fehler() == 0) {
    meldungen.hinweis(ein.kodierungszeile(),
                      std::string("Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); ") +
                          (auftrag.nach == Format::aiken  ? "Aiken"
                           : auftrag.nach == Format::gift ? "GIFT"
                                                          : "XML") +
                          " wird als UTF-8 geschrieben, wie Lernplattformen es erwarten");
  }
  return ergebnis;
}

std::string fertigeAusgabe(std::string_view bytes, const Ergebnis& ergebnis) {
  return nachUtf8(bytes, ergebnis.nachUtf8 ? Kodierung::cp1252 : Kodierung::utf8);
}

int fuehreAus(const Aufruf& aufruf, std::istream& standardEin, std::ostream& standardAus,
              std::ostream& meldungsAus, const Anzeige& anzeige) {
  try {
    return Lauf(aufruf, standardAus, meldungsAus, anzeige).fuehreAus(standardEin);
  } catch (const std::bad_alloc&) {
    meldungsAus << kProgramm << "zu wenig Speicher (eine Zeile der Eingabe ist zu lang)\n";
    return kNichtMoeglich;
  }
}
