// SPDX-License-Identifier: MIT
// The encoding verdict on a question file: pure ASCII, UTF-8 (also with a byte order mark in
// front), or else Windows-1252, one verdict for the whole file, and a text of the file read in it.
//
// The verdict is taken from the bytes the game loads (from the start up to the end of the list,
// `satzsucher.h`), so that every program reads the same file the same way, whether it comes as a
// file or through a pipe; what follows the list does not count. A byte order mark says UTF-8
// whatever follows; without one, the first byte that is not valid UTF-8 makes the whole file
// Windows-1252. `Kodierungspruefung` takes it, piece by piece as the bytes arrive.
//
// Who follows it: the game's loader, the checker and the converter's reader of question files
// take this verdict on the list, the converter's table and Aiken readers the same verdict on
// their whole input, and read every text in it. Two readers do not: the GIFT reader reads each
// line on its own, as UTF-8 when the line is, else as Windows-1252 (its texts are taken apart
// as UTF-8, escapes and HTML, and handed on before the rest of the file has been read, so a line
// cannot wait for the whole file's verdict); the XML reader follows the file's own declaration
// and takes the verdict only to refuse a byte that is no UTF-8 where it declares no other. For
// every input the converter still takes the one verdict on the way, and an input that mixes UTF-8
// and Windows-1252 is an error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class Kodierung { ascii, utf8, cp1252 };

struct Kodierungsbefund {
  Kodierung kodierung = Kodierung::ascii;
  bool bom = false;              // the bytes start with a UTF-8 byte order mark
  std::size_t entscheidend = 0;  // offset of the first byte that decided it (not ASCII)
};

// Decides the encoding of a whole file, given piece by piece in file order (pieces may split a
// character anywhere). Stops looking once the verdict cannot change any more. Most of a file is
// ASCII, and most of the rest umlauts: both are passed a word at a time.
class Kodierungspruefung {
 public:
  void nimm(std::string_view stueck);
  // The verdict on everything given so far, taken as the whole file.
  [[nodiscard]] Kodierungsbefund befund() const;
  // True once no later byte can change the verdict: a byte order mark, or a byte that is not
  // UTF-8.
  [[nodiscard]] bool endgueltig() const { return (bomGeklaert_ && bom_) || ungueltig_; }

 private:
  void pruefeAnfang(std::string_view stueck);
  // Completes the character the last piece cut off, from the start of this one; returns where
  // the piece goes on (its size when nothing more of it needs a look).
  std::size_t schliesseOffenesAb(std::string_view stueck, std::size_t basis);

  std::size_t gelesen_ = 0;  // bytes given so far
  std::string anfang_;       // the first bytes, until a byte order mark is ruled in or out
  bool bomGeklaert_ = false;
  bool bom_ = false;
  bool fremd_ = false;      // a byte outside ASCII seen
  bool ungueltig_ = false;  // a byte that is not UTF-8 seen
  std::size_t entscheidend_ = 0;
  std::string offen_;  // the start of a character cut off by the end of the last piece
};

// The verdict on `bytes` as a whole file.
Kodierungsbefund erkenneKodierung(std::string_view bytes);

// A text of a file in `kodierung` as UTF-8: Windows-1252 converted byte by byte (a byte it
// leaves undefined as U+FFFD), everything else unchanged.
std::string nachUtf8(std::string_view text, Kodierung kodierung);
