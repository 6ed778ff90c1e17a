// SPDX-License-Identifier: MIT
#include "text/ausgang.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fallname.h"

namespace {

using Schritt = Ausgang::Schritt;

// Checks the value that reports how reading or writing a file went: its wording, the details it
// keeps, and how liesBlock fills it from a stream. Each table row pairs a ready-built Ausgang with
// the exact text beschreibe() must give, and its name becomes part of the test's name. The later
// tests read single fields back, then run liesBlock over a buffer that throws and over a string
// stream that simply ends.
struct Beschreibung {
  const char* name;
  Ausgang ausgang;
  std::string text;
};

class Beschreibungen : public testing::TestWithParam<Beschreibung> {};

// Every failure in the words the programs print after "Datei 'NAME' ": the reason as the step
// reads it, and a temporary file named by its folder, quoted.
TEST_P(Beschreibungen, InDenWortenDerProgramme) {
  EXPECT_EQ(GetParam().ausgang.beschreibe(), GetParam().text);
}

// Ends in the control byte 0x1B, so the expected texts must show it escaped as \x1B rather than
// pass it raw to a terminal.
const std::string kOrdner = "/tmp/a\x1b";

// The wording depends on operation, step and folder as well as on errno: ENOENT reads "nicht
// gefunden" when opening, but "Ordner nicht gefunden" when creating. Rows without imOrdner name no
// temporary file. Row names must stay unique and use only letters, digits or underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Ausgang, Beschreibungen,
    testing::Values(
        Beschreibung{"Gut", Ausgang(), ""},
        Beschreibung{"OeffnenFehlt",
                     Ausgang::systemfehler(Vorgang::lesen, Schritt::oeffnen, ENOENT),
                     "kann nicht gelesen werden: nicht gefunden"},
        Beschreibung{"LesenEa", Ausgang::systemfehler(Vorgang::lesen, Schritt::lesen, EIO),
                     "kann nicht gelesen werden: Ein-/Ausgabefehler"},
        Beschreibung{"KeineRegulaereDatei", Ausgang::keineRegulaereDatei(),
                     "kann nicht gelesen werden: keine regulaere Datei"},
        Beschreibung{"ZuWenigSpeicher", Ausgang::zuWenigSpeicher(Vorgang::lesen), "ist zu gross"},
        Beschreibung{
            "EingabeAnlegen",
            Ausgang::systemfehler(Vorgang::lesen, Schritt::anlegen, ENOENT).imOrdner(kOrdner),
            "kann nicht geprueft werden: im Ordner '/tmp/a\\x1B' kann keine temporaere "
            "Datei fuer den zweiten Durchgang angelegt werden: Ordner nicht gefunden"},
        Beschreibung{
            "EingabeBehalten",
            Ausgang::systemfehler(Vorgang::lesen, Schritt::behalten, ENOSPC).imOrdner(kOrdner),
            "kann nicht geprueft werden: die temporaere Datei im Ordner '/tmp/a\\x1B' "
            "kann nicht geschrieben oder gelesen werden: kein Platz mehr auf dem "
            "Geraet"},
        Beschreibung{"AusgabeFehlt",
                     Ausgang::systemfehler(Vorgang::schreiben, Schritt::anlegen, ENOENT),
                     "kann nicht geschrieben werden: Ordner nicht gefunden"},
        Beschreibung{"AusgabeUmbenennen",
                     Ausgang::systemfehler(Vorgang::schreiben, Schritt::umbenennen, EACCES),
                     "kann nicht geschrieben werden: keine Berechtigung"},
        Beschreibung{
            "AusgabeAnlegenImOrdner",
            Ausgang::systemfehler(Vorgang::schreiben, Schritt::anlegen, EACCES).imOrdner(kOrdner),
            "kann nicht geschrieben werden: im Ordner '/tmp/a\\x1B' kann keine "
            "temporaere Datei angelegt werden: keine Berechtigung"},
        Beschreibung{
            "AusgabeSchreibenImOrdner",
            Ausgang::systemfehler(Vorgang::schreiben, Schritt::schreiben, ENOSPC).imOrdner(kOrdner),
            "kann nicht geschrieben werden: die temporaere Datei im Ordner "
            "'/tmp/a\\x1B' kann nicht geschrieben oder gelesen werden: kein Platz mehr "
            "auf dem Geraet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ausgang, TraegtGrundUndZusammenhang) {
  const Ausgang ausgang =
      Ausgang::systemfehler(Vorgang::lesen, Schritt::behalten, EIO).imOrdner("/tmp");
  EXPECT_FALSE(ausgang.gut());
  EXPECT_EQ(ausgang.art(), Ausgang::Art::system);
  EXPECT_EQ(ausgang.vorgang(), Vorgang::lesen);
  EXPECT_EQ(ausgang.schritt(), Schritt::behalten);
  EXPECT_EQ(ausgang.fehlernummer(), EIO);
  EXPECT_EQ(ausgang.ordner(), "/tmp");
  // ueberDatei puts the quoted file name in front of the same sentence beschreibe() gives.
  EXPECT_EQ(ausgang.ueberDatei("f.dat"),
            "Datei 'f.dat' kann nicht geprueft werden: die temporaere Datei im Ordner '/tmp' kann "
            "nicht geschrieben oder gelesen werden: Ein-/Ausgabefehler");
  EXPECT_TRUE(Ausgang().gut());
  EXPECT_EQ(Ausgang().fehlernummer(), 0);
}

// A stream buffer whose reads fail after `gut` bytes, as a file stream's buffer fails: with the
// reason in the exception it throws, or (a buffer of another kind) left in errno.
class Scheiternder : public std::streambuf {
 public:
  // Needs at least one byte, because the first underflow hands out bytes_[0] as a character that
  // was read.
  Scheiternder(std::string bytes, bool imCode) : bytes_(std::move(bytes)), imCode_(imCode) {}

 protected:
  // Called when the get area is used up: the first call offers all the bytes at once, and every
  // later one throws.
  int_type underflow() override {
    if (!gegeben_) {
      gegeben_ = true;
      setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
      return traits_type::to_int_type(bytes_[0]);
    }
    // Set in both modes and different from the ENOSPC in the exception, so the number reported
    // shows which source was used.
    errno = EIO;
    if (imCode_) {
      throw std::ios_base::failure("gescheitert", std::error_code(ENOSPC, std::generic_category()));
    }
    // Without an explicit code the exception carries the general stream error, not an errno value,
    // so the reason can only come from errno.
    throw std::ios_base::failure("gescheitert");
  }

 private:
  // The get area points into this string, so it must not change once reading has begun.
  std::string bytes_;
  bool imCode_;
  bool gegeben_ = false;
};

TEST(LiesBlock, GibtDenGrundDesGescheitertenLesens) {
  for (const bool imCode : {true, false}) {
    Scheiternder puffer("abc", imCode);
    std::istream quelle(&puffer);
    // Larger than the three bytes available, so filling it forces the second, failing underflow.
    std::vector<char> block(8);
    std::size_t gelesen = 99;
    const Ausgang ausgang = liesBlock(quelle, block.data(), block.size(), gelesen);
    EXPECT_FALSE(ausgang.gut()) << imCode;
    EXPECT_EQ(ausgang.schritt(), Schritt::lesen);
    EXPECT_EQ(ausgang.vorgang(), Vorgang::lesen);
    EXPECT_EQ(ausgang.fehlernummer(), imCode ? ENOSPC : EIO);
    EXPECT_TRUE(quelle.bad());
    // The stream throws no more than it did before.
    EXPECT_EQ(quelle.exceptions(), std::ios::goodbit);
  }
}

// Five bytes in blocks of three come as 3, 2 and 0. The short second read reaches the end of the
// stream, yet counts as success.
TEST(LiesBlock, GibtAmEndeWenigerUndKeinenFehler) {
  std::istringstream quelle("abcde");
  std::vector<char> block(3);
  std::size_t gelesen = 0;
  EXPECT_TRUE(liesBlock(quelle, block.data(), block.size(), gelesen).gut());
  EXPECT_EQ(gelesen, 3U);
  EXPECT_EQ(std::string(block.data(), gelesen), "abc");
  EXPECT_TRUE(liesBlock(quelle, block.data(), block.size(), gelesen).gut());
  EXPECT_EQ(std::string(block.data(), gelesen), "de");
  EXPECT_TRUE(quelle.eof());
  EXPECT_FALSE(quelle.bad());
  // Reading again at the end is still no error, and the count is reset to 0 instead of keeping the
  // previous 2.
  EXPECT_TRUE(liesBlock(quelle, block.data(), block.size(), gelesen).gut());
  EXPECT_EQ(gelesen, 0U);
}

}  // namespace
