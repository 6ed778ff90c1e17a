// SPDX-License-Identifier: MIT
// A format of the converter: one unit that says everything the format is. The units are listed
// once, in formate.cpp; the options, the endings, the content detection, the help's list and the
// messages for an unknown word or ending all come from that list, and no other code asks which
// format it is.
//
// What a unit promises (a new format: its own `NAME.h`/`NAME.cpp` with one `extern const Format`,
// and one line in the list in formate.cpp; then its tests and the documents):
// - `wort` is what `--von` and `--nach` take; `name` how a message names it ("Tabelle (csv)");
//   `kurzname` the format alone ("GIFT").
// - `endungen`, compared without regard to case, pick it for an input and an output. With
//   `inhaltEntscheidet`, the content of an input with such an ending may name another format
//   (`.txt`: Aiken, a table or GIFT). The first unit with `rest` is what standard output gets and
//   what an input of unknown ending is read as when no content rule matches.
// - `erkennt` (or none) is its content rule on the first block of an input; the rules are tried
//   in the order of `rang`, lowest first.
// - `leser` (or none: the format is only written) gives one `Wandelfrage` at a time from the
//   input's lines; `satzleser` instead, for the question file, from its records (read after the
//   checker, from the input's first byte). `liestUtf8`: its texts are UTF-8 whatever the file's
//   encoding (it converts itself), else they are the input's bytes.
// - `schreiber` (or none: the format is only read) writes records. `schreibtUtf8`: a Windows-1252
//   input is converted to UTF-8 at the end, once its encoding is known; `bomBeiUtf8`: output whose
//   texts are UTF-8 gets a byte order mark in front.
// - `traegt`: what its texts can carry; what they cannot is a `Fehler` of the record, and nothing
//   is written. `pruefe` (or none) adds checks of the format's own on each record.
// - `zumDrucken`: a page to print, which takes `--titel` and `--ohne-loesungen`; for any other
//   format they are a wrong call.
// - `geprueft`: the game's own file, whose findings are the checker's (`pruefer/pruefung.h`): the
//   checker reads the input first, its words are the ones shown, and a `Fehler` of it stops the
//   conversion; its reader and the checks on a record leave out what the checker has said.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "text/kodierung.h"

class Ablage;
class Ausgabepuffer;
class Leser;
class Meldungen;
class Satzquelle;
class Schreiber;
class Zeilenquelle;
struct Wandelfrage;

// What the texts of a written format can hold. A line break never: no format writes one.
struct Traegt {
  // A CR at the end of a text (a line-based format reads it as part of the line end): always, or
  // only when the file is written with CR LF line ends (`--crlf`).
  bool crAmEnde = false;
  bool crAmEndeMitCrlf = false;
  // An empty answer or a text of only blanks: kept with a `Warnung`; else a `Fehler`, and
  // `leerNur` says why (learning platforms refuse them; a worksheet needs answers to tick).
  bool leereTexte = true;
  // A solution line the game reads as other than 1 to 4. When false, `loesungNur` says why.
  bool loesungAusser1bis4 = true;
  std::string_view loesungNur;
  std::string_view leerNur;
};

// What a reader of lines is given.
struct Leseauftrag {
  Zeilenquelle& quelle;
  Meldungen& meldungen;
  bool auslassen;  // a question the game cannot ask is left out with a `Hinweis`, not an error
};

// What the reader of a question file's records is given.
struct Satzauftrag {
  Satzquelle& quelle;
  Meldungen& meldungen;
  bool auslassen;
};

// What a writer is given.
struct Schreibauftrag {
  Ausgabepuffer& aus;
  std::string_view ausgabe;  // the output's name ("-": standard output)
  std::string_view quelle;   // the input's name ("-": standard input)
  bool crlf;                 // CR LF line ends, where the format has a choice
  // The encoding of a record's texts when it is written: UTF-8 from a reader that gives UTF-8,
  // else the input's as decided so far (final for those bytes, since a mix is an error).
  std::function<Kodierung()> kodierung;
  // Where a writer keeps what it writes after the last record (a temporary file), for a page to
  // print (`zumDrucken`): its title (bytes as given: UTF-8, else read as Windows-1252) and
  // whether it has its answer key.
  Ablage& ablage;
  std::string_view titel;
  bool mitLoesungen;
};

struct Format {
  std::string_view wort;
  std::string_view name;
  std::string_view kurzname;
  std::array<std::string_view, 3> endungen;  // with the dot; unused ones empty
  bool inhaltEntscheidet;
  bool rest;
  bool (*erkennt)(std::string_view vorschau);
  int rang;
  std::unique_ptr<Leser> (*leser)(const Leseauftrag& auftrag);
  std::unique_ptr<Leser> (*satzleser)(const Satzauftrag& auftrag);
  bool liestUtf8;
  std::unique_ptr<Schreiber> (*schreiber)(const Schreibauftrag& auftrag);
  bool schreibtUtf8;
  bool bomBeiUtf8;
  Traegt traegt;
  void (*pruefe)(const Wandelfrage& satz, Meldungen& meldungen);
  bool zumDrucken;
  bool geprueft;

  [[nodiscard]] bool liest() const { return leser != nullptr || satzleser != nullptr; }
  [[nodiscard]] bool schreibt() const { return schreiber != nullptr; }
};
