// SPDX-License-Identifier: MIT
#include "text/kodierung.h"

#include <cstdint>
#include <cstring>

#include "text/bytewort.h"
#include "text/cp1252.h"
#include "text/utf8.h"

namespace {

// How many bytes of `wort` can be passed when its bytes from 0x80 up (`fremde`) are whole
// two-byte UTF-8 characters, a lead byte 0xC2 to 0xDF and right after it a byte 0x80 to 0xBF: all
// eight, or seven when the last is a lead byte whose second byte is in the next word; else 0.
std::size_t zweibyteZeichen(std::uint64_t wort, std::uint64_t fremde) {
  using namespace bytewort;
  const std::uint64_t folgebytes = gleich(wort & (kJedesByte * 0xC0U), 0x80U);
  const std::uint64_t zweier =
      gleich(wort & (kJedesByte * 0xE0U), 0xC0U) & ~gleich(wort & (kJedesByte * 0xFEU), 0xC0U);
  constexpr std::uint64_t kLetztes = std::uint64_t{0x80} << 56U;
  if ((fremde & ~folgebytes) != zweier || (zweier << 8U) != folgebytes) {
    return 0;
  }
  return (zweier & kLetztes) == 0 ? 8 : 7;
}

// How many of the 16 bytes at `p` can be passed when their bytes from 0x80 up are whole two-byte
// characters (as `zweibyteZeichen`): 16, or 15 when the last is a lead byte; else 0. Sixteen
// bytes at once: in German text an umlaut stands in nearly every word.
std::size_t zweibyteZeichen16(const char* p) {
  using namespace bytewort;
  const Sechzehn x = lade16(p);
  const Sechzehn fremde = x >= 0x80U;
  const Sechzehn folge = (x & 0xC0U) == 0x80U;
  const Sechzehn zweier = ((x & 0xE0U) == 0xC0U) & ((x & 0xFEU) != 0xC0U);
  const Haelften andere = haelften(fremde & ~(folge | zweier));
  const Haelften f = haelften(folge);
  const Haelften z = haelften(zweier);
  // Each second byte right after its lead byte, and none without one.
  const std::uint64_t fehlt = (andere.vorn | andere.hinten) | ((z.vorn << 8U) ^ f.vorn) |
                              (((z.hinten << 8U) | (z.vorn >> 56U)) ^ f.hinten);
  if (fehlt != 0) {
    return 0;
  }
  return (z.hinten >> 56U) == 0 ? 16 : 15;
}

// True when the 32 bytes at `p` are all ASCII. The order of the bytes in a word does not matter
// here, so the words are taken as the machine stores them: four loads, one test.
bool nurAscii(const char* p) {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  std::uint64_t c = 0;
  std::uint64_t d = 0;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  std::memcpy(&c, p + 16, 8);
  std::memcpy(&d, p + 24, 8);
  return ((a | b | c | d) & bytewort::kObersteBits) == 0;
}

// Where from `pos` on the next byte outside ASCII stands that needs a look; with `mitZweiern`,
// whole two-byte characters are passed as well. Most of a file is ASCII: it is skipped 32 bytes
// at a time; German text in UTF-8, umlauts among ASCII, eight bytes at a time. Near the end of the
// piece, where no word fits, the next byte is for the caller.
std::size_t naechstesFremdes(std::string_view stueck, std::size_t pos, bool mitZweiern) {
  // Once umlauts have been seen, they are likely everywhere: sixteen bytes a step then.
  while (mitZweiern && pos + 16 <= stueck.size()) {
    const std::size_t weiter = zweibyteZeichen16(stueck.data() + pos);
    if (weiter == 0) {
      break;
    }
    pos += weiter;
  }
  for (;;) {
    if (pos + 32 <= stueck.size() && nurAscii(stueck.data() + pos)) {
      pos += 32;
      continue;
    }
    if (pos + 8 > stueck.size()) {
      return pos;
    }
    const std::uint64_t wort = bytewort::lade(stueck.data() + pos);
    const std::uint64_t fremde = bytewort::hoch(wort);
    // One test on the common path: whether a word holds umlauts varies too much to branch on.
    const std::size_t weiter = zweibyteZeichen(wort, fremde);
    if (weiter != 0 && (mitZweiern || fremde == 0)) {
      pos += weiter;
      continue;
    }
    return pos + bytewort::erstes(fremde);
  }
}

}  // namespace

