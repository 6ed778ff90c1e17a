// SPDX-License-Identifier: MIT
// Where the records of a question file are, found as its bytes arrive; every reader of question
// files (the game's loader, the checker, the converter) finds them here.
//
// A record is six lines (`kZeilenJeSatz` in `zahl.h`; what a line is: `zeilenleser.h`); the list
// ends at a record whose question line is empty (nothing but its line end), or at the end of the
// input. The test is on the bytes as they stand: a first line that holds only a byte order mark
// is not empty, and the game loads it as a question. Every line feed is looked at once, 64 bytes
// at a time (`fuerJedesZeilenende`), without a call per line and without copying a line. The
// lines of a record come from `zerlegeSatz`; a record that the end of the input cuts short has
// fewer than six, and the game fills the rest with empty lines.
// `Nachlese` counts what follows the end of the list, which the game never reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"

// The offsets of a record's six line feeds, in order.
using Zeilenenden = std::array<std::size_t, kZeilenJeSatz>;

// Whether `Anfaenge` wants the line feeds of the records too (`zeilenenden(const Zeilenenden&)`).
template <typename Anfaenge, typename = void>
struct NimmtZeilenenden : std::false_type {};
template <typename Anfaenge>
struct NimmtZeilenenden<Anfaenge,
                        std::void_t<decltype(std::declval<Anfaenge&>().zeilenenden(Zeilenenden{}))>>
    : std::true_type {};

// Finds record starts in a buffer that grows at its end, handing each offset to `anfaenge`
// (anything with `push_back(std::size_t)`). An `anfaenge` with `zeilenenden(const Zeilenenden&)`
// also gets the line feeds of each record it has handed out, once the record's sixth has come (a
// record the end of the input cuts short gets none); so a reader splits a record into lines
// without looking at its bytes again. A reader that drops bytes it no longer needs from the front
// of its buffer tells so with `verschiebe`.
template <typename Anfaenge>
class Satzsucher {
 public:
  explicit Satzsucher(Anfaenge& anfaenge) : anfaenge_(anfaenge) {}

  // Looks at the bytes the buffer gained; `amEnde` says that it holds all the input there is.
  // True once the list has ended.
  bool suche(const char* daten, std::size_t groesse, bool amEnde) {
    if (fertig_) {
      return true;
    }
    if (offen_) {
      offen_ = false;
      if (!nimmSatz(daten, groesse, amEnde)) {
        return fertig_;
      }
    }
    const char* ende = daten + groesse;
    // A local count: the compiler keeps it in a register, where a member would be stored back
    // on every line, as the index's growth might write it.
    std::size_t zeilen = zeilen_;
    const char* halt = fuerJedesZeilenende(daten + weiter_, ende, [&](const char* zeilenende) {
      if constexpr (NimmtZeilenenden<Anfaenge>::value) {
        // Kept here, not handed on one by one: a store a line, and one call a record.
        zeilenenden_[zeilen] = static_cast<std::size_t>(zeilenende - daten);
      }
      if (++zeilen < kZeilenJeSatz) {
        return true;
      }
      zeilen = 0;
      if constexpr (NimmtZeilenenden<Anfaenge>::value) {
        anfaenge_.zeilenenden(zeilenenden_);
      }
      satzanfang_ = static_cast<std::size_t>(zeilenende + 1 - daten);
      return nimmSatz(daten, groesse, amEnde);
    });
    zeilen_ = zeilen;
    weiter_ = halt == ende ? groesse : static_cast<std::size_t>(halt + 1 - daten);
    if (amEnde && !fertig_) {
      fertig_ = true;
      listenende_ = groesse;
    }
    return fertig_;
  }

  // For a reader that finds the line feeds itself, as it looks at every byte anyway (the
  // checker): it tells each line feed, at `zeilenende` in its buffer of `groesse` bytes, in order,
  // instead of calling `suche`, and calls `entscheide` when a record start is still `offen()`
  // and more bytes have arrived or the input has ended. True once the list has ended.
  bool nimmZeilenende(const char* daten, std::size_t zeilenende, std::size_t groesse) {
    if (fertig_ || ++zeilen_ < kZeilenJeSatz) {
      return fertig_;
    }
    zeilen_ = 0;
    satzanfang_ = zeilenende + 1;
    offen_ = true;
    return entscheide(daten, groesse, false);
  }
  bool entscheide(const char* daten, std::size_t groesse, bool amEnde) {
    if (!fertig_ && offen_) {
      offen_ = false;
      nimmSatz(daten, groesse, amEnde);
    }
    if (amEnde && !fertig_) {
      fertig_ = true;
      listenende_ = groesse;
    }
    return fertig_;
  }
  // The same for a whole record at once, from where the search stands (the start of a record):
  // six lines, the last of them ending at the line feed at `zeilenende`.
  bool nimmSatzende(const char* daten, std::size_t zeilenende, std::size_t groesse) {
    zeilen_ = kZeilenJeSatz - 1;
    return nimmZeilenende(daten, zeilenende, groesse);
  }
  // A record start that waits for more bytes to be decided.
  [[nodiscard]] bool offen() const { return offen_ && !fertig_; }

