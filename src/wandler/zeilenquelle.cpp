// SPDX-License-Identifier: MIT
#include "wandler/zeilenquelle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "text/bytewort.h"
#include "text/utf8.h"

Blockeingabe::Blockeingabe(std::istream& quelle, std::size_t blockgroesse)
    : quelle_(quelle), blockgroesse_(blockgroesse > 0 ? blockgroesse : 1) {
  // A short input costs a short block: it grows to its size only for a longer one.
  block_.wachse(std::min(blockgroesse_, kErsterBlock));
}

bool Blockeingabe::liesWeiter(std::size_t anzahl) {
  if (anzahl > 0) {
    std::memmove(block_.daten(), block_.daten() + anzahl, gueltig_ - anzahl);
  }
  gueltig_ -= anzahl;
  geprueft_ -= anzahl;
  if (!eingabeZuEnde_ && halt_ && halt_()) {
    eingabeZuEnde_ = true;
    return false;
  }
  const std::size_t kapazitaet = block_.kapazitaet();
  if (gueltig_ == kapazitaet || (kapazitaet < blockgroesse_ && insgesamt_ >= kapazitaet)) {
    // A line longer than the block, or an input longer than the first block: the block grows
    // (by remapping, not copying, once it is large), the line stays whole, so that a line of a
    // gigabyte takes a gigabyte, not three.
    block_.wachse(kapazitaet * 2);
  }
  if (eingabeZuEnde_) {
    return false;
  }
  std::size_t gelesen = 0;
  ausgang_ = liesBlock(quelle_, block_.daten() + gueltig_, block_.kapazitaet() - gueltig_, gelesen);
  gueltig_ += gelesen;
  insgesamt_ += gelesen;
  eingabeZuEnde_ = !quelle_;
  return gelesen > 0;
}

namespace {

// Where the first UTF-8 character of two bytes or more in `stueck` starts, or npos. Every such
// character has a byte from 0x80 to 0xBF after its first; in Windows-1252 text those bytes are
// rare (the euro sign, typographic quotes and dashes), so they are looked for, eight bytes at a
// time, and only behind one the character is checked.
std::size_t findeUtf8Zeichen(std::string_view stueck) {
  const auto folgeVon = [stueck](std::size_t folge) {
    for (std::size_t zurueck = 1; zurueck <= 3 && zurueck <= folge; ++zurueck) {
      const auto byte = static_cast<unsigned char>(stueck[folge - zurueck]);
      if (byte < 0x80U || byte >= 0xC0U) {
        const bool gueltig = byte >= 0xC2U && laengeUtf8(stueck.substr(folge - zurueck)) > zurueck;
        return gueltig ? folge - zurueck : std::string_view::npos;
      }
    }
    return std::string_view::npos;
  };
  constexpr std::uint64_t kOben = 0x8080808080808080ULL;
  std::size_t pos = 0;
  for (; pos + 8 <= stueck.size(); pos += 8) {
    const std::uint64_t wort = bytewort::lade(stueck.data() + pos);
    // The bytes from 0x80 up whose next bit is clear: 0x80 to 0xBF.
    for (std::uint64_t folgen = bytewort::hoch(wort) & ~(wort << 1U) & kOben; folgen != 0;
         folgen &= folgen - 1) {
      const std::size_t anfang = folgeVon(pos + bytewort::erstes(folgen));
      if (anfang != std::string_view::npos) {
        return anfang;
      }
    }
  }
  for (; pos < stueck.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(stueck[pos]);
    if (byte >= 0x80U && byte < 0xC0U && folgeVon(pos) != std::string_view::npos) {
      return folgeVon(pos);
    }
  }
  return std::string_view::npos;
}

}  // namespace

