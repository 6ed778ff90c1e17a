// SPDX-License-Identifier: MIT
#include "console/eingabe.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "tastatur.h"

namespace {

// Reads through stream buffer iterators, so blanks and line ends are kept. It clears the state
// flags and drains the stream, so it has to come after the checks on either.
std::string rest(std::istream& ein) {
  ein.clear();
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

struct AntwortFall {
  std::string eingabe;
  bool gelesen;
  std::int32_t zahl;  // only when read
  std::string rest;   // what the read left unread
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its input, quoted
// and with control characters escaped.
void PrintTo(const AntwortFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.eingabe);
}

class AntwortTabelle : public testing::TestWithParam<AntwortFall> {};

TEST_P(AntwortTabelle, LiestDieZahlUndLaesstDenRest) {
  const AntwortFall& fall = GetParam();
  std::istringstream ein(fall.eingabe);
  // The start value matters: a failed read has to leave 0 here, also for a number out of range,
  // where a plain `>>` would store the nearest limit.
  std::int32_t zahl = 0;
  EXPECT_EQ(leseAntwort(ein, zahl), fall.gelesen);
  EXPECT_EQ(ein.fail(), !fall.gelesen);
  EXPECT_EQ(zahl, fall.gelesen ? fall.zahl : 0);
  EXPECT_EQ(rest(ein), fall.rest);
}

// A number ends at the first character that cannot continue it: "2abc" gives 2 and leaves "abc".
// One sign is taken even when no digit follows, so "--1" fails with "-1" left. The end of input
// also ends a number, so "12" is a successful read.
INSTANTIATE_TEST_SUITE_P(
    Eingaben, AntwortTabelle,
    testing::Values(
        AntwortFall{"3\n", true, 3, "\n"}, AntwortFall{" \n\t\r\v\f 3\n", true, 3, "\n"},
        AntwortFall{"+3\n", true, 3, "\n"}, AntwortFall{"-7 x", true, -7, " x"},
        AntwortFall{"-0\n", true, 0, "\n"}, AntwortFall{"2abc\n", true, 2, "abc\n"},
        AntwortFall{"12", true, 12, ""}, AntwortFall{"2147483647\n", true, INT32_MAX, "\n"},
        AntwortFall{"-2147483648\n", true, INT32_MIN, "\n"},
        AntwortFall{"0000000000002147483647\n", true, INT32_MAX, "\n"},
        AntwortFall{"-00000000002147483648\n", true, INT32_MIN, "\n"},
        // The digits of a number out of range are taken, the line end stays.
        AntwortFall{"2147483648\n", false, 0, "\n"}, AntwortFall{"-2147483649\n", false, 0, "\n"},
        AntwortFall{"99999999999999999999999\n", false, 0, "\n"},
        AntwortFall{"abc\n", false, 0, "abc\n"}, AntwortFall{"+\n", false, 0, "\n"},
        AntwortFall{"--1\n", false, 0, "-1\n"}, AntwortFall{"- 1\n", false, 0, " 1\n"},
        AntwortFall{"", false, 0, ""}, AntwortFall{" \n ", false, 0, ""},
        AntwortFall{"-", false, 0, ""}));

// The first call fails at the x and leaves the stream failed; the next two calls must then take
// nothing, which the untouched input shows at the end.
TEST(Antwort, FehlgeschlagenerStromLiestNichtsMehr) {
  std::istringstream ein("x\n5\n");
  std::int32_t zahl = 0;
  EXPECT_FALSE(leseAntwort(ein, zahl));
  EXPECT_FALSE(leseAntwort(ein, zahl));
  char wahl = 0;
  EXPECT_FALSE(leseWahl(ein, wahl));
  EXPECT_EQ(rest(ein), "x\n5\n");
}

struct RestzeilenFall {
  std::string eingabe;                 // the first read of it fails
  std::optional<std::int32_t> danach;  // the next answer, if the input has not ended
};

void PrintTo(const RestzeilenFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.eingabe);
}

class RestzeilenTabelle : public testing::TestWithParam<RestzeilenFall> {};

// Discarding the line has to make the stream readable again, but only if input remains. With
// "+\n\n 7\n" the first read takes the sign, the discard finishes that line, and the next read
// skips the empty line and the blank to reach 7.
TEST_P(RestzeilenTabelle, NachEinemFehlerGehtEsInDerNaechstenZeileWeiter) {
  std::istringstream ein(GetParam().eingabe);
  std::int32_t zahl = 0;
  ASSERT_FALSE(leseAntwort(ein, zahl));
  verwirfRestzeile(ein);
  EXPECT_EQ(leseAntwort(ein, zahl), GetParam().danach.has_value());
  // Without a next answer both reads have failed, so the number must still be 0.
  EXPECT_EQ(zahl, GetParam().danach.value_or(0));
}

// 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, so it has to fail as
// out of range.
INSTANTIATE_TEST_SUITE_P(
    Eingaben, RestzeilenTabelle,
    testing::Values(RestzeilenFall{"  abc def\n5\n", 5}, RestzeilenFall{"4294967296\n6\n", 6},
                    RestzeilenFall{"+\n\n 7\n", 7}, RestzeilenFall{"x\n", std::nullopt},
                    RestzeilenFall{"abc", std::nullopt}, RestzeilenFall{"   ", std::nullopt},
                    RestzeilenFall{"12345678901", std::nullopt}));

TEST(Restzeile, NachDemEndeDerEingabeWirdNichtWeitergelesen) {
  // Like a terminal after Ctrl-D: the end is reported once, then more keys could follow.
  Brechende terminal("", Bruch::ende, "5\n");
  std::istream ein(&terminal);
  std::int32_t zahl = 0;
  ASSERT_FALSE(leseAntwort(ein, zahl));
  // Must leave the end of input in force; if it cleared that state, the next read would reach the
  // 5.
  verwirfRestzeile(ein);
  EXPECT_FALSE(leseAntwort(ein, zahl));
  char wahl = 0;
  EXPECT_FALSE(leseWahl(ein, wahl));
}

// A read error is no typo: nothing drops it, and nothing is read after it.
TEST(Restzeile, NachEinemLesefehlerWirdNichtWeitergelesen) {
  Brechende tastatur("", Bruch::lesefehler, "5\n");
  std::istream ein(&tastatur);
  std::int32_t zahl = 0;
  ASSERT_FALSE(leseAntwort(ein, zahl));
  // Tells a broken source from a typo, which sets only the fail flag.
  EXPECT_TRUE(ein.bad());
  verwirfRestzeile(ein);
  EXPECT_TRUE(ein.bad());
  EXPECT_FALSE(leseAntwort(ein, zahl));
  char wahl = 0;
  EXPECT_FALSE(leseWahl(ein, wahl));
}

struct WahlFall {
  std::string eingabe;
  bool gelesen;
  char wahl;
  std::string rest;
};

void PrintTo(const WahlFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.eingabe);
}

