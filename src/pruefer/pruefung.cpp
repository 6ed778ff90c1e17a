// SPDX-License-Identifier: MIT
#include "pruefer/pruefung.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "catalogue/frage.h"
#include "catalogue/zahl.h"
#include "pruefer/zeilenanalyse.h"
#include "text/ausgabe.h"
#include "text/kodierung.h"
#include "text/plattform.h"

namespace {

using namespace pruefer;

constexpr int kAntworten = Zahlzeile::kAntworten;

// A quote of a line: its start, or a stretch from a place further in, as UTF-8 with escapes.
std::string zitat(const Zeile& zeile, const Kodierungsbefund& befund,
                  const Fenster* fenster = nullptr) {
  std::string_view bytes = zeile.anfang.text();
  std::string ergebnis;
  std::uint64_t bis = bytes.size();
  if (fenster != nullptr && fenster->ab + kFenster > kAnfang) {
    ergebnis = "...";
    bytes = fenster->bytes.text();
    bis = fenster->ab + bytes.size();
  } else if (fenster != nullptr) {
    bis = std::min<std::uint64_t>(bis, fenster->ab + kFenster);
    bytes = bytes.substr(0, static_cast<std::size_t>(bis));
  }
  if (zeile.nummer == 1 && befund.bom && fenster == nullptr) {
    bytes.remove_prefix(std::min<std::size_t>(bytes.size(), 3));  // the mark, not a character
  }
  // A character cut in two by the end of the stretch is left out.
  const bool abgeschnitten = bis < zeile.laenge;
  if (abgeschnitten && befund.kodierung == Kodierung::utf8) {
    for (std::size_t zurueck = 1; zurueck <= 3 && zurueck <= bytes.size(); ++zurueck) {
      if (istUtf8Anfang(bytes.substr(bytes.size() - zurueck))) {
        bytes.remove_suffix(zurueck);
        break;
      }
    }
  }
  ergebnis += zitiere(bytes, befund.kodierung);
  if (abgeschnitten) {
    ergebnis += "...";
  }
  return ergebnis;
}

std::string zeichenname(std::uint32_t zeichen) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string name = zeichen < 0x80U ? "0x" : "U+";
  const int stellen = zeichen < 0x80U ? 2 : 4;
  for (int stelle = stellen - 1; stelle >= 0; --stelle) {
    name += kHex[(zeichen >> (4U * static_cast<unsigned>(stelle))) & 0xFU];
  }
  return name;
}

enum class Art { keine, hinweis, warnung, fehler };

struct Befund {
  Art art = Art::keine;
  std::string text;
};

// Walks the file record by record, as the game reads it, and reports what it finds.
class Pruefer {
 public:
  Pruefer(Blockquelle& quelle, const Kodierungsbefund& befund, const std::string& name,
          std::ostream& aus, const Anzeige& anzeige)
      : leser_(quelle, befund), befund_(befund), name_(name), aus_(aus), anzeige_(anzeige) {}

  // Checks the next record. False when the game stops before it.
  bool pruefeSatz() {
    if (leser_.amEnde()) {
      return false;
    }
    satzAnfang_ = leser_.gelesen() + 1;
    vergissBefunde();
    const Zeile& frage = lese();
    if (frage.leer()) {
      meldeFruehesEnde();
      gibBefundeAus();
      return false;
    }
    pruefeZeichen(frage);
    if (frage.zahl.nurZahl()) {
      verdacht(frage, "hier steht eine Zahl, wo eine Frage stehen sollte");
    }
    std::size_t vorhanden = 1;
    for (int antwort = 1; antwort <= kAntworten; ++antwort) {
      vorhanden += pruefeAntwort(antwort) ? 1 : 0;
    }
    vorhanden += pruefeLoesung() ? 1 : 0;
    if (vorhanden < kZeilenJeSatz) {
      merke(satzAnfang_, Art::fehler,
            "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) + " von " +
                std::to_string(kZeilenJeSatz) +
                " Zeilen); das Spiel stellt sie mit leeren Antworten und Loesung 0");
    }
    gibBefundeAus();
    return true;
  }

  // After the last record: a file that gives the game nothing to ask deserves a word.
  void pruefeAnzahl(std::size_t fragen) {
    if (fragen == 0 && !schwer_) {
      vergissBefunde();
      satzAnfang_ = 1;
      merke(1, Art::warnung,
            leser_.gelesen() == 0 ? "die Datei ist leer; das Spiel laedt keine Frage"
                                  : "die erste Zeile ist leer; das Spiel laedt keine Frage");
      gibBefundeAus();
    }
  }

