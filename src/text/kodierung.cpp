// SPDX-License-Identifier: MIT
#include "text/kodierung.h"

#include <cstring>

#include "text/bytewort.h"

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where it leaves the byte undefined.
constexpr std::uint16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr std::uint32_t kErsatz = 0xFFFD;
constexpr std::uint32_t kBomZeichen = 0xFEFF;

// The length a lead byte announces and the range its second byte must lie in, so that overlong
// forms, surrogates and values beyond U+10FFFF are ruled out at the second byte already.
struct Anfangsbyte {
  std::size_t laenge;
  unsigned char zweitesVon;
  unsigned char zweitesBis;
};

Anfangsbyte anfangsbyte(unsigned char byte) {
  if (byte >= 0xC2U && byte <= 0xDFU) {
    return {2, 0x80U, 0xBFU};
  }
  if (byte == 0xE0U) {
    return {3, 0xA0U, 0xBFU};
  }
  if (byte == 0xEDU) {
    return {3, 0x80U, 0x9FU};
  }
  if (byte >= 0xE1U && byte <= 0xEFU) {
    return {3, 0x80U, 0xBFU};
  }
  if (byte == 0xF0U) {
    return {4, 0x90U, 0xBFU};
  }
  if (byte >= 0xF1U && byte <= 0xF3U) {
    return {4, 0x80U, 0xBFU};
  }
  if (byte == 0xF4U) {
    return {4, 0x80U, 0x8FU};
  }
  return {0, 0, 0};
}

// How many bytes at the start of `bytes` fit a UTF-8 sequence (at most its length).
std::size_t passendeBytes(std::string_view bytes, const Anfangsbyte& art) {
  std::size_t passend = 1;
  for (; passend < art.laenge && passend < bytes.size(); ++passend) {
    const auto folge = static_cast<unsigned char>(bytes[passend]);
    const unsigned char von = passend == 1 ? art.zweitesVon : 0x80U;
    const unsigned char bis = passend == 1 ? art.zweitesBis : 0xBFU;
    if (folge < von || folge > bis) {
      break;
    }
  }
  return passend;
}

// ISO-8859-15 differs from ISO-8859-1 in eight places.
constexpr struct {
  std::uint32_t zeichen;
  unsigned char byte;
} kLatin9[] = {{0x20AC, 0xA4}, {0x0160, 0xA6}, {0x0161, 0xA8}, {0x017D, 0xB4},
               {0x017E, 0xB8}, {0x0152, 0xBC}, {0x0153, 0xBD}, {0x0178, 0xBE}};

void haengeLatin9An(std::string& ziel, std::uint32_t zeichen) {
  for (const auto& eintrag : kLatin9) {
    if (eintrag.zeichen == zeichen) {
      ziel += static_cast<char>(eintrag.byte);
      return;
    }
    if (eintrag.byte == zeichen) {
      ziel += '?';  // the Latin-1 character that ISO-8859-15 gave up for this one
      return;
    }
  }
  ziel += zeichen <= 0xFFU ? static_cast<char>(zeichen) : '?';
}

void haengeAn(std::string& ziel, std::uint32_t zeichen, Zeichensatz zeichensatz) {
  switch (zeichensatz) {
    case Zeichensatz::utf8:
      haengeUtf8An(ziel, zeichen);
      break;
    case Zeichensatz::latin1:
      ziel += zeichen <= 0xFFU ? static_cast<char>(zeichen) : '?';
      break;
    case Zeichensatz::latin9:
      haengeLatin9An(ziel, zeichen);
      break;
    case Zeichensatz::ascii:
      ziel += zeichen < 0x80U ? static_cast<char>(zeichen) : '?';
      break;
  }
}

// The character at the start of `rest` (not ASCII) in `kodierung`; returns the bytes it took,
// and 0 in `gueltig` when it is a byte that is no character.
std::size_t leseZeichen(std::string_view rest, Kodierung kodierung, std::uint32_t& zeichen,
                        bool& gueltig) {
  gueltig = true;
  if (kodierung == Kodierung::utf8) {
    const std::size_t laenge = laengeUtf8(rest, zeichen);
    if (laenge > 0) {
      return laenge;
    }
    gueltig = false;
    zeichen = kErsatz;
    return 1;
  }
  zeichen = zeichenAusCp1252(static_cast<unsigned char>(rest[0]));
  gueltig = zeichen != kErsatz;
  return 1;
}

constexpr std::string_view kHex = "0123456789ABCDEF";

void haengeHexAn(std::string& ziel, std::uint32_t wert, int stellen) {
  for (int stelle = stellen - 1; stelle >= 0; --stelle) {
    ziel += kHex[(wert >> (4U * static_cast<unsigned>(stelle))) & 0xFU];
  }
}

void haengeFluchtAn(std::string& ziel, std::uint32_t zeichen) {
  switch (zeichen) {
    case '\t':
      ziel += "\\t";
      return;
    case '\r':
      ziel += "\\r";
      return;
    case '\n':
      ziel += "\\n";
      return;
    default:
      break;
  }
  if (zeichen < 0x80U) {
    ziel += "\\x";
    haengeHexAn(ziel, zeichen, 2);
  } else {
    ziel += "\\u";
    haengeHexAn(ziel, zeichen, zeichen > 0xFFFFU ? 6 : 4);
  }
}

// Builds a text from the characters of `text`, one call of `tu(ergebnis, zeichen, erstes Byte,
// gueltig)` a character.
template <typename Tu>
std::string fuerJedesZeichen(std::string_view text, Kodierung kodierung, Tu&& tu) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::uint32_t zeichen = byte;
    bool gueltig = true;
    pos += byte < 0x80U ? 1 : leseZeichen(text.substr(pos), kodierung, zeichen, gueltig);
    tu(ergebnis, zeichen, byte, gueltig);
  }
  return ergebnis;
}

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

