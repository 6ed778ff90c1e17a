// SPDX-License-Identifier: MIT
// vexaro-wandeln's way through (wandler.h): the messages' escapes, the input in blocks and its
// encoding verdict, and output that reaches its place whole or not at all. Each format's own
// cases are in its file (tabelle_test.cpp, aiken_test.cpp, gift_test.cpp, fragendatei_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "brichtab.h"
#include "catalogue/lader.h"
#include "catalogue/zeilenleser.h"
#include "pruefer/pruefung.h"
#include "speicherpuffer.h"
#include "text/utf8.h"
#include "text/zeichensatz.h"
#include "wandelhilfe.h"
#include "wandeltest.h"
#include "wandler/formate.h"
#include "wandler/meldungen.h"
#include "wandler/satzquelle.h"
#include "wandler/wandler.h"
#include "wandler/zeilenquelle.h"
#include "zwischendatei_ordner.h"

namespace {

// Texts of the input are quoted as the game reads the file: a Windows-1252 file's letters as
// their characters, controls, invisible and direction characters as escapes, bytes that are no
// character as such; the messages are UTF-8.
class ZitatInMeldungen : public testing::TestWithParam<Fall> {};

const std::string kZeile = "F;a;b;c;d;1\n";

TEST_P(ZitatInMeldungen, ZeigtDieZeichenDesAutors) {
  const Gewandelt gewandelt =
      wandleText(GetParam().eingabe, formatAusWort("csv"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, "t:2: Fehler: Loesung \"" + GetParam().meldungen +
                                     "\" ist keine der Zahlen 1 bis 4, keiner der Buchstaben A "
                                     "bis D und keine der vier Antworten\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZitatInMeldungen,
    // The first row is no header: its solution is a number.
    testing::Values(Fall{"windows1252", kZeile + "F;a;b;c;d;Gr\xFCn\n", "", "Gr\xC3\xBCn"},
                    Fall{"windows1252_anfuehrung",
                         kZeile + "F;a;b;c;d;\x84"
                                  "drei\x93\n",
                         "",
                         "\xE2\x80\x9E"
                         "drei\xE2\x80\x9C"},
                    Fall{"utf8_richtung", kZeile + "F;a;b;c;d;x\xE2\x80\xAEy\n", "", "x\\u202Ey"},
                    Fall{"utf8_c1", kZeile + "F;a;b;c;d;\xC2\x85\n", "", "\\u0085"},
                    Fall{"steuerzeichen", kZeile + "F;a;b;c;d;\x1B[2J\x07\n", "", "\\x1B[2J\\x07"},
                    Fall{"kein_zeichen_nach_byte_order_mark",
                         "\xEF\xBB\xBF" + kZeile + "F;a;b;c;d;\xF6\n", "", "\\xF6"}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// The file's name is quoted too, and every message reaches a terminal in its own set.
TEST(Meldungen, NameUndTextDurchDieAnzeige) {
  std::ostringstream aus;
  Meldungen meldungen(aus, "nix\x1B]2;AUCH\x07\xFC.csv", Anzeige::alsTerminal(Zeichensatz::latin1));
  meldungen.fehler(2, "Loesung " + meldungen.zitat("Gr\xFCn\xE2\x80\xAE"));
  // On a Latin-1 terminal: the name's and the text's letters in its set, the euro sign of
  // "\xE2\x80\xAE" read as Windows-1252 outside it.
  EXPECT_EQ(aus.str(), "nix\\x1B]2;AUCH\\x07\xFC.csv:2: Fehler: Loesung \"Gr\xFCn\xE2?\xAE\"\n");
}

// The same lines as the game's reader, with blocks so small that lines and CR LF cross them.
TEST(Zeilenquelle, TeiltWieDasSpiel) {
  const std::string text = "eins\r\nzwei\n\r\n\rdrei\r\r\nlang und laenger\nende";
  for (std::size_t block = 1; block < 12; ++block) {
    std::istringstream ein(text);
    Zeilenquelle quelle(ein, block);
    Zeilenleser spiel(text);
    while (!spiel.amEnde()) {
      const std::string erwartet(spiel.leseZeile());
      ASSERT_EQ(quelle.leseZeile(), erwartet) << block;
      ASSERT_EQ(quelle.amEnde(), spiel.amEnde()) << block;
    }
    EXPECT_TRUE(quelle.amEnde());
  }
}

// Held lines stay one piece, in the bytes as they stand (a carriage return too), however small
// the blocks they cross; the lines read are the same as without holding, and a new hold lets the
// lines before go.
TEST(Zeilenquelle, HaeltGeleseneZeilenAlsEinStueck) {
  const std::string text = "eins\nzwei\r\n\ndrei\nvier und mehr\nfuenf";
  for (std::size_t block = 1; block < 12; ++block) {
    std::istringstream ein(text);
    Zeilenquelle quelle(ein, block);
    EXPECT_EQ(quelle.leseZeile(), "eins") << block;
    quelle.halteAb();
    EXPECT_EQ(quelle.gehalten(), "") << block;
    EXPECT_EQ(quelle.leseZeile(), "zwei") << block;
    EXPECT_EQ(quelle.leseZeile(), "") << block;
    EXPECT_EQ(quelle.leseZeile(), "drei") << block;
    EXPECT_EQ(quelle.gehalten(), "zwei\r\n\ndrei") << block;
    quelle.halteAb();
    EXPECT_EQ(quelle.leseZeile(), "vier und mehr") << block;
    EXPECT_EQ(quelle.gehalten(), "vier und mehr") << block;
    EXPECT_EQ(quelle.leseZeile(), "fuenf") << block;
    EXPECT_EQ(quelle.gehalten(), "vier und mehr\nfuenf") << block;
    EXPECT_TRUE(quelle.amEnde()) << block;
    EXPECT_EQ(quelle.nummer(), 6U) << block;
  }
}

// Lines taken from the run at hand as one piece (`abschnittsrest`, `nimmZeilen`) count and are
// held as those read one by one, between reads of single lines, however small the blocks: the
// rest is always whole lines, its first line is the next the game reads, and what follows is
// read on from there.
TEST(Zeilenquelle, NimmtZeilenAmStueckWieEinzeln) {
  const std::string text = "eins\r\nzwei\n\n  drei\r\nvier und mehr\n\nfuenf\nsechs";
  // The game's lines, and where each ends in the text (before its line end).
  std::vector<std::string> erwartet;
  std::vector<std::size_t> enden;
  for (std::size_t pos = 0; pos <= text.size();) {
    const std::size_t zeilenende = std::min(text.find('\n', pos), text.size());
    const bool cr = zeilenende < text.size() && zeilenende > pos && text[zeilenende - 1] == '\r';
    enden.push_back(zeilenende - (cr ? 1 : 0));
    erwartet.push_back(text.substr(pos, enden.back() - pos));
    pos = zeilenende + 1;
  }
  for (std::size_t block = 1; block < 40; ++block) {
    for (std::size_t je = 1; je < 4; ++je) {  // lines taken at once
      std::istringstream ein(text);
      Zeilenquelle quelle(ein, block);
      std::size_t gelesen = 0;
      quelle.halteAb();
      while (!quelle.amEnde()) {
        const std::string_view rest = quelle.abschnittsrest();
        std::size_t anzahl = 0;
        std::size_t zeilen = 0;
        while (zeilen < je && rest.find('\n', anzahl) != std::string_view::npos) {
          anzahl = rest.find('\n', anzahl) + 1;
          ++zeilen;
        }
        ASSERT_LT(gelesen + zeilen, erwartet.size() + 1) << block;
        if (zeilen == 0) {
          EXPECT_EQ(quelle.leseZeile(), erwartet[gelesen]) << block << " " << gelesen;
          ++gelesen;
        } else {
          Zeilenleser stueck(rest.substr(0, anzahl));
          for (std::size_t i = 0; i < zeilen; ++i, ++gelesen) {
            EXPECT_EQ(stueck.leseZeile(), erwartet[gelesen]) << block << " " << gelesen;
          }
          quelle.nimmZeilen(anzahl, zeilen);
        }
        EXPECT_EQ(quelle.nummer(), gelesen) << block;
        // Held from the first line on, up to the end of the last line read.
        EXPECT_EQ(quelle.gehalten(), text.substr(0, enden[gelesen - 1])) << block << " " << je;
      }
      EXPECT_EQ(gelesen, erwartet.size()) << block << " " << je;
    }
  }
}

// The encoding verdict and the output do not depend on where the blocks of the input end: a
// Windows-1252 file whose line starting with EF BB BF crosses the first mebibyte is no UTF-8
// file but a mix of both (one error, at the same line), a character cut by a block is one
// character, and a question file's verdict stops at the end of its list.
TEST(Bloecke, GleichesUrteilUndGleicheAusgabeBeiJederBlockgroesse) {
  const std::string satz = "Frage\na\nb\nc\nd\n1\n";
  std::string gross;
  while (gross.size() + satz.size() < (std::size_t{1} << 20U) - 10) {
    gross += satz;
  }
  const std::string kreuzt = "\xEF\xBB\xBF" + std::string(40, 'Q') + "\nM\xE4rz?\nb\nc\nd\n2\n";
  struct Fall {
    std::string eingabe;
    const Format* von;
    bool bom;  // the table gets a byte order mark: the verdict is UTF-8
    std::size_t fehler = 0;
  };
  const std::vector<Fall> faelle = {
      {gross + kreuzt, formatAusWort("fragen"), false, 1},
      {satz + kreuzt, formatAusWort("fragen"), false, 1},
      {"\xEF\xBB\xBF\nGr\xC3\xBC\xC3\x9F"
       "e\n\xE2\x82\xAC\nc\nd\n1\n",
       formatAusWort("fragen"), true},
      {satz + "\n\xE4\n", formatAusWort("fragen"), false},
      {"Gr\xC3\xBC\xC3\x9F"
       "e\na\nb\nc\nd\n1\n\n\xE4\n",
       formatAusWort("fragen"), true},
      {"F;\xC3\xA4;b;c;d;1\nG;a;b;c;\xE2\x82\xAC;2\n", formatAusWort("csv"), true},
      {"F;\xC3\xA4;b;c;d;1\nG;a;b;c;\xE4;2\n", formatAusWort("csv"), false, 1},
      {"F;\xE4;b;c;d;1\nG;a;b;c;\xC3\xA4;2\n", formatAusWort("csv"), false, 1},
      {"F;\xE4;b;c;d;1\nG;a;b;c;\x80;2\n", formatAusWort("csv"), false}};
  Auftrag auftrag;
  auftrag.nach = formatAusWort("csv");
  for (const Fall& fall : faelle) {
    auftrag.von = fall.von;
    const Gewandelt erwartet = wandleImSpeicher(fall.eingabe, auftrag, std::size_t{1} << 20U);
    EXPECT_EQ(erwartet.ergebnis.bom, fall.bom) << fall.eingabe.substr(0, 20);
    EXPECT_EQ(erwartet.fehler, fall.fehler) << erwartet.meldungen;
    for (const std::size_t block : {std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{7},
                                    std::size_t{64}, std::size_t{4096}, std::size_t{1} << 16U}) {
      const Gewandelt gewandelt = wandleImSpeicher(fall.eingabe, auftrag, block);
      EXPECT_EQ(gewandelt.ergebnis.bom, erwartet.ergebnis.bom) << block;
      EXPECT_EQ(gewandelt.ergebnis.fragen, erwartet.ergebnis.fragen) << block;
      EXPECT_TRUE(gewandelt.ausgabe == erwartet.ausgabe) << block;
      EXPECT_EQ(gewandelt.meldungen, erwartet.meldungen) << block;
    }
  }
}

// The line of the byte that made the input Windows-1252, named in the converter's message, does
// not depend on where the blocks end, not even where a block cuts a UTF-8 character in two.
TEST(Zeilenquelle, NenntDieZeileDesErstenBytesDasKeinUtf8Ist) {
  struct Fall {
    std::string eingabe;
    bool saetze;  // read as a question file's records, else as lines
    std::size_t zeile;
  };
  const std::vector<Fall> faelle = {
      {"a\nb\nc\xE4\n", false, 3},
      {"\xE4\n", false, 1},
      {"a\n\xC3\xA4\nb\nc\xC3", false, 4},
      {"a\n\xC3\xA4\n\xEF\xBB\xBF\n", false, 0},
      {"\xEF\xBB\xBF\n\xE4\n", false, 0},
      {"Fr\xC3\xA4ge\na\nb\nc\nd\n1\nG\nx\ny\nz\n\xE4\n2\n", true, 11},
      {"Fr\xC3\xA4ge\na\nb\nc\nd\n1\nG\nx\ny\nz\n\xC3\n2\n", true, 11},
      {"F\na\nb\nc\nd\n1\n\n\xE4\n", true, 0},
      {"Fr\xC3\xA4ge\na\nb\nc\nd\n1\n", true, 0},
  };
  for (const Fall& fall : faelle) {
    for (std::size_t block = 1; block < 24; ++block) {
      std::istringstream ein(fall.eingabe);
      std::size_t zeile = 0;
      if (fall.saetze) {
        Satzquelle quelle(ein, block);
        Satzzeilen satz;
        while (quelle.leseSatz(satz)) {
        }
        zeile = quelle.kodierungszeile();
      } else {
        Zeilenquelle quelle(ein, block);
        while (!quelle.amEnde()) {
          quelle.leseZeile();
        }
        zeile = quelle.kodierungszeile();
      }
      EXPECT_EQ(zeile, fall.zeile) << fall.eingabe << " " << block;
    }
  }
}

// A question file's records are its lines in sixes, as the line reader splits them, up to an
// empty question line; at every block size: a CR before a line feed belongs to the line end, one
// elsewhere to the text, and the last record may be cut short by the end of the input (then its
// last line has no line end and keeps a CR at its end).
TEST(Satzquelle, ZeilenWieDerZeilenleserInSechsern) {
  const std::vector<std::string> faelle = {
      "F\na\nb\nc\nd\n1\nG\nw\nx\ny\nz\n2\n",
      "F\r\na\r\nb\rb\r\nc\r\nd\r\n1\r\nG\r\nw\r\n\r\ny\r\nz\r\n2",
      "F\na\nb\nc\nd\n1\nG\nw\nx\r",
      "F\na\nb\nc\nd\n1\n\nRest\n",
      "F\na\nb\nc\nd\n1\n\r\nG\na\nb\nc\nd\n1\n",
      "\n",
      "",
  };
  for (const std::string& eingabe : faelle) {
    // What to expect: the lines, six a record, until a record's first line is empty.
    std::vector<std::string_view> zeilen;
    Zeilenleser leser(eingabe);
    for (std::string_view zeile = leser.leseZeile(); !leser.amEnde() || !zeile.empty();
         zeile = leser.leseZeile()) {
      zeilen.push_back(zeile);
      if (leser.amEnde()) {
        break;
      }
    }
    const bool ohneEnde = !eingabe.empty() && eingabe.back() != '\n';
    for (const std::size_t block : {1, 2, 3, 5, 7, 13, 64, 1 << 20}) {
      std::istringstream ein(eingabe);
      Satzquelle quelle(ein, block);
      Satzzeilen satz;
      std::size_t erste = 0;
      while (erste < zeilen.size() && !zeilen[erste].empty()) {
        ASSERT_TRUE(quelle.leseSatz(satz)) << eingabe << " " << block;
        const std::size_t anzahl = std::min(kZeilenJeSatz, zeilen.size() - erste);
        EXPECT_EQ(quelle.nummer(), erste + 1);
        ASSERT_EQ(satz.vorhanden, anzahl) << eingabe << " " << block;
        for (std::size_t i = 0; i < anzahl; ++i) {
          EXPECT_EQ(satz.zeilen[i], zeilen[erste + i]) << eingabe << " " << block << " " << i;
        }
        EXPECT_EQ(satz.ohneZeilenende, ohneEnde && erste + anzahl == zeilen.size());
        erste += kZeilenJeSatz;
      }
      EXPECT_FALSE(quelle.leseSatz(satz)) << eingabe << " " << block;
      EXPECT_EQ(quelle.listeEndetLeer(), erste < zeilen.size()) << eingabe << " " << block;
    }
  }
}

// Once the halt says so, the input ends there, as if it had no more: later records are not
// read. A halt that never says so changes nothing.
TEST(Satzquelle, EndetWoDerHaltEsSagt) {
  std::string eingabe;
  for (int i = 0; i < 100; ++i) {
    eingabe += "F\na\nb\nc\nd\n1\n";
  }
  for (const std::size_t bisHalt : {std::size_t{3}, std::size_t{1000}}) {
    std::istringstream ein(eingabe);
    Satzquelle quelle(ein, 64);
    std::size_t gefragt = 0;
    quelle.haelt([&gefragt, bisHalt] { return ++gefragt > bisHalt; });
    Satzzeilen satz;
    std::size_t saetze = 0;
    while (quelle.leseSatz(satz)) {
      ++saetze;
    }
    EXPECT_TRUE(quelle.amEnde());
    EXPECT_TRUE(quelle.ausgang().gut());
    if (bisHalt == 3) {
      EXPECT_GT(saetze, 0U);
      EXPECT_LT(saetze, 100U);
      EXPECT_EQ(gefragt, 4U) << "no question after the halt";
    } else {
      EXPECT_EQ(saetze, 100U);
    }
  }
}

// A stream whose reads fail, as a file's do on a broken disk.
class Lesefehlerpuffer : public std::streambuf {
 protected:
  int_type underflow() override {
    errno = EIO;
    throw std::ios_base::failure("Lesefehler");
  }
};

TEST(FuehreAus, NenntDenGrundEinesLesefehlers) {
  Lesefehlerpuffer puffer;
  std::istream ein(&puffer);
  Aufruf aufruf;
  aufruf.eingabe = "-";
  aufruf.ausgabe = "-";
  aufruf.von = formatAusWort("csv");  // no format to be told from the content
  std::ostringstream aus;
  std::ostringstream meldungen;
  EXPECT_EQ(fuehreAus(aufruf, ein, aus, meldungen), kNichtMoeglich);
  EXPECT_EQ(meldungen.str(),
            "vexaro-wandeln: Datei '-' kann nicht gelesen werden: Ein-/Ausgabefehler\n");
  EXPECT_EQ(aus.str(), "");
}

// A question file whose reading fails while the checker reads it: the checker's findings so far,
// then the reason, and nothing written.
TEST(FuehreAus, LesefehlerMittenInDenBefunden) {
  std::string datei = "F\nA\n\nC\nD\n1\n";
  while (datei.size() < (std::size_t{256} << 10U)) {
    datei += "Frage?\nA\nB\nC\nD\n2\n";
  }
  BrichtAb puffer(datei, 4096);
  std::istream ein(&puffer);
  Aufruf aufruf;
  aufruf.eingabe = "-";
  aufruf.ausgabe = "-";
  aufruf.von = formatAusWort("fragen");
  aufruf.nach = formatAusWort("csv");
  std::ostringstream aus;
  std::ostringstream meldungen;
  EXPECT_EQ(fuehreAus(aufruf, ein, aus, meldungen), kNichtMoeglich);
  EXPECT_EQ(meldungen.str(),
            "-:3: Warnung: Antwort 2 ist leer\n"
            "vexaro-wandeln: Datei '-' kann nicht gelesen werden: Ein-/Ausgabefehler\n");
  EXPECT_EQ(aus.str(), "");
}

// A fresh folder for each test, removed after it.
using Ordner = ZwischendateiOrdner;

TEST_F(Ordner, FuehreAusSchreibtNichtsBeiFehlern) {
  const std::filesystem::path eingabe = ordner_ / "t.csv";
  std::ofstream(eingabe, std::ios::binary) << "F;a;b;c;d;1\nG;a;b;c;d;9\n";
  Aufruf aufruf;
  aufruf.eingabe = eingabe.string();
  aufruf.ausgabe = (ordner_ / "fragen.dat").string();
  std::istringstream ein;
  std::ostringstream aus;
  std::ostringstream meldungen;
  EXPECT_EQ(fuehreAus(aufruf, ein, aus, meldungen), kFehlerImInhalt);
  EXPECT_EQ(inhalt(), std::vector<std::string>{"t.csv"});
  EXPECT_NE(meldungen.str().find(":2: Fehler: Loesung \"9\""), std::string::npos);
}

// A name that holds control characters reaches no output raw.
TEST_F(Ordner, NameMitSteuerzeichenErscheintMaskiert) {
  Aufruf aufruf;
  aufruf.eingabe = (ordner_ / "nix\x1B]2;AUCH\x07.dat").string();
  aufruf.ausgabe = (ordner_ / "aus.csv").string();
  std::istringstream ein;
  std::ostringstream aus;
  std::ostringstream meldungen;
  EXPECT_EQ(fuehreAus(aufruf, ein, aus, meldungen), kNichtMoeglich);
  EXPECT_EQ(meldungen.str().find_first_of("\x1B\x07"), std::string::npos);
  EXPECT_NE(meldungen.str().find("nix\\x1B]2;AUCH\\x07.dat' kann nicht gelesen werden: nicht "
                                 "gefunden\n"),
            std::string::npos);
}

// A run of the whole program in the folder: its status, and what it said on standard error.
struct Lauf {
  int status;
  std::string meldungen;
  std::string ausgabe;
};

Lauf fuehreAusMit(const Aufruf& aufruf, const std::string& standardEin = "") {
  std::istringstream ein(standardEin);
  std::ostringstream aus;
  std::ostringstream meldungen;
  const int status = fuehreAus(aufruf, ein, aus, meldungen);
  return {status, meldungen.str(), aus.str()};
}

// An input without a single question gives no file, whatever its format.
TEST_F(Ordner, OhneFrageWirdNichtsGeschrieben) {
  const struct {
    const char* name;
    const char* inhalt;
  } faelle[] = {
      {"leer.csv", ""},
      {"nur-kopf.csv", "Frage;A;B;C;D;Loesung\r\n;;;;;\r\n"},
      {"leer.txt", "\n\n"},
      {"leer.dat", ""},
      {"leerzeile-zuerst.dat", "\nF\na\nb\nc\nd\n1\n"},
  };
  for (const auto& fall : faelle) {
    std::ofstream(ordner_ / fall.name, std::ios::binary) << fall.inhalt;
    Aufruf aufruf;
    aufruf.eingabe = (ordner_ / fall.name).string();
    aufruf.ausgabe = (ordner_ / "aus.dat").string();
    const Lauf lauf = fuehreAusMit(aufruf);
    EXPECT_EQ(lauf.status, kFehlerImInhalt) << fall.name;
    EXPECT_NE(lauf.meldungen.find(aufruf.eingabe + ": Fehler: keine einzige Frage gefunden"),
              std::string::npos)
        << lauf.meldungen;
    EXPECT_FALSE(std::filesystem::exists(ordner_ / "aus.dat")) << fall.name;
  }
}

// Standard input without --von: its content decides, and the choice is said; --von overrides.
TEST_F(Ordner, StandardeingabeNachInhalt) {
  const struct {
    std::string eingabe;
    const Format* von;
    const char* hinweis;  // nullptr: none
    std::string ausgabe;
  } faelle[] = {
      {"Frage,A1,A2,A3,A4,L\n\"Wer?\",a,b,c,d,2\n", nullptr, "Tabelle (csv)",
       "Wer?\na\nb\nc\nd\n2\n"},
      {"F\nA) a\nB) b\nC) c\nD) d\nANSWER: C\n", nullptr, "Aiken-Datei (aiken)", kSatz + "3\n"},
      {kSatz + "4\n", nullptr, "Fragendatei (fragen)", kSatz + "4\n"},
      {"F;a;b;c;d;1\n", formatAusWort("fragen"), nullptr, ""},
  };
  for (const auto& fall : faelle) {
    Aufruf aufruf;
    aufruf.eingabe = "-";
    aufruf.ausgabe = "-";
    aufruf.von = fall.von;
    const Lauf lauf = fuehreAusMit(aufruf, fall.eingabe);
    const std::string hinweis =
        fall.hinweis == nullptr ? std::string()
                                : std::string(
                                      "-: Hinweis: die Standardeingabe wird nach ihrem "
                                      "Inhalt als ") +
                                      fall.hinweis + " gelesen; --von waehlt ein anderes Format\n";
    EXPECT_EQ(lauf.meldungen.substr(0, hinweis.size()), hinweis) << lauf.meldungen;
    if (fall.hinweis != nullptr) {
      EXPECT_EQ(lauf.status, kGeschrieben) << lauf.meldungen;
      EXPECT_EQ(lauf.ausgabe, fall.ausgabe);
    } else {
      // Taken as a question file, as told: one record cut short by the end, no table.
      EXPECT_EQ(lauf.status, kFehlerImInhalt);
      EXPECT_NE(lauf.meldungen.find("-:1: Fehler: die Datei endet mitten in dieser Frage"),
                std::string::npos)
          << lauf.meldungen;
      EXPECT_EQ(lauf.ausgabe, "");
    }
  }
}

// A question file's findings come first, as the checker says them, then the conversion's own
// (here Aiken's refusal of the solution 0 in the first record), whether the checker reads a
// second opening of the file beside the conversion or standard input before it; a file the
// checker refuses gets none of the conversion's findings and none of its count. The checker's
// last finding is at the end of a long file, so that it comes after the conversion's first.
TEST_F(Ordner, BefundeDesPrueferKommenZuerst) {
  std::string mitte;
  for (int i = 0; i < 20000; ++i) {
    mitte += "Frage?\nA\nB\nC\nD\n2\n";
  }
  const std::string erste = "Erste?\nA\nB\nC\nD\nkeine\n";
  const std::string warnung6 =
      ":6: Warnung: Loesung \"keine\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
      "ist keine Antwort richtig\n";
  const std::string fehler6 =
      ":6: Fehler: Loesung \"keine\": das Spiel liest 0; Aiken kennt nur A bis D, also 1 bis 4\n";
  // The checker's findings at the file's end, and how a refused run ends.
  const std::string punkte =
      ":120012: Warnung: Loesung \"3 Punkte\": das Spiel liest sie als 3; schreiben Sie nur 3\n";
  const std::string abgeschnitten =
      ":120007: Fehler: die Datei endet mitten in dieser Frage (3 von 6 Zeilen); das Spiel stellt "
      "sie mit leeren Antworten und Loesung 0\n";
  const std::string nichtGeschrieben = "1 Fehler; 'AUS' wird nicht geschrieben\n";
  const struct {
    const char* name;
    std::string ende;  // of the file, after its long middle
    const char* nach;
    std::vector<std::string> befunde;  // each after the input's name
    std::string schluss;               // after "vexaro-wandeln: "
    int status;
    const char* ordner;  // of the output, in the test's folder: "fehlt/" is none
  } faelle[] = {
      {"warnung",
       "Letzte?\nA\nB\nC\nD\n3 Punkte\n",
       "aiken",
       {warnung6, punkte, fehler6},
       nichtGeschrieben,
       kFehlerImInhalt,
       ""},
      {"abgeschnitten",
       "Letzte?\nA\nB\n",
       "aiken",
       {warnung6, abgeschnitten},
       nichtGeschrieben,
       kFehlerImInhalt,
       ""},
      // No finding of the conversion's own: the checker's Fehler alone refuses the file.
      {"abgeschnitten-tabelle",
       "Letzte?\nA\nB\n",
       "csv",
       {warnung6, abgeschnitten},
       nichtGeschrieben,
       kFehlerImInhalt,
       ""},
      // Nor does an output that cannot be made: the file is refused before that.
      {"abgeschnitten-ohne-ordner",
       "Letzte?\nA\nB\n",
       "csv",
       {warnung6, abgeschnitten},
       nichtGeschrieben,
       kFehlerImInhalt,
       "fehlt/"},
      {"geschrieben",
       "Letzte?\nA\nB\nC\nD\n3 Punkte\n",
       "csv",
       {warnung6, punkte},
       "20002 Fragen nach 'AUS' geschrieben\n",
       kGeschrieben,
       ""},
  };
  for (const auto& fall : faelle) {
    const std::string inhalt = erste + mitte + fall.ende;
    const std::filesystem::path eingabe = ordner_ / (std::string(fall.name) + ".dat");
    std::ofstream(eingabe, std::ios::binary) << inhalt;
    for (const bool ausDatei : {true, false}) {
      Aufruf aufruf;
      aufruf.eingabe = ausDatei ? eingabe.string() : "-";
      aufruf.von = formatAusWort("fragen");
      aufruf.nach = formatAusWort(fall.nach);
      aufruf.ausgabe = (ordner_ / (std::string(fall.ordner) + fall.name +
                                   (ausDatei ? "-a." : "-b.") + fall.nach))
                           .string();
      const Lauf lauf = fuehreAusMit(aufruf, ausDatei ? "" : inhalt);
      std::string erwartet;
      for (const std::string& befund : fall.befunde) {
        erwartet += aufruf.eingabe + befund;
      }
      std::string schluss = fall.schluss;
      schluss.replace(schluss.find("AUS"), 3, aufruf.ausgabe);
      erwartet += "vexaro-wandeln: " + schluss;
      EXPECT_EQ(lauf.meldungen, erwartet) << fall.name << (ausDatei ? " (file)" : " (stdin)");
      EXPECT_EQ(lauf.status, fall.status) << fall.name;
      EXPECT_EQ(std::filesystem::exists(aufruf.ausgabe), fall.status == kGeschrieben) << fall.name;
    }
  }
}

// Output is written in full to a file and to standard output, however many blocks the copy from
// the temporary file takes: a table with a byte order mark (UTF-8 in, blocks of a mebibyte) and
// Aiken from Windows-1252 (converted on the way, blocks of 64 KiB). The conversion in memory,
// which takes no temporary file, says what is due.
TEST_F(Ordner, AusgabeUeberVieleBloeckeGanz) {
  const struct {
    std::string satz;
    const Format* nach;
    const char* datei;
    std::size_t mindestens;  // bytes of output, more than one block
  } faelle[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e?\na\nb\nc\nd\n2\n",
       formatAusWort("csv"), "aus.csv", std::size_t{3} << 20U},
      {"Gr\xFC\xDF"
       "e?\na\nb\nc\nd\n2\n",
       formatAusWort("aiken"), "aus.txt", std::size_t{200} << 10U},
  };
  for (const auto& fall : faelle) {
    std::string eingabe;
    while (eingabe.size() < fall.mindestens) {
      eingabe += fall.satz;
    }
    const std::filesystem::path quelle = ordner_ / "fragen.dat";
    std::ofstream(quelle, std::ios::binary) << eingabe;
    Auftrag auftrag;
    auftrag.von = formatAusWort("fragen");
    auftrag.nach = fall.nach;
    const Gewandelt soll = wandleImSpeicher(eingabe, auftrag, std::size_t{64} << 10U);
    ASSERT_EQ(soll.fehler, 0U) << soll.meldungen;
    const std::string erwartet = (soll.ergebnis.bom ? std::string(kBom) : "") + soll.ausgabe;
    ASSERT_GT(erwartet.size(), fall.mindestens);

    for (const std::string& ausgabe : {std::string("-"), (ordner_ / fall.datei).string()}) {
      Aufruf aufruf;
      aufruf.eingabe = quelle.string();
      aufruf.ausgabe = ausgabe;
      aufruf.nach = fall.nach;
      const Lauf lauf = fuehreAusMit(aufruf);
      EXPECT_EQ(lauf.status, kGeschrieben) << lauf.meldungen;
      const std::string geschrieben = ausgabe == "-" ? lauf.ausgabe : lies(ausgabe);
      EXPECT_EQ(geschrieben.size(), erwartet.size()) << fall.datei << " nach " << ausgabe;
      EXPECT_TRUE(geschrieben == erwartet) << fall.datei << " nach " << ausgabe;
    }
  }
}

// The input is never the output: not by its own name, nor through a hard or symbolic link, not
// even with -f.
TEST_F(Ordner, EingabeIstNieAusgabe) {
  const std::filesystem::path tabelle = ordner_ / "t.csv";
  std::ofstream(tabelle, std::ios::binary) << "F;a;b;c;d;1\n";
  std::error_code fehler;
  std::filesystem::create_hard_link(tabelle, ordner_ / "hart.csv", fehler);
  std::vector<std::pair<std::string, std::string>> paare = {{"t.csv", "t.csv"},
                                                            {"./t.csv", "t.csv"}};
  if (!fehler) {
    paare.emplace_back("hart.csv", "t.csv");
  }
  std::filesystem::create_symlink("t.csv", ordner_ / "link.csv", fehler);
  if (!fehler) {
    paare.emplace_back("link.csv", "t.csv");
  }
  for (const auto& [eingabe, ausgabe] : paare) {
    Aufruf aufruf;
    aufruf.eingabe = (ordner_ / eingabe).string();
    aufruf.ausgabe = (ordner_ / ausgabe).string();
    aufruf.ersetzen = true;
    aufruf.nach = formatAusWort("fragen");
    const Lauf lauf = fuehreAusMit(aufruf);
    EXPECT_EQ(lauf.status, kNichtMoeglich) << eingabe;
    EXPECT_EQ(lauf.meldungen, "vexaro-wandeln: EINGABE und AUSGABE sind dieselbe Datei ('" +
                                  aufruf.ausgabe + "'); die Eingabe wird nie ueberschrieben\n");
    EXPECT_EQ(lies(tabelle), "F;a;b;c;d;1\n");
  }
}

// Only a regular file is replaced, even with -f: a device such as /dev/null would become a file
// by the rename. A link stands in for it here, so that a broken guard harms nothing. What can
// never be replaced is said at once, without the advice to use -f.
TEST_F(Ordner, ErsetztNurRegulaereDateien) {
  std::ofstream(ordner_ / "ziel.dat", std::ios::binary) << "alt";
  std::error_code fehler;
  std::filesystem::create_symlink("ziel.dat", ordner_ / "link.dat", fehler);
  if (fehler) {
    GTEST_SKIP() << "no symbolic links here";
  }
  const std::filesystem::path eingabe = ordner_ / "t.csv";
  std::ofstream(eingabe, std::ios::binary) << "F;a;b;c;d;1\n";
  std::filesystem::create_directory(ordner_ / "ordner.dat");
  for (const bool ersetzen : {false, true}) {
    for (const auto& [name, grund] :
         {std::pair<std::string, std::string>{"link.dat",
                                              "ist ein symbolischer Link; ersetzt wird "
                                              "nur eine regulaere Datei"},
          {"ordner.dat", "ist ein Ordner"}}) {
      Aufruf aufruf;
      aufruf.eingabe = eingabe.string();
      aufruf.ausgabe = (ordner_ / name).string();
      aufruf.ersetzen = ersetzen;
      const Lauf lauf = fuehreAusMit(aufruf);
      EXPECT_EQ(lauf.status, kNichtMoeglich);
      EXPECT_EQ(lauf.meldungen, "vexaro-wandeln: Datei '" + aufruf.ausgabe +
                                    "' kann nicht geschrieben werden: " + grund + "\n");
    }
  }
  EXPECT_TRUE(std::filesystem::is_symlink(ordner_ / "link.dat"));
  EXPECT_EQ(lies(ordner_ / "ziel.dat"), "alt");
  EXPECT_EQ(inhalt(), (std::vector<std::string>{"link.dat", "ordner.dat", "t.csv", "ziel.dat"}));
}

// A question file gets the checker's findings, word for word, line for line, from a file and
// from a pipe (also one longer than the MiB the checker keeps in memory, and one whose encoding
// makes the checker read it twice); a Fehler among them stops the conversion, warnings do not.
TEST(BefundeDesPruefers, DieselbenWorteFuerDieselbenZeilen) {
  const std::string satz = "F\na\nb\nc\nd\n1\n";
  std::string lang;
  for (int i = 0; i < 100000; ++i) {  // 1.2 MB: past the MiB a pipe keeps in memory
    lang += satz;
  }
  const struct {
    const char* name;
    std::string datei;
    bool fehler;
  } faelle[] = {
      {"verrutscht", "F1\na\nb\nc\n1\nF2\na\nb\nc\nd\n2\nF3\na\nb\nc\nd\n3\n4\n", true},
      {"zeile_zu_viel", satz + "X\n" + satz + "F\na\nb\nc\nd\n", true},
      {"abgeschnitten", satz + "F\na\n", true},
      {"leere_antwort_und_rest", "F\na\n\nc\nd\n1\n\nx\n", false},
      {"windows1252_steuerzeichen_cr",
       "Gr\xFC\xDF"
       "e\na\x1B\nb\rc\nc\nd\n2\n",
       false},
      {"nur_byte_order_mark", "\xEF\xBB\xBF\na\nb\nc\nd\n1\n", false},
      {"lang_windows1252_am_ende", lang + "K\xF6ln\na\nb\nc\nd\n03\n", false},
      {"lang_verrutscht_am_ende", lang + "F\na\nb\nc\n1\n" + satz, true},
  };
  for (const auto& fall : faelle) {
    std::ostringstream bericht;
    Ausgang egal;
    std::istringstream datei(fall.datei);
    pruefeFragendatei(datei, "-", bericht, egal);
    // The checker's findings: its report without the last line, the number of questions.
    std::string befunde = bericht.str();
    befunde.erase(befunde.rfind("-: das Spiel laedt"));
    std::optional<std::string> vorige;
    for (const Lesart lesart : {Lesart::wieDatei, Lesart::wieRohr}) {
      Speicherpuffer puffer(fall.datei, lesart);
      std::istream ein(&puffer);
      std::ostringstream aus;
      std::ostringstream meldungen;
      Aufruf aufruf;
      aufruf.eingabe = "-";
      aufruf.ausgabe = "-";
      aufruf.von = formatAusWort("fragen");
      aufruf.nach = formatAusWort("csv");
      const int status = fuehreAus(aufruf, ein, aus, meldungen);
      const std::string text = meldungen.str();
      const std::size_t eigene = text.rfind("vexaro-wandeln: ");
      ASSERT_NE(eigene, std::string::npos) << fall.name;
      EXPECT_EQ(text.substr(0, eigene), befunde) << fall.name;
      EXPECT_FALSE(befunde.empty()) << fall.name;
      EXPECT_EQ(status, fall.fehler ? kFehlerImInhalt : kGeschrieben) << fall.name;
      EXPECT_EQ(aus.str().empty(), fall.fehler) << fall.name;
      if (vorige) {
        EXPECT_EQ(aus.str(), *vorige) << fall.name;
      }
      vorige = aus.str();
    }
  }
}

}  // namespace
