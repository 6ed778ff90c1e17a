// SPDX-License-Identifier: MIT
// How texts from a question file reach an output.
//
// Through a pipe or into a file every byte goes out exactly as it stands in the file. On a
// terminal the reader sees the author's characters in the terminal's own character set, and
// nothing from the file can control the terminal (the rules are in zeichensatz.h). On a Windows
// console texts are written as UTF-16, which shows right whatever the console's code page, and
// the code page is set to the file's for the time of the run. The file's encoding is decided
// once, before anything of it is shown.
#pragma once

#include <iosfwd>
#include <string_view>

#include "text/kodierung.h"
#include "text/plattform.h"
#include "text/zeichensatz.h"

class Anzeige {
 public:
  // Writes every byte as it is: for pipes, files and tests.
  Anzeige() = default;
  // For standard output: finds out whether it is a terminal or console, and its character set.
  static Anzeige fuerStandardausgabe();
  // The same for standard error, where the tools write their findings and messages.
  static Anzeige fuerFehlerausgabe();
  // As for a terminal that takes `zeichensatz`.
  static Anzeige alsTerminal(Zeichensatz zeichensatz);

  // Decides the encoding from the file's bytes (only where it matters: on a terminal).
  void stelleEin(std::string_view datei);
  // Takes the encoding as already decided.
  void stelleEin(Kodierung kodierung);
  // Writes a text of the file.
  void schreibe(std::ostream& aus, std::string_view text) const;

  [[nodiscard]] bool terminal() const { return ziel_ != Ziel::strom; }

 private:
  enum class Ziel { strom, terminal, konsole };

  static Anzeige fuer(Strom strom);

  Ziel ziel_ = Ziel::strom;
  Strom strom_ = Strom::ausgabe;
  Zeichensatz zeichensatz_ = Zeichensatz::utf8;
  Kodierung kodierung_ = Kodierung::ascii;
};
