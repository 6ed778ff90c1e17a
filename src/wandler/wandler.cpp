// SPDX-License-Identifier: MIT
#include "wandler/wandler.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "ausgabedatei/zwischendatei.h"
#include "catalogue/befunde.h"
#include "catalogue/frage.h"
#include "catalogue/lader.h"
#include "pruefer/pruefung.h"
#include "text/ausgabe.h"
#include "text/bytewort.h"
#include "text/kodierung.h"
#include "text/utf8.h"
#include "text/zitat.h"
#include "wandler/arbeitsblatt.h"
#include "wandler/leser.h"
#include "wandler/mischen.h"
#include "wandler/satzquelle.h"
#include "wandler/schreiber.h"
#include "wandler/texte.h"
#include "wandler/wiederholstrom.h"

namespace {

constexpr const char* kProgramm = "vexaro-wandeln: ";

// One text of a record (0 the question, 1 to 4 an answer): what the target cannot carry of it.
void pruefeText(const Wandelfrage& satz, std::size_t i, const Auftrag& auftrag,
                Meldungen& meldungen) {
  const Traegt& traegt = auftrag.nach->traegt;
  const std::string_view text = textVon(satz, i);
  // Named only when there is something to say: a million records make no strings.
  auto was = [i] { return i == 0 ? std::string("die Frage") : "Antwort " + std::to_string(i); };
  const bool crGeht = traegt.crAmEnde || (traegt.crAmEndeMitCrlf && auftrag.crlf);
  if (!crGeht && !text.empty() && text.back() == '\r') {
    meldungen.fehler(satz.zeilen[i],
                     was() +
                         " endet mit einem Wagenruecklauf (CR), den das Ziel als Teil des "
                         "Zeilenendes liest" +
                         (traegt.crAmEndeMitCrlf ? "; mit --crlf bleibt er erhalten" : ""));
  } else if (!traegt.leereTexte && getrimmt(text).empty()) {
    meldungen.fehler(satz.zeilen[i],
                     (text.empty() ? befundAntwortLeer(i) : was() + " ist nur Leerraum") + "; " +
                         std::string(traegt.leerNur));
  } else if (i > 0 && text.empty() && !auftrag.von->geprueft) {
    // A question file's empty answer the checker has named.
    meldungen.warnung(satz.zeilen[i], befundAntwortLeer(i));
  }
}

// What the target cannot carry of a record, or what an author should see.
void pruefeFuerZiel(const Wandelfrage& satz, const Auftrag& auftrag, Meldungen& meldungen) {
  const Traegt& traegt = auftrag.nach->traegt;
  // Only a question file has records cut short, which the checker has named as errors; lines past
  // the end of one are not in the file: nothing to say of them.
  for (std::size_t i = 0; i < 5 && i < satz.vorhanden; ++i) {
    const std::string_view text = textVon(satz, i);
    // A text that is neither empty nor ends in a CR nor starts with a blank (nearly every text)
    // gives `pruefeText` nothing to say: not asked, so a record costs a few compares.
    if (text.empty() || text.back() == '\r' || getrimmt(text.substr(0, 1)).empty()) {
      pruefeText(satz, i, auftrag, meldungen);
    }
  }
  if (!traegt.loesungAusser1bis4 && !Zahlzeile::istLoesungswert(satz.wert)) {
    meldungen.fehler(satz.zeilen[kLoesungszeile],
                     "Loesung " + meldungen.zitat(satz.loesung) + ": das Spiel liest " +
                         std::to_string(satz.wert) + "; " + std::string(traegt.loesungNur));
  }
  if (auftrag.nach->pruefe != nullptr) {
    auftrag.nach->pruefe(satz, meldungen);
  }
}

// An input that mixes UTF-8 and Windows-1252: the game reads all of it as Windows-1252 and shows
// its UTF-8 characters wrong. Named at the later of the two lines.
void pruefeMischung(const Blockeingabe& ein, Meldungen& meldungen) {
  const std::size_t utf8 = ein.utf8zeile();
  const std::size_t cp1252 = ein.kodierungszeile();
  if (ein.kodierung().kodierung != Kodierung::cp1252 || utf8 == 0 || cp1252 == 0) {
    return;
  }
  const bool utf8Vorher = utf8 < cp1252;
  const std::string wo =
      utf8 == cp1252 ? "diese Zeile ist teils UTF-8, teils nicht"
      : utf8Vorher   ? "Zeile " + std::to_string(utf8) + " ist UTF-8, diese Zeile nicht"
                     : "Zeile " + std::to_string(cp1252) + " ist nicht UTF-8, diese Zeile schon";
  meldungen.fehler(std::max(utf8, cp1252), "die Datei mischt zwei Kodierungen: " + wo +
                                               "; bitte die Datei als UTF-8 speichern");
}

// An input that starts with a byte order mark is UTF-8 whatever follows: its texts pass as they
// stand into a UTF-8 output, so a byte in them that is no UTF-8 would make the output one the
// game reads as Windows-1252, or one no platform reads. Named at the first such byte of a record.
void pruefeUtf8NachBom(const Wandelfrage& satz, Meldungen& meldungen) {
  for (std::size_t i = 0; i < 5 && i < satz.vorhanden; ++i) {
    const std::string_view text = textVon(satz, i);
    for (std::size_t stelle = 0; stelle < text.size();) {
      const auto byte = static_cast<unsigned char>(text[stelle]);
      const std::size_t laenge = byte < 0x80U ? 1 : laengeUtf8(text.substr(stelle));
      if (laenge == 0) {
        meldungen.fehler(satz.zeilen[i], "Byte " + bytename(byte) +
                                             " ist kein UTF-8, obwohl die Datei mit einer "
                                             "Byte-Order-Mark beginnt; bitte die Datei als "
                                             "UTF-8 speichern");
        return;
      }
      stelle += laenge;
    }
  }
}

// Writes into a Zwischendatei and keeps the first error.
class Dateisenke : public Senke {
 public:
  explicit Dateisenke(Zwischendatei& datei) : datei_(datei) {}
  void schreibe(std::string_view bytes) override {
    if (ausgang_.gut()) {
      ausgang_ = datei_.schreibe(bytes.data(), bytes.size());
    }
  }
  [[nodiscard]] const Ausgang& ausgang() const { return ausgang_; }

