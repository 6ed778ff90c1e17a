// SPDX-License-Identifier: MIT
#include "pruefer/satzlauf.h"

#include "text/bytewort.h"

namespace pruefer {

namespace {

// Where the walk stands, and what it needs of the buffer.
class Laeufer {
 public:
  Laeufer(const char* puffer, std::size_t ab, std::size_t ende, std::uint64_t basis,
          std::uint64_t halt, Satzfinder& sucher)
      : puffer_(puffer),
        ende_(ende),
        basis_(basis),
        halt_(halt),
        sucher_(sucher),
        satz_(puffer + ab),
        zeile_(satz_) {}

  Satzlauf laufe(const Blickbedarf bedarf) {
    using namespace bytewort;
    const char* const ende = puffer_ + ende_;
    // Sixty-four bytes a step while they last, then sixteen; each byte is loaded once. The line
    // feeds among them end lines, any other byte that needs a look ends the walk (at the start of
    // its record, to be safe).
    const char* p = satz_;
    for (; ende - p >= 64; p += 64) {
      std::uint64_t zeilenenden = 0;
      Sechzehn anders{};  // bytes that need a look and are no line feed
      for (std::size_t viertel = 0; viertel < 4; ++viertel) {
        const Sechzehn x = lade16(p + 16 * viertel);
        const Sechzehn zeilenende = x == '\n';
        zeilenenden |= std::uint64_t{bitsJeByte(haelften(zeilenende))} << (16 * viertel);
        anders |= bedarf.imSechzehner(x) & ~zeilenende;
      }
      const Haelften h = haelften(anders);
      if ((h.vorn | h.hinten) != 0 || !nimmZeilenenden(p, zeilenenden)) {
        return ergebnis();
      }
    }
    for (; ende - p >= 16; p += 16) {
      const Sechzehn x = lade16(p);
      const Sechzehn zeilenende = x == '\n';
      const Haelften h = haelften(bedarf.imSechzehner(x) & ~zeilenende);
      if ((h.vorn | h.hinten) != 0 || !nimmZeilenenden(p, bitsJeByte(haelften(zeilenende)))) {
        break;
      }
    }
    return ergebnis();
  }

 private:
  [[nodiscard]] Satzlauf ergebnis() const {
    return {saetze_, static_cast<std::size_t>(satz_ - puffer_)};
  }

  // Takes the line feeds of the bytes from `p`, bit k for byte p[k]; false when the walk must
  // stop.
  bool nimmZeilenenden(const char* p, std::uint64_t zeilenenden) {
    // Most of the time the bytes end none of the record's lines, or lines before its last, none
    // of them empty (a line feed right after another, or at `p` where the line at hand starts):
    // then they are only counted.
    const std::uint64_t leer =
        (zeilenenden & (zeilenenden << 1U)) | (zeile_ == p ? zeilenenden & 1U : 0U);
    const std::size_t anzahl = bytewort::zaehleBits(zeilenenden);
    if (zeilen_ + anzahl < kZeilenJeSatz && leer == 0) {
      zeilen_ += anzahl;
      if (anzahl != 0) {
        zeile_ = p + 64 - __builtin_clzll(zeilenenden);  // after the last line feed
      }
      return true;
    }
    for (; zeilenenden != 0; zeilenenden &= zeilenenden - 1) {
      const char* zeilenende = p + __builtin_ctzll(zeilenenden);
      const bool gut = zeilen_ + 1 < kZeilenJeSatz
                           ? zeilenende != zeile_
                           : zeilenende == zeile_ + 1 && Zahlzeile::istLoesungsziffer(*zeile_);
      if (!gut) {
        return false;
      }
      zeile_ = zeilenende + 1;
      if (++zeilen_ == kZeilenJeSatz && !nimmSatz()) {
        return false;
      }
    }
    return true;
  }

  // Six good lines: the record is taken, and told to the record walker, unless the note on the
  // encoding belongs to it. False when the walk must stop: before it, or after it at the end of
  // the list.
  bool nimmSatz() {
    if (halt_ < basis_ + static_cast<std::uint64_t>(zeile_ - puffer_)) {
      return false;
    }
    const bool listenende =
        sucher_.nimmSatzende(puffer_, static_cast<std::size_t>(zeile_ - 1 - puffer_), ende_);
    satz_ = zeile_;
    zeilen_ = 0;
    ++saetze_;
    return !listenende;
  }

  const char* const puffer_;
  const std::size_t ende_;
  const std::uint64_t basis_;
  const std::uint64_t halt_;
  Satzfinder& sucher_;
  const char* satz_;        // the start of the record at hand
  const char* zeile_;       // the start of the line at hand
  std::size_t zeilen_ = 0;  // lines of the record so far
  std::size_t saetze_ = 0;  // records taken
};

}  // namespace

Satzlauf laufeUeberSaetze(const char* puffer, std::size_t ab, std::size_t ende, Blickbedarf bedarf,
                          std::uint64_t basis, std::uint64_t halt, Satzfinder& sucher) {
  return Laeufer(puffer, ab, ende, basis, halt, sucher).laufe(bedarf);
}

}  // namespace pruefer