  // Whether the list has ended, and where: at its empty question line, or at the end of the
  // input (then `leereZeile` is false).
  [[nodiscard]] bool fertig() const { return fertig_; }
  [[nodiscard]] std::size_t listenende() const { return listenende_; }
  [[nodiscard]] bool leereZeile() const { return leereZeile_; }
  // The line feeds it has walked past in the record it is in.
  [[nodiscard]] std::size_t zeilenImSatz() const { return zeilen_; }
  // The first byte the search may still need: the start of the record it is in.
  [[nodiscard]] std::size_t gebraucht() const { return fertig_ ? listenende_ : satzanfang_; }

  // The buffer's first `anzahl` bytes are gone (at most `gebraucht()`, or for a reader that tells
  // the line feeds, at most up to an `offen()` record start); offsets move down.
  void verschiebe(std::size_t anzahl) {
    for (std::size_t i = 0; i < zeilen_; ++i) {
      zeilenenden_[i] -= anzahl;  // those of the record the search is in, after its start
    }
    weiter_ -= std::min(weiter_, anzahl);
    satzanfang_ -= std::min(satzanfang_, anzahl);
    listenende_ -= fertig_ ? anzahl : 0;
  }

 private:
  // Decides about the record at `satzanfang_`: taken, the end of the list, or undecided until more
  // bytes arrive. True when the search may go on past it.
  bool nimmSatz(const char* daten, std::size_t groesse, bool amEnde) {
    const std::size_t a = satzanfang_;
    const std::size_t vorhanden = groesse - a;
    // An empty question line: a line feed at once, or a carriage return and a line feed.
    const bool leer = (vorhanden > 0 && daten[a] == '\n') ||
                      (vorhanden > 1 && daten[a] == '\r' && daten[a + 1] == '\n') ||
                      (vorhanden == 0 && amEnde);
    if (leer) {
      fertig_ = true;
      leereZeile_ = vorhanden > 0;
      listenende_ = a;
      return false;
    }
    const bool unklar = vorhanden == 0 || (vorhanden == 1 && daten[a] == '\r');
    if (unklar && !amEnde) {
      offen_ = true;
      return false;
    }
    anfaenge_.push_back(a);
    return true;
  }

  Anfaenge& anfaenge_;
  std::size_t weiter_ = 0;      // the first byte not looked at
  std::size_t zeilen_ = 0;      // line feeds seen in the current record
  Zeilenenden zeilenenden_{};   // where they are, for an `anfaenge` that wants them
  std::size_t satzanfang_ = 0;  // where the current record starts
  std::size_t listenende_ = 0;
  bool offen_ = true;  // whether that record is still to be decided
  bool fertig_ = false;
  bool leereZeile_ = false;
};

// The lines of one record, views of the bytes it was split from.
struct Satzzeilen {
  std::array<std::string_view, kZeilenJeSatz> zeilen;
  std::size_t vorhanden =
      kZeilenJeSatz;            // lines the input still had; fewer when it ends inside the record
  bool ohneZeilenende = false;  // its last line had no line end: the input ended right there
};

// Splits a record's bytes: from its start up to the next record's start, or to the end of the
// input for the last record of a list that the input ends. One walk over its line feeds.
inline Satzzeilen zerlegeSatz(std::string_view bytes) {
  Satzzeilen satz;
  satz.vorhanden = 0;
  const char* anfang = bytes.data();
  const char* const ende = anfang + bytes.size();
  fuerJedesZeilenende(anfang, ende, [&](const char* zeilenende) {
    satz.zeilen[satz.vorhanden++] =
        ohneZeilenende({anfang, static_cast<std::size_t>(zeilenende - anfang)});
    anfang = zeilenende + 1;
    return satz.vorhanden < kZeilenJeSatz;
  });
  // What follows the last line feed is a line of the file only if it holds something; it has no
  // line end, so a carriage return at its end is its own.
  if (satz.vorhanden < kZeilenJeSatz && anfang != ende) {
    satz.zeilen[satz.vorhanden++] = {anfang, static_cast<std::size_t>(ende - anfang)};
    satz.ohneZeilenende = true;
  }
  return satz;
}

// What follows the end of a list, given piece by piece from its empty question line on: how many
// lines the game skips, and whether any of them holds text (a line with nothing but its line end
// holds none).
class Nachlese {
 public:
  void nimm(std::string_view stueck) {
    const char* anfang = stueck.data();
    const char* ende = anfang + stueck.size();
    fuerJedesZeilenende(anfang, ende, [&](const char* zeilenende) {
      nimmZeilenstueck(anfang, zeilenende);
      mitText_ = mitText_ || laenge_ > (crAmEnde_ ? 1U : 0U);
      ++zeilen_;
      laenge_ = 0;
      crAmEnde_ = false;
      anfang = zeilenende + 1;
      return true;
    });
    nimmZeilenstueck(anfang, ende);
  }

  // The lines after the empty question line, and whether one of them holds text.
  [[nodiscard]] std::size_t zeilen() const { return zeilen_ + (laenge_ > 0 ? 1 : 0) - 1; }
  [[nodiscard]] bool mitText() const { return mitText_ || laenge_ > 0; }

 private:
  void nimmZeilenstueck(const char* anfang, const char* ende) {
    if (ende != anfang) {
      laenge_ += static_cast<std::size_t>(ende - anfang);
      crAmEnde_ = ende[-1] == '\r';
    }
  }

  std::size_t zeilen_ = 0;  // line feeds seen
  std::size_t laenge_ = 0;  // bytes of the line after the last of them
  bool crAmEnde_ = false;   // that line ends in a carriage return so far
  bool mitText_ = false;
};