  // After the whole file: its encoding, named once, at the line that decided it.
  void pruefeKodierung() {
    vergissBefunde();
    if (befund_.bom) {
      satzAnfang_ = 1;
      merke(
          1, Art::hinweis,
          "Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem Terminal nicht");
    } else if (befund_.kodierung != Kodierung::ascii && notizZeile_ != 0) {
      satzAnfang_ = notizZeile_;
      const char* name = befund_.kodierung == Kodierung::utf8 ? "UTF-8" : "Windows-1252";
      merke(notizZeile_, Art::hinweis,
            std::string("Kodierung ") + name + " (Zeile " + std::to_string(notizZeile_) + ": \"" +
                notizZitat_ + "\")");
    }
    gibBefundeAus();
  }

  [[nodiscard]] bool schwer() const { return schwer_; }

 private:
  const Zeile& lese() {
    Zeile& zeile = zeilen_.at(leser_.gelesen() - (satzAnfang_ - 1));
    leser_.lese(zeile);
    merkeNotiz(zeile);
    return zeile;
  }

  void merkeNotiz(const Zeile& zeile) {
    if (zeile.notiz.ab != kNirgends) {
      notizZeile_ = zeile.nummer;
      notizZitat_ = zitat(zeile, befund_, &zeile.notiz);
    }
  }

  // True when the file still had a line for this answer.
  bool pruefeAntwort(int antwort) {
    const Zeile& zeile = lese();
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(zeile);
    if (zeile.leer()) {
      merke(zeile.nummer, Art::warnung, "Antwort " + std::to_string(antwort) + " ist leer");
    } else if (zeile.laenge == 1 && zeile.zahl.istLoesung()) {
      verdacht(zeile,
               "hier steht eine Zahl, wo Antwort " + std::to_string(antwort) + " stehen sollte");
    }
    return true;
  }

  // True when the file still had a line for the number.
  bool pruefeLoesung() {
    const Zeile& zeile = lese();
    if (!zeile.vorhanden) {
      return false;
    }
    pruefeZeichen(zeile);
    if (!zeile.zahl.istLoesung()) {
      const std::int32_t wert = zeile.zahl.wert();
      const bool keineRichtig = wert < 1 || wert > kAntworten;
      merke(zeile.nummer, Art::warnung,
            "Loesung \"" + zitat(zeile, befund_) +
                "\" ist keine ganze Zahl von 1 bis 4; das Spiel liest " + std::to_string(wert) +
                (keineRichtig ? ", also ist keine Antwort richtig" : ""));
    }
    return true;
  }

  // An empty line where a question is due: worth a word only if text follows. Reads the rest of
  // the file, which the game skips.
  void meldeFruehesEnde() {
    const std::size_t nummer = leser_.gelesen();
    bool mitText = false;
    Zeile zeile;
    while (!leser_.amEnde()) {
      leser_.lese(zeile);
      mitText = !zeile.leer() || mitText;
      merkeNotiz(zeile);
    }
    if (!mitText) {
      return;
    }
    const std::size_t uebrig = leser_.gelesen() - nummer;
    merke(nummer, Art::warnung,
          "leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und uebergeht die "
          "folgenden " +
              std::to_string(uebrig) + (uebrig == 1 ? " Zeile" : " Zeilen"));
  }

  // Notes that hold for any line the game reads.
  void pruefeZeichen(const Zeile& zeile) {
    if (zeile.crInnen) {
      merke(zeile.nummer, Art::hinweis, "Wagenruecklauf (CR) mitten in der Zeile");
    }
    if (zeile.steuer != kKeins) {
      merke(zeile.nummer, Art::warnung,
            "Steuerzeichen " + zeichenname(zeile.steuer) +
                " in der Zeile; auf einem Terminal zeigt das Spiel dafuer ?");
    }
    if (zeile.besonders != kKeins) {
      merke(zeile.nummer, Art::warnung,
            (istRichtungszeichen(zeile.besonders) ? "Richtungszeichen " : "unsichtbares Zeichen ") +
                zeichenname(zeile.besonders) +
                " in der Zeile; so sehen zwei verschiedene Texte gleich aus, oder ein Text "
                "steht verkehrt herum");
    }
    if (zeile.ungueltig != kKeins) {
      merke(zeile.nummer, Art::warnung,
            "Byte " + zeichenname(zeile.ungueltig) +
                " ist kein UTF-8; das Spiel zeigt dafuer ein Ersatzzeichen");
    }
    if (zeile.misch.ab != kNirgends) {
      merke(zeile.nummer, Art::warnung,
            "UTF-8 in einer Datei, die das Spiel als Windows-1252 liest; es zeigt hier \"" +
                zitat(zeile, befund_, &zeile.misch) + "\" (die ganze Datei als UTF-8 speichern)");
    }
  }

  // The first place where a line seems to be missing or one too many, reported once.
  void verdacht(const Zeile& zeile, const std::string& text) {
    if (!verdachtGemeldet_) {
      verdachtGemeldet_ = true;
      merke(zeile.nummer, Art::warnung, text + "; fehlt davor eine Zeile oder ist eine zu viel?");
    }
  }

