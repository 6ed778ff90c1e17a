// SPDX-License-Identifier: MIT
#include "text/bytewort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kZeichen = "{}=~";

// The first byte of `kZeichen`, byte by byte: what the vector search must find.
const char* einzeln(const char* anfang, const char* ende) {
  for (const char* p = anfang; p != ende; ++p) {
    if (kZeichen.find(*p) != std::string_view::npos) {
      return p;
    }
  }
  return ende;
}

// Every length up to past three vectors, the characters looked for at every place (one, or two
// apart by a word or a vector), also right behind the text's end (which must not be found), and
// every character of the set: the sixteen-byte steps, their overlapping last step, the one step
// over a shorter text's first and last bytes and the single bytes all meet each boundary.
TEST(Bytewort, FindeEinesWieByteFuerByte) {
  for (std::size_t laenge = 0; laenge <= 50; ++laenge) {
    for (std::size_t stelle = 0; stelle <= laenge + 1; ++stelle) {
      for (const std::size_t zweite : {stelle + 1, stelle + 8, stelle + 16, std::size_t{0}}) {
        for (const char zeichen : kZeichen) {
          std::string puffer(laenge + 20, 'a');
          puffer[stelle] = zeichen;
          puffer[zweite] = '~';
          const char* anfang = puffer.data();
          const char* ende = anfang + laenge;
          EXPECT_EQ(bytewort::findeEines<kZeichen>(anfang, ende), einzeln(anfang, ende))
              << laenge << " " << stelle << " " << zweite << " " << zeichen;
        }
      }
    }
  }
}

// Every hit, in order, at every length up to past three steps, with hits at every place (one, two
// apart by a word or a step, and one right behind the end, which must not be named); and a
// stop at the second hit returns it without going on.
TEST(Bytewort, FuerJedenTrefferWieByteFuerByte) {
  for (std::size_t laenge = 0; laenge <= 50; ++laenge) {
    for (std::size_t stelle = 0; stelle <= laenge + 1; ++stelle) {
      for (const std::size_t zweite : {stelle + 1, stelle + 8, stelle + 16, std::size_t{0}}) {
        std::string puffer(laenge + 20, 'a');
        puffer[stelle] = '=';
        puffer[zweite] = '~';
        const char* anfang = puffer.data();
        const char* ende = anfang + laenge;
        std::vector<const char*> erwartet;
        for (const char* p = einzeln(anfang, ende); p != ende; p = einzeln(p + 1, ende)) {
          erwartet.push_back(p);
        }
        std::vector<const char*> gefunden;
        const char* halt = bytewort::fuerJedenTreffer<kZeichen>(anfang, ende, [&](const char* p) {
          gefunden.push_back(p);
          return true;
        });
        EXPECT_EQ(halt, ende) << laenge << " " << stelle << " " << zweite;
        EXPECT_EQ(gefunden, erwartet) << laenge << " " << stelle << " " << zweite;
        if (erwartet.size() >= 2) {
          std::size_t gesehen = 0;
          const char* zweiter = bytewort::fuerJedenTreffer<kZeichen>(
              anfang, ende, [&](const char* /*p*/) { return ++gesehen < 2; });
          EXPECT_EQ(zweiter, erwartet[1]) << laenge << " " << stelle << " " << zweite;
          EXPECT_EQ(gesehen, 2U);
        }
      }
    }
  }
}

// Bytes that differ from one looked for only in the top bit, or next to it, are no match.
TEST(Bytewort, FindeEinesNurGleiche) {
  const std::string text = "\xFB\xFD\xBD\xFE|zy<>^`\x7B\x7E";
  const std::string_view ohne(text.data(), text.size() - 2);
  EXPECT_EQ(bytewort::findeEines<kZeichen>(ohne.data(), ohne.data() + ohne.size()),
            ohne.data() + ohne.size());
  EXPECT_EQ(bytewort::findeEines<kZeichen>(text.data(), text.data() + text.size()),
            text.data() + text.size() - 2);
}

// A byte from 0x80 up at every place, at every length; and one right behind the end.
TEST(Bytewort, NurAsciiJedeStelle) {
  for (std::size_t laenge = 0; laenge <= 40; ++laenge) {
    const std::string ascii(laenge, '\x7F');
    EXPECT_TRUE(bytewort::nurAscii(ascii.data(), ascii.data() + laenge)) << laenge;
    for (std::size_t stelle = 0; stelle <= laenge; ++stelle) {
      std::string puffer(laenge + 1, 'a');
      puffer[stelle] = '\x80';
      EXPECT_EQ(bytewort::nurAscii(puffer.data(), puffer.data() + laenge), stelle == laenge)
          << laenge << " " << stelle;
    }
  }
}

}  // namespace
