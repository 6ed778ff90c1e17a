// SPDX-License-Identifier: MIT
// Windows-1252, the encoding of a question file that is not UTF-8: the character of each byte.
// It is ISO-8859-1 but for 0x80 to 0x9F, where it puts typographic marks and letters (the euro
// sign at 0x80) and leaves five bytes undefined.
#pragma once

#include <cstdint>

// The character Windows-1252 gives a byte from 0x80 up; U+FFFD where it leaves one undefined.
std::uint32_t zeichenAusCp1252(unsigned char byte);
