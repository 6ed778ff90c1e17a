// SPDX-License-Identifier: MIT
#include "catalogue/zeilenleser.h"

#include <gtest/gtest.h>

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

}  // namespace
