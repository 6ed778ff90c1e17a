// SPDX-License-Identifier: MIT
// The anonymous temporary file of both tools, on POSIX: in TMPDIR, gone from the folder at once.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <sstream>
#include <string>

#include "ausgabedatei/zwischendatei.h"
#include "pruefer/pruefung.h"
#include "speicherpuffer.h"
#include "text/plattform.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

namespace fs = std::filesystem;

// TMPDIR set to a folder of the test's own for the test's length, and restored after it.
class Temporaerordner : public testing::Test {
 protected:
  void SetUp() override {
    const char* bisher = std::getenv("TMPDIR");
    hatteWert_ = bisher != nullptr;
    bisher_ = hatteWert_ ? bisher : "";
    ordner_ =
        fs::temp_directory_path() /
        ("vexaro_temporaer_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
         "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directory(ordner_);
  }
  void TearDown() override {
    if (hatteWert_) {
      setenv("TMPDIR", bisher_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    fs::remove_all(ordner_);
  }

  fs::path ordner_;

 private:
  bool hatteWert_ = false;
  std::string bisher_;
};

TEST_F(Temporaerordner, LiegtImOrdnerDesNutzersUndHinterlaesstNichts) {
  setenv("TMPDIR", ordner_.c_str(), 1);
  std::FILE* datei = oeffneTemporaereDatei();
  ASSERT_NE(datei, nullptr);
  ASSERT_EQ(std::fwrite("abc", 1, 3, datei), 3U);
  ASSERT_EQ(std::fseek(datei, 0, SEEK_SET), 0);
  char gelesen[4] = {};
  EXPECT_EQ(std::fread(gelesen, 1, 3, datei), 3U);
  EXPECT_STREQ(gelesen, "abc");
  // No name left behind, even while it is open: nothing to clean up after a crash.
  EXPECT_TRUE(fs::is_empty(ordner_));
  std::fclose(datei);
  EXPECT_TRUE(fs::is_empty(ordner_));
}

TEST_F(Temporaerordner, OhneDenOrdnerKeineDateiUndDerGrund) {
  setenv("TMPDIR", (ordner_ / "fehlt").c_str(), 1);
  errno = 0;
  EXPECT_EQ(oeffneTemporaereDatei(), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(legeTemporaereDateiAn(), -1);
  // The converter's anonymous Zwischendatei (for standard output) tells the same reason, and the
  // folder it was to be made in.
  Zwischendatei zwischen;
  const Ausgang ausgang = zwischen.legeAn("");
  EXPECT_EQ(ausgang.fehlernummer(), ENOENT);
  EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::anlegen);
  EXPECT_EQ(ausgang.ordner(), (ordner_ / "fehlt").string());
}

// The checker keeps a pipe's bytes past its first MiB in a temporary file, for a second reading
// when the list turns out to be Windows-1252: when that file cannot be made, it says so, with the
// folder (its control characters as escapes), and not that the input could not be read.
TEST_F(Temporaerordner, PrueferNenntDenOrdnerDerTemporaerenDatei) {
  const fs::path fehlt = ordner_ / "fehlt\x1b";
  setenv("TMPDIR", fehlt.c_str(), 1);
  std::string datei;
  while (datei.size() <= (std::size_t{1} << 20U)) {
    datei += "Frage?\nA\nB\nC\nD\n1\n";
  }
  datei += "M\xE4rz?\nA\nB\nC\nD\n1\n";
  Speicherpuffer puffer(datei, Lesart::wieRohr);
  std::istream quelle(&puffer);
  std::ostringstream aus;
  Ausgang fehler;
  EXPECT_EQ(pruefeFragendatei(quelle, "-", aus, fehler), 2);
  EXPECT_EQ(fehler.ueberDatei("-"),
            "Datei '-' kann nicht geprueft werden: im Ordner '" +
                (ordner_ / "fehlt\\x1B").string() +
                "' kann keine temporaere Datei fuer den zweiten Durchgang angelegt "
                "werden: Ordner nicht gefunden");
  EXPECT_EQ(aus.str().find("laedt"), std::string::npos);
}

// A Windows-1252 byte early in the list ends the first reading there: the second one needs only
// what was kept in memory, however long the pipe, and no temporary file.
TEST_F(Temporaerordner, PrueferBrauchtBeiFruehemBefundKeineTemporaereDatei) {
  setenv("TMPDIR", (ordner_ / "fehlt").c_str(), 1);
  std::string datei = "M\xE4rz?\nA\nB\nC\nD\n1\n";
  std::size_t fragen = 1;
  for (; datei.size() <= (std::size_t{2} << 20U); ++fragen) {
    datei += "Frage?\nA\nB\nC\nD\n1\n";
  }
  Speicherpuffer puffer(datei, Lesart::wieRohr);
  std::istream quelle(&puffer);
  std::ostringstream aus;
  Ausgang fehler;
  EXPECT_EQ(pruefeFragendatei(quelle, "-", aus, fehler), 0);
  EXPECT_EQ(
      aus.str(),
      "-:1: Hinweis: Kodierung Windows-1252 (Zeile 1: \"M\xC3\xA4rz?\")\n-: das Spiel laedt " +
          std::to_string(fragen) + " Fragen\n");
  EXPECT_TRUE(fehler.gut());
}

// Standard output is written to an anonymous temporary file first: when it cannot be made, the
// converter names the folder it was to be made in, and writes nothing.
TEST_F(Temporaerordner, WandlerNenntDenOrdnerDerStandardausgabe) {
  const fs::path fehlt = ordner_ / "fehlt\x1b";
  setenv("TMPDIR", fehlt.c_str(), 1);
  std::istringstream ein("F;a;b;c;d;1\n");
  Aufruf aufruf;
  aufruf.eingabe = "-";
  aufruf.ausgabe = "-";
  aufruf.von = formatAusWort("csv");
  aufruf.nach = formatAusWort("aiken");
  std::ostringstream aus;
  std::ostringstream meldungen;
  EXPECT_EQ(fuehreAus(aufruf, ein, aus, meldungen), kNichtMoeglich);
  EXPECT_EQ(meldungen.str(),
            "vexaro-wandeln: die Standardausgabe kann nicht geschrieben werden: im Ordner '" +
                (ordner_ / "fehlt\\x1B").string() +
                "' kann keine temporaere Datei angelegt werden: Ordner nicht gefunden\n");
  EXPECT_EQ(aus.str(), "");
}

// A write to that file that fails (here past the size limit of a file, EFBIG) names the file's
// folder and that it could not be written, not that it could not be made.
TEST_F(Temporaerordner, WandlerNenntDenOrdnerBeimSchreibfehler) {
  setenv("TMPDIR", ordner_.c_str(), 1);
  std::string tabelle;
  for (int i = 0; i < 100; ++i) {
    tabelle += "F;a;b;c;d;1\n";
  }
  std::istringstream ein(tabelle);
  Aufruf aufruf;
  aufruf.eingabe = "-";
  aufruf.ausgabe = "-";
  aufruf.von = formatAusWort("csv");
  aufruf.nach = formatAusWort("aiken");
  std::ostringstream aus;
  std::ostringstream meldungen;
  rlimit vorher{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
  rlimit klein = vorher;
  klein.rlim_cur = 16;
  const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  const int status = fuehreAus(aufruf, ein, aus, meldungen);
  setrlimit(RLIMIT_FSIZE, &vorher);
  std::signal(SIGXFSZ, signalVorher);
  EXPECT_EQ(status, kNichtMoeglich);
  EXPECT_EQ(meldungen.str(),
            "vexaro-wandeln: die Standardausgabe kann nicht geschrieben werden: die temporaere "
            "Datei im Ordner '" +
                ordner_.string() +
                "' kann nicht geschrieben oder gelesen werden: die Datei ist zu gross\n");
  EXPECT_EQ(aus.str(), "");
}

}  // namespace
