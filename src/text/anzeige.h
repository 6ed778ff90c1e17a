// SPDX-License-Identifier: MIT
// How texts from the question file reach the player's screen.
//
// Through a pipe or into a file every byte goes out exactly as it stands in the question file.
// On a terminal (a Windows console) the player sees the author's characters instead, and nothing
// from the file can control the terminal: control characters show as '?'. For that the file's
// encoding is decided once, from all its bytes, before anything of it is shown: pure ASCII, valid
// UTF-8 (also when it starts with a byte order mark, which a terminal does not show), or else
// Windows-1252. A Windows-1252 file is converted to UTF-8 for a UTF-8 terminal; a terminal with
// another locale gets the file's bytes, controls replaced. On a Windows console the texts are
// written as UTF-16, which shows right whatever the console's code page, and the code page is set
// to the file's for the time of the run.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

enum class Kodierung { ascii, utf8, cp1252 };

struct Kodierungsbefund {
  Kodierung kodierung = Kodierung::ascii;
  bool bom = false;              // the bytes start with a UTF-8 byte order mark
  std::size_t entscheidend = 0;  // offset of the first byte that decided it (not ASCII)
};

// Decides the encoding of a whole question file.
Kodierungsbefund erkenneKodierung(std::string_view bytes);

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when it is not one
// (overlong forms, surrogates and values beyond U+10FFFF are not).
std::size_t laengeUtf8(std::string_view bytes);

// A text of a file in `kodierung` as a terminal shows it: as UTF-8 when `utf8` (converted from
// Windows-1252 where needed), else in the file's own bytes; control characters other than TAB
// (and in UTF-8 the C1 range U+0080 to U+009F) as '?', a byte order mark dropped.
std::string fuerTerminal(std::string_view text, Kodierung kodierung, bool utf8);

class Anzeige {
 public:
  // Writes every byte as it is: for pipes, files and tests.
  Anzeige() = default;
  // For standard output: finds out whether it is a terminal or console, and its locale.
  static Anzeige fuerStandardausgabe();
  // As for a terminal that takes UTF-8 (`utf8`) or the file's own bytes.
  static Anzeige alsTerminal(bool utf8);

  // Decides the encoding from the file's bytes; on a Windows console, sets the code page to it.
  void stelleEin(std::string_view datei);
  // Writes a text from the question file.
  void schreibe(std::ostream& aus, std::string_view text) const;

  [[nodiscard]] bool terminal() const { return terminal_; }

 private:
  bool terminal_ = false;
  bool utf8_ = false;  // what the terminal takes: UTF-8, or the file's own bytes
#if defined(_WIN32)
  bool konsole_ = false;  // a Windows console, written to in UTF-16
#endif
  Kodierung kodierung_ = Kodierung::ascii;
};
