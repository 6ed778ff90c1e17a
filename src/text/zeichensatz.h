// SPDX-License-Identifier: MIT
// What a terminal is shown of a file's text: characters of the terminal's own set (UTF-8,
// ISO-8859-1, ISO-8859-15 or ASCII), and nothing that could control it. C0 controls other than
// TAB, DEL and the C1 range U+0080 to U+009F show as '?', and so does a character the set lacks.
#pragma once

#include <string>
#include <string_view>

#include "text/bytewort.h"
#include "text/kodierung.h"

// What a terminal takes. A C or POSIX locale counts as UTF-8: on a present-day terminal it is
// nearly always a UTF-8 terminal with no locale set.
enum class Zeichensatz { utf8, latin1, latin9, ascii };
// The set of a locale's character set name (`nl_langinfo(CODESET)`).
Zeichensatz zeichensatzVon(std::string_view codeset);

// A text of a file in `kodierung` as a terminal of `zeichensatz` shows it (see above); a byte
// order mark is dropped, a byte that is not UTF-8 in a UTF-8 file shows as U+FFFD ('?' outside
// UTF-8).
std::string fuerTerminal(std::string_view text, Kodierung kodierung, Zeichensatz zeichensatz);
// Whether `fuerTerminal` leaves `text` as it stands, in any encoding and set: printable ASCII and
// TAB only (sixteen bytes at a time), so that a caller can spare the copy.
bool bleibtFuerTerminal(std::string_view text);
// Whether `fuerTerminal(text, kodierung, Zeichensatz::utf8)` leaves `text` as it stands: besides
// printable ASCII and TAB, in a UTF-8 text every character that is neither a control nor a byte
// order mark, so that a caller can spare the copy of a text with umlauts too.
bool bleibtFuerUtf8Terminal(std::string_view text, Kodierung kodierung);
// The same rule for sixteen bytes (0xFF for each byte `fuerTerminal` may change), for a caller
// that asks it together with a rule of its own in one look (`bytewort::keinesVon`).
inline bytewort::Sechzehn aendertFuerTerminal(bytewort::Sechzehn bytes) {
  return ((bytes < 0x20U) & (bytes != '\t')) | (bytes >= 0x7FU);
}
