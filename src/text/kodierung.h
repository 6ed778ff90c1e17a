// SPDX-License-Identifier: MIT
// The character rules of question files, shared by the game, the checker and the converter.
//
// A question file is pure ASCII, UTF-8 (also with a byte order mark in front), or else
// Windows-1252: one verdict for the whole file, taken from the bytes the game loads (from the
// start up to the end of the list, `satzsucher.h`), so that every program reads the same file the
// same way, whether it comes as a file or through a pipe; what follows the list does not count.
// A byte order mark says UTF-8 whatever follows; without one, the first byte that is not valid
// UTF-8 makes the whole file Windows-1252. `Kodierungspruefung` is the one place that decides.
//
// A text of such a file reaches a terminal as characters of the terminal's own set, and nothing
// from the file may control the terminal: C0 controls other than TAB, DEL and the C1 range
// U+0080 to U+009F show as '?', a character the set lacks shows as '?'. Quoted in a report, the
// same controls show as visible escapes (`\r`, `\x1B`, `\u009B`), and so do characters that are
// invisible or turn the direction of a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte order mark: a file that starts with it is UTF-8, and the mark is no part of its text.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

enum class Kodierung { ascii, utf8, cp1252 };

struct Kodierungsbefund {
  Kodierung kodierung = Kodierung::ascii;
  bool bom = false;              // the bytes start with a UTF-8 byte order mark
  std::size_t entscheidend = 0;  // offset of the first byte that decided it (not ASCII)
};

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when it is not one
// (overlong forms, surrogates and values beyond U+10FFFF are not). Sets `zeichen` when valid.
std::size_t laengeUtf8(std::string_view bytes, std::uint32_t& zeichen);
std::size_t laengeUtf8(std::string_view bytes);
// True when `bytes` could still become a valid UTF-8 sequence with more bytes after them.
bool istUtf8Anfang(std::string_view bytes);

// The character Windows-1252 gives a byte from 0x80 up; U+FFFD where it leaves one undefined.
std::uint32_t zeichenAusCp1252(unsigned char byte);
// Appends a character as UTF-8.
void haengeUtf8An(std::string& ziel, std::uint32_t zeichen);
// A text of a file in `kodierung` as UTF-8: Windows-1252 converted byte by byte (a byte it
// leaves undefined as U+FFFD), everything else unchanged.
std::string nachUtf8(std::string_view text, Kodierung kodierung);

// Decides the encoding of a whole file, given piece by piece in file order (pieces may split a
// character anywhere). Stops looking once the verdict cannot change any more.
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

Kodierungsbefund erkenneKodierung(std::string_view bytes);

// What a terminal takes. A C or POSIX locale counts as UTF-8: on a present-day terminal it is
// nearly always a UTF-8 terminal with no locale set.
enum class Zeichensatz { utf8, latin1, latin9, ascii };
Zeichensatz zeichensatzVon(std::string_view codeset);

// A text of a file in `kodierung` as a terminal of `zeichensatz` shows it (see above); a byte
// order mark is dropped, a byte that is not UTF-8 in a UTF-8 file shows as U+FFFD ('?' outside
// UTF-8).
std::string fuerTerminal(std::string_view text, Kodierung kodierung, Zeichensatz zeichensatz);
// Whether `fuerTerminal` leaves `text` as it stands, in any encoding and set: printable ASCII and
// TAB only (eight bytes at a time), so that a caller can spare the copy.
bool bleibtFuerTerminal(std::string_view text);

// Characters that make two texts look alike that differ, or turn a text around.
bool istUnsichtbar(std::uint32_t zeichen);
bool istRichtungszeichen(std::uint32_t zeichen);
bool istSteuerzeichen(std::uint32_t zeichen);  // C0 other than TAB, DEL, C1

// A text of a file in `kodierung`, quoted in a report: as UTF-8, with controls, invisible and
// direction characters as escapes (`\t`, `\r`, `\x1B`, `\u202E`) and bytes that are not
// characters as `\xF6`.
std::string zitiere(std::string_view text, Kodierung kodierung);
// A file name (or another text that comes with no file of its own), quoted the same way: read
// as UTF-8 when it is, else as Windows-1252.
std::string zitiereName(std::string_view name);