class WahlTabelle : public testing::TestWithParam<WahlFall> {};

TEST_P(WahlTabelle, NimmtDasErsteZeichenNachLeerraum) {
  const WahlFall& fall = GetParam();
  std::istringstream ein(fall.eingabe);
  char wahl = 0;
  EXPECT_EQ(leseWahl(ein, wahl), fall.gelesen);
  // On a failed read the row's character is only a filler, so it is not compared.
  if (fall.gelesen) {
    EXPECT_EQ(wahl, fall.wahl);
  }
  EXPECT_EQ(rest(ein), fall.rest);
}

// Only one byte is taken: "Start" gives S and leaves "tart" with its line end. A byte outside
// ASCII counts as a character like the others.
INSTANTIATE_TEST_SUITE_P(Eingaben, WahlTabelle,
                         testing::Values(WahlFall{"s\n", true, 's', "\n"},
                                         WahlFall{"\n\n \t\r\v\fStart\n", true, 'S', "tart\n"},
                                         WahlFall{"\xE4\n", true, '\xE4', "\n"},
                                         WahlFall{"", false, 0, ""},
                                         WahlFall{"\n \n", false, 0, ""}));

TEST(Zeichen, NimmtGenauEinesAuchEinLeerzeichen) {
  std::istringstream ein(" \nx");
  // A read that skips whitespace would take the x and leave nothing; here only the blank may go.
  verwirfZeichen(ein);
  EXPECT_EQ(rest(ein), "\nx");
}

}  // namespace
