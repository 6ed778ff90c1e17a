// SPDX-License-Identifier: MIT
// How the checker reads a question file: in blocks, line by line as the game splits them, with
// every byte of a line looked at once, and of each line only what a finding needs kept.
//
// A line feed ends a line, and a carriage return right before it belongs to the line end, as in
// the game; every line feed found is told to the catalogue's record walker, which decides where
// records start and where the list ends. The bytes of a line are passed eight at a time; for each
// line the reader notes its length, the shape of a number line, a carriage return inside it, the
// first control, invisible or direction character, a byte that is no character, and, depending on
// the file's encoding verdict, where a UTF-8 letter stands in a Windows-1252 file and where the
// byte that decided the verdict stands; its start (for quotes) is copied only when a finding quotes
// it. Whole records that give nothing to report (the most of a file) are passed in one walk over
// their bytes, sixteen at a time. The verdict itself is the text layer's `Kodierungspruefung`,
// given the bytes of the list as the reading passes them. Memory does not grow with a line or the
// file.
#pragma once

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/satzsucher.h"
#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"
#include "text/bytewort.h"
#include "text/kodierung.h"
#include "text/plattform.h"

namespace pruefer {

constexpr std::size_t kBlock = std::size_t{64} << 10U;
constexpr std::size_t kAnfang = 64;   // bytes of a line kept for quotes
constexpr std::size_t kFenster = 40;  // bytes quoted from a place further into a line
constexpr std::uint32_t kKeins = 0xFFFFFFFFU;
constexpr std::uint64_t kNirgends = UINT64_MAX;
constexpr std::size_t kNirgendsImText = SIZE_MAX;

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

struct Schliesser {
  void operator()(std::FILE* datei) const { std::fclose(datei); }
};

// A source that can be read once more from its start, when the encoding verdict, taken on the
// way, turns out not to be the one the report was made with: a file is read again; a pipe's
// bytes are kept as they pass, the first MiB in memory, the rest in a temporary file, which a
// small pipe thus never needs.
class Wiederholbar : public Blockquelle {
 public:
  explicit Wiederholbar(std::istream& strom)
      : strom_(strom), anfang_(strom.tellg()), rohr_(anfang_ == std::streampos(-1)) {}

  std::size_t lies(char* ziel, std::size_t groesse) override {
    if (wieder_) {
      if (ausKopie_ < kopie_.size()) {
        const std::size_t anzahl = std::min(groesse, kopie_.size() - ausKopie_);
        std::memcpy(ziel, kopie_.data() + ausKopie_, anzahl);
        ausKopie_ += anzahl;
        return anzahl;
      }
      if (spule_) {
        const std::size_t gelesen = std::fread(ziel, 1, groesse, spule_.get());
        if (gelesen > 0) {
          return gelesen;
        }
        if (std::ferror(spule_.get()) != 0) {
          throw Lesefehler{errno};
        }
      }
      wieder_ = false;  // the rest comes from the pipe, which has not been read that far
    }
    const std::size_t gelesen = strom_.lies(ziel, groesse);
    if (rohr_ && !behalten_) {
      behalte(ziel, gelesen);
    }
    return gelesen;
  }

  // Starts again from the beginning; once only.
  void vonVorn() {
    if (!rohr_) {
      strom_.vonVorn(anfang_);
      return;
    }
    if (spule_ && (std::fflush(spule_.get()) != 0 || std::fseek(spule_.get(), 0, SEEK_SET) != 0)) {
      throw Lesefehler{errno};
    }
    wieder_ = true;
    behalten_ = true;
  }

 private:
  static constexpr std::size_t kImSpeicher = std::size_t{1} << 20U;

  void behalte(const char* bytes, std::size_t anzahl) {
    if (!spule_) {
      const std::size_t hier = std::min(anzahl, kImSpeicher - kopie_.size());
      kopie_.append(bytes, hier);
      if (hier == anzahl) {
        return;
      }
      bytes += hier;
      anzahl -= hier;
      spule_.reset(oeffneTemporaereDatei());
      if (!spule_) {
        throw Lesefehler{errno};
      }
    }
    if (std::fwrite(bytes, 1, anzahl, spule_.get()) != anzahl) {
      throw Lesefehler{errno};
    }
  }

