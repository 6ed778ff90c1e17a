// SPDX-License-Identifier: MIT
#include "catalogue/zeilenleser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// Every line the reader gives, with the result of its read, up to and including the first false.
std::vector<std::pair<std::string, bool>> zerlege(Zeilenleser& leser) {
  std::vector<std::pair<std::string, bool>> zeilen;
  while (!leser.amEnde()) {
    const std::string_view zeile = leser.leseZeile();
    zeilen.emplace_back(zeile, !leser.amEnde());
  }
  // After the end every read finds nothing.
  EXPECT_EQ(leser.leseZeile(), "");
  EXPECT_TRUE(leser.amEnde());
  return zeilen;
}

struct ZeilenFall {
  std::string daten;
  std::vector<std::pair<std::string, bool>> zeilen;
};

void PrintTo(const ZeilenFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.daten);
}

class ZeilenTabelle : public testing::TestWithParam<ZeilenFall> {};

// In memory every line, the last one too, is a view of the bytes themselves.
TEST_P(ZeilenTabelle, GleichImSpeicherOhneKopie) {
  const std::string& daten = GetParam().daten;
  Zeilenleser leser(daten);
  EXPECT_EQ(zerlege(leser), GetParam().zeilen);
  Zeilenleser nochmal(daten);
  while (!nochmal.amEnde()) {
    const std::string_view zeile = nochmal.leseZeile();
    EXPECT_TRUE(zeile.empty() || (zeile.data() >= daten.data() &&
                                  zeile.data() + zeile.size() <= daten.data() + daten.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, ZeilenTabelle,
    testing::Values(ZeilenFall{"", {{"", false}}}, ZeilenFall{"\n", {{"", true}, {"", false}}},
                    ZeilenFall{"ab\ncd", {{"ab", true}, {"cd", false}}},
                    ZeilenFall{"ab\r\ncd\r\n", {{"ab", true}, {"cd", true}, {"", false}}},
                    ZeilenFall{"a\r\r\n\rb\r", {{"a\r", true}, {"\rb\r", false}}},
                    ZeilenFall{"\r\n\r\n", {{"", true}, {"", true}, {"", false}}},
                    ZeilenFall{"lange Zeile ueber viele Bloecke\nx",
                               {{"lange Zeile ueber viele Bloecke", true}, {"x", false}}},
                    ZeilenFall{"\0\xFF\n\0"s, {{"\0\xFF"s, true}, {"\0"s, false}}}));

// The word scans against a byte-by-byte reading, for every length up to past three vectors and a
// line feed (or two) at every place: the steps, their overlapping last step and the bytes after
// them all meet each boundary.
TEST(Zeilenscans, JedeLaengeUndJedeStelle) {
  for (std::size_t laenge = 0; laenge <= 50; ++laenge) {
    for (std::size_t stelle = 0; stelle <= laenge; ++stelle) {
      for (const std::size_t zweite : {laenge, stelle + 1, stelle + 7, stelle + 8, stelle + 17}) {
        std::string daten(laenge, 'x');
        if (stelle < laenge) {
          daten[stelle] = '\n';
        }
        if (zweite < laenge) {
          daten[zweite] = '\n';
        }
        const char* anfang = daten.data();
        const char* ende = anfang + laenge;
        const std::size_t letztes = daten.rfind('\n');
        const std::size_t erstes = daten.find('\n');
        EXPECT_EQ(findeZeilenende(anfang, ende),
                  erstes == std::string::npos ? ende : anfang + erstes)
            << laenge << " " << stelle << " " << zweite;
        EXPECT_EQ(findeLetztesZeilenende(anfang, ende),
                  letztes == std::string::npos ? ende : anfang + letztes)
            << laenge << " " << stelle << " " << zweite;
        EXPECT_EQ(zaehleZeilenenden(anfang, ende),
                  static_cast<std::size_t>(std::count(daten.begin(), daten.end(), '\n')))
            << laenge << " " << stelle << " " << zweite;
      }
    }
  }
}

// The lines as a plain reading splits them: at each line feed, a carriage return right before it
// belonging to the line end; the rest after the last line feed is the last line.
std::vector<std::pair<std::string, bool>> zerlegeEinfach(const std::string& daten) {
  std::vector<std::pair<std::string, bool>> zeilen;
  std::size_t anfang = 0;
  for (std::size_t ende = daten.find('\n'); ende != std::string::npos;
       ende = daten.find('\n', anfang)) {
    const std::size_t laenge =
        ende > anfang && daten[ende - 1] == '\r' ? ende - 1 - anfang : ende - anfang;
    zeilen.emplace_back(daten.substr(anfang, laenge), true);
    anfang = ende + 1;
  }
  zeilen.emplace_back(daten.substr(anfang), false);
  return zeilen;
}

// The line reader takes the line feeds of 64 bytes at once: lines of every length up to past two
// such steps, their ends at every place (one more line feed right after, a word or a step on,
// a carriage return before some), and the rest after the last step, all split as the plain
// reading does.
TEST(Zeilenleser, JedeLaengeUndJedeStelle) {
  for (std::size_t laenge = 0; laenge <= 140; ++laenge) {
    for (std::size_t stelle = 0; stelle <= laenge; ++stelle) {
      for (const std::size_t zweite : {laenge, stelle + 1, stelle + 8, stelle + 64}) {
        std::string daten(laenge, 'x');
        if (stelle < laenge) {
          daten[stelle] = '\n';
          if (stelle % 3 == 1) {
            daten[stelle - 1] = '\r';
          }
        }
        if (zweite < laenge) {
          daten[zweite] = '\n';
        }
        Zeilenleser leser(daten);
        ASSERT_EQ(zerlege(leser), zerlegeEinfach(daten))
            << laenge << " " << stelle << " " << zweite;
      }
    }
  }
}

// A caller that finds line feeds itself takes lines past the reader (`ungelesen`, `uebergehe`), in
// turn with lines the reader gives: every line comes once and whole, before, inside and after the
// reader's steps of 64 bytes, and the last one without a line feed too.
TEST(Zeilenleser, UebergangeneUndGeleseneZeilenImWechsel) {
  std::string daten;
  for (std::size_t i = 0; i < 60; ++i) {
    daten += std::string((i * 37) % 100, 'x') + (i % 4 == 1 ? "\r\n" : "\n");
  }
  daten += "letzte";
  const std::vector<std::pair<std::string, bool>> erwartet = zerlegeEinfach(daten);
  for (const std::size_t jede : {1, 2, 3, 5}) {
    Zeilenleser leser(daten);
    std::vector<std::pair<std::string, bool>> zeilen;
    for (std::size_t i = 0; !leser.amEnde(); ++i) {
      const std::string_view rest = leser.ungelesen();
      const std::size_t zeilenfeed = rest.find('\n');
      if (i % jede == 0 && zeilenfeed != std::string_view::npos) {
        zeilen.emplace_back(ohneZeilenende(rest.substr(0, zeilenfeed)), true);
        leser.uebergehe(zeilenfeed + 1);
      } else {
        const std::string_view zeile = leser.leseZeile();
        zeilen.emplace_back(zeile, !leser.amEnde());
      }
    }
    EXPECT_EQ(zeilen, erwartet) << jede;
    EXPECT_EQ(leser.ungelesen(), "");
  }
}

// Counted in a vector's bytes, which hold at most 255: a long run of line feeds is added up
// before a byte overflows.
TEST(Zeilenscans, VieleZeilenenden) {
  for (const std::size_t laenge :
       {std::size_t{16 * 255}, std::size_t{16 * 256 + 5}, std::size_t{100000}}) {
    const std::string daten(laenge, '\n');
    EXPECT_EQ(zaehleZeilenenden(daten.data(), daten.data() + daten.size()), laenge);
  }
}

}  // namespace
