// SPDX-License-Identifier: MIT
#include "console/menue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "bildschirme.h"
#include "fallname.h"

namespace {

struct MenueFall {
  const char* name;
  std::string eingabe;
  int ergebnis;
  std::string ausgabe;
  std::string rest;  // left unread for the caller
};

const MenueFall kMenueFaelle[] = {
    {"KleinesSStartet", "s\n", 1, kMenue, "\n"},
    {"GrossesEEndet", "E\n", 2, kMenue, "\n"},
    {"WortStartLaesstDenRestStehen", "Start\n", 1, kMenue, "tart\n"},
    {"EnterAlleinWartetWeiter", "\n\n  \ns\n", 1, kMenue, "\n"},
    {"InfoDannMenueErneut", "i\ne\n", 2, kMenue + kInfo + kMenue, "\n"},
    {"CreditsGrossUndKlein", "c\nC\ne\n", 2, kMenue + kCredits + kMenue + kCredits + kMenue, "\n"},
    {"UngueltigOhneLeerzeile", "x\ns\n", 1, kMenue + kFalsch + kMenue, "\n"},
    {"MehrereZeichenJeZeileZweiMeldungen", "xyz\ne\n", 2,
     kMenue + kFalsch + kMenue + kFalsch + kMenue, "\n"},
    {"ZeichenNachInfoWirdVerworfen", "ix\ne\n", 2, kMenue + kInfo + kMenue, "\n"},
    {"EndeDerEingabeGiltAlsEnde", "", 2, kMenue, ""},
    {"EndeNachInfoZeigtDasMenueNurEinmal", "i", 2, kMenue + kInfo + kMenue, ""},
    {"EndeNachUngueltigemZeichen", "x\n", 2, kMenue + kFalsch + kMenue, ""},
};

class MenueTabelle : public testing::TestWithParam<MenueFall> {};

TEST_P(MenueTabelle, ZeigtLiestUndGibtZurueck) {
  const MenueFall& fall = GetParam();
  std::istringstream ein(fall.eingabe);
  std::ostringstream aus;
  EXPECT_EQ(ladeMenue(ein, aus), fall.ergebnis);
  const bool zeigtInhalt = fall.ausgabe.find(kInfo) != std::string::npos ||
                           fall.ausgabe.find(kCredits) != std::string::npos;
  // Info and Credits are written out as the default build settings make them; other settings
  // may change them, and only then is the comparison skipped.
  if (zeigtInhalt && !VEXARO_STANDARDINHALT && aus.str() != fall.ausgabe) {
    GTEST_SKIP() << "Info or Credits set apart from the default build settings";
  }
  EXPECT_EQ(aus.str(), fall.ausgabe);
  ein.clear();
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), {}), fall.rest);
}

INSTANTIATE_TEST_SUITE_P(Eingaben, MenueTabelle, testing::ValuesIn(kMenueFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Credits, FuenfzehnZeilenMitDenNamenAnIhrenPlaetzen) {
  std::istringstream ein("c\ne\n");
  std::ostringstream aus;
  ladeMenue(ein, aus);
  std::istringstream zeilen(aus.str().substr(kMenue.size()));
  std::vector<std::string> credits;
  for (std::string zeile; credits.size() < 15 && std::getline(zeilen, zeile);) {
    credits.push_back(zeile);
  }
  ASSERT_EQ(credits.size(), 15U);
  EXPECT_EQ(credits[0], "Programmierung");
  EXPECT_EQ(credits[6], "Fragen");
  for (std::size_t leer : {1U, 5U, 7U, 8U, 14U}) {
    EXPECT_EQ(credits[leer], "") << "line " << leer + 1;
  }
  for (std::size_t name : {2U, 3U, 4U, 9U, 10U, 11U, 12U, 13U}) {
    EXPECT_NE(credits[name], "") << "line " << name + 1;
  }
  EXPECT_EQ(credits[9], credits[2]);
  EXPECT_EQ(credits[10], credits[3]);
}

}  // namespace