 private:
  Zwischendatei& datei_;
  Ausgang ausgang_;
};

// What a writer keeps until its end: in memory up to kImSpeicher bytes; from the first write that
// does not fit there on, in an anonymous Zwischendatei, so that a text of a gigabyte is never
// held a second time. Keeps the first error. In a file alone the bytes passed the kernel three
// times (written, read back, written out); the memory is a `Block`, advised for huge pages,
// since fresh pages of 4 KiB cost more than the file did (bench/README.md). It stays the same
// however many questions follow.
class Dateiablage : public Ablage {
 public:
  void schreibe(std::string_view bytes) override {
    if (!angelegt_ && bytes.size() <= kImSpeicher - belegt_) {
      if (speicher_.kapazitaet() < kImSpeicher) {
        // Room for all of it at once, in huge pages from the start: it is never copied to grow,
        // and pages it does not reach are never touched and cost no memory.
        speicher_.wachse(kImSpeicher);
      }
      if (!bytes.empty()) {
        std::memcpy(speicher_.daten() + belegt_, bytes.data(), bytes.size());
        belegt_ += bytes.size();
      }
      return;
    }
    if (ausgang_.gut() && !angelegt_) {
      ausgang_ = datei_.legeAn(std::string());
      angelegt_ = true;
    }
    if (ausgang_.gut()) {
      ausgang_ = datei_.schreibe(bytes.data(), bytes.size());
    }
  }
  void gibAus(Ausgabepuffer& aus) override {
    aus.schreibe(std::string_view(speicher_.daten(), belegt_));
    if (ausgang_.gut() && angelegt_) {
      ausgang_ = datei_.gibAus(Zwischendatei::kGroessterBlock, [&aus](std::string_view bytes) {
        aus.schreibe(bytes);
        return Ausgang();
      });
    }
  }
  [[nodiscard]] const Ausgang& ausgang() const { return ausgang_; }

