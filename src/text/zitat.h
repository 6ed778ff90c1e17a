// SPDX-License-Identifier: MIT
// The one quote writer for every report of every program: a text of a file, or a file's name,
// as UTF-8 that nothing of it can act on a terminal or hide. Controls, invisible and direction
// characters show as visible escapes (`\t`, `\r`, `\x1B`, `\u009B`, `\u202E`), bytes that are no
// character as `\xF6`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/kodierung.h"

// A text of a file in `kodierung`, quoted in a report: as UTF-8, with controls, invisible and
// direction characters as escapes (`\t`, `\r`, `\x1B`, `\u202E`) and bytes that are not
// characters as `\xF6`.
std::string zitiere(std::string_view text, Kodierung kodierung);
// A file name (or another text that comes with no file of its own), quoted the same way: read
// as UTF-8 when it is, else as Windows-1252.
std::string zitiereName(std::string_view name);
// How a report names a byte of a file (`0xBF`), and a character (`0x1B` below 0x80, else in
// Unicode's way, `U+00AD`).
std::string bytename(unsigned char byte);
std::string zeichenname(std::uint32_t zeichen);