std::string nachUtf8(std::string_view text, Kodierung kodierung) {
  if (kodierung != Kodierung::cp1252) {
    return std::string(text);
  }
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (const char byte : text) {
    haengeUtf8An(ergebnis, zeichenAusCp1252(static_cast<unsigned char>(byte)));
  }
  return ergebnis;
}

void Kodierungspruefung::pruefeAnfang(std::string_view stueck) {
  anfang_.append(stueck.substr(0, kBom.size() - anfang_.size()));
  if (anfang_.size() == kBom.size() || anfang_ != kBom.substr(0, anfang_.size())) {
    bomGeklaert_ = true;
    bom_ = anfang_ == kBom;
  }
}

std::size_t Kodierungspruefung::schliesseOffenesAb(std::string_view stueck, std::size_t basis) {
  if (offen_.empty()) {
    return 0;
  }
  const std::size_t davor = offen_.size();
  offen_.append(stueck.substr(0, 4 - davor));
  const std::size_t laenge = laengeUtf8(offen_);
  if (laenge > 0) {
    offen_.clear();
    return laenge - davor;
  }
  if (!istUtf8Anfang(offen_)) {
    ungueltig_ = true;
    entscheidend_ = basis - davor;
  }
  // Decided, or still not complete: the piece was shorter than the rest of the character.
  return stueck.size();
}

void Kodierungspruefung::nimm(std::string_view stueck) {
  if (!bomGeklaert_) {
    pruefeAnfang(stueck);
  }
  const std::size_t basis = gelesen_;
  gelesen_ += stueck.size();
  // A byte that is not UTF-8 has decided for Windows-1252; nothing after it can change that.
  if (ungueltig_) {
    return;
  }
  std::size_t pos = schliesseOffenesAb(stueck, basis);
  while (pos < stueck.size()) {
    pos = naechstesFremdes(stueck, pos, fremd_);
    if (pos == stueck.size()) {
      break;
    }
    if (static_cast<unsigned char>(stueck[pos]) < 0x80U) {
      ++pos;
      continue;
    }
    if (!fremd_) {
      fremd_ = true;
      entscheidend_ = basis + pos;
    }
    // An umlaut, the usual case: a two-byte character needs no further look.
    const auto erstes = static_cast<unsigned char>(stueck[pos]);
    if (erstes >= 0xC2U && erstes <= 0xDFU && pos + 1 < stueck.size() &&
        (static_cast<unsigned char>(stueck[pos + 1]) & 0xC0U) == 0x80U) {
      pos += 2;
      continue;
    }
    const std::string_view rest = stueck.substr(pos);
    const std::size_t laenge = laengeUtf8(rest);
    if (laenge == 0) {
      if (rest.size() < 4 && istUtf8Anfang(rest)) {
        offen_.assign(rest);
        return;
      }
      ungueltig_ = true;
      entscheidend_ = basis + pos;
      return;
    }
    pos += laenge;
  }
}

Kodierungsbefund Kodierungspruefung::befund() const {
  Kodierungsbefund befund;
  befund.bom = bomGeklaert_ && bom_;
  // A character cut off by the end of the file is no character.
  const bool ungueltig = ungueltig_ || !offen_.empty();
  if (befund.bom) {
    befund.kodierung = Kodierung::utf8;  // a byte order mark says UTF-8 whatever follows
  } else if (ungueltig) {
    befund.kodierung = Kodierung::cp1252;
    befund.entscheidend = ungueltig_ ? entscheidend_ : gelesen_ - offen_.size();
  } else if (fremd_) {
    befund.kodierung = Kodierung::utf8;
    befund.entscheidend = entscheidend_;
  }
  return befund;
}

Kodierungsbefund erkenneKodierung(std::string_view bytes) {
  Kodierungspruefung pruefung;
  pruefung.nimm(bytes);
  return pruefung.befund();
}