  // Keeps the most serious finding of a line of the record at hand; the first of equals.
  void merke(std::size_t nummer, Art art, std::string text) {
    Befund& befund = befunde_.at(nummer - satzAnfang_);
    if (art > befund.art) {
      befund = {art, std::move(text)};
    }
  }

  // Only the kind: a text is read only where a kind is set, and keeps its room for the next.
  void vergissBefunde() {
    for (Befund& befund : befunde_) {
      befund.art = Art::keine;
    }
  }

  void gibBefundeAus() {
    static constexpr std::array<const char*, 4> kArten = {"", "Hinweis", "Warnung", "Fehler"};
    for (std::size_t i = 0; i < befunde_.size(); ++i) {
      const Befund& befund = befunde_[i];
      if (befund.art != Art::keine) {
        anzeige_.schreibe(aus_, name_ + ':' + std::to_string(satzAnfang_ + i) + ": " +
                                    kArten.at(static_cast<std::size_t>(befund.art)) + ": " +
                                    befund.text);
        aus_ << '\n';
        schwer_ = schwer_ || befund.art > Art::hinweis;
      }
    }
  }

  Zeilenanalyse leser_;
  Kodierungsbefund befund_;
  std::size_t satzAnfang_ = 1;  // number of the first line of the record at hand
  std::array<Zeile, kZeilenJeSatz> zeilen_;
  std::array<Befund, kZeilenJeSatz> befunde_;
  const std::string& name_;
  std::ostream& aus_;
  const Anzeige& anzeige_;
  bool schwer_ = false;
  bool verdachtGemeldet_ = false;
  std::size_t notizZeile_ = 0;  // the line that decided the encoding, and a quote of it
  std::string notizZitat_;
};

// The first reading: the encoding verdict, as the game takes it from the whole file. A stream
// that cannot go back (a pipe) is kept in `zwischen` for the second reading.
Kodierungsbefund erkenneKodierung(Blockquelle& quelle, std::FILE* zwischen) {
  Kodierungspruefung pruefung;
  const std::unique_ptr<char[]> block(new char[kBlock]);
  for (;;) {
    const std::size_t gelesen = quelle.lies(block.get(), kBlock);
    if (gelesen == 0) {
      break;
    }
    pruefung.nimm({block.get(), gelesen});
    if (zwischen != nullptr && std::fwrite(block.get(), 1, gelesen, zwischen) != gelesen) {
      throw Lesefehler{errno};
    }
  }
  return pruefung.befund();
}

int pruefe(Blockquelle& quelle, const Kodierungsbefund& befund, const std::string& name,
           std::ostream& aus, const Anzeige& anzeige) {
  Anzeige bericht = anzeige;
  bericht.stelleEin(Kodierung::utf8);  // the report quotes every text as UTF-8
  Pruefer pruefer(quelle, befund, name, aus, bericht);
  std::size_t anzahl = 0;
  while (pruefer.pruefeSatz()) {
    ++anzahl;
  }
  pruefer.pruefeAnzahl(anzahl);
  pruefer.pruefeKodierung();
  bericht.schreibe(aus, name + ": das Spiel laedt " + std::to_string(anzahl) +
                            (anzahl == 1 ? " Frage" : " Fragen"));
  aus << '\n';
  return pruefer.schwer() ? 1 : 0;
}

}  // namespace

int pruefeFragendatei(std::istream& quelle, const std::string& name, std::ostream& aus,
                      std::ostream& fehler, const Anzeige& anzeige) {
  try {
    const std::streampos anfang = quelle.tellg();
    Stromquelle strom(quelle);
    if (anfang != std::streampos(-1)) {
      const Kodierungsbefund befund = erkenneKodierung(strom, nullptr);
      quelle.clear();
      quelle.seekg(anfang);
      return pruefe(strom, befund, name, aus, anzeige);
    }
    const Rohrkopie zwischen(oeffneTemporaereDatei());
    if (!zwischen) {
      throw Lesefehler{errno};
    }
    const Kodierungsbefund befund = erkenneKodierung(strom, zwischen.get());
    if (std::fflush(zwischen.get()) != 0 || std::fseek(zwischen.get(), 0, SEEK_SET) != 0) {
      throw Lesefehler{errno};
    }
    Dateiquelle datei(zwischen.get());
    return pruefe(datei, befund, name, aus, anzeige);
  } catch (const Lesefehler& lesefehler) {
    aus.flush();
    fehler << "vexaro-pruefen: Datei '" << name
           << "' kann nicht gelesen werden: " << beschreibeFehler(lesefehler.fehlernummer)
           << std::endl;
    return 2;
  }
}