void haengeUtf8An(std::string& ziel, std::uint32_t zeichen) {
  if (zeichen < 0x80U) {
    ziel += static_cast<char>(zeichen);
  } else if (zeichen < 0x800U) {
    ziel += static_cast<char>(0xC0U | (zeichen >> 6U));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  } else if (zeichen < 0x10000U) {
    ziel += static_cast<char>(0xE0U | (zeichen >> 12U));
    ziel += static_cast<char>(0x80U | ((zeichen >> 6U) & 0x3FU));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  } else {
    ziel += static_cast<char>(0xF0U | (zeichen >> 18U));
    ziel += static_cast<char>(0x80U | ((zeichen >> 12U) & 0x3FU));
    ziel += static_cast<char>(0x80U | ((zeichen >> 6U) & 0x3FU));
    ziel += static_cast<char>(0x80U | (zeichen & 0x3FU));
  }
}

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

std::size_t laengeUtf8(std::string_view bytes, std::uint32_t& zeichen) {
  if (bytes.empty()) {
    return 0;
  }
  const auto erstes = static_cast<unsigned char>(bytes[0]);
  if (erstes < 0x80U) {
    zeichen = erstes;
    return 1;
  }
  const Anfangsbyte art = anfangsbyte(erstes);
  if (art.laenge == 0 || bytes.size() < art.laenge || passendeBytes(bytes, art) < art.laenge) {
    return 0;
  }
  std::uint32_t wert = erstes & (0x7FU >> art.laenge);
  for (std::size_t i = 1; i < art.laenge; ++i) {
    wert = (wert << 6U) | (static_cast<unsigned char>(bytes[i]) & 0x3FU);
  }
  zeichen = wert;
  return art.laenge;
}

std::size_t laengeUtf8(std::string_view bytes) {
  std::uint32_t zeichen = 0;
  return laengeUtf8(bytes, zeichen);
}

bool istUtf8Anfang(std::string_view bytes) {
  if (bytes.empty()) {
    return true;
  }
  const Anfangsbyte art = anfangsbyte(static_cast<unsigned char>(bytes[0]));
  return art.laenge > bytes.size() && passendeBytes(bytes, art) == bytes.size();
}

std::uint32_t zeichenAusCp1252(unsigned char byte) {
  if (byte < 0x80U || byte >= 0xA0U) {
    return byte;
  }
  const std::uint16_t zeichen = kCp1252[byte - 0x80U];
  return zeichen == 0 ? kErsatz : zeichen;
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

Zeichensatz zeichensatzVon(std::string_view codeset) {
  if (codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" ||
      codeset == "US-ASCII") {
    return Zeichensatz::utf8;
  }
  if (codeset == "ISO-8859-1") {
    return Zeichensatz::latin1;
  }
  if (codeset == "ISO-8859-15") {
    return Zeichensatz::latin9;
  }
  return Zeichensatz::ascii;
}

bool istSteuerzeichen(std::uint32_t zeichen) {
  return (zeichen < 0x20U && zeichen != '\t') || (zeichen >= 0x7FU && zeichen <= 0x9FU);
}

bool istUnsichtbar(std::uint32_t zeichen) {
  return (zeichen >= 0x200BU && zeichen <= 0x200DU) || (zeichen >= 0x2060U && zeichen <= 0x2064U) ||
         zeichen == kBomZeichen;
}

bool istRichtungszeichen(std::uint32_t zeichen) {
  return zeichen == 0x200EU || zeichen == 0x200FU || (zeichen >= 0x202AU && zeichen <= 0x202EU) ||
         (zeichen >= 0x2066U && zeichen <= 0x2069U);
}

std::string fuerTerminal(std::string_view text, Kodierung kodierung, Zeichensatz zeichensatz) {
  return fuerJedesZeichen(
      text, kodierung,
      [&](std::string& ergebnis, std::uint32_t zeichen, unsigned char /*byte*/, bool /*gueltig*/) {
        if (istSteuerzeichen(zeichen)) {
          ergebnis += '?';
        } else if (zeichen != kBomZeichen) {
          haengeAn(ergebnis, zeichen, zeichensatz);
        }
      });
}

bool bleibtFuerTerminal(std::string_view text) {
  using namespace bytewort;
  const char* p = text.data();
  const char* const ende = p + text.size();
  for (; ende - p >= 8; p += 8) {
    const std::uint64_t wort = lade(p);
    if ((hoch(wort) | (unter(wort, 0x20U) & ~gleich(wort, '\t')) | gleich(wort, 0x7FU)) != 0) {
      return false;
    }
  }
  for (; p != ende; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x7FU || (byte < 0x20U && byte != '\t')) {
      return false;
    }
  }
  return true;
}

std::string zitiere(std::string_view text, Kodierung kodierung) {
  return fuerJedesZeichen(
      text, kodierung,
      [](std::string& ergebnis, std::uint32_t zeichen, unsigned char byte, bool gueltig) {
        if (!gueltig) {
          ergebnis += "\\x";
          haengeHexAn(ergebnis, byte, 2);
        } else if (zeichen == '\t' || istSteuerzeichen(zeichen) || istUnsichtbar(zeichen) ||
                   istRichtungszeichen(zeichen)) {
          haengeFluchtAn(ergebnis, zeichen);
        } else {
          haengeUtf8An(ergebnis, zeichen);
        }
      });
}

std::string zitiereName(std::string_view name) {
  return zitiere(name, erkenneKodierung(name).kodierung);
}