 private:
  static constexpr std::size_t kImSpeicher = std::size_t{16} << 20U;
  Block speicher_;
  std::size_t belegt_ = 0;
  Zwischendatei datei_;
  bool angelegt_ = false;
  Ausgang ausgang_;
};

// Where a checked record goes: to the writer at once, or, to be mixed, held until the input ends.
class Weitergabe {
 public:
  Weitergabe(Schreiber& schreiber, const std::optional<std::uint64_t>& saat)
      : schreiber_(schreiber) {
    if (saat) {
      mischer_.emplace(*saat);
    }
  }
  void gib(const Wandelfrage& satz) {
    if (mischer_) {
      mischer_->nimm(satz);
    } else {
      schreiber_.schreibe(satz);
    }
  }
  void beende(bool ohneZeilenende) {
    if (mischer_) {
      mischer_->gibAus([this](const Wandelfrage& gemischt) { schreiber_.schreibe(gemischt); });
    }
    schreiber_.beende(ohneZeilenende);
  }

 private:
  Schreiber& schreiber_;
  std::optional<Mischer> mischer_;
};

bool hatNichtAscii(const Wandelfrage& satz) {
  const auto ascii = [](std::string_view text) {
    return bytewort::nurAscii(text.data(), text.data() + text.size());
  };
  return !ascii(satz.text) || !std::all_of(satz.antworten.begin(), satz.antworten.end(), ascii);
}

// Copies the Zwischendatei from its start into `schreibe`, as `fertigeAusgabe` makes it: success,
// a read error or the first failure of `schreibe`. Blocks to be converted are small, so that the
// converted copy stays small too.
template <typename Ziel>
Ausgang kopiere(Zwischendatei& von, const Ergebnis& ergebnis, Ziel schreibe) {
  const std::size_t groesse =
      ergebnis.nachUtf8 ? std::size_t{64} << 10U : Zwischendatei::kGroessterBlock;
  return von.gibAus(groesse, [&](std::string_view bytes) {
    return ergebnis.nachUtf8 ? schreibe(fertigeAusgabe(bytes, ergebnis)) : schreibe(bytes);
  });
}

class Programmlauf {
 public:
  Programmlauf(const Aufruf& aufruf, std::ostream& standardAus, std::ostream& meldungsAus,
               const Anzeige& anzeige)
      : aufruf_(aufruf),
        standardAus_(standardAus),
        meldungen_(meldungsAus, aufruf.eingabe, anzeige) {}

  // The output's format, from --nach or the output's name; nullptr, said, when there is none or
  // the call's options do not fit it.
  const Format* waehleZiel() {
    const Format* nach =
        aufruf_.nach != nullptr ? aufruf_.nach : formatFuerAusgabe(aufruf_.ausgabe);
    if (nach == nullptr) {
      melde("die Endung von '" + zitiereName(aufruf_.ausgabe) +
            "' nennt kein Format, das geschrieben wird; --nach waehlt eines: " +
            woerterDerFormate(false));
      return nullptr;
    }
    if (!nach->zumDrucken && (aufruf_.titel || aufruf_.ohneLoesungen)) {
      melde("--titel und --ohne-loesungen gelten nur fuer eine Seite zum Drucken (" +
            woerterZumDrucken() + "), nicht fuer " + std::string(nach->name));
      return nullptr;
    }
    return nach;
  }

