// SPDX-License-Identifier: MIT
// Windows-1252 checked byte by byte against the C library's own converter, an independent table.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "text/kodierung.h"
#include "text/zeichensatz.h"

namespace {

// What iconv makes of one byte as UTF-8; empty where it calls the byte undefined.
std::string alsUtf8(unsigned char byte) {
  iconv_t wandler = iconv_open("UTF-8", "CP1252");
  EXPECT_NE(wandler, reinterpret_cast<iconv_t>(-1));
  char ein = static_cast<char>(byte);
  char aus[8] = {};
  char* einZeiger = &ein;
  char* ausZeiger = aus;
  std::size_t einRest = 1;
  std::size_t ausRest = sizeof aus;
  const std::size_t ergebnis = iconv(wandler, &einZeiger, &einRest, &ausZeiger, &ausRest);
  iconv_close(wandler);
  if (ergebnis == static_cast<std::size_t>(-1)) {
    return {};
  }
  return {aus, sizeof aus - ausRest};
}

TEST(Cp1252, JedesByteWieDieCBibliothekEsLiest) {
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    std::string erwartet = alsUtf8(static_cast<unsigned char>(byte));
    if (erwartet.empty()) {
      erwartet = "\xEF\xBF\xBD";  // undefined: the replacement character
    }
    if (byte <= 0x9F && erwartet.size() == 2 && erwartet[0] == '\xC2') {
      erwartet = "?";  // a C1 control where a converter keeps the byte: shown as '?'
    }
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(fuerTerminal(text, Kodierung::cp1252, Zeichensatz::utf8), erwartet)
        << std::hex << byte;
  }
}

}  // namespace
