// SPDX-License-Identifier: MIT
#include "console/runde.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/lader.h"
#include "fallname.h"

namespace {

using namespace std::string_literals;

// Loads a question file given as text; the catalogue keeps its own copy of the bytes.
void lade(Katalog& katalog, const std::string& datei) {
  std::istringstream quelle(datei);
  std::ostringstream stumm;
  leseFragen(quelle, katalog, stumm);
}

// One question a number; question i is "Frage i" with answers "a", "b", "c", "d".
void fuelle(Katalog& katalog, const std::vector<std::int32_t>& loesungen) {
  std::string datei;
  for (std::size_t i = 0; i < loesungen.size(); ++i) {
    datei +=
        "Frage " + std::to_string(i + 1) + "\na\nb\nc\nd\n" + std::to_string(loesungen[i]) + "\n";
  }
  lade(katalog, datei);
}

struct Ergebnis {
  std::int64_t punkte;
  std::vector<std::string> urteile;  // the verdict lines, in order
  std::string schluss;               // the score line
  std::string rest;                  // input left unread for the closing prompt
};

Ergebnis spiele(const std::vector<std::int32_t>& loesungen, const std::string& eingabe) {
  std::istringstream ein(eingabe);
  std::ostringstream aus;
  Ergebnis ergebnis;
  Katalog katalog;
  fuelle(katalog, loesungen);
  ergebnis.punkte = spieleRunde(katalog, ein, aus);
  std::istringstream zeilen(aus.str());
  for (std::string zeile; std::getline(zeilen, zeile);) {
    if (zeile.rfind("Antwort: ", 0) == 0) {
      ergebnis.urteile.push_back(zeile.substr(9));
    } else if (zeile.rfind("Sie haben ", 0) == 0) {
      ergebnis.schluss = zeile;
    }
  }
  ein.clear();
  ergebnis.rest.assign(std::istreambuf_iterator<char>(ein), {});
  return ergebnis;
}

const std::string kR = "Ergebnis ist richtig";
const std::string kF = "Ergebnis ist falsch";

struct RundenFall {
  const char* name;
  std::vector<std::int32_t> loesungen;
  std::string eingabe;
  std::vector<std::string> urteile;
  std::int64_t punkte;
  std::string rest;
};

const RundenFall kRundenFaelle[] = {
    {"RichtigFalschRichtig", {1, 3, 3}, "1\n2\n3\n", {kR, kF, kR}, 30, ""},
    {"AlleFalsch", {1, 1, 1}, "2\n3\n4\n", {kF, kF, kF}, -30, ""},
    {"LeererKatalog", {}, "\n", {}, 0, "\n"},
    {"ZeichenNachDerZahlWirdVerworfen", {1}, "1 \n", {kR}, 20, "\n"},
    {"VorzeichenUndLeerraum", {3, -4}, "  +3\n\n\n-4\n", {kR, kR}, 40, ""},
    // "2abc": 2 counts, a is taken as the character after it, "bc" fails and its line is dropped.
    {"ZweiAbcDannGehtEsWeiter", {2, 1, 1}, "2abc\n1\n", {kR, kF, kR}, 30, ""},
    {"BuchstabenZaehlenAlsNull", {0, 1}, "abc\n1\n", {kR, kR}, 40, ""},
    {"StartAlsWortTrifftNurDieErsteFrage", {1, 2}, "tart\n2\n", {kF, kR}, 10, ""},
    {"UeberlaufZaehltAlsNull",
     {0, 0, INT32_MAX, INT32_MIN},
     "2147483648\n-2147483649\n"
     "02147483647\n-2147483648\n",
     {kR, kR, kR, kR},
     80,
     ""},
    // 2^64 + 3: what a 64-bit accumulator would wrap to 3.
    {"UeberlaufUeber64BitZaehltAlsNull", {3, 0}, "18446744073709551619\n0\n", {kF, kR}, 10, ""},
    {"EinsamesVorzeichen", {0, 2}, "-\n2\n", {kR, kR}, 40, ""},
    {"EndeDerEingabeWertetDenRestMitNull", {1, 0, 2}, "1\n", {kR, kR, kF}, 30, ""},
    {"ZahlOhneZeilenendeAmEnde", {4, 4}, "4", {kR, kF}, 10, ""},
    {"LeereEingabe", {1, 2}, "", {kF, kF}, -20, ""},
};

class RundenTabelle : public testing::TestWithParam<RundenFall> {};

TEST_P(RundenTabelle, WertetJedeFrageEinmalAus) {
  const RundenFall& fall = GetParam();
  const Ergebnis ergebnis = spiele(fall.loesungen, fall.eingabe);
  EXPECT_EQ(ergebnis.urteile, fall.urteile);
  EXPECT_EQ(ergebnis.punkte, fall.punkte);
  EXPECT_EQ(ergebnis.schluss, "Sie haben \"" + std::to_string(fall.punkte) + "\" Punkte erreicht.");
  EXPECT_EQ(ergebnis.rest, fall.rest);
}

INSTANTIATE_TEST_SUITE_P(Eingaben, RundenTabelle, testing::ValuesIn(kRundenFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Runde, SchreibtFrageAntwortenUndAufforderungGenauSo) {
  Katalog katalog;
  // Texts from the file go out byte for byte: an empty answer, a Latin-1 byte, a NUL byte.
  lade(katalog, "Wie viele Beine hat eine Spinne?\n6\n8\n\n\xE4\0x\n2\n"s);
  std::istringstream ein("3\n");
  std::ostringstream aus;
  spieleRunde(katalog, ein, aus);
  EXPECT_EQ(aus.str(),
            "Wie viele Beine hat eine Spinne?\n1) 6\n2) 8\n3) \n4) \xE4\0x\n"
            "Antwort: Ergebnis ist falsch\nSie haben \"-10\" Punkte erreicht.\n"s);
}

}  // namespace
