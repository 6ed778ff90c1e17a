// SPDX-License-Identifier: MIT
// The output file on every platform, both ways it can be made: unnamed where the system allows it
// (the default), and under a hidden name (the way of file systems without unnamed files).
#include "ausgabedatei/zwischendatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zwischendatei_ordner.h"

namespace {

class Zwischenablage : public ZwischendateiOrdner, public testing::WithParamInterface<bool> {};

// A file that appears while the conversion runs is not clobbered, and nothing is left over.
TEST_P(Zwischenablage, ErsetztNichtOhneErlaubnis) {
  const std::string ziel = (ordner_ / "fragen.dat").string();
  Zwischendatei datei;
  ASSERT_TRUE(datei.legeAn(ziel, GetParam()).gut());
  ASSERT_TRUE(datei.schreibe("neu", 3).gut());
  std::ofstream(ziel) << "alt";
  const Ausgang vergeben = datei.uebernimm(false);
  EXPECT_EQ(vergeben.fehlernummer(), EEXIST);
  EXPECT_EQ(vergeben.schritt(), Ausgang::Schritt::umbenennen);
  EXPECT_EQ(lies(ziel), "alt");
  EXPECT_EQ(inhalt(), std::vector<std::string>{"fragen.dat"});

  Zwischendatei ersetzend;
  ASSERT_TRUE(ersetzend.legeAn(ziel, GetParam()).gut());
  ASSERT_TRUE(ersetzend.schreibe("neu", 3).gut());
  EXPECT_TRUE(ersetzend.uebernimm(true).gut());
  EXPECT_EQ(lies(ziel), "neu");
  EXPECT_EQ(inhalt(), std::vector<std::string>{"fragen.dat"});
}

TEST_P(Zwischenablage, LegtNeueDateiAnUndGibtSieAus) {
  const std::string ziel = (ordner_ / "aus.csv").string();
  Zwischendatei datei;
  ASSERT_TRUE(datei.legeAn(ziel, GetParam()).gut());
  ASSERT_TRUE(datei.schreibe("eins\nzwei\n", 10).gut());
  std::string gelesen;
  ASSERT_TRUE(datei
                  .gibAus(3,
                          [&gelesen](std::string_view block) {
                            gelesen += std::string(block) + "|";
                            return Ausgang();
                          })
                  .gut());
  EXPECT_EQ(gelesen, "ein|s\nz|wei|\n|");
  // A failure of the taker ends the reading and comes back as it was.
  const Ausgang verweigert =
      Ausgang::systemfehler(Vorgang::schreiben, Ausgang::Schritt::schreiben, EPIPE);
  gelesen.clear();
  const Ausgang zurueck = datei.gibAus(3, [&](std::string_view block) {
    gelesen += block;
    return verweigert;
  });
  EXPECT_EQ(zurueck.fehlernummer(), EPIPE);
  EXPECT_EQ(zurueck.schritt(), Ausgang::Schritt::schreiben);
  EXPECT_EQ(gelesen, "ein");
  ASSERT_TRUE(datei.uebernimm(false).gut());
  EXPECT_EQ(lies(ziel), "eins\nzwei\n");
  EXPECT_EQ(inhalt(), std::vector<std::string>{"aus.csv"});
}

TEST_P(Zwischenablage, NichtUebernommeneVerschwindet) {
  {
    Zwischendatei datei;
    ASSERT_TRUE(datei.legeAn((ordner_ / "aus.csv").string(), GetParam()).gut());
    ASSERT_TRUE(datei.schreibe("halb", 4).gut());
  }
  EXPECT_TRUE(inhalt().empty());
  Zwischendatei verworfen;
  ASSERT_TRUE(verworfen.legeAn((ordner_ / "aus.csv").string(), GetParam()).gut());
  verworfen.verwirf();
  EXPECT_TRUE(inhalt().empty());
}

// A folder that is not there: the reason, and nothing made.
TEST_P(Zwischenablage, OhneOrdnerDerGrund) {
  Zwischendatei datei;
  const Ausgang ausgang = datei.legeAn((ordner_ / "fehlt" / "aus.csv").string(), GetParam());
  EXPECT_EQ(ausgang.fehlernummer(), ENOENT);
  EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::anlegen);
  EXPECT_EQ(ausgang.vorgang(), Vorgang::schreiben);
  // Beside the output: its name says where.
  EXPECT_EQ(ausgang.ordner(), "");
  EXPECT_TRUE(inhalt().empty());
}

INSTANTIATE_TEST_SUITE_P(BeideWege, Zwischenablage, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "benannt" : "unbenannt";
                         });

}  // namespace
