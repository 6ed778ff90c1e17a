// SPDX-License-Identifier: MIT
#include "console/programm.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/lader.h"
#include "fallname.h"
#include "tastatur.h"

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
  EXPECT_EQ(fuehreDialog(Ausgang(), katalog, ein, aus, fehler), 1);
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

const std::string kMenue = "MENUE\n[S]Start\n[I]Info\n[C]Credits\n[E]Ende\n";
const std::string kSchluss = "Druecken sie zum Beenden ENTER\n";

struct LadefehlerFall {
  const char* name;
  Ausgang ladung;
  std::string meldung;
};

class LadefehlerTabelle : public testing::TestWithParam<LadefehlerFall> {};

// No menu, the reason on the error stream, the closing prompt, and a failing status.
TEST_P(LadefehlerTabelle, MeldungSchlussUndStatusEins) {
  Katalog katalog;
  std::istringstream ein("s\n1\n");
  std::ostringstream aus;
  std::ostringstream fehler;
  EXPECT_EQ(fuehreDialog(GetParam().ladung, katalog, ein, aus, fehler), 1);
  EXPECT_EQ(fehler.str(), GetParam().meldung);
  EXPECT_EQ(aus.str(), kSchluss);
  std::string rest;
  std::getline(ein, rest, '\0');
  EXPECT_EQ(rest, "\n1\n");  // the prompt took one key
}

INSTANTIATE_TEST_SUITE_P(
    Ergebnisse, LadefehlerTabelle,
    testing::Values(
        LadefehlerFall{"NichtLesbar",
                       Ausgang::systemfehler(Vorgang::lesen, Ausgang::Schritt::oeffnen, ENOENT),
                       "Datei 'fragen.dat' nicht gefunden\n"},
        // The game says "nicht gefunden" of every file it cannot open.
        LadefehlerFall{"OhneBerechtigung",
                       Ausgang::systemfehler(Vorgang::lesen, Ausgang::Schritt::oeffnen, EACCES),
                       "Datei 'fragen.dat' nicht gefunden\n"},
        LadefehlerFall{"KeineRegulaereDatei", Ausgang::keineRegulaereDatei(),
                       "Datei 'fragen.dat' nicht gefunden\n"},
        LadefehlerFall{"ZuGross", Ausgang::zuWenigSpeicher(Vorgang::lesen),
                       "Datei 'fragen.dat' ist zu gross\n"},
        LadefehlerFall{"Lesefehler",
                       Ausgang::systemfehler(Vorgang::lesen, Ausgang::Schritt::lesen, EIO),
                       "Datei 'fragen.dat' kann nicht gelesen werden: Ein-/Ausgabefehler\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EingabefehlerFall {
  const char* name;
  std::string tasten;
  std::string ausgabe;
};

class EingabefehlerTabelle : public testing::TestWithParam<EingabefehlerFall> {};

// A failed read ends the game where it happens: no further question, no closing prompt, status 1,
// and the failing input is not asked again.
TEST_P(EingabefehlerTabelle, BeendetDasSpielOhneSchluss) {
  std::istringstream datei("Eins?\na\nb\nc\nd\n1\nZwei?\na\nb\nc\nd\n2\n");
  Katalog katalog;
  std::ostringstream stumm;
  leseFragen(datei, katalog, stumm);
  // The keys as given, then a read that fails, as a keyboard's descriptor can.
  Brechende tastatur(GetParam().tasten, Bruch::lesefehler, "5\n");
  std::istream ein(&tastatur);
  std::ostringstream aus;
  std::ostringstream fehler;
  EXPECT_EQ(fuehreDialog(Ausgang(), katalog, ein, aus, fehler), 1);
  EXPECT_EQ(aus.str(), GetParam().ausgabe);
  EXPECT_EQ(tastatur.leseversuche, 1);
}

const std::string kErsteFrage = "Eins?\n1) a\n2) b\n3) c\n4) d\nAntwort: ";

INSTANTIATE_TEST_SUITE_P(
    Stellen, EingabefehlerTabelle,
    testing::Values(EingabefehlerFall{"ImMenue", "", kMenue},
                    // No verdict on an answer whose reading failed, even half way.
                    EingabefehlerFall{"BeiDerErstenAntwort", "s\n",
                                      kMenue + kErsteFrage + "Sie haben \"0\" Punkte erreicht.\n"},
                    EingabefehlerFall{"MittenInDerAntwort", "s\n1",
                                      kMenue + kErsteFrage + "Sie haben \"0\" Punkte erreicht.\n"},
                    EingabefehlerFall{
                        "BeimSchluss", "s\n1\n2\n",
                        kMenue + kErsteFrage + "Ergebnis ist richtig\n" +
                            "Zwei?\n1) a\n2) b\n3) c\n4) d\nAntwort: " + "Ergebnis ist richtig\n" +
                            "Sie haben \"40\" Punkte erreicht.\n" + kSchluss}),
    [](const auto& info) { return std::string(info.param.name); });

// The end of the input is no error: the game ends as with Ende, with status 0.
TEST(Eingabeende, IstKeinFehler) {
  Katalog katalog;
  std::istringstream ein("");
  std::ostringstream aus;
  std::ostringstream fehler;
  EXPECT_EQ(fuehreDialog(Ausgang(), katalog, ein, aus, fehler), 0);
  EXPECT_EQ(aus.str(), kMenue + kSchluss);
  EXPECT_EQ(fehler.str(), "");
}

}  // namespace
