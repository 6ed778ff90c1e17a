// SPDX-License-Identifier: MIT
#include "console/programm.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "catalogue/lader.h"

namespace {

struct OptionFall {
  std::vector<std::string> argumente;
  bool debug;
};

void PrintTo(const OptionFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.argumente);
}

class OptionTabelle : public testing::TestWithParam<OptionFall> {};

TEST_P(OptionTabelle, NurDasErsteArgumentGenauSoZaehlt) {
  EXPECT_EQ(verlangtDebug(GetParam().argumente), GetParam().debug)
      << testing::PrintToString(GetParam().argumente);
}

INSTANTIATE_TEST_SUITE_P(Argumente, OptionTabelle,
                         testing::Values(OptionFall{{"vexaro"}, false},
                                         OptionFall{{"vexaro", "--debug"}, true},
                                         OptionFall{{"vexaro", "--debug", "x"}, true},
                                         OptionFall{{"vexaro", "--DEBUG"}, false},
                                         OptionFall{{"vexaro", "-debug"}, false},
                                         OptionFall{{"vexaro", "--debug "}, false},
                                         OptionFall{{"vexaro", "x", "--debug"}, false},
                                         OptionFall{{}, false}));

// Output that takes `platz` bytes and then fails, like a device that runs full.
class VollerPuffer : public std::streambuf {
 public:
  explicit VollerPuffer(std::size_t platz) : platz_(platz) {}
  std::string geschrieben;

 protected:
  int_type overflow(int_type zeichen) override {
    if (geschrieben.size() >= platz_) {
      return traits_type::eof();
    }
    geschrieben += traits_type::to_char_type(zeichen);
    return zeichen;
  }

 private:
  std::size_t platz_;
};

struct AusfallFall {
  const char* name;
  std::size_t platz;
  std::string ungelesen;  // the keys the game must leave alone once its output has failed
};

void PrintTo(const AusfallFall& fall, std::ostream* aus) {
  *aus << fall.name;
}

class AusgabeAusfall : public testing::TestWithParam<AusfallFall> {};

// Once nothing reaches the player, the game asks nothing more and waits for no key.
TEST_P(AusgabeAusfall, BeendetDasSpielOhneWeitereFrage) {
  std::istringstream datei("Eins?\na\nb\nc\nd\n1\nZwei?\na\nb\nc\nd\n2\n");
  Katalog katalog;
  std::ostringstream stumm;
  leseFragen(datei, katalog, stumm);
  std::istringstream ein("s\n1\n2\n\n");
  VollerPuffer puffer(GetParam().platz);
  std::ostream aus(&puffer);
  std::ostringstream fehler;
  EXPECT_EQ(fuehreDialog({kGeladen}, katalog, ein, aus, fehler), 1);
  EXPECT_EQ(puffer.geschrieben.find("Druecken"), std::string::npos);
  std::string rest;
  std::getline(ein, rest, '\0');
  EXPECT_EQ(rest, GetParam().ungelesen);
}

INSTANTIATE_TEST_SUITE_P(
    Stellen, AusgabeAusfall,
    testing::Values(AusfallFall{"SchonBeimMenue", 0, "s\n1\n2\n\n"},
                    // the menu (42 bytes) and the first question with its prompt (35) arrive
                    AusfallFall{"NachDerErstenFrage", 42 + 35, "2\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