void Blockeingabe::pruefeBis(std::size_t bis, std::size_t zeilenDavor) {
  if (bis <= geprueft_) {
    return;
  }
  const std::string_view stueck(block_.daten() + geprueft_, bis - geprueft_);
  geprueft_ = bis;
  pruefung_.nimm(stueck);
  if (!zaehlen_) {
    return;
  }
  const std::size_t basis = genommen_;
  genommen_ += stueck.size();
  const Kodierungsbefund befund = pruefung_.befund();
  if (befund.bom) {
    zaehlen_ = false;  // a byte order mark says UTF-8 whatever follows
    return;
  }
  const auto vorschuebe = [&stueck](std::size_t ende) {
    return zaehleZeilenenden(stueck.data(), stueck.data() + ende);
  };
  // The line of a byte at `stelle` of the input; one before this piece (a character it cut off)
  // stands on the line this piece starts on.
  const auto zeileVon = [&](std::size_t stelle) {
    return zeilenDavor + 1 + vorschuebe(stelle > basis ? stelle - basis : 0);
  };
  if (befund.kodierung != Kodierung::cp1252) {
    kodierungszeile_ = 0;
    if (befund.kodierung == Kodierung::utf8 && utf8zeile_ == 0) {
      utf8zeile_ = zeileVon(befund.entscheidend);
    }
    return;
  }
  // A byte an earlier piece found keeps its line. A character cut off by the end of the last
  // piece (no line feed in it) starts where that piece ended.
  if (kodierungszeile_ == 0 || befund.entscheidend != kodierungsstelle_) {
    kodierungszeile_ = zeileVon(befund.entscheidend);
    kodierungsstelle_ = befund.entscheidend;
  }
  // Not UTF-8 (for now, or for good): a UTF-8 character before or after the byte that decided
  // makes the input a mix. Looked for in every piece until one is found, also where piece ends
  // cut it (the verdict may not have seen it whole: it only looks on while undecided). The last
  // bytes of the pieces before are kept for that, however short the pieces are.
  if (utf8zeile_ == 0) {
    const std::string naht = utf8rest_ + std::string(stueck.substr(0, 3));
    const std::size_t inNaht = findeUtf8Zeichen(naht);
    const std::size_t stelle = findeUtf8Zeichen(stueck);
    if (inNaht < utf8rest_.size()) {
      // Started before this piece: a character holds no line feed, so on the line it starts on.
      utf8zeile_ = zeilenDavor + 1;
    } else if (stelle != std::string_view::npos) {
      utf8zeile_ = zeileVon(basis + stelle);
    } else {
      utf8rest_.append(stueck.substr(stueck.size() - std::min<std::size_t>(stueck.size(), 3)));
      utf8rest_.erase(0, utf8rest_.size() > 3 ? utf8rest_.size() - 3 : 0);
    }
  }
  // A character cut off by the end of this piece counts as no UTF-8 only until the next piece
  // completes it; a byte further back decides for good, and then only a UTF-8 character after it
  // is still looked for.
  zaehlen_ = befund.entscheidend + 4 > genommen_ || utf8zeile_ == 0;
}

void Zeilenquelle::fuelleNach() {
  const bool haelt = halten_ && gehaltenAb_ != kNichts;
  std::size_t verworfen = haelt ? gehaltenAb_ : ganzeZeilen_;
  const std::size_t gelesen = ganzeZeilen_ - verworfen;  // held lines, ahead of the new ones
  if (haelt) {
    gehaltenAb_ = 0;
    zeilenende_ -= verworfen;
  }
  ganzeZeilen_ = gelesen;
  std::size_t gesucht = gelesen;  // bytes already known to hold no new line feed
  for (;;) {
    liesWeiter(verworfen);
    verworfen = 0;
    // The last line feed in the block: everything up to it is whole lines.
    const char* ende = block() + gueltig();
    const char* letztes = findeLetztesZeilenende(block() + gesucht, ende);
    if (letztes != ende) {
      ganzeZeilen_ = static_cast<std::size_t>(letztes + 1 - block());
    }
    if (ganzeZeilen_ > gelesen || eingabeZuEnde()) {
      break;
    }
    gesucht = gueltig();
  }
  // At the end of the input the unfinished last line goes with the rest.
  letzterAbschnitt_ = eingabeZuEnde();
  if (eingabeZuEnde()) {
    ganzeZeilen_ = gueltig();
  }
  leser_ = Zeilenleser(std::string_view(block() + gelesen, ganzeZeilen_ - gelesen));
}

void Zeilenquelle::nimmZeilen(std::size_t anzahl, std::size_t zeilen) {
  if (anzahl == 0) {
    return;
  }
  setzeNummer(nummer() + zeilen);
  if (halten_) {
    const auto anfang = static_cast<std::size_t>(leser_.ungelesen().data() - block());
    gehaltenAb_ = gehaltenAb_ == kNichts ? anfang : gehaltenAb_;
    // The last line ends before its line feed, and before a carriage return there.
    const std::string_view letzte(block() + anfang, anzahl - 1);
    zeilenende_ = anfang + ohneZeilenende(letzte).size();
  }
  leser_.uebergehe(anzahl);
}

std::string_view Zeilenquelle::vorschau() {
  if (beginne()) {
    fuelleNach();
  }
  return {block(), gueltig()};
}

std::string_view Zeilenquelle::leseAmAbschnittsende(std::string_view gelesen) {
  if (imAbschnitt_) {
    imAbschnitt_ = false;
    if (letzterAbschnitt_) {
      // What follows the last line feed of the input: the last line, or nothing.
      triffEnde();
      return gibAus(gelesen);
    }
    // A run of whole lines ends with a line feed: the read after it is no line of the file.
    fuelleNach();
  } else if (amEnde()) {
    return {};
  } else if (beginne()) {
    fuelleNach();  // else `vorschau` has read the first run
  }
  for (;;) {
    pruefeBis(ganzeZeilen_, nummer());
    const std::string_view zeile = leser_.leseZeile();
    if (!leser_.amEnde()) {
      imAbschnitt_ = true;
      return gibAus(zeile);
    }
    if (letzterAbschnitt_) {
      triffEnde();
      return gibAus(zeile);
    }
    fuelleNach();
  }
}
