// SPDX-License-Identifier: MIT
#include "text/cp1252.h"

#include "text/utf8.h"

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where it leaves the byte undefined.
constexpr std::uint16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::uint32_t zeichenAusCp1252(unsigned char byte) {
  if (byte < 0x80U || byte >= 0xA0U) {
    return byte;
  }
  const std::uint16_t zeichen = kCp1252[byte - 0x80U];
  return zeichen == 0 ? kErsatzzeichen : zeichen;
}
