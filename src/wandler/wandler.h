// SPDX-License-Identifier: MIT
// vexaro-wandeln's work: questions from a table (CSV), an Aiken file, a GIFT file or a question
// file into any of the four, streamed, with every problem named by its line.
//
// `wandle` converts what a `Zeilenquelle` gives into a `Senke`, record by record, and checks each
// record on its way: what cannot become a question of the target (an empty question, a solution
// not 1 to 4, a text ending in a CR that the target would read as part of a line end, a cell
// with a line break, ...) is an error; an empty answer is a warning. Once there is an error
// nothing more is written. Memory does not grow with the number of questions, unless they are
// put in another order (`saat`): then every question is held until the input has ended.
// `fuehreAus` is the whole program after its arguments are read: it opens the input, converts
// into a `Zwischendatei` and puts it in place only when there was no error, never replacing a
// file without `ersetzen`; a UTF-8 table gets its byte order mark in front there, and Aiken and
// GIFT from a Windows-1252 input are converted to UTF-8 there (learning platforms expect UTF-8;
// the input's encoding is known only at its end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "text/anzeige.h"
#include "wandler/arbeitsblatt.h"
#include "wandler/ausgabepuffer.h"
#include "wandler/format.h"
#include "wandler/meldungen.h"
#include "wandler/satz.h"
#include "wandler/zeilenquelle.h"

struct Auftrag {
  Format von = Format::fragen;
  Format nach = Format::csv;
  char trenner = ';';        // a table's delimiter
  bool crlf = false;         // a question file's or GIFT's line ends
  bool auslassen = false;    // questions the game cannot ask are left out, not errors
  std::string quelle = "-";  // the input's name, for GIFT's first line
  // With a seed: questions and answers in another order (mischen.h); every record is held.
  std::optional<std::uint64_t> saat;
  Blattvorgaben blatt;       // a worksheet's title and key
  Ablage* ablage = nullptr;  // where a worksheet's key waits; none: in memory
};

struct Ergebnis {
  std::size_t fragen = 0;       // records written
  bool lesefehler = false;      // the input could not be read to its end
  int fehlernummer = 0;         // and why (errno)
  bool bom = false;             // a table from UTF-8 input: it wants a byte order mark in front
  bool nachUtf8 = false;        // Aiken or GIFT from Windows-1252 input: to be converted to UTF-8
  std::size_t ausgelassen = 0;  // questions left out (`auslassen`)
};

// The output as it goes into its file: `bytes` converted to UTF-8 when `ergebnis.nachUtf8`.
std::string fertigeAusgabe(std::string_view bytes, const Ergebnis& ergebnis);

Ergebnis wandle(Zeilenquelle& ein, const Auftrag& auftrag, Senke& aus, Meldungen& meldungen);

// Exit statuses.
constexpr int kGeschrieben = 0;
constexpr int kFehlerImInhalt = 1;  // nothing written
constexpr int kNichtMoeglich = 2;   // wrong use, or a file that cannot be read or written

struct Aufruf {
  std::string eingabe;  // "-": standard input
  std::string ausgabe;  // "-": standard output
  std::optional<Format> von;
  std::optional<Format> nach;
  bool ersetzen = false;
  bool crlf = false;
  bool auslassen = false;
  bool mischen = false;
  std::optional<std::uint64_t> saat;  // none: one is chosen and said
  std::optional<std::string> titel;   // a worksheet's; none: from the input's name
  bool ohneLoesungen = false;
};

// Runs one conversion; findings and messages go to `meldungsAus` through `anzeige`, output to
// `-` to `standardAus`.
int fuehreAus(const Aufruf& aufruf, std::istream& standardEin, std::ostream& standardAus,
              std::ostream& meldungsAus, const Anzeige& anzeige = Anzeige());
