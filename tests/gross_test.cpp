// SPDX-License-Identifier: MIT
// Inputs far larger than a fuzzer tries: each must pass in one linear sweep (the test timeout
// catches anything quadratic) without losing its place.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "catalogue/lader.h"
#include "catalogue/zeilenleser.h"
#include "console/programm.h"
#include "speicherpuffer.h"

namespace {

using namespace std::string_literals;

struct Lauf {
  int status;
  std::string ausgabe;
};

Lauf spiele(const std::string& datei, const std::string& tasten) {
  Speicherpuffer puffer(datei);
  std::istream quelle(&puffer);
  Katalog katalog;
  std::ostringstream aus;
  std::ostringstream fehler;
  leseFragen(quelle, katalog, aus);
  std::istringstream ein(tasten);
  const int status = fuehreDialog(Ausgang(), katalog, ein, aus, fehler);
  return {status, aus.str()};
}

std::size_t zaehle(const std::string& text, const std::string& teil) {
  std::size_t anzahl = 0;
  for (std::size_t pos = text.find(teil); pos != std::string::npos;
       pos = text.find(teil, pos + teil.size())) {
    ++anzahl;
  }
  return anzahl;
}

// From a file the image is as large as the file; from a pipe it grows, step by step, past the
// 9 MiB question line here.
TEST(GrosseEingaben, ZeilenVonMehrerenMegabyteAusDateiUndRohr) {
  const std::string frage((9U << 20U) + 1, 'F');
  const std::string antwort(3U << 20U, '\xFF');
  const std::string datei =
      frage + "\r\n" + antwort + "\nb\nc\nd\n" + std::string(5U << 20U, '0') + "2";
  for (const Lesart lesart : {Lesart::wieDatei, Lesart::wieRohr}) {
    Speicherpuffer puffer(datei, lesart);
    std::istream quelle(&puffer);
    Katalog katalog;
    std::ostringstream echo;
    leseFragen(quelle, katalog, echo, Echo::an);
    ASSERT_EQ(katalog.size(), 1U) << static_cast<int>(lesart);
    EXPECT_EQ(katalog[0].text, frage);
    EXPECT_EQ(katalog[0].antworten[0], antwort);
    EXPECT_EQ(katalog[0].loesung, 2);
    EXPECT_EQ(echo.str().size(), 6 * 7 + frage.size() + antwort.size() + 3 + 1 + 6);
  }
}

TEST(GrosseEingaben, HunderttausendFragenMitAllenAntworten) {
  std::string datei;
  std::string tasten = "s\n";
  for (int i = 0; i < 100000; ++i) {
    const std::string loesung = std::to_string(i % 4 + 1);
    datei += "Frage " + std::to_string(i) + "\nA\nB\nC\nD\n" + loesung + "\n";
    tasten += (i % 10 == 9 ? "9" : loesung) + "\n";
  }
  const Lauf lauf = spiele(datei, tasten + "\n");
  EXPECT_EQ(lauf.status, 0);
  EXPECT_EQ(zaehle(lauf.ausgabe, "Ergebnis ist richtig\n"), 90000U);
  EXPECT_EQ(zaehle(lauf.ausgabe, "Ergebnis ist falsch\n"), 10000U);
  EXPECT_NE(lauf.ausgabe.find("Sie haben \"1700000\" Punkte erreicht.\n"), std::string::npos);
}

TEST(GrosseEingaben, EineMillionZiffernOhneZeilenende) {
  const std::string datei = "F1\na\nb\nc\nd\n1\nF2\na\nb\nc\nd\n0\n";
  const Lauf lauf = spiele(datei, "s\n" + std::string(1000000, '1'));
  EXPECT_EQ(lauf.status, 0);
  // Out of range, so 0: wrong for the first question; then the input has ended: 0 again, right.
  EXPECT_NE(lauf.ausgabe.find("Antwort: Ergebnis ist falsch\nF2\n"), std::string::npos);
  EXPECT_NE(lauf.ausgabe.find("Antwort: Ergebnis ist richtig\nSie haben \"10\""),
            std::string::npos);
}

TEST(GrosseEingaben, EineMillionMenuezeichenOhneZeilenende) {
  const Lauf lauf = spiele("F\na\nb\nc\nd\n1\n", std::string(1000000, 'x'));
  EXPECT_EQ(lauf.status, 0);
  // Every other x is a choice; the one after it is taken as its line end.
  EXPECT_EQ(zaehle(lauf.ausgabe, "Dieser Menuepunkt existiert nicht\n"), 500000U);
  EXPECT_EQ(zaehle(lauf.ausgabe, "MENUE\n"), 500001U);
}

TEST(GrosseEingaben, NullUndFfUeberall) {
  // A fixed pseudo-random mix of the bytes that matter to the reader and the bytes 0x00 and 0xFF.
  const char bytes[] = {'\0', '\xFF', '\n', '\r', '1', 's', ' '};
  std::string datei;
  std::string tasten;
  unsigned zustand = 12345;
  for (int i = 0; i < 2000000; ++i) {
    zustand = zustand * 1103515245U + 12345U;
    (i % 2 == 0 ? datei : tasten) += bytes[(zustand >> 16U) % sizeof bytes];
  }
  const Lauf lauf = spiele("\xFF\0\n"s, std::string("s\n") + tasten);
  EXPECT_EQ(lauf.status, 0);
  const Lauf zweiter = spiele(datei, tasten);
  EXPECT_EQ(zweiter.status, 0);
  const std::string schluss = "Druecken sie zum Beenden ENTER\n";
  ASSERT_GE(zweiter.ausgabe.size(), schluss.size());
  EXPECT_EQ(zweiter.ausgabe.substr(zweiter.ausgabe.size() - schluss.size()), schluss);
}

}  // namespace
