// SPDX-License-Identifier: MIT
#include "pruefer/zeilenblick.h"
#include "text/utf8.h"
#include "text/zeichen.h"

namespace pruefer {

namespace {

// UTF-8 letters and signs of German text; in a Windows-1252 file they show as two or three
// wrong characters ("Ã¤" for "ä"). Other byte pairs that happen to be valid UTF-8 ("ß“" is
// U+07D3) are left alone.
bool istUtf8Buchstabe(std::uint32_t zeichen) {
  return (zeichen >= 0xA0U && zeichen <= 0x24FU) || (zeichen >= 0x2000U && zeichen <= 0x206FU) ||
         zeichen == 0x20ACU;
}

// The top bits of the first `anzahl` bytes of a word.
std::uint64_t ersteBytes(std::size_t anzahl) {
  return anzahl >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8U * anzahl)) - 1U;
}

}  // namespace

Zeilenblick::Zeilenblick(const Kodierungsbefund& befund, bool vorlaeufig)
    : befund_(befund),
      fremdGesucht_(vorlaeufig),
      notizGesucht_(befund.kodierung != Kodierung::ascii && !befund.bom),
      nurAnfangsbytes_(befund.kodierung == Kodierung::utf8 && !befund.bom) {}

void Zeilenblick::leere(Zeile& zeile) {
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

void Zeilenblick::schaue(Zeile& zeile, std::string_view stueck, std::uint64_t ab) {
  const char* const anfang = stueck.data();
  const char* const ende = anfang + stueck.size();
  const std::uint64_t stelle = zeile.laenge;
  for (const char* p = anfang; p != ende && !zeile.zahl.entschieden(); ++p) {
    zeile.zahl.nimm(*p);
  }
  // The rule and whether a control is still looked for change only at a byte that needs a look.
  Blickbedarf regel = bedarf();
  bool steuerGesucht = zeile.steuer == kKeins;
  const char* p = anfang;
  while (p < ende) {
    std::uint64_t besondere = regel.imWort(bytewort::lade(p), steuerGesucht);
    if (ende - p < 8) {
      besondere &= ersteBytes(static_cast<std::size_t>(ende - p));
    }
    if (besondere == 0) {
      p += 8;
      continue;
    }
    p += bytewort::erstes(besondere);
    const auto davor = static_cast<std::uint64_t>(p - anfang);
    p = nimm(zeile, p, ende, stelle + davor, ab + davor);
    regel = bedarf();
    steuerGesucht = zeile.steuer == kKeins;
  }
  const std::uint64_t laenge = stueck.size();
  if (notizGesucht_ && befund_.entscheidend >= ab && befund_.entscheidend < ab + laenge) {
    zeile.notiz.ab = stelle + (befund_.entscheidend - ab);
    notizGesucht_ = false;
  }
  zeile.laenge += laenge;
}

const char* Zeilenblick::nimm(Zeile& zeile, const char* p, const char* ende, std::uint64_t stelle,
                              std::uint64_t ab) {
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
    befund_.entscheidend = static_cast<std::size_t>(ab);
  }
  const std::string_view rest(p, static_cast<std::size_t>(ende - p));
  std::uint32_t zeichen = 0;
  if (befund_.kodierung != Kodierung::utf8) {
    // Windows-1252: every byte is a character; a UTF-8 letter among them shows garbled.
    if (zeile.misch.ab == kNirgends && laengeUtf8(rest, zeichen) > 1 && istUtf8Buchstabe(zeichen)) {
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
  const bool bomAmAnfang = befund_.bom && ab == 0;
  if ((istUnsichtbar(zeichen) || istRichtungszeichen(zeichen)) && !bomAmAnfang &&
      zeile.besonders == kKeins) {
    zeile.besonders = zeichen;
  }
  return p + laenge;
}

void Zeilenblick::sammle(Zeile& zeile, std::string_view stueck, std::uint64_t stelle) {
  const std::size_t anzahl = stueck.size();
  if (!zeile.anfang.voll() && stelle < kAnfang) {
    zeile.anfang.haengeAn(stueck.data(), anzahl);
  }
  for (Fenster* fenster : {&zeile.misch, &zeile.notiz}) {
    if (fenster->ab == kNirgends || fenster->bytes.voll() || fenster->ab >= stelle + anzahl) {
      continue;
    }
    const auto davor = static_cast<std::size_t>(fenster->ab > stelle ? fenster->ab - stelle : 0);
    fenster->bytes.haengeAn(stueck.data() + davor, anzahl - davor);
  }
}

}  // namespace pruefer
