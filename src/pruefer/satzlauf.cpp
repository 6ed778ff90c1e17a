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
    // Sixteen bytes at a time, each loaded once: the line feeds among them end lines, any other
    // byte that needs a look ends the walk (at the start of its record, to be safe).
    for (const char* p = satz_; ende - p >= 16; p += 16) {
      const Sechzehn x = lade16(p);
      const Haelften zeilenenden = haelften(x == '\n');
      const Haelften ereignisse = bedarf.imSechzehner(x);
      if (((ereignisse.vorn & ~zeilenenden.vorn) | (ereignisse.hinten & ~zeilenenden.hinten)) !=
          0) {
        break;
      }
      // Most of the time the sixteen bytes end none of the record's lines, or lines before its
      // last, none of them empty: then they are only counted.
      const std::size_t anzahl = zaehle(zeilenenden.vorn) + zaehle(zeilenenden.hinten);
      if (zeilen_ + anzahl < kZeilenJeSatz && !leereZeileDabei(p, zeilenenden)) {
        zeilen_ += anzahl;
        if (anzahl != 0) {
          zeile_ = zeilenenden.hinten != 0 ? p + 9 + letztes(zeilenenden.hinten)
                                           : p + 1 + letztes(zeilenenden.vorn);
        }
        continue;
      }
      if (!nimmZeilenenden(p, zeilenenden.vorn) || !nimmZeilenenden(p + 8, zeilenenden.hinten)) {
        break;
      }
    }
    return {saetze_, static_cast<std::size_t>(satz_ - puffer_)};
  }

 private:
  // Whether a line ends empty among the sixteen bytes at `p` with these line feeds: one right
  // after another, or one at `p` where the line at hand starts.
  [[nodiscard]] bool leereZeileDabei(const char* p, const bytewort::Haelften& zeilenenden) const {
    const std::uint64_t vorn = zeilenenden.vorn;
    const std::uint64_t hinten = zeilenenden.hinten;
    const std::uint64_t folgen =
        ((vorn << 8U) & vorn) | (((hinten << 8U) | (vorn >> 56U)) & hinten);
    return folgen != 0 || ((vorn & 0x80U) != 0 && zeile_ == p);
  }

  // Takes the line feeds `maske` of the word at `wort`; false when the walk must stop.
  bool nimmZeilenenden(const char* wort, std::uint64_t maske) {
    for (; maske != 0; maske &= maske - 1) {
      const char* zeilenende = wort + bytewort::erstes(maske);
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
