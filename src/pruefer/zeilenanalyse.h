// SPDX-License-Identifier: MIT
// How the checker reads a question file: in blocks, line by line as the game splits them, with
// every character looked at once, and of each line only what a finding needs kept.
//
// A line feed ends a line, and a carriage return right before it belongs to the line end, as in
// the game. Plain ASCII is passed eight bytes at a time; for each line the reader notes its
// length, its first 64 bytes (for quotes), the shape of a number line, a carriage return inside
// it, the first control, invisible or direction character, a byte that is no character, and,
// depending on the file's encoding verdict, where a UTF-8 letter stands in a Windows-1252 file and
// where the byte that decided the verdict stands. Memory does not grow with a line or the file.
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

}  // namespace pruefer