  int fuehreAus(std::istream& standardEin) {
    const Format* nach = waehleZiel();
    if (nach == nullptr) {
      return kNichtMoeglich;
    }
    std::ifstream datei;
    std::istream* ein = oeffneEingabe(datei, standardEin);
    if (ein == nullptr) {
      return kNichtMoeglich;
    }
    const bool aufStandard = aufruf_.ausgabe == "-";
    if (!aufStandard) {
      if (const int status = pruefeZiel(); status != kGeschrieben) {
        return status;
      }
    }
    Wiederholstrom strom(*ein);
    std::optional<Zeilenquelle> vorab;
    vorab.emplace(strom);
    Auftrag auftrag;
    auftrag.von = formatDerEingabe(*vorab);
    if (!strom.ausgang().gut()) {
      return nichtLesbar(strom.ausgang());
    }
    if (auftrag.von == nullptr) {
      return kNichtMoeglich;
    }
    std::optional<Satzquelle> nochmal;
    if (const int status = pruefeVorab(*auftrag.von, strom, vorab, nochmal);
        status != kGeschrieben) {
      return status;
    }
    auftrag.nach = nach;
    stelleEin(auftrag);
    Dateiablage ablage;
    auftrag.ablage = &ablage;

    Zwischendatei zwischen;
    if (const Ausgang ausgang = zwischen.legeAn(aufStandard ? std::string() : aufruf_.ausgabe);
        !ausgang.gut()) {
      const int status = befundeAbwarten();
      return status != kGeschrieben ? status : nichtSchreibbar(ausgang);
    }
    Dateisenke senke(zwischen);
    Ergebnis ergebnis;
    if (const int status = wandleGeprueft(vorab, nochmal, auftrag, senke, ergebnis);
        status != kGeschrieben) {
      return status;
    }
    if (const Ausgang& gelesen = lesefehler(strom, ergebnis); !gelesen.gut()) {
      return nichtLesbar(gelesen);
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
    if (!senke.ausgang().gut()) {
      return nichtSchreibbar(senke.ausgang());
    }
    if (!ablage.ausgang().gut()) {
      return nichtSchreibbar(ablage.ausgang());
    }
    const int status = aufStandard ? gibAus(zwischen, ergebnis) : legeAb(zwischen, ergebnis);
    if (status == kGeschrieben) {
      if (auftrag.saat && !aufruf_.saat) {
        // Chosen here: said, so that the same order can be made again.
        melde("Hinweis: gemischt mit --saat " + std::to_string(*auftrag.saat) +
              "; dieselbe Saat mischt wieder genauso");
      }
      meldeGeschrieben(ergebnis);
    }
    return status;
  }

 private:
  // The input: standard input, or the named file opened into `datei`; nullptr, said, when it
  // cannot be read.
  std::istream* oeffneEingabe(std::ifstream& datei, std::istream& standardEin) {
    if (aufruf_.eingabe == "-") {
      return &standardEin;
    }
    if (const Ausgang ausgang = oeffneFragendatei(aufruf_.eingabe, datei); !ausgang.gut()) {
      nichtLesbar(ausgang);
      return nullptr;
    }
    return &datei;
  }

  // Why the input could not be read to its end, if it could not: the stream's own failure (a
  // pipe's kept bytes too), which the conversion saw as the end, or the conversion's.
  static const Ausgang& lesefehler(const Wiederholstrom& strom, const Ergebnis& ergebnis) {
    return strom.ausgang().gut() ? ergebnis.lesefehler : strom.ausgang();
  }

  // A question file: the checker's findings first, then its records from the first byte again,
  // in `nochmal`, for which `vorab` lets its bytes go (a first line of a gigabyte is not held
  // twice); a Fehler among the findings ends the run. A regular file is opened a second
  // time for the checker, which then reads in a thread of its own while the records are
  // converted: its findings still come first (`Meldungen`), and `befundeAbwarten` ends the run
  // after them as here. Any other input is read on, once.
  int pruefeVorab(const Format& von, Wiederholstrom& strom, std::optional<Zeilenquelle>& vorab,
                  std::optional<Satzquelle>& nochmal) {
    if (!von.geprueft) {
      strom.vergiss();
      return kGeschrieben;
    }
    if (!strom.vonVorn().gut()) {
      return nichtLesbar(strom.ausgang());
    }
    if (!pruefeNebenher()) {
      meldungen_.uebernimmBefunde(strom.quelle());
      if (!strom.ausgang().gut()) {
        return nichtLesbar(strom.ausgang());
      }
      if (meldungen_.fehler() > 0) {
        return nichtsGeschrieben(std::to_string(meldungen_.fehler()) + " Fehler");
      }
      if (!strom.vonVorn().gut()) {
        return nichtLesbar(strom.ausgang());
      }
    }
    vorab.reset();
    nochmal.emplace(strom);
    // Once the checker's thread has refused the file, the records need not be read on.
    nochmal->haelt([this] { return meldungen_.istVerworfen(); });
    return kGeschrieben;
  }

  // Whether the checker reads a second opening of the input in a thread of its own: only a
  // regular file can be read twice at once.
  bool pruefeNebenher() {
    std::error_code egal;
    if (aufruf_.eingabe == "-" || !std::filesystem::is_regular_file(aufruf_.eingabe, egal)) {
      return false;
    }
    auto zweite = std::make_unique<std::ifstream>();
    if (!oeffneFragendatei(aufruf_.eingabe, *zweite).gut()) {
      return false;
    }
    return meldungen_.uebernimmBefundeNebenher(std::move(zweite));
  }

  // Once the checker's findings from its thread are in: their reading's failure or their Fehler
  // end the run, as they would have before the conversion; else kGeschrieben.
  int befundeAbwarten() {
    if (const Ausgang& gelesen = meldungen_.warteAufBefunde(); !gelesen.gut()) {
      return nichtLesbar(gelesen);
    }
    if (meldungen_.verworfen()) {
      return nichtsGeschrieben(std::to_string(meldungen_.fehler()) + " Fehler");
    }
    return kGeschrieben;
  }

  // The conversion from `nochmal`, a question file's records, else from `vorab`; then, or when
  // it ran out of memory, the checker's findings from its thread decide first.
  // cppcheck-suppress constParameter ; reading the records changes them
  int wandleGeprueft(std::optional<Zeilenquelle>& vorab, std::optional<Satzquelle>& nochmal,
                     const Auftrag& auftrag, Senke& senke, Ergebnis& ergebnis) {
    try {
      ergebnis = nochmal ? wandle(*nochmal, auftrag, senke, meldungen_)
                         : wandle(*vorab, auftrag, senke, meldungen_);
    } catch (const std::bad_alloc&) {
      if (const int status = befundeAbwarten(); status != kGeschrieben) {
        return status;
      }
      throw;
    }
    return befundeAbwarten();
  }

  // The settings of the call that the conversion takes.
  void stelleEin(Auftrag& auftrag) const {
    auftrag.ausgabe = aufruf_.ausgabe;
    auftrag.crlf = aufruf_.crlf;
    auftrag.auslassen = aufruf_.auslassen;
    auftrag.quelle = aufruf_.eingabe;
    if (aufruf_.mischen) {
      auftrag.saat = aufruf_.saat ? *aufruf_.saat : waehleSaat();
    }
    auftrag.titel = aufruf_.titel ? *aufruf_.titel : blatttitel(aufruf_.eingabe);
    auftrag.mitLoesungen = !aufruf_.ohneLoesungen;
  }

  // `--von`, else the name's ending or the content; standard input by its content, said in a
  // Hinweis. Content no format reads is refused: nullptr, after a message.
  const Format* formatDerEingabe(Zeilenquelle& quelle) {
    const std::string_view vorschau = quelle.vorschau();
    const std::string fremd = fremderInhalt(vorschau);
    const Format* format = aufruf_.von;
    if (format == nullptr && fremd.empty()) {
      format = formatFuerEingabe(aufruf_.eingabe, vorschau);
    }
    if (format == nullptr || !fremd.empty()) {
      melde("Datei '" + zitiereName(aufruf_.eingabe) + "' " +
            (fremd.empty() ? htmlInhalt(vorschau) : fremd));
      return nullptr;
    }
    if (aufruf_.von == nullptr && aufruf_.eingabe == "-") {
      meldungen_.schreibe("-: Hinweis: die Standardeingabe wird nach ihrem Inhalt als " +
                          std::string(format->name) + " gelesen; --von waehlt ein anderes Format");
    }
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
      return nichtSchreibbar(beschreibeFehler(EISDIR, Vorgang::schreiben));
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
    const Ausgang ausgang = kopiere(zwischen, ergebnis, [this](std::string_view bytes) {
      standardAus_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return Ausgang();
    });
    if (!ausgang.gut()) {
      return nichtSchreibbar(ausgang);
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
    Ausgang ausgang = mitMarke.legeAn(aufruf_.ausgabe);
    if (ausgang.gut() && ergebnis.bom) {
      ausgang = mitMarke.schreibe(kBom.data(), kBom.size());
    }
    if (ausgang.gut()) {
      ausgang = kopiere(zwischen, ergebnis, [&mitMarke](std::string_view bytes) {
        return mitMarke.schreibe(bytes.data(), bytes.size());
      });
    }
    if (!ausgang.gut()) {
      return nichtSchreibbar(ausgang);
    }
    zwischen.verwirf();
    return uebernimm(mitMarke);
  }

  int uebernimm(Zwischendatei& zwischen) {
    const Ausgang ausgang = zwischen.uebernimm(aufruf_.ersetzen);
    if (ausgang.fehlernummer() == EEXIST) {
      return gibtEsSchon();
    }
    return ausgang.gut() ? kGeschrieben : nichtSchreibbar(ausgang);
  }

  void melde(const std::string& text) { meldungen_.schreibe(kProgramm + text); }

  int nichtLesbar(const Ausgang& ausgang) {
    melde(ausgang.ueberDatei(zitiereName(aufruf_.eingabe)));
    return kNichtMoeglich;
  }
  // Standard output is made in an anonymous temporary file, whose folder the failure names.
  int nichtSchreibbar(const Ausgang& ausgang) {
    melde(aufruf_.ausgabe == "-" ? "die Standardausgabe " + ausgang.beschreibe()
                                 : ausgang.ueberDatei(zitiereName(aufruf_.ausgabe)));
    return kNichtMoeglich;
  }
  // What AUSGABE is, when it may not be written.
  int nichtSchreibbar(const std::string& grund) {
    melde("Datei '" + zitiereName(aufruf_.ausgabe) + "' kann nicht geschrieben werden: " + grund);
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

// The conversion of `ein`, read by the reader `erzeugeLeser()` makes of it.
template <typename ErzeugeLeser>
Ergebnis wandleMit(const Blockeingabe& ein, ErzeugeLeser&& erzeugeLeser, const Auftrag& auftrag,
                   Senke& aus, Meldungen& meldungen) {
  const Format& von = *auftrag.von;
  const Format& nach = *auftrag.nach;
  // A reader that hands its texts over as UTF-8, whatever the file's encoding, has them quoted as
  // what they are; every other reader's texts are the input's bytes.
  if (!von.liestUtf8) {
    meldungen.zitiereNach(ein);
  }
  const std::unique_ptr<Leser> leser = erzeugeLeser();
  Ausgabepuffer puffer(aus);
  Speicherablage imSpeicher;
  Ablage* ablage = auftrag.ablage != nullptr ? auftrag.ablage : &imSpeicher;
  const bool liestUtf8 = von.liestUtf8;
  const Schreibauftrag schreibauftrag{
      puffer,
      auftrag.ausgabe,
      auftrag.quelle,
      auftrag.crlf,
      [&ein, liestUtf8] { return liestUtf8 ? Kodierung::utf8 : ein.kodierung().kodierung; },
      *ablage,
      auftrag.titel,
      auftrag.mitLoesungen};
  const std::unique_ptr<Schreiber> schreiber = nach.schreiber(schreibauftrag);
  schreiber->beginne();
  Weitergabe weiter(*schreiber, auftrag.saat);
  Ergebnis ergebnis;
  Wandelfrage satz;
  bool letzteOhneEnde = false;
  // Whether a reader that gives UTF-8 gave a text outside ASCII: asked only for an output that
  // then takes a byte order mark.
  const bool fragtNachAscii = von.liestUtf8 && nach.bomBeiUtf8;
  bool nichtAscii = false;
  // A question file's bytes after its mark are the checker's to name; a reader that gives UTF-8
  // has converted them.
  const bool utf8NachBom = !von.liestUtf8 && !von.geprueft;
  while (leser->naechster(satz)) {
    if (meldungen.istVerworfen()) {
      break;  // the checker refused the file: nothing of this is written
    }
    pruefeFuerZiel(satz, auftrag, meldungen);
    if (utf8NachBom && ein.kodierung().bom) {
      pruefeUtf8NachBom(satz, meldungen);
    }
    if (meldungen.fehler() == 0) {
      weiter.gib(satz);
      letzteOhneEnde = satz.ohneZeilenende;
      ++ergebnis.fragen;
      nichtAscii = nichtAscii || (fragtNachAscii && hatNichtAscii(satz));
    }
  }
  // The whole input has been read (a question file up to the end of its list): the verdict is
  // final here.
  pruefeMischung(ein, meldungen);
  if (meldungen.fehler() == 0) {
    weiter.beende(letzteOhneEnde);
  }
  ergebnis.lesefehler = ein.ausgang();
  ergebnis.ausgelassen = leser->ausgelassen();
  const Kodierung kodierung = ein.kodierung().kodierung;
  ergebnis.bom = nach.bomBeiUtf8 && (von.liestUtf8 ? nichtAscii : kodierung == Kodierung::utf8);
  // Formats written in UTF-8 get a Windows-1252 input's bytes converted at the end, once its
  // encoding is known; a reader that gives UTF-8 has converted them already.
  ergebnis.nachUtf8 = nach.schreibtUtf8 && !von.liestUtf8 && kodierung == Kodierung::cp1252;
  if (ergebnis.nachUtf8 && meldungen.fehler() == 0) {
    meldungen.hinweis(ein.kodierungszeile(),
                      "Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); " +
                          std::string(nach.kurzname) +
                          " wird als UTF-8 geschrieben, wie Lernplattformen es erwarten");
  }
  return ergebnis;
}

}  // namespace

Ergebnis wandle(Zeilenquelle& ein, const Auftrag& auftrag, Senke& aus, Meldungen& meldungen) {
  return wandleMit(
      ein,
      [&] {
        return auftrag.von->leser(Leseauftrag{ein, meldungen, auftrag.auslassen});
      },
      auftrag, aus, meldungen);
}

Ergebnis wandle(Satzquelle& ein, const Auftrag& auftrag, Senke& aus, Meldungen& meldungen) {
  return wandleMit(
      ein,
      [&] {
        return auftrag.von->satzleser(Satzauftrag{ein, meldungen, auftrag.auslassen});
      },
      auftrag, aus, meldungen);
}

std::string fertigeAusgabe(std::string_view bytes, const Ergebnis& ergebnis) {
  return nachUtf8(bytes, ergebnis.nachUtf8 ? Kodierung::cp1252 : Kodierung::utf8);
}

int fuehreAus(const Aufruf& aufruf, std::istream& standardEin, std::ostream& standardAus,
              std::ostream& meldungsAus, const Anzeige& anzeige) {
  try {
    return Programmlauf(aufruf, standardAus, meldungsAus, anzeige).fuehreAus(standardEin);
  } catch (const std::bad_alloc&) {
    // Only a long line needs much memory, unless every question is held to be shuffled.
    meldungsAus << kProgramm
                << (aufruf.mischen ? "zu wenig Speicher (zum Mischen werden alle Fragen gehalten)\n"
                                   : "zu wenig Speicher (eine Zeile der Eingabe ist zu lang)\n");
    return kNichtMoeglich;
  }
}
