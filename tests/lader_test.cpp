// SPDX-License-Identifier: MIT
#include "catalogue/lader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "catalogue/zahl.h"
#include "fallname.h"
#include "speicherpuffer.h"

namespace {

using namespace std::string_literals;

struct Datensatz {
  std::string text;
  std::array<std::string, 4> antworten;
  std::int32_t loesung;

  bool operator==(const Datensatz& andere) const {
    return text == andere.text && antworten == andere.antworten && loesung == andere.loesung;
  }
};

void PrintTo(const Datensatz& satz, std::ostream* aus) {
  *aus << testing::PrintToString(satz.text) << " " << testing::PrintToString(satz.antworten) << " "
       << satz.loesung;
}

std::vector<Datensatz> saetzeVon(const Katalog& katalog) {
  std::vector<Datensatz> saetze;
  for (const Frage frage : katalog) {
    Datensatz satz{std::string(frage.text), {}, frage.loesung};
    for (std::size_t i = 0; i < satz.antworten.size(); ++i) {
      satz.antworten[i] = std::string(frage.antworten[i]);
    }
    saetze.push_back(satz);
  }
  return saetze;
}

std::vector<Datensatz> lade(const std::string& datei, std::ostream& echo) {
  std::istringstream quelle(datei);
  Katalog katalog;
  leseFragen(quelle, katalog, echo, Echo::an);
  return saetzeVon(katalog);
}

struct LaderFall {
  const char* name;
  std::string datei;
  std::vector<Datensatz> erwartet;
};

const Datensatz kErste{"Hauptstadt?", {"Bonn", "Berlin", "Hamburg", "Koeln"}, 2};
const Datensatz kZweite{"Farbe?", {"rot", "gruen", "blau", "gelb"}, -2};
const std::string kZwei =
    "Hauptstadt?\nBonn\nBerlin\nHamburg\nKoeln\n2\nFarbe?\nrot\ngruen\nblau\ngelb\n-2\n";

const LaderFall kLaderFaelle[] = {
    {"LeereDatei", "", {}},
    {"ZweiDatensaetzeMitZeilenende", kZwei, {kErste, kZweite}},
    {"CrLf",
     "Hauptstadt?\r\nBonn\r\nBerlin\r\nHamburg\r\nKoeln\r\n2\r\n"
     "Farbe?\r\nrot\r\ngruen\r\nblau\r\ngelb\r\n-2\r\n",
     {kErste, kZweite}},
    {"LetzteZeileOhneZeilenende", kZwei.substr(0, kZwei.size() - 1), {kErste, kZweite}},
    {"LeereFrageBeendetDieListe", kZwei + "\n" + kZwei, {kErste, kZweite}},
    {"NurByteOrderMarkIstEineFrage",
     "\xEF\xBB\xBF\nA\nB\nC\nD\n1\n",
     {{"\xEF\xBB\xBF", {"A", "B", "C", "D"}, 1}}},
    {"LeereCrLfZeileBeendetDieListe", kZwei + "\r\n" + kZwei, {kErste, kZweite}},
    {"NurEinWagenruecklaufIstKeinLeeresFeld",
     kZwei + "\r\r\nA\nB\nC\nD\n1\n",
     {kErste, kZweite, {"\r", {"A", "B", "C", "D"}, 1}}},
    {"WagenruecklaufImTextBleibt",
     "Fr\rage\r\r\nA\r\nB\nC\nD\n1",
     {{"Fr\rage\r", {"A", "B", "C", "D"}, 1}}},
    {"WagenruecklaufOhneZeilenendeBleibt", "Frage\r", {{"Frage\r", {"", "", "", ""}, 0}}},
    {"FrageAusLeerzeichen", "  \nA\nB\nC\nD\n4\n", {{"  ", {"A", "B", "C", "D"}, 4}}},
    {"LeereAntwort", "F\n\nB\n\nD\n1\n", {{"F", {"", "B", "", "D"}, 1}}},
    {"AbgeschnittenNachDerFrage",
     kZwei + "Letzte?",
     {kErste, kZweite, {"Letzte?", {"", "", "", ""}, 0}}},
    {"AbgeschnittenNachZweiAntwortenErbtKeineZahl",
     kZwei + "Letzte?\nA\nB\n",
     {kErste, kZweite, {"Letzte?", {"A", "B", "", ""}, 0}}},
    {"ZahlzeileFehltNachVierAntworten", "F\nA\nB\nC\nD\n", {{"F", {"A", "B", "C", "D"}, 0}}},
    // 0x8A is a line feed with the top bit set: Windows-1252's S with caron, not a line end.
    {"Windows1252ZeichenUeberDemZeilenende",
     "Fr\x8A"
     "ge\x8A\nA\x8A\x8A\x8A\x8A\x8A\x8A\x8A\x8A\nB\nC\nD\n1\n",
     {{"Fr\x8A"
       "ge\x8A",
       {"A\x8A\x8A\x8A\x8A\x8A\x8A\x8A\x8A", "B", "C", "D"},
       1}}},
    {"BytesUnveraendert",
     "\xC4pfel\0?\nSch\xF6n\n\xE2\x82\xAC\n\xFF\n\t\n3\n"s,
     {{"\xC4pfel\0?"s, {"Sch\xF6n", "\xE2\x82\xAC", "\xFF", "\t"}, 3}}},
};

class LaderTabelle : public testing::TestWithParam<LaderFall> {};

TEST_P(LaderTabelle, LiestDieDatensaetzeWieErwartet) {
  std::ostringstream echo;
  EXPECT_EQ(lade(GetParam().datei, echo), GetParam().erwartet);
}

// From a pipe the bytes arrive in blocks: every line end, every carriage return before one and
// every record start falls on a block boundary somewhere.
TEST_P(LaderTabelle, GleichAusEinemRohrBeiJederBlockgroesse) {
  for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                            std::size_t{7}, std::size_t{9}, std::size_t{64} << 10U}) {
    Speicherpuffer puffer(GetParam().datei, Lesart::wieRohr, block);
    std::istream quelle(&puffer);
    Katalog katalog;
    std::ostringstream echo;
    leseFragen(quelle, katalog, echo);
    EXPECT_EQ(saetzeVon(katalog), GetParam().erwartet) << "block size " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(Dateien, LaderTabelle, testing::ValuesIn(kLaderFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lader, EchoZeigtJedesFeldUndDieUmgewandelteZahl) {
  std::istringstream quelle("Frage 1\na\nb\nc\nd\n 3abc\nFrage 2\ne\nf\ng\nh\n-2\n");
  Katalog katalog;
  std::ostringstream echo;
  leseFragen(quelle, katalog, echo, Echo::an);
  EXPECT_EQ(echo.str(),
            "DEBUG: Frage 1\nDEBUG: a\nDEBUG: b\nDEBUG: c\nDEBUG: d\nDEBUG: 3\n"
            "DEBUG: Frage 2\nDEBUG: e\nDEBUG: f\nDEBUG: g\nDEBUG: h\nDEBUG: -2\n");
}

TEST(Lader, OhneEchoSchreibtErNichts) {
  std::istringstream quelle(kZwei);
  Katalog katalog;
  std::ostringstream echo;
  leseFragen(quelle, katalog, echo);
  EXPECT_EQ(katalog.size(), 2U);
  EXPECT_EQ(echo.str(), "");
}

// A pipe whose writer keeps it open after the list has ended: the loader must not wait for more.
// The buffer here gives its blocks and then fails every further read, as a test of that.
class RohrOhneEnde : public std::streambuf {
 public:
  explicit RohrOhneEnde(std::string bytes, std::size_t block)
      : bytes_(std::move(bytes)), block_(block) {}
  std::size_t gegeben = 0;
  bool weiterGelesen = false;

 protected:
  int_type underflow() override {
    if (gegeben == bytes_.size()) {
      weiterGelesen = true;
      errno = EIO;  // as a system's read that fails leaves it
      throw std::ios_base::failure("nach dem Ende der Liste gelesen");
    }
    char* anfang = bytes_.data() + gegeben;
    gegeben += std::min(block_, bytes_.size() - gegeben);
    setg(anfang, anfang, bytes_.data() + gegeben);
    return traits_type::to_int_type(*anfang);
  }

 private:
  std::string bytes_;
  std::size_t block_;
};

TEST(Lader, LiestNachDerLeerenZeileNichtWeiter) {
  for (const std::string& leer : {"\n"s, "\r\n"s}) {
    for (std::size_t block : {std::size_t{1}, std::size_t{4}, std::size_t{1} << 20U}) {
      RohrOhneEnde puffer(kZwei + leer + "Danach?\na\nb\nc\nd\n1\n", block);
      std::istream quelle(&puffer);
      Katalog katalog;
      std::ostringstream echo;
      leseFragen(quelle, katalog, echo, Echo::an);
      EXPECT_EQ(saetzeVon(katalog), (std::vector<Datensatz>{kErste, kZweite})) << block;
      EXPECT_FALSE(puffer.weiterGelesen) << block;
    }
  }
}

// The encoding is taken from what the game loads, the same from a file as from a pipe: a byte
// after the end of the list does not turn a UTF-8 list into Windows-1252, nor does a first line
// that is only a byte order mark end the list.
TEST(Lader, KodierungNurBisZumEndeDerListe) {
  const std::string liste =
      "Gr\xC3\xBC\xC3\x9F"
      "e?\na\nb\nc\nd\n1\n";
  const std::string danach = "\n" + std::string(200000, 'x') + "\n\xE4\n";
  struct Fall {
    std::string datei;
    std::string echo;  // the first line of it
  };
  for (const Fall& fall : {Fall{liste + danach,
                                "DEBUG: Gr\xC3\xBC\xC3\x9F"
                                "e?\n"},
                           Fall{liste + "\xE4\nb\nc\nd\n1\n", "DEBUG: Gr\xC3\x83\xC2\xBC"},
                           Fall{"\xEF\xBB\xBF\n" + liste, "DEBUG: \n"}}) {
    for (const Lesart lesart : {Lesart::wieDatei, Lesart::wieRohr}) {
      Speicherpuffer puffer(fall.datei, lesart, 4096);
      std::istream quelle(&puffer);
      Katalog katalog;
      std::ostringstream echo;
      Anzeige anzeige = Anzeige::alsTerminal(Zeichensatz::utf8);
      leseFragen(quelle, katalog, echo, Echo::an, &anzeige);
      EXPECT_EQ(echo.str().substr(0, fall.echo.size()), fall.echo)
          << (lesart == Lesart::wieDatei ? "file" : "pipe");
    }
  }
}

// A read that fails is returned with its step and reason, and the catalogue keeps what it held.
TEST(Lader, LesefehlerKommtDurchUndLaesstDenKatalog) {
  std::istringstream erste(kZwei);
  Katalog katalog;
  std::ostringstream echo;
  EXPECT_TRUE(leseFragen(erste, katalog, echo).gut());
  RohrOhneEnde puffer("Halb?\na\n", 3);
  std::istream quelle(&puffer);
  errno = EIO;  // what the system's failed read left behind
  const Ausgang ausgang = leseFragen(quelle, katalog, echo, Echo::an);
  EXPECT_FALSE(ausgang.gut());
  EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::lesen);
  EXPECT_EQ(ausgang.fehlernummer(), EIO);
  EXPECT_EQ(saetzeVon(katalog), (std::vector<Datensatz>{kErste, kZweite}));
  EXPECT_EQ(echo.str(), "");
}

struct ZahlFall {
  std::string zeile;
  std::int32_t wert;
};

void PrintTo(const ZahlFall& fall, std::ostream* aus) {
  *aus << testing::PrintToString(fall.zeile) << " -> " << fall.wert;
}

class ZahlzeileTabelle : public testing::TestWithParam<ZahlFall> {};

TEST_P(ZahlzeileTabelle, WirdWieAtoiUmgewandeltOhneUeberlauf) {
  EXPECT_EQ(wandleZahl(GetParam().zeile), GetParam().wert)
      << testing::PrintToString(GetParam().zeile);
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, ZahlzeileTabelle,
    testing::Values(ZahlFall{"3", 3}, ZahlFall{" 3abc", 3}, ZahlFall{"abc", 0}, ZahlFall{"", 0},
                    ZahlFall{"-2", -2}, ZahlFall{"+4", 4}, ZahlFall{"\t\v\f\r 7", 7},
                    ZahlFall{"0003", 3}, ZahlFall{"3 4", 3}, ZahlFall{"- 3", 0}, ZahlFall{"+-3", 0},
                    ZahlFall{"-0", 0},
                    ZahlFall{"\0"
                             "3"s,
                             0},
                    ZahlFall{"2147483647", INT32_MAX}, ZahlFall{"-2147483648", INT32_MIN},
                    ZahlFall{"2147483648", 0}, ZahlFall{"-2147483649", 0},
                    ZahlFall{"99999999999999999999999", 0}, ZahlFall{"18446744073709551619", 0},
                    ZahlFall{"0000000000000002147483647x", INT32_MAX}));

class LadeDatei : public testing::Test {
 protected:
  void SetUp() override {
    ordner_ = std::filesystem::temp_directory_path() /
              ("vexaro_lader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }
  std::string schreibe(const std::string& inhalt) {
    const auto pfad = ordner_ / "fragen.dat";
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad.string();
  }
  std::filesystem::path ordner_;
};

TEST_F(LadeDatei, FehlendeDateiScheitertBeimOeffnenUndLaesstDenKatalogLeer) {
  Katalog katalog;
  std::ostringstream echo;
  const Ausgang ausgang = ladeFragen((ordner_ / "fehlt.dat").string(), katalog, echo);
  EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::oeffnen);
  EXPECT_EQ(ausgang.grund(), "nicht gefunden");
  EXPECT_TRUE(katalog.empty());
  EXPECT_EQ(echo.str(), "");
}

// What is no question file, in the words of the one table of reasons all programs share.
TEST_F(LadeDatei, OeffnenNenntDenGrund) {
  std::filesystem::create_directory(ordner_ / "ordner.dat");
  const std::string datei = schreibe("F\nA\nB\nC\nD\n1\n");
  std::vector<std::pair<std::string, std::string>> faelle = {
      {(ordner_ / "fehlt.dat").string(), "nicht gefunden"},
      {(ordner_ / "ordner.dat").string(), "ist ein Ordner"},
      {datei, ""}};
  if (std::filesystem::is_character_file("/dev/null")) {
    faelle.emplace_back("/dev/null", "keine regulaere Datei");  // a device, where there is one
  }
  for (const auto& [pfad, grund] : faelle) {
    std::ifstream strom;
    const Ausgang ausgang = oeffneFragendatei(pfad, strom);
    EXPECT_EQ(ausgang.grund(), grund) << pfad;
    EXPECT_EQ(ausgang.gut(), grund.empty()) << pfad;
    EXPECT_EQ(strom.is_open(), grund.empty()) << pfad;
    if (!grund.empty()) {
      EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::oeffnen);
    }
  }
}

TEST_F(LadeDatei, OrdnerIstKeineFragendatei) {
  Katalog katalog;
  std::ostringstream echo;
  EXPECT_EQ(ladeFragen(ordner_.string(), katalog, echo).fehlernummer(), EISDIR);
  EXPECT_TRUE(katalog.empty());
}

TEST_F(LadeDatei, LeereDateiGibtNullUndKeineFragen) {
  Katalog katalog;
  std::ostringstream echo;
  EXPECT_TRUE(ladeFragen(schreibe(""), katalog, echo).gut());
  EXPECT_TRUE(katalog.empty());
}

TEST_F(LadeDatei, LiestCrLfAlsBytesUndEchotNurMitDebug) {
  const std::string pfad = schreibe("F\r\nA\r\nB\r\nC\r\nD\r\n2\r\n");
  Katalog katalog;
  std::ostringstream still;
  EXPECT_TRUE(ladeFragen(pfad, katalog, still).gut());
  EXPECT_EQ(still.str(), "");
  std::ostringstream echo;
  EXPECT_TRUE(ladeFragen(pfad, katalog, echo, Echo::an).gut());
  EXPECT_EQ(echo.str(), "DEBUG: F\nDEBUG: A\nDEBUG: B\nDEBUG: C\nDEBUG: D\nDEBUG: 2\n");
  ASSERT_EQ(katalog.size(), 1U);
  EXPECT_EQ(katalog[0].antworten[3], "D");
}

// /proc/self/mem opens as a file, but reading its first page fails (EIO): a read error.
TEST_F(LadeDatei, LesefehlerKommtMitDemGrundUndLaesstDenKatalog) {
  if (!std::filesystem::exists("/proc/self/mem")) {
    GTEST_SKIP() << "no /proc/self/mem here";
  }
  Katalog katalog;
  std::ostringstream echo;
  const std::string pfad = schreibe(kZwei);
  ASSERT_TRUE(ladeFragen(pfad, katalog, echo).gut());
  std::filesystem::remove(pfad);
  std::error_code fehler;
  std::filesystem::create_symlink("/proc/self/mem", pfad, fehler);
  if (fehler) {
    GTEST_SKIP() << "no symbolic links here (Windows)";
  }
  errno = 0;
  const Ausgang ausgang = ladeFragen(pfad, katalog, echo, Echo::an);
  EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::lesen);
  EXPECT_EQ(ausgang.fehlernummer(), EIO);
  EXPECT_EQ(katalog.size(), 2U);
  EXPECT_EQ(echo.str(), "");
}

}  // namespace
