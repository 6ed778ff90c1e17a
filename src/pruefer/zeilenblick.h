// SPDX-License-Identifier: MIT
// The checker's look at one line: its bytes in, the line's facts out (`Zeile`).
//
// A line may come in pieces (a long one does); each piece is looked at once, eight bytes at a
// time, stopping only at the bytes that need a look of their own (`Blickbedarf`). The scanner
// knows nothing of buffers or records: it is told where in the input a piece starts, and keeps,
// across lines, only what the file's encoding verdict asks of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogue/zahl.h"
#include "text/bytewort.h"
#include "text/kodierung.h"

namespace pruefer {

constexpr std::size_t kAnfang = 64;              // bytes of a line kept for quotes
constexpr std::size_t kFenster = 40;             // bytes quoted from a place further into a line
constexpr std::uint32_t kKeins = 0xFFFFFFFFU;    // no character of that kind in the line
constexpr std::uint64_t kNirgends = UINT64_MAX;  // no such place in the line or the input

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

// Which bytes need a look of their own: all below 0x20 (line feeds among them), DEL, and outside
// ASCII those that may start something to report. One rule for the scanner, eight bytes a word,
// and for the walk over unremarkable records, sixteen at a time, so that what one passes the
// other passes too.
class Blickbedarf {
 public:
  // `nurAnfangsbytes`: the file is read as valid UTF-8 without a byte order mark (up to the end
  // of its list it is). Then only C1 controls (0xC2 0x80 to 0xC2 0x9F) and the invisible and
  // direction characters (0xE2 ..., 0xEF 0xBB 0xBF) matter, so only the lead bytes 0xC2 and from
  // 0xE0 up need a look, and an umlaut is passed with the ASCII around it. Otherwise every byte
  // from 0x80 up does.
  explicit Blickbedarf(bool nurAnfangsbytes)
      : ab_(nurAnfangsbytes ? kAnfangsbytesAb : 0x80U), auch_(nurAnfangsbytes ? kC1 : 0x80U) {}

  // The bytes of a word that need a look. Once a line has shown a control (`steuerGesucht`
  // false), of the others only a carriage return still matters: a line of a million NUL bytes
  // is passed as fast as one of letters.
  [[nodiscard]] std::uint64_t imWort(std::uint64_t acht, bool steuerGesucht) const {
    using namespace bytewort;
    const std::uint64_t steuer =
        steuerGesucht ? unter(acht, 0x20U) | gleich(acht, 0x7FU) : gleich(acht, '\r');
    if (ab_ == 0x80U) {
      return steuer | hoch(acht);
    }
    // With the top bit flipped, the bytes from 0x80 up are the ones below 0x80.
    const std::uint64_t oben =
        hoch(acht) & ~unter(acht ^ kObersteBits, static_cast<unsigned char>(ab_ - 0x80U));
    return steuer | gleich(acht, auch_) | oben;
  }

  // The same for sixteen bytes, every control included: 0xFF where a byte needs a look.
  [[nodiscard]] bytewort::Sechzehn imSechzehner(const bytewort::Sechzehn& x) const {
    return (x < 0x20U) | (x == 0x7FU) | (x >= ab_) | (x == auch_);
  }

 private:
  static constexpr unsigned char kC1 = 0xC2U;
  static constexpr unsigned char kAnfangsbytesAb = 0xE0U;
  unsigned char ab_;    // from this byte up
  unsigned char auch_;  // and this one
};

// Looks at the lines of one input, piece by piece, and writes what it finds into each `Zeile`.
//
// Made with the file's encoding verdict, or with a provisional one (UTF-8, as most files are),
// under which it notes where the first byte outside ASCII stands (`fremdAb`). The pieces are given
// in input order, each once.
class Zeilenblick {
 public:
  Zeilenblick(const Kodierungsbefund& befund, bool vorlaeufig);

  // A line as new, keeping the room its texts have: a line costs no allocation.
  static void leere(Zeile& zeile);

  // Looks at `stueck`, the next piece of `zeile`, which starts at `ab` in the input, and adds its
  // length to the line. The eight bytes after the piece must be readable (they are not looked at).
  void schaue(Zeile& zeile, std::string_view stueck, std::uint64_t ab);

  // Keeps in `zeile` what its quotes need of a piece already looked at, which starts at `stelle`
  // in the line: its start and the stretches at its places. May be called for a piece later than
  // `schaue`, as long as its bytes are still there.
  static void sammle(Zeile& zeile, std::string_view stueck, std::uint64_t stelle);

  // Which bytes need a look under the verdict as it stands now.
  [[nodiscard]] Blickbedarf bedarf() const { return Blickbedarf(nurAnfangsbytes()); }

  [[nodiscard]] const Kodierungsbefund& befund() const { return befund_; }
  // With a provisional verdict: whether a byte outside ASCII has been seen, and where.
  [[nodiscard]] bool fremdGesehen() const { return !fremdGesucht_; }
  // Where the byte that decided the encoding stands in the input, while the line that holds it
  // has not yet been looked at; else kNirgends. A walk that passes lines unseen stops before it.
  [[nodiscard]] std::uint64_t notizAb() const {
    return notizGesucht_ ? static_cast<std::uint64_t>(befund_.entscheidend) : kNirgends;
  }

 private:
  [[nodiscard]] bool nurAnfangsbytes() const { return nurAnfangsbytes_ && !fremdGesucht_; }
  // The byte at `p`, one that needs a look, at `stelle` in its line and `ab` in the input;
  // returns where to go on.
  const char* nimm(Zeile& zeile, const char* p, const char* ende, std::uint64_t stelle,
                   std::uint64_t ab);

  Kodierungsbefund befund_;
  bool fremdGesucht_;     // provisional: no byte outside ASCII yet
  bool notizGesucht_;     // the byte that decided the encoding is still to come
  bool nurAnfangsbytes_;  // valid UTF-8: only a few lead bytes need a look
};

}  // namespace pruefer