  class Strom {
   public:
    explicit Strom(std::istream& strom) : strom_(strom) {}
    std::size_t lies(char* ziel, std::size_t groesse) {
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
    void vonVorn(std::streampos anfang) {
      strom_.clear();
      strom_.seekg(anfang);
      if (!strom_) {
        throw Lesefehler{errno};
      }
    }

   private:
    std::istream& strom_;
  };

  Strom strom_;
  std::streampos anfang_;
  bool rohr_;                                     // cannot seek: what is read is kept
  std::string kopie_;                             // the first bytes of a pipe
  std::size_t ausKopie_ = 0;                      // read again from it so far
  std::unique_ptr<std::FILE, Schliesser> spule_;  // the rest
  bool wieder_ = false;                           // reading again what was kept
  bool behalten_ = false;                         // all that was read before the new start is kept
};

// The reading starts over: the encoding verdict, taken on the way, turned out to be Windows-1252
// while the report was made for UTF-8 (`Zeilenanalyse` with a provisional verdict).
struct Neubeginn {
  Kodierungsbefund befund;  // the verdict, final now
};

// UTF-8 letters and signs of German text; in a Windows-1252 file they show as two or three
// wrong characters ("Ã¤" for "ä"). Other byte pairs that happen to be valid UTF-8 ("ß“" is
// U+07D3) are left alone.
inline bool istUtf8Buchstabe(std::uint32_t zeichen) {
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
// right before it belongs to the line end), with the line ends found by the catalogue's finder,
// and then looks at each line's bytes once, eight at a time, stopping only at the few that need a
// look of their own (controls, a carriage return, and bytes outside ASCII).
//
// A line stays where it is in the buffer until the next one is read; a line cut by the end of
// the buffer is moved to its front, whole, before the next block is read behind it. Only a line
// longer than that (kTraeger) is looked at in pieces, of which its start and the stretches that
// quotes need are kept. So the start of a line is copied only where a finding quotes it.
class Zeilenanalyse {
 public:
  // With a verdict known beforehand, or, without one, with a provisional one: UTF-8, as most
  // files are, noting where the first byte outside ASCII stands; the verdict is taken on the way
  // (`endbefund`), and a byte that is not UTF-8 starts the reading over (throws Neubeginn).
  Zeilenanalyse(Blockquelle& quelle, const Kodierungsbefund* befund)
      : quelle_(quelle),
        vorlaeufig_(befund == nullptr),
        // Eight bytes more than a read fills: a word may be loaded across the end of the bytes,
        // which are then masked off; they are zeroed after each read (`fuelleNach`), so that no
        // word holds undefined bytes. A small first block: most files of a test or a fuzzer are
        // small, and a large buffer costs a fresh mapping there.
        puffer_(new char[kErsterBlock + 8]) {
    if (befund != nullptr) {
      setzeBefund(*befund);
      return;
    }
    // A byte order mark says UTF-8 at once; the first bytes tell.
    Kodierungspruefung anfang;
    while (ende_ < kBom.size() && fuelleNach()) {
    }
    anfang.nimm({puffer_.get(), std::min(ende_, kBom.size())});
    if (anfang.befund().bom) {
      vorlaeufig_ = false;
      setzeBefund(anfang.befund());
    } else {
      setzeBefund({Kodierung::utf8, false, kNirgendsImText});
      fremdGesucht_ = true;
    }
  }

  // The next line; once a read has met the end of the file, every further one finds nothing.
  void lese(Zeile& zeile) {
    leere(zeile);
    zeile.nummer = gelesen_ + 1;
    letzte_ = nullptr;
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

  // Keeps in the line just read what its quotes need (its start, the stretches at its places),
  // which until then is only in the buffer.
  void halteFest(const Zeile& zeile) {
    if (&zeile == zeile_ && letzte_ != nullptr) {
      sammle(*zeile_, letzte_, letztesEnde_, letzteStelle_);
      letzte_ = nullptr;
    }
  }

  // Whether the list has ended where the reading stands, at the start of a record: the record
  // walker decides, with as many bytes as it needs.
  bool listeZuEnde() {
    for (;;) {
      sucher_.entscheide(puffer_.get(), ende_, quelleLeer_);
      if (!sucher_.offen()) {
        // At the end of the input the walker has ended the list further on, after a record.
        return sucher_.fertig() && sucher_.listenende() == pos_;
      }
      fuelleNach();
    }
  }

  // Once the list has ended: takes its bytes into the encoding verdict and gives what follows,
  // from the empty question line on, to `nachlese`, up to the end of the input.
  void liesNach(Nachlese& nachlese) {
    if (vorlaeufig_) {
      fuettere(basis_ + sucher_.listenende());
    }
    if (!sucher_.leereZeile()) {
      return;
    }
    nachlese.nimm({puffer_.get() + pos_, ende_ - pos_});
    pos_ = such_ = ende_;
    while (!quelleLeer_) {
      const std::size_t neu = quelle_.lies(puffer_.get(), kapazitaet_ - 8);
      quelleLeer_ = neu == 0;
      nachlese.nimm({puffer_.get(), neu});
    }
    amEnde_ = true;
  }

  // The encoding verdict taken on the way, once the list has ended; with a provisional one, the
  // first byte outside ASCII that the lines showed.
  [[nodiscard]] Kodierungsbefund endbefund() const { return pruefung_.befund(); }
  [[nodiscard]] bool vorlaeufig() const { return vorlaeufig_; }
  [[nodiscard]] const Kodierungsbefund& befund() const { return befund_; }
  [[nodiscard]] bool fremdGesehen() const { return vorlaeufig_ && !fremdGesucht_; }
  [[nodiscard]] std::size_t fremdAb() const { return befund_.entscheidend; }
  [[nodiscard]] bool dateiLeer() const { return basis_ + ende_ == 0 && quelleLeer_; }

  // Takes, from where the reading stands (the start of a record), the records in the buffer
  // that give nothing to report, one after another, and returns how many: six lines each,
  // none empty, the last one a lone digit from 1 to 4, and no byte among them that needs a look
  // of its own. It stops before the first other record, which is then read line by line.
  std::size_t nimmUnauffaelligeSaetze() {
    using namespace bytewort;
    const char* const ende = puffer_.get() + ende_;
    // Sixteen bytes at a time, each loaded once: the line feeds among them end lines, any other
    // byte that needs a look ends the walk (at the start of its record, to be safe).
    const auto ab = static_cast<unsigned char>(nurAnfangsbytes() ? kAnfangsbytesAb : 0x80U);
    const auto auch = static_cast<unsigned char>(nurAnfangsbytes() ? kAnfangsbyteC1 : 0x80U);
    Lauf lauf{puffer_.get() + pos_};
    for (const char* p = lauf.satz; ende - p >= 16; p += 16) {
      const Sechzehn x = lade16(p);
      const Haelften zeilenenden = haelften(x == '\n');
      const Haelften ereignisse = haelften((x < 0x20U) | (x == 0x7FU) | (x >= ab) | (x == auch));
      if (((ereignisse.vorn & ~zeilenenden.vorn) | (ereignisse.hinten & ~zeilenenden.hinten)) !=
          0) {
        break;
      }
      // Most of the time the sixteen bytes end none of the record's lines, or lines before its
      // last, none of them empty: then they are only counted.
      const std::size_t anzahl = zaehle(zeilenenden.vorn) + zaehle(zeilenenden.hinten);
      if (lauf.zeilen + anzahl < kZeilenJeSatz && !leereZeileDabei(p, zeilenenden, lauf)) {
        lauf.zeilen += anzahl;
        if (anzahl != 0) {
          lauf.zeile = zeilenenden.hinten != 0 ? p + 9 + letztes(zeilenenden.hinten)
                                               : p + 1 + letztes(zeilenenden.vorn);
        }
        continue;
      }
      if (!nimmZeilenenden(p, zeilenenden.vorn, lauf) ||
          !nimmZeilenenden(p + 8, zeilenenden.hinten, lauf)) {
        break;
      }
    }
    pos_ = such_ = static_cast<std::size_t>(lauf.satz - puffer_.get());
    return lauf.saetze;
  }

  [[nodiscard]] bool amEnde() const { return amEnde_; }
  [[nodiscard]] std::size_t gelesen() const { return gelesen_; }

 private:
  // Where the walk over unremarkable records stands.
  struct Lauf {
    const char* satz;          // the start of the record at hand
    const char* zeile = satz;  // the start of the line at hand
    std::size_t zeilen = 0;    // lines of the record so far
    std::size_t saetze = 0;    // records taken
  };

  // Whether a line ends empty among the sixteen bytes at `p` with these line feeds: one right
  // after another, or one at `p` where the line at hand starts.
  static bool leereZeileDabei(const char* p, const bytewort::Haelften& zeilenenden,
                              const Lauf& lauf) {
    const std::uint64_t vorn = zeilenenden.vorn;
    const std::uint64_t hinten = zeilenenden.hinten;
    const std::uint64_t folgen =
        ((vorn << 8U) & vorn) | (((hinten << 8U) | (vorn >> 56U)) & hinten);
    return folgen != 0 || ((vorn & 0x80U) != 0 && lauf.zeile == p);
  }

  // Takes the line feeds `maske` of the word at `wort`; false when the walk must stop.
  bool nimmZeilenenden(const char* wort, std::uint64_t maske, Lauf& lauf) {
    for (; maske != 0; maske &= maske - 1) {
      const char* zeilenende = wort + bytewort::erstes(maske);
      const bool gut =
          lauf.zeilen + 1 < kZeilenJeSatz
              ? zeilenende != lauf.zeile
              : zeilenende == lauf.zeile + 1 && *lauf.zeile >= '1' && *lauf.zeile <= '4';
      if (!gut) {
        return false;
      }
      lauf.zeile = zeilenende + 1;
      if (++lauf.zeilen == kZeilenJeSatz && !nimmSatz(lauf)) {
        return false;
      }
    }
    return true;
  }

  // Six good lines: the record is taken, and told to the record walker, unless the note on the
  // encoding belongs to it. False when the walk must stop: before it, or after it at the end of
  // the list.
  bool nimmSatz(Lauf& lauf) {
    const char* const puffer = puffer_.get();
    // The line that decided the encoding gets a note. (A byte order mark is outside ASCII and
    // stops the walk.)
    const std::uint64_t bis = basis_ + static_cast<std::uint64_t>(lauf.zeile - puffer);
    if (notizGesucht_ && befund_.entscheidend < bis) {
      return false;
    }
    const bool listenende =
        sucher_.nimmSatzende(puffer, static_cast<std::size_t>(lauf.zeile - 1 - puffer), ende_);
    lauf.satz = lauf.zeile;
    lauf.zeilen = 0;
    ++lauf.saetze;
    gelesen_ += kZeilenJeSatz;
    return !listenende;
  }

  void setzeBefund(const Kodierungsbefund& befund) {
    befund_ = befund;
    notizGesucht_ = befund.kodierung != Kodierung::ascii && !befund.bom;
    nurAnfangsbytes_ = befund.kodierung == Kodierung::utf8 && !befund.bom;
  }

  // Takes the bytes of the list up to `bis` (where in the input) into the encoding verdict.
  void fuettere(std::uint64_t bis) {
    if (bis > gefuettert_) {
      pruefung_.nimm(
          {puffer_.get() + (gefuettert_ - basis_), static_cast<std::size_t>(bis - gefuettert_)});
      gefuettert_ = bis;
    }
    if (vorlaeufig_ && pruefung_.endgueltig()) {
      throw Neubeginn{pruefung_.befund()};
    }
  }

  // A line up to this long is moved whole to the buffer's front when a block ends inside it.
  static constexpr std::size_t kTraeger = std::size_t{64} << 10U;
  static constexpr std::size_t kErsterBlock = std::size_t{4} << 10U;
  static constexpr std::size_t kVoll = kTraeger + kBlock + 8;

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

  // True when the line ended with a line feed, false when the file ended first.
  bool leseBisZeilenende() {
    for (;;) {
      char* const ende = puffer_.get() + ende_;
      const char* zeilenende = findeZeilenende(puffer_.get() + such_, ende);
      if (zeilenende != ende) {
        const char* anfang = puffer_.get() + pos_;
        // A carriage return right before the line feed belongs to the line end; one held back
        // at the end of the last piece is in the buffer still.
        const char* text =
            zeilenende != anfang && zeilenende[-1] == '\r' ? zeilenende - 1 : zeilenende;
        schaueLetztes(anfang, text);
        const auto stelle = static_cast<std::size_t>(zeilenende - puffer_.get());
        sucher_.nimmZeilenende(puffer_.get(), stelle, ende_);
        pos_ = such_ = stelle + 1;
        return true;
      }
      such_ = ende_;
      if (!fuelleNach()) {
        // The end of the file: the rest is the last line, a carriage return at its end included.
        schaueLetztes(puffer_.get() + pos_, puffer_.get() + ende_);
        pos_ = such_ = ende_;
        amEnde_ = true;
        sucher_.entscheide(puffer_.get(), ende_, true);
        return false;
      }
    }
  }

  // The last piece of a line: what its quotes need is taken only on demand (halteFest).
  void schaueLetztes(const char* anfang, const char* ende) {
    letzteStelle_ = zeile_->laenge;
    schaue(anfang, ende);
    letzte_ = anfang;
    letztesEnde_ = ende;
  }

  // Reads the next block behind the line at hand. False when nothing more came. A line that
  // fits is moved to the front whole; of a longer one, what is here is looked at and taken now,
  // except a carriage return or the start of a character at its end, which need the next byte.
  bool fuelleNach() {
    std::size_t bleibt = ende_ - pos_;
    if (bleibt > kTraeger) {
      const char* anfang = puffer_.get() + pos_;
      std::size_t zurueck = anfang[bleibt - 1] == '\r' ? 1 : 0;
      for (std::size_t n = 1; n <= 3 && zurueck == 0; ++n) {
        zurueck = istUtf8Anfang({anfang + bleibt - n, n}) ? n : 0;
      }
      const std::size_t stelle = zeile_->laenge;
      schaue(anfang, anfang + bleibt - zurueck);
      sammle(*zeile_, anfang, anfang + bleibt - zurueck, stelle);
      pos_ += bleibt - zurueck;
      bleibt = zurueck;
    }
    if (vorlaeufig_) {
      fuettere(basis_ + pos_);
    }
    if (kapazitaet_ < kVoll && !quelleLeer_) {
      // The file goes on past the first block: from now on blocks of full size.
      std::unique_ptr<char[]> voll(new char[kVoll]);
      std::memcpy(voll.get(), puffer_.get() + pos_, bleibt);
      puffer_ = std::move(voll);
      kapazitaet_ = kVoll;
    } else {
      std::memmove(puffer_.get(), puffer_.get() + pos_, bleibt);
    }
    sucher_.verschiebe(pos_);
    basis_ += pos_;
    such_ -= pos_;
    pos_ = 0;
    ende_ = bleibt;
    std::memset(puffer_.get() + ende_, 0, 8);
    if (quelleLeer_) {
      return false;
    }
    const std::size_t neu =
        quelle_.lies(puffer_.get() + ende_, std::min(kBlock, kapazitaet_ - 8 - ende_));
    quelleLeer_ = neu == 0;
    ende_ += neu;
    std::memset(puffer_.get() + ende_, 0, 8);
    return neu > 0;
  }

  // Bytes that need a look of their own: all below 0x20 (line feeds among them), DEL, and
  // outside ASCII those that may start something to report. Without a byte order mark, a file
  // the game reads as UTF-8 is valid UTF-8 up to the end of its list; there only C1 controls
  // (0xC2 0x80 to 0xC2 0x9F) and the invisible and direction characters (0xE2 ..., 0xEF 0xBB
  // 0xBF) matter, and an umlaut is passed with the ASCII around it.
  // Once a line has shown a control, of the others only a carriage return still matters: a line
  // of a million NUL bytes is passed as fast as one of letters.
  [[nodiscard]] std::uint64_t besondereBytes(std::uint64_t acht, bool steuerGesucht = true) const {
    using namespace bytewort;
    const std::uint64_t steuer =
        steuerGesucht ? unter(acht, 0x20U) | gleich(acht, 0x7FU) : gleich(acht, '\r');
    if (nurAnfangsbytes()) {
      // With the top bit flipped, the bytes from 0x80 up are the ones below 0x80.
      const std::uint64_t oben = hoch(acht) & ~unter(acht ^ kObersteBits, kAnfangsbytesAb - 0x80U);
      return steuer | gleich(acht, kAnfangsbyteC1) | oben;
    }
    return steuer | hoch(acht);
  }

  // In valid UTF-8, only the lead bytes that can start something to report need a look: 0xC2
  // (the C1 controls), and 0xE0 and up (of which only 0xE2 and 0xEF matter; the others are rare
  // in a question file and are only looked at once more).
  static constexpr unsigned char kAnfangsbyteC1 = 0xC2U;
  static constexpr unsigned char kAnfangsbytesAb = 0xE0U;
  [[nodiscard]] bool nurAnfangsbytes() const { return nurAnfangsbytes_ && !fremdGesucht_; }

  // The top bits of the first `anzahl` bytes of a word.
  static std::uint64_t ersteBytes(std::size_t anzahl) {
    return anzahl >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8U * anzahl)) - 1U;
  }

  // Looks at a piece of the line at hand, [anfang, ende), once.
  void schaue(const char* anfang, const char* ende) {
    Zeile& zeile = *zeile_;
    const std::uint64_t stelle = zeile.laenge;
    for (const char* p = anfang; p != ende && !zeile.zahl.entschieden(); ++p) {
      zeile.zahl.nimm(*p);
    }
    const char* p = anfang;
    while (p < ende) {
      const std::uint64_t besondere = besondereBytes(bytewort::lade(p), zeile.steuer == kKeins) &
                                      ersteBytes(static_cast<std::size_t>(ende - p));
      if (besondere == 0) {
        p += 8;
        continue;
      }
      p += bytewort::erstes(besondere);
      p = nimm(p, ende, stelle + static_cast<std::uint64_t>(p - anfang));
    }
    const auto laenge = static_cast<std::uint64_t>(ende - anfang);
    if (notizGesucht_) {
      const std::uint64_t ab = basis_ + static_cast<std::uint64_t>(anfang - puffer_.get());
      if (befund_.entscheidend >= ab && befund_.entscheidend < ab + laenge) {
        zeile.notiz.ab = stelle + (befund_.entscheidend - ab);
        notizGesucht_ = false;
      }
    }
    zeile.laenge += laenge;
  }

  // The byte at `p`, one that needs a look, at `stelle` in its line; returns where to go on.
  const char* nimm(const char* p, const char* ende, std::uint64_t stelle) {
    Zeile& zeile = *zeile_;
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80U) {
      if (byte == '\r') {
        zeile.crInnen = true;
      } else if (byte != '\t' && zeile.steuer == kKeins) {
        zeile.steuer = byte;
      }
      return p + 1;
    }
    if (fremdGesucht_) {
      // The provisional verdict: UTF-8 decided here, at the first byte outside ASCII.
      fremdGesucht_ = false;
      befund_.entscheidend = basis_ + static_cast<std::uint64_t>(p - puffer_.get());
    }
    const std::string_view rest(p, static_cast<std::size_t>(ende - p));
    std::uint32_t zeichen = 0;
    if (befund_.kodierung != Kodierung::utf8) {
      // Windows-1252: every byte is a character; a UTF-8 letter among them shows garbled.
      if (zeile.misch.ab == kNirgends && laengeUtf8(rest, zeichen) > 1 &&
          istUtf8Buchstabe(zeichen)) {
        zeile.misch.ab = stelle;
      }
      return p + 1;
    }
    // The common case, an umlaut: a two-byte character, never invisible nor a direction
    // character, and a control only from U+0080 to U+009F.
    if (byte >= 0xC2U && byte <= 0xDFU && rest.size() >= 2 &&
        (static_cast<unsigned char>(p[1]) & 0xC0U) == 0x80U) {
      if (byte == 0xC2U && static_cast<unsigned char>(p[1]) < 0xA0U && zeile.steuer == kKeins) {
        zeile.steuer = static_cast<unsigned char>(p[1]);
      }
      return p + 2;
    }
    const std::size_t laenge = laengeUtf8(rest, zeichen);
    if (laenge == 0) {
      zeile.ungueltig = zeile.ungueltig == kKeins ? byte : zeile.ungueltig;
      return p + 1;
    }
    const bool bomAmAnfang =
        befund_.bom && basis_ + static_cast<std::uint64_t>(p - puffer_.get()) == 0;
    if ((istUnsichtbar(zeichen) || istRichtungszeichen(zeichen)) && !bomAmAnfang &&
        zeile.besonders == kKeins) {
      zeile.besonders = zeichen;
    }
    return p + laenge;
  }

