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

#include "catalogue/zahl.h"
#include "text/ausgabe.h"
#include "text/bytewort.h"
#include "text/kodierung.h"

namespace {

constexpr std::size_t kBlock = std::size_t{64} << 10U;
constexpr std::size_t kAnfang = 64;   // bytes of a line kept for quotes
constexpr std::size_t kFenster = 40;  // bytes quoted from a place further into a line
constexpr std::size_t kZeilenJeFrage = 6;
constexpr int kAntworten = Zahlzeile::kAntworten;
constexpr std::uint32_t kKeins = 0xFFFFFFFFU;
constexpr std::uint64_t kNirgends = UINT64_MAX;

struct Lesefehler {
  int fehlernummer;
};

// Where the bytes come from, block by block; a read error is told apart from the end.
class Blockquelle {
 public:
  Blockquelle() = default;
  Blockquelle(const Blockquelle&) = delete;
  Blockquelle& operator=(const Blockquelle&) = delete;
  virtual ~Blockquelle() = default;
  // Up to `groesse` bytes; 0 at the end. Throws Lesefehler.
  virtual std::size_t lies(char* ziel, std::size_t groesse) = 0;
};

class Stromquelle : public Blockquelle {
 public:
  explicit Stromquelle(std::istream& strom) : strom_(strom) {}
  std::size_t lies(char* ziel, std::size_t groesse) override {
    if (!strom_.good()) {
      return 0;
    }
    errno = 0;
    strom_.read(ziel, static_cast<std::streamsize>(groesse));
    if (strom_.bad()) {
      throw Lesefehler{errno};
    }
    return static_cast<std::size_t>(strom_.gcount());
  }

 private:
  std::istream& strom_;
};

struct Schliesser {
  void operator()(std::FILE* datei) const { std::fclose(datei); }
};
using Zwischendatei = std::unique_ptr<std::FILE, Schliesser>;

class Dateiquelle : public Blockquelle {
 public:
  explicit Dateiquelle(std::FILE* datei) : datei_(datei) {}
  std::size_t lies(char* ziel, std::size_t groesse) override {
    const std::size_t gelesen = std::fread(ziel, 1, groesse, datei_);
    if (gelesen < groesse && std::ferror(datei_) != 0) {
      throw Lesefehler{errno};
    }
    return gelesen;
  }

 private:
  std::FILE* datei_;
};

// UTF-8 letters and signs of German text; in a Windows-1252 file they show as two or three
// wrong characters ("Ã¤" for "ä"). Other byte pairs that happen to be valid UTF-8 ("ß“" is
// U+07D3) are left alone.
bool istUtf8Buchstabe(std::uint32_t zeichen) {
  return (zeichen >= 0xA0U && zeichen <= 0x24FU) || (zeichen >= 0x2000U && zeichen <= 0x206FU) ||
         zeichen == 0x20ACU;
}

// The first bytes of something, at most N, kept without allocating: a line costs no allocation.
template <std::size_t N>
class Anfangsbytes {
 public:
  void leere() { laenge_ = 0; }
  [[nodiscard]] std::size_t size() const { return laenge_; }
  [[nodiscard]] bool voll() const { return laenge_ == N; }
  void haengeAn(const char* bytes, std::size_t anzahl) {
    const std::size_t neu = std::min(anzahl, N - laenge_);
    std::memcpy(bytes_.data() + laenge_, bytes, neu);
    laenge_ += neu;
  }
  [[nodiscard]] std::string_view text() const { return {bytes_.data(), laenge_}; }

 private:
  std::array<char, N> bytes_{};
  std::size_t laenge_ = 0;
};

// A stretch of a line from some place on, kept for a quote.
struct Fenster {
  std::uint64_t ab = kNirgends;  // where it starts in the line
  Anfangsbytes<kFenster> bytes;
};

// What the checker knows of a line once it has passed.
struct Zeile {
  std::size_t nummer = 0;
  bool vorhanden = false;  // false for a read past the end of the file, which finds nothing
  std::uint64_t laenge = 0;
  Anfangsbytes<kAnfang> anfang;
  Zahlzeile zahl;
  bool crInnen = false;
  std::uint32_t steuer = kKeins;     // the first control character
  std::uint32_t besonders = kKeins;  // the first invisible or direction character
  std::uint32_t ungueltig = kKeins;  // the first byte that is no character in a UTF-8 file
  Fenster misch;                     // the first UTF-8 letter in a Windows-1252 file
  Fenster notiz;                     // the byte that decided the file's encoding
  [[nodiscard]] bool leer() const { return laenge == 0; }
};

// Splits the bytes into lines as the game does (a line feed ends a line, a carriage return
// right before it belongs to the line end) and looks at each character once, on the fly. The
// bytes of a line are taken into its `Zeile` in one go where the line ends or the block does.
class Zeilenanalyse {
 public:
  Zeilenanalyse(Blockquelle& quelle, const Kodierungsbefund& befund)
      : quelle_(quelle), befund_(befund), puffer_(new char[kBlock + 4]) {}

