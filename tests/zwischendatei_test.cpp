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
  ASSERT_EQ(datei.legeAn(ziel, GetParam()), 0);
  ASSERT_EQ(datei.schreibe("neu", 3), 0);
  std::ofstream(ziel) << "alt";
  EXPECT_EQ(datei.uebernimm(false), EEXIST);
  EXPECT_EQ(lies(ziel), "alt");
  EXPECT_EQ(inhalt(), std::vector<std::string>{"fragen.dat"});

  Zwischendatei ersetzend;
  ASSERT_EQ(ersetzend.legeAn(ziel, GetParam()), 0);
  ASSERT_EQ(ersetzend.schreibe("neu", 3), 0);
  EXPECT_EQ(ersetzend.uebernimm(true), 0);
  EXPECT_EQ(lies(ziel), "neu");
  EXPECT_EQ(inhalt(), std::vector<std::string>{"fragen.dat"});
}

TEST_P(Zwischenablage, LegtNeueDateiAnUndGibtSieAus) {
  const std::string ziel = (ordner_ / "aus.csv").string();
  Zwischendatei datei;
  ASSERT_EQ(datei.legeAn(ziel, GetParam()), 0);
  ASSERT_EQ(datei.schreibe("eins\nzwei\n", 10), 0);
  std::string gelesen;
  ASSERT_EQ(datei.gibAus(3,
                         [&gelesen](std::string_view block) {
                           gelesen += std::string(block) + "|";
                           return 0;
                         }),
            0);
  EXPECT_EQ(gelesen, "ein|s\nz|wei|\n|");
  ASSERT_EQ(datei.uebernimm(false), 0);
  EXPECT_EQ(lies(ziel), "eins\nzwei\n");
  EXPECT_EQ(inhalt(), std::vector<std::string>{"aus.csv"});
}

TEST_P(Zwischenablage, NichtUebernommeneVerschwindet) {
  {
    Zwischendatei datei;
    ASSERT_EQ(datei.legeAn((ordner_ / "aus.csv").string(), GetParam()), 0);
    ASSERT_EQ(datei.schreibe("halb", 4), 0);
  }
  EXPECT_TRUE(inhalt().empty());
  Zwischendatei verworfen;
  ASSERT_EQ(verworfen.legeAn((ordner_ / "aus.csv").string(), GetParam()), 0);
  verworfen.verwirf();
  EXPECT_TRUE(inhalt().empty());
}

// A folder that is not there: the reason, and nothing made.
TEST_P(Zwischenablage, OhneOrdnerDerGrund) {
  Zwischendatei datei;
  EXPECT_EQ(datei.legeAn((ordner_ / "fehlt" / "aus.csv").string(), GetParam()), ENOENT);
  EXPECT_TRUE(inhalt().empty());
}

INSTANTIATE_TEST_SUITE_P(BeideWege, Zwischenablage, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "benannt" : "unbenannt";
                         });

}  // namespace