  // Takes from a piece of a line at `stelle` what the line keeps for quotes.
  static void sammle(Zeile& zeile, const char* anfang, const char* ende, std::uint64_t stelle) {
    const auto anzahl = static_cast<std::size_t>(ende - anfang);
    if (!zeile.anfang.voll() && stelle < kAnfang) {
      zeile.anfang.haengeAn(anfang, anzahl);
    }
    for (Fenster* fenster : {&zeile.misch, &zeile.notiz}) {
      if (fenster->ab == kNirgends || fenster->bytes.voll() || fenster->ab >= stelle + anzahl) {
        continue;
      }
      const auto davor = static_cast<std::size_t>(fenster->ab > stelle ? fenster->ab - stelle : 0);
      fenster->bytes.haengeAn(anfang + davor, anzahl - davor);
    }
  }

  // Told of the record starts, which the reading finds itself, line by line.
  struct KeineAnfaenge {
    void push_back(std::size_t /*anfang*/) {}
  };

  Blockquelle& quelle_;
  Kodierungsbefund befund_;
  bool vorlaeufig_;               // the verdict is provisional, taken on the way
  bool fremdGesucht_ = false;     // provisional: no byte outside ASCII yet
  bool notizGesucht_ = false;     // the byte that decided the encoding is still to come
  bool nurAnfangsbytes_ = false;  // valid UTF-8: only a few lead bytes need a look
  KeineAnfaenge keineAnfaenge_;
  Satzsucher<KeineAnfaenge> sucher_{keineAnfaenge_};
  Kodierungspruefung pruefung_;
  std::uint64_t gefuettert_ = 0;  // the bytes up to here are in the verdict
  std::unique_ptr<char[]> puffer_;
  std::size_t kapazitaet_ = kErsterBlock + 8;
  std::uint64_t basis_ = 0;  // where in the file the buffer starts
  std::size_t pos_ = 0;      // where the line at hand starts (the part not yet taken)
  std::size_t such_ = 0;     // where the search for its line feed goes on
  std::size_t ende_ = 0;     // the end of the bytes in the buffer
  bool quelleLeer_ = false;
  bool amEnde_ = false;
  std::size_t gelesen_ = 0;
  Zeile* zeile_ = nullptr;
  // The last piece of the line just read, still in the buffer, and where it starts in the line.
  const char* letzte_ = nullptr;
  const char* letztesEnde_ = nullptr;
  std::uint64_t letzteStelle_ = 0;
};

}  // namespace pruefer
