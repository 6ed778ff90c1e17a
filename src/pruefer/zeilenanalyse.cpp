// SPDX-License-Identifier: MIT
#include "pruefer/zeilenanalyse.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogue/zeilenleser.h"

namespace pruefer {

namespace {

// A block read from the source.
constexpr std::size_t kLeseblock = std::size_t{64} << 10U;
// A line up to this long is moved whole to the buffer's front when a block ends inside it.
constexpr std::size_t kTraeger = std::size_t{64} << 10U;
// The buffer: room for a line kept whole and a block behind it, and eight bytes more than a read
// fills, so that a word may be loaded across the end of the bytes (they are zeroed after each
// read, so that no word holds undefined bytes). A longer line goes by in pieces of its size.
constexpr std::size_t kVoll = kTraeger + kLeseblock + 8;
// The first one is small: most files of a test or a fuzzer are, and a large buffer costs a fresh
// mapping there. It grows to full size once the input has filled it.
constexpr std::size_t kErsterLeseblock = std::size_t{4} << 10U;
// No byte outside ASCII yet: the place that decides a provisional verdict is still unknown.
constexpr std::size_t kNochOffen = SIZE_MAX;

}  // namespace

Zeilenanalyse::Zeilenanalyse(Blockquelle& quelle, const Kodierungsbefund* befund)
    : quelle_(quelle),
      vorlaeufig_(befund == nullptr),
      blick_(befund != nullptr ? *befund : Kodierungsbefund(), false),
      puffer_(new char[kErsterLeseblock + 8]),
      kapazitaet_(kErsterLeseblock + 8) {
  std::memset(puffer_.get(), 0, 8);
  if (befund != nullptr) {
    return;
  }
  // A byte order mark says UTF-8 at once; the first bytes tell.
  Kodierungspruefung anfang;
  while (ende_ < kBom.size() && fuelleNach()) {
  }
  anfang.nimm({puffer_.get(), std::min(ende_, kBom.size())});
  if (anfang.befund().bom) {
    vorlaeufig_ = false;
    blick_ = Zeilenblick(anfang.befund(), false);
  } else {
    blick_ = Zeilenblick({Kodierung::utf8, false, kNochOffen}, true);
  }
}

Zeilenanalyse::~Zeilenanalyse() = default;

void Zeilenanalyse::lese(Zeile& zeile) {
  Zeilenblick::leere(zeile);
  zeile.nummer = gelesen_ + 1;
  letzte_ = nullptr;
  if (amEnde_) {
    return;
  }
  zeile_ = &zeile;
  const bool mitZeilenende = leseBisZeilenende();
  if (stand_ == Lesestand::neubeginn) {
    Zeilenblick::leere(zeile);
    letzte_ = nullptr;
    return;
  }
  // The read that meets the end is a line only if it found something.
  zeile.vorhanden = mitZeilenende || !zeile.leer();
  if (zeile.vorhanden) {
    ++gelesen_;
  }
}

void Zeilenanalyse::halteFest(const Zeile& zeile) {
  if (&zeile == zeile_ && letzte_ != nullptr) {
    Zeilenblick::sammle(*zeile_, {letzte_, static_cast<std::size_t>(letztesEnde_ - letzte_)},
                        letzteStelle_);
    letzte_ = nullptr;
  }
}

bool Zeilenanalyse::listeZuEnde() {
  for (;;) {
    if (stand_ == Lesestand::neubeginn) {
      return true;
    }
    sucher_.entscheide(puffer_.get(), ende_, quelleLeer_);
    if (!sucher_.offen()) {
      // At the end of the input the walker has ended the list further on, after a record.
      return sucher_.fertig() && sucher_.listenende() == pos_;
    }
    fuelleNach();
  }
}

void Zeilenanalyse::liesNach(Nachlese& nachlese) {
  if (vorlaeufig_ && stand_ == Lesestand::weiter) {
    fuettere(basis_ + sucher_.listenende());
  }
  if (stand_ == Lesestand::neubeginn || !sucher_.leereZeile()) {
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

std::size_t Zeilenanalyse::nimmUnauffaelligeSaetze() {
  if (stand_ == Lesestand::neubeginn) {
    return 0;
  }
  const Satzlauf lauf = laufeUeberSaetze(puffer_.get(), pos_, ende_, blick_.bedarf(), basis_,
                                         blick_.notizAb(), sucher_);
  pos_ = such_ = lauf.bis;
  gelesen_ += lauf.saetze * kZeilenJeSatz;
  return lauf.saetze;
}

// True when the line ended with a line feed, false when the input ended first (or the reading
// must start over).
bool Zeilenanalyse::leseBisZeilenende() {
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
      if (stand_ == Lesestand::neubeginn) {
        return false;
      }
      // The end of the input: the rest is the last line, a carriage return at its end included.
      schaueLetztes(puffer_.get() + pos_, puffer_.get() + ende_);
      pos_ = such_ = ende_;
      amEnde_ = true;
      sucher_.entscheide(puffer_.get(), ende_, true);
      return false;
    }
  }
}

// The last piece of a line: what its quotes need is taken only on demand (halteFest).
void Zeilenanalyse::schaueLetztes(const char* anfang, const char* ende) {
  letzteStelle_ = zeile_->laenge;
  blick_.schaue(*zeile_, {anfang, static_cast<std::size_t>(ende - anfang)},
                basis_ + static_cast<std::uint64_t>(anfang - puffer_.get()));
  letzte_ = anfang;
  letztesEnde_ = ende;
}

// Reads the next block behind the line at hand. False when nothing more came, or the reading
// must start over. A line that fits is moved to the front whole; of a longer one, what is here is
// looked at and taken now, except a carriage return or the start of a character at its end,
// which need the next byte.
bool Zeilenanalyse::fuelleNach() {
  std::size_t bleibt = ende_ - pos_;
  if (bleibt > kTraeger) {
    const char* anfang = puffer_.get() + pos_;
    std::size_t zurueck = anfang[bleibt - 1] == '\r' ? 1 : 0;
    for (std::size_t n = 1; n <= 3 && zurueck == 0; ++n) {
      zurueck = istUtf8Anfang({anfang + bleibt - n, n}) ? n : 0;
    }
    const std::string_view stueck(anfang, bleibt - zurueck);
    const std::uint64_t stelle = zeile_->laenge;
    blick_.schaue(*zeile_, stueck, basis_ + pos_);
    Zeilenblick::sammle(*zeile_, stueck, stelle);
    pos_ += stueck.size();
    bleibt = zurueck;
  }
  if (vorlaeufig_) {
    fuettere(basis_ + pos_);
    if (stand_ == Lesestand::neubeginn) {
      return false;
    }
  }
  if (kapazitaet_ < kVoll && basis_ + ende_ >= kErsterLeseblock) {
    // The input has filled the first block: from now on blocks of full size.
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
  // Until the input's first block is in, a read ends where that block ends: a long line is cut
  // into pieces at the same places, whatever the size of the first buffer.
  const std::uint64_t bisher = basis_ + ende_;
  const std::size_t block =
      bisher < kLeseblock ? kLeseblock - static_cast<std::size_t>(bisher) : kLeseblock;
  const std::size_t neu =
      quelle_.lies(puffer_.get() + ende_, std::min(block, kapazitaet_ - 8 - ende_));
  quelleLeer_ = neu == 0;
  ende_ += neu;
  std::memset(puffer_.get() + ende_, 0, 8);
  return neu > 0;
}

// Takes the bytes of the list up to `bis` (where in the input) into the encoding verdict; a
// provisional verdict that turns final there means the reading starts over.
void Zeilenanalyse::fuettere(std::uint64_t bis) {
  if (bis > gefuettert_) {
    pruefung_.nimm(
        {puffer_.get() + (gefuettert_ - basis_), static_cast<std::size_t>(bis - gefuettert_)});
    gefuettert_ = bis;
  }
  if (vorlaeufig_ && pruefung_.endgueltig()) {
    stand_ = Lesestand::neubeginn;
    amEnde_ = true;
  }
}

}  // namespace pruefer