  // The next line; once a read has met the end of the file, every further one finds nothing.
  void lese(Zeile& zeile) {
    leere(zeile);
    zeile.nummer = gelesen_ + 1;
    if (amEnde_) {
      return;
    }
    zeile_ = &zeile;
    const bool mitZeilenende = leseBisZeilenende();
    // The read that meets the end is a line only if it found something.
    zeile.vorhanden = mitZeilenende || !zeile.leer();
    if (zeile.vorhanden) {
      ++gelesen_;
    }
  }

  [[nodiscard]] bool amEnde() const { return amEnde_; }
  [[nodiscard]] std::size_t gelesen() const { return gelesen_; }

 private:
  // As new, but keeping what its texts have room for: a line costs no allocation.
  static void leere(Zeile& zeile) {
    zeile.vorhanden = false;
    zeile.laenge = 0;
    zeile.anfang.leere();
    zeile.zahl = Zahlzeile();
    zeile.crInnen = false;
    zeile.steuer = kKeins;
    zeile.besonders = kKeins;
    zeile.ungueltig = kKeins;
    for (Fenster* fenster : {&zeile.misch, &zeile.notiz}) {
      fenster->ab = kNirgends;
      fenster->bytes.leere();
    }
  }

  // Bytes that need a look one by one: line ends, and all outside ASCII; while the line has
  // shown no control character yet, controls and DEL too.
  static std::uint64_t besondereBytes(std::uint64_t acht, bool steuerGesucht) {
    using namespace bytewort;
    if (steuerGesucht) {
      return hoch(acht) | unter(acht, 0x20U) | gleich(acht, 0x7FU);
    }
    return hoch(acht) | gleich(acht, '\n') | gleich(acht, '\r');
  }

  // True when the line ended with a line feed, false when the file ended first.
  bool leseBisZeilenende() {
    start_ = pos_;
    for (;;) {
      if (pos_ == ende_ && !fuelleNach()) {
        nimmBisHier();
        if (crOffen_) {
          nimmCr();  // a carriage return at the very end is part of the last line
        }
        amEnde_ = true;
        return false;
      }
      if (!crOffen_ && ueberspringeAscii()) {
        continue;
      }
      const auto byte = static_cast<unsigned char>(puffer_[pos_]);
      if (byte == '\n') {
        nimmBisHier();
        crOffen_ = false;  // it was the line end's
        ++pos_;
        return true;
      }
      if (crOffen_) {
        nimmCr();
      }
      nimmByte(byte);
    }
  }

  // Passes the plain ASCII at pos_, eight bytes at a time. True when it reached the block's end.
  bool ueberspringeAscii() {
    const bool steuerGesucht = zeile_->steuer == kKeins;
    while (ende_ - pos_ >= 8) {
      const std::uint64_t besondere =
          besondereBytes(bytewort::lade(puffer_.get() + pos_), steuerGesucht);
      if (besondere != 0) {
        pos_ += bytewort::erstes(besondere);
        return false;
      }
      pos_ += 8;
    }
    return pos_ == ende_;
  }

  void nimmByte(unsigned char byte) {
    if (byte == '\r') {
      // Taken off the line for now: it belongs to the line end if a line feed follows.
      nimmBisHier();
      crOffen_ = true;
      start_ = ++pos_;
    } else if (byte < 0x80U) {
      if ((byte < 0x20U && byte != '\t') || byte == 0x7FU) {
        zeile_->steuer = zeile_->steuer == kKeins ? byte : zeile_->steuer;
      }
      ++pos_;
    } else if (!nimmZeichen()) {
      fuelleNach();  // a character cut off by the end of the block: read on first
    }
  }

  void nimmCr() {
    crOffen_ = false;
    zeile_->crInnen = true;
    static constexpr char kCr = '\r';
    nimmBytes(&kCr, 1);
  }

  // Where in its line the byte at pos_ stands.
  [[nodiscard]] std::uint64_t stelleInDerZeile() const { return zeile_->laenge + (pos_ - start_); }

  // A character outside ASCII at pos_. False when more bytes must be read to know it.
  bool nimmZeichen() {
    if (befund_.kodierung == Kodierung::utf8 && nimmZweiBytes()) {
      return true;
    }
    const std::string_view rest(puffer_.get() + pos_, ende_ - pos_);
    if (rest.size() < 4 && !quelleLeer_ && istUtf8Anfang(rest)) {
      return false;
    }
    if (befund_.kodierung == Kodierung::cp1252 || befund_.kodierung == Kodierung::ascii) {
      std::uint32_t zeichen = 0;
      if (zeile_->misch.ab == kNirgends && laengeUtf8(rest, zeichen) > 1 &&
          istUtf8Buchstabe(zeichen)) {
        zeile_->misch.ab = stelleInDerZeile();
      }
      merkeEntscheidendes();
      ++pos_;
      return true;
    }
    std::uint32_t zeichen = 0;
    const std::size_t laenge = laengeUtf8(rest, zeichen);
    if (laenge == 0) {
      if (zeile_->ungueltig == kKeins) {
        zeile_->ungueltig = static_cast<unsigned char>(rest[0]);
      }
      ++pos_;
      return true;
    }
    const bool bomAmAnfang = befund_.bom && basis_ + pos_ == 0;
    if (istSteuerzeichen(zeichen) && zeile_->steuer == kKeins) {
      zeile_->steuer = zeichen;
    } else if ((istUnsichtbar(zeichen) || istRichtungszeichen(zeichen)) && !bomAmAnfang &&
               zeile_->besonders == kKeins) {
      zeile_->besonders = zeichen;
    }
    merkeEntscheidendes();
    pos_ += laenge;
    return true;
  }

