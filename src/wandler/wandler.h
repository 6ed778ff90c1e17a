// SPDX-License-Identifier: MIT
// vexaro-wandeln's work: questions from any format of the list (formate.h) that reads into any
// that writes, streamed, with every problem named by its line.
//
// `wandle` converts an input into a `Senke`, record by record: the input's format reads it (as
// lines from a `Zeilenquelle`, a question file as records from a `Satzquelle`), each record is
// checked against what the target can carry (format.h: `traegt`: a text ending in a CR that the
// target would read as part of a line end, a solution not 1 to 4, an empty or blank text; then
// the target's own `pruefe`), and the target's format writes it. What cannot become a record at
// all is the reader's to name (leser.h), a question file's the checker's (a record cut short is
// its error). An empty answer a target keeps is a warning (of a question file's, the checker's).
// An input that mixes UTF-8 and Windows-1252 is one error naming the first line of each (or the
// one line that holds both). Once there is an error nothing more is written. Memory does not grow
// with the number of questions, unless they are put in another order (`saat`, mischen.h): then
// every question is held until the input has ended.
// `fuehreAus` is the whole program after its arguments are read: it opens the input, converts
// into a `Zwischendatei` and puts it in place only when there was no error, never replacing a
// file without `ersetzen`; output whose format wants one gets its byte order mark in front there,
// and a format written in UTF-8 from a Windows-1252 input is converted there (learning platforms
// expect UTF-8; the input's encoding is known only at its end). An input whose content no format
// reads, and an output whose ending no format writes, are refused before anything is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "text/anzeige.h"
#include "text/ausgang.h"
#include "wandler/ausgabepuffer.h"
#include "wandler/format.h"
#include "wandler/formate.h"
#include "wandler/meldungen.h"
#include "wandler/satzquelle.h"
#include "wandler/wandelfrage.h"
#include "wandler/zeilenquelle.h"

struct Auftrag {
  const Format* von = nullptr;
  const Format* nach = nullptr;
  bool crlf = false;          // CR LF line ends, where the target has a choice
  bool auslassen = false;     // questions the game cannot ask are left out, not errors
  std::string quelle = "-";   // the input's name (GIFT writes it in its first line)
  std::string ausgabe = "-";  // the output's name (a table's delimiter follows its ending)
  // With a seed: questions and answers in another order; every record is held.
  std::optional<std::uint64_t> saat;
  std::string titel;         // of a page to print
  bool mitLoesungen = true;  // a page to print has its answer key
  Ablage* ablage = nullptr;  // where a writer keeps what follows its last record; none: memory
};

struct Ergebnis {
  std::size_t fragen = 0;       // records written
  Ausgang lesefehler;           // why the input could not be read to its end, if it could not
  bool bom = false;             // texts in UTF-8 for a format that wants a byte order mark
  bool nachUtf8 = false;        // Windows-1252 input for a format written in UTF-8: to convert
  std::size_t ausgelassen = 0;  // questions left out (`auslassen`)
};

// The output as it goes into its file: `bytes` converted to UTF-8 when `ergebnis.nachUtf8`.
std::string fertigeAusgabe(std::string_view bytes, const Ergebnis& ergebnis);

// `auftrag.von` read line by line (it has a `leser`).
Ergebnis wandle(Zeilenquelle& ein, const Auftrag& auftrag, Senke& aus, Meldungen& meldungen);
// `auftrag.von` read as a question file's records (it has a `satzleser`).
Ergebnis wandle(Satzquelle& ein, const Auftrag& auftrag, Senke& aus, Meldungen& meldungen);

// Exit statuses.
constexpr int kGeschrieben = 0;
constexpr int kFehlerImInhalt = 1;  // nothing written
constexpr int kNichtMoeglich = 2;   // wrong use, or a file that cannot be read or written

struct Aufruf {
  std::string eingabe;           // "-": standard input
  std::string ausgabe;           // "-": standard output
  const Format* von = nullptr;   // `--von`, else by name and content
  const Format* nach = nullptr;  // `--nach`, else by name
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
