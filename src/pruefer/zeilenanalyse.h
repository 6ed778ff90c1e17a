// SPDX-License-Identifier: MIT
// How the checker reads a question file: in blocks, line by line as the game splits them, with
// every byte of a line looked at once, and of each line only what a finding needs kept.
//
// A line feed ends a line, and a carriage return right before it belongs to the line end, as in
// the game; line ends are found with the catalogue's finder. The bytes of a line are passed eight
// at a time; for each line the reader notes its length, the shape of a number line, a carriage
// return inside it, the first control, invisible or direction character, a byte that is no
// character, and, depending on the file's encoding verdict, where a UTF-8 letter stands in a
// Windows-1252 file and where the byte that decided the verdict stands; its start (for quotes) is
// copied only when a finding quotes it. Whole records that give nothing to report (the most of a
// file) are passed in one walk over their bytes. Memory does not grow with a line or the file.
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
#include <string_view>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"
#include "text/bytewort.h"
#include "text/kodierung.h"

namespace pruefer {

constexpr std::size_t kBlock = std::size_t{64} << 10U;
constexpr std::size_t kAnfang = 64;   // bytes of a line kept for quotes
constexpr std::size_t kFenster = 40;  // bytes quoted from a place further into a line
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
// A C stream, closed with its owner: the copy of a pipe that the checker reads a second time.
using Rohrkopie = std::unique_ptr<std::FILE, Schliesser>;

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

// The encoding verdict of the whole file, which is the game's wherever it says ASCII or UTF-8:
// the list is a part of the file that starts where the file does. What was read is kept in
// `zwischen` when it is given (a pipe, which cannot be read twice).
inline Kodierungsbefund befundDerGanzenDatei(Blockquelle& quelle, std::FILE* zwischen) {
  Kodierungspruefung pruefung;
  const std::unique_ptr<char[]> block(new char[kBlock]);
  for (;;) {
    const std::size_t gelesen = quelle.lies(block.get(), kBlock);
    if (gelesen == 0) {
      return pruefung.befund();
    }
    pruefung.nimm({block.get(), gelesen});
    if (zwischen != nullptr && std::fwrite(block.get(), 1, gelesen, zwischen) != gelesen) {
      throw Lesefehler{errno};
    }
  }
}

// The encoding verdict as the game takes it, from the bytes it loads: from the start to the end
// of the list (an empty line where a question is due, or the end of the file). Nothing after
// that is read.
// Finds where the list ends in blocks given one after another: an empty line where a question
// is due (a line feed at once, or a carriage return and a line feed).
class Listenende {
 public:
  // Where in the block the list ends, or nullptr when it goes on past it.
  const char* suche(const char* anfang, const char* ende) {
    ende_ = ende;
    fund_ = nullptr;
    const Offen vorher = offen_;
    offen_ = Offen::nein;
    if (vorher == Offen::cr && *anfang == '\n') {
      return anfang;
    }
    if (vorher == Offen::amEnde && !mitFrage(anfang)) {
      return fund_;
    }
    fuerJedesZeilenende(anfang, ende, [&](const char* zeilenende) {
      if (++zeilen_ < 6) {
        return true;
      }
      zeilen_ = 0;
      return mitFrage(zeilenende + 1);
    });
    return fund_;
  }

 private:
  // Decides about a record that starts at `satz`: false when its question line is empty.
  bool mitFrage(const char* satz) {
    if (satz == ende_) {
      offen_ = Offen::amEnde;
      return true;
    }
    const bool cr = *satz == '\r';
    const bool leer = *satz == '\n' || (cr && satz + 1 != ende_ && satz[1] == '\n');
    offen_ = cr && satz + 1 == ende_ ? Offen::cr : Offen::nein;
    fund_ = leer ? satz : nullptr;
    return !leer;
  }

  // A record start that its block could not judge: at the block's end, or a carriage return
  // there that a line feed may follow.
  enum class Offen { nein, amEnde, cr };
  Offen offen_ = Offen::amEnde;
  std::size_t zeilen_ = 0;  // line feeds of the record at hand
  const char* ende_ = nullptr;
  const char* fund_ = nullptr;
};

inline Kodierungsbefund erkenneKodierung(Blockquelle& quelle) {
  Kodierungspruefung pruefung;
  Listenende listenende;
  const std::unique_ptr<char[]> block(new char[kBlock]);
  for (;;) {
    const std::size_t gelesen = quelle.lies(block.get(), kBlock);
    if (gelesen == 0) {
      return pruefung.befund();
    }
    const char* anfang = block.get();
    const char* ende = listenende.suche(anfang, anfang + gelesen);
    pruefung.nimm(
        {anfang, static_cast<std::size_t>((ende != nullptr ? ende : anfang + gelesen) - anfang)});
    if (ende != nullptr) {
      return pruefung.befund();
    }
  }
}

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
  Zeilenanalyse(Blockquelle& quelle, const Kodierungsbefund& befund)
      : quelle_(quelle),
        befund_(befund),
        notizGesucht_(befund.kodierung != Kodierung::ascii && !befund.bom),
        nurAnfangsbytes_(befund.kodierung == Kodierung::utf8 && !befund.bom),
        // Eight bytes more than a read fills: a word may be loaded across the end of the bytes,
        // which are then masked off. Zeroed, so that no word holds undefined bytes.
        puffer_(new char[kTraeger + kBlock + 8]()) {}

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