  // The common case of a UTF-8 file, an umlaut: a two-byte character, which is never invisible
  // nor a direction character, and a control only from U+0080 to U+009F.
  bool nimmZweiBytes() {
    if (ende_ - pos_ < 2) {
      return false;
    }
    const auto erstes = static_cast<unsigned char>(puffer_[pos_]);
    const auto zweites = static_cast<unsigned char>(puffer_[pos_ + 1]);
    if (erstes < 0xC2U || erstes > 0xDFU || (zweites & 0xC0U) != 0x80U) {
      return false;
    }
    if (erstes == 0xC2U && zweites < 0xA0U && zeile_->steuer == kKeins) {
      zeile_->steuer = zweites;
    }
    merkeEntscheidendes();
    pos_ += 2;
    return true;
  }

  void merkeEntscheidendes() {
    if (!befund_.bom && basis_ + pos_ == befund_.entscheidend) {
      zeile_->notiz.ab = stelleInDerZeile();
    }
  }

  // Takes the line's bytes from start_ up to pos_ into it.
  void nimmBisHier() {
    nimmBytes(puffer_.get() + start_, pos_ - start_);
    start_ = pos_;
  }

  void nimmBytes(const char* bytes, std::size_t anzahl) {
    Zeile& zeile = *zeile_;
    if (!zeile.anfang.voll()) {
      zeile.anfang.haengeAn(bytes, anzahl);
    }
    for (Fenster* fenster : {&zeile.misch, &zeile.notiz}) {
      if (fenster->ab == kNirgends || fenster->bytes.voll() ||
          fenster->ab >= zeile.laenge + anzahl) {
        continue;
      }
      const auto davor =
          static_cast<std::size_t>(fenster->ab > zeile.laenge ? fenster->ab - zeile.laenge : 0);
      fenster->bytes.haengeAn(bytes + davor, anzahl - davor);
    }
    for (std::size_t i = 0; i < anzahl && !zeile.zahl.entschieden(); ++i) {
      zeile.zahl.nimm(bytes[i]);
    }
    zeile.laenge += anzahl;
  }

  // Reads the next block behind what is left of this one (at most a cut-off character), after
  // taking the line's bytes so far. False when nothing more came.
  bool fuelleNach() {
    nimmBisHier();
    const std::size_t rest = ende_ - pos_;
    std::memmove(puffer_.get(), puffer_.get() + pos_, rest);
    basis_ += pos_;
    pos_ = 0;
    start_ = 0;
    ende_ = rest;
    const std::size_t neu = quelleLeer_ ? 0 : quelle_.lies(puffer_.get() + rest, kBlock);
    quelleLeer_ = neu == 0;
    ende_ += neu;
    return neu > 0;
  }

  Blockquelle& quelle_;
  Kodierungsbefund befund_;
  std::unique_ptr<char[]> puffer_;
  std::uint64_t basis_ = 0;  // where in the file the buffer starts
  std::size_t pos_ = 0;
  std::size_t ende_ = 0;
  std::size_t start_ = 0;  // the first byte of the line not yet taken into it
  bool quelleLeer_ = false;
  bool amEnde_ = false;
  bool crOffen_ = false;  // a carriage return that belongs to the line end if a line feed follows
  std::size_t gelesen_ = 0;
  Zeile* zeile_ = nullptr;
};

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
    if (vorhanden < kZeilenJeFrage) {
      merke(satzAnfang_, Art::fehler,
            "die Datei endet mitten in dieser Frage (" + std::to_string(vorhanden) + " von " +
                std::to_string(kZeilenJeFrage) +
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
  std::array<Zeile, kZeilenJeFrage> zeilen_;
  std::array<Befund, kZeilenJeFrage> befunde_;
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
  std::size_t fragen = 0;
  while (pruefer.pruefeSatz()) {
    ++fragen;
  }
  pruefer.pruefeAnzahl(fragen);
  pruefer.pruefeKodierung();
  bericht.schreibe(aus, name + ": das Spiel laedt " + std::to_string(fragen) +
                            (fragen == 1 ? " Frage" : " Fragen"));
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
    const Zwischendatei zwischen(std::tmpfile());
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
