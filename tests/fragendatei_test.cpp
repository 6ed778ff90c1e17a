// SPDX-License-Identifier: MIT
// The question file (fragendatei.h): read as the game loads it, and its round trips through a
// table and Aiken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/lader.h"
#include "speicherpuffer.h"
#include "text/kodierung.h"
#include "wandeltest.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

// A question file is read as the game loads it: the same records, the same end of the list,
// findings on lines that exist, in the checker's words.
class FragendateiEin : public testing::TestWithParam<Fall> {};

TEST_P(FragendateiEin, WieDasSpielLaedt) {
  const Fall& fall = GetParam();
  const Gewandelt gewandelt =
      wandleText(fall.eingabe, formatAusWort("fragen"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, fall.meldungen);
  if (gewandelt.fehler == 0) {
    EXPECT_EQ(gewandelt.ausgabe, fall.ausgabe);
  }
  Speicherpuffer puffer(fall.eingabe);
  std::istream quelle(&puffer);
  Katalog katalog;
  leseFragen(quelle, katalog);
  if (gewandelt.fehler == 0) {
    EXPECT_EQ(gewandelt.ergebnis.fragen, katalog.size());
  }
}

const std::string kRest = "folgenden 6 Zeilen\n";
const std::string kMitMarke =
    "t:1: Hinweis: Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt "
    "die Marke auf dem Terminal nicht\n";

INSTANTIATE_TEST_SUITE_P(
    Faelle, FragendateiEin,
    testing::Values(
        Fall{"leer", "", "", "t:1: Warnung: die Datei ist leer; das Spiel laedt keine Frage\n"},
        Fall{"ganz", kSatz + "1\n" + kSatz + "2", kSatz + "1\n" + kSatz + "2", ""},
        Fall{"crlf", "F\r\na\r\nb\r\nc\r\nd\r\n1\r\n", kSatz + "1\n", ""},
        // A record larger than the output's block is written piece by piece, between others.
        Fall{"satz_groesser_als_ein_block",
             kSatz + "1\n" + std::string(300000, 'x') + "\na\nb\nc\nd\n2\n" + kSatz + "3\n",
             kSatz + "1\n" + std::string(300000, 'x') + "\na\nb\nc\nd\n2\n" + kSatz + "3\n", ""},
        Fall{"nur_byte_order_mark_ist_eine_frage",
             "\xEF\xBB\xBF\nA1\nA2\nA3\nA4\n1\nZweite Frage?\nB1\nB2\nB3\nB4\n2\n",
             "\xEF\xBB\xBF\nA1\nA2\nA3\nA4\n1\nZweite Frage?\nB1\nB2\nB3\nB4\n2\n",
             "t:1: Warnung: die Zeile enthaelt nur eine Byte-Order-Mark; das Spiel stellt sie als "
             "leere Frage\n" +
                 kMitMarke},
        Fall{"byte_order_mark_gehoert_nicht_zur_frage", "\xEF\xBB\xBF" + kSatz + "1\n",
             kSatz + "1\n", kMitMarke},
        Fall{"rest_mit_text", kSatz + "1\n\n" + kSatz + "2\n", kSatz + "1\n",
             "t:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf "
             "und uebergeht die " +
                 kRest},
        Fall{"rest_nach_crlf", kSatz + "1\n\r\n\r\nx", kSatz + "1\n",
             "t:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf "
             "und uebergeht die folgenden 2 Zeilen\n"},
        Fall{"rest_nur_leer", kSatz + "1\n\n\r\n\n", kSatz + "1\n", ""},
        Fall{"erste_zeile_leer", "\n" + kSatz + "1\n", "",
             "t:1: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf "
             "und uebergeht die " +
                 kRest},
        Fall{"abgeschnitten_mitten_in_zeile", kSatz + "1\nG\na", "",
             "t:7: Fehler: die Datei endet mitten in dieser Frage (2 von 6 Zeilen); das Spiel "
             "stellt sie mit leeren Antworten und Loesung 0\n"},
        Fall{"abgeschnitten_nach_zeilenende", "F\na\n\n", "",
             "t:1: Fehler: die Datei endet mitten in dieser Frage (3 von 6 Zeilen); das Spiel "
             "stellt sie mit leeren Antworten und Loesung 0\n"
             "t:3: Warnung: Antwort 2 ist leer\n"}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// Question files the game loads whole (LF line ends, no byte order mark) give the same bytes
// after a trip through a table, and through Aiken where no question starts like a choice and no
// text is empty (Aiken cannot carry one).
TEST(Rundreise, FragendateiBleibtByteFuerByte) {
  const std::vector<std::string> dateien = {
      "",
      kSatz + "1\n",
      kSatz + "4",
      "F; mit \"Zitat\"\n a \n\tb\t\nc,d\n\n3\n" + kSatz + "2\n",
      "mit\rCR mitten\nK\xF6ln\n\x80\n\"\n'\n1\n",
      "ANSWER: nur im Text der Antwort?\nA) a\nB.\nc\nd\n2\n",
  };
  for (const std::string& datei : dateien) {
    const Gewandelt tabelle = wandleText(datei, formatAusWort("fragen"), formatAusWort("csv"));
    const Gewandelt zurueck =
        wandleText(tabelle.ausgabe, formatAusWort("csv"), formatAusWort("fragen"));
    EXPECT_EQ(zurueck.ausgabe, datei) << tabelle.ausgabe;
    // Aiken is written as UTF-8: a Windows-1252 file comes back converted.
    const Gewandelt aiken = wandleText(datei, formatAusWort("fragen"), formatAusWort("aiken"));
    const Gewandelt vonAiken =
        wandleText(aiken.ausgabe, formatAusWort("aiken"), formatAusWort("fragen"));
    if (datei.rfind("ANSWER:", 0) != 0 && datei.find("\n\n") == std::string::npos) {
      EXPECT_EQ(aiken.fehler, 0U) << aiken.meldungen;
      EXPECT_EQ(vonAiken.ausgabe, nachUtf8(datei, erkenneKodierung(datei).kodierung))
          << aiken.ausgabe;
    }
  }
}

}  // namespace