  // Takes, from where the reading stands (the start of a record), the records in the buffer
  // that give nothing to report, one after another, and returns how many: six lines each,
  // none empty, the last one a lone digit from 1 to 4, and no byte among them that needs a look
  // of its own. It stops before the first other record, which is then read line by line.
  std::size_t nimmUnauffaelligeSaetze() {
    using namespace bytewort;
    const char* const puffer = puffer_.get();
    const char* const ende = puffer + ende_;
    const char* satz = puffer + pos_;
    std::size_t saetze = 0;
    for (;; ++saetze) {
      const char* p = satz;
      const char* zeile = satz;
      int zeilen = 0;
      while (zeilen < 6) {
        if (ende - p < 8) {
          return gebeAb(satz, saetze);
        }
        const std::uint64_t acht = lade(p);
        // Line ends are among the bytes below 0x20: one test on the common path.
        const std::uint64_t ereignisse = besondereBytes(acht);
        if (ereignisse == 0) {
          p += 8;
          continue;
        }
        const std::uint64_t zeilenenden = gleich(acht, '\n');
        const std::uint64_t besondere = ereignisse & ~zeilenenden;
        if (zeilenenden == 0) {
          return gebeAb(satz, saetze);
        }
        const std::size_t stelle = erstes(zeilenenden);
        if ((besondere & ersteBytes(stelle)) != 0) {
          return gebeAb(satz, saetze);
        }
        const char* zeilenende = p + stelle;
        const bool gut = zeilen < 5 ? zeilenende != zeile
                                    : zeilenende == zeile + 1 && *zeile >= '1' && *zeile <= '4';
        if (!gut) {
          return gebeAb(satz, saetze);
        }
        ++zeilen;
        p = zeile = zeilenende + 1;
      }
      // The line that decided the encoding gets a note. (A byte order mark is outside ASCII
      // and stops the walk above.)
      const std::uint64_t bis = basis_ + static_cast<std::uint64_t>(p - puffer);
      if (notizGesucht_ && befund_.entscheidend < bis) {
        return gebeAb(satz, saetze);
      }
      satz = p;
      gelesen_ += 6;
    }
  }

  [[nodiscard]] bool amEnde() const { return amEnde_; }
  [[nodiscard]] std::size_t gelesen() const { return gelesen_; }

 private:
  std::size_t gebeAb(const char* satz, std::size_t saetze) {
    pos_ = such_ = static_cast<std::size_t>(satz - puffer_.get());
    return saetze;
  }

  // A line up to this long is moved whole to the buffer's front when a block ends inside it.
  static constexpr std::size_t kTraeger = std::size_t{64} << 10U;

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
        pos_ = such_ = static_cast<std::size_t>(zeilenende + 1 - puffer_.get());
        return true;
      }
      such_ = ende_;
      if (!fuelleNach()) {
        // The end of the file: the rest is the last line, a carriage return at its end included.
        schaueLetztes(puffer_.get() + pos_, puffer_.get() + ende_);
        pos_ = such_ = ende_;
        amEnde_ = true;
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
    std::memmove(puffer_.get(), puffer_.get() + pos_, bleibt);
    basis_ += pos_;
    such_ -= pos_;
    pos_ = 0;
    ende_ = bleibt;
    if (quelleLeer_) {
      return false;
    }
    const std::size_t neu = quelle_.lies(puffer_.get() + ende_, kBlock);
    quelleLeer_ = neu == 0;
    ende_ += neu;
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
    if (nurAnfangsbytes_) {
      // 0xC2, and 0xE0 and up (of which only 0xE2 and 0xEF matter; the others are rare in a
      // question file and are only looked at once more).
      const std::uint64_t abE0 = acht & (acht << 1U) & (acht << 2U) & kObersteBits;
      return steuer | gleich(acht, 0xC2U) | abE0;
    }
    return steuer | hoch(acht);
  }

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

  Blockquelle& quelle_;
  Kodierungsbefund befund_;
  bool notizGesucht_;     // the byte that decided the encoding is still to come
  bool nurAnfangsbytes_;  // valid UTF-8: only a few lead bytes need a look
  std::unique_ptr<char[]> puffer_;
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
