// SPDX-License-Identifier: MIT
// The table (tabelle.h): its reader on a table of cases into a question file, its writer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/lader.h"
#include "speicherpuffer.h"
#include "wandeltest.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

class TabelleNachFragen : public testing::TestWithParam<Fall> {};

TEST_P(TabelleNachFragen, GibtFragendateiOderMeldetReihe) {
  pruefeNachFragen(formatAusWort("csv"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TabelleNachFragen,
    testing::Values(
        Fall{"semikolon", "F;a;b;c;d;2\n", kSatz + "2\n", ""},
        Fall{"komma_crlf", "F,a,b,c,d,3\r\nG,e,f,g,h,4\r\n", kSatz + "3\nG\ne\nf\ng\nh\n4\n", ""},
        Fall{"tabulator", "F\ta\tb\tc\td\t4\n", kSatz + "4\n", ""},
        Fall{"anfuehrung", "\"F;\"\"x\"\"\";a;\"b,c\";c;d;1\n", "F;\"x\"\na\nb,c\nc\nd\n1\n", ""},
        Fall{"komma_in_anfuehrung_bestimmt_nicht", "\"a,b\",x,y,z,w,1\n", "a,b\nx\ny\nz\nw\n1\n",
             ""},
        Fall{"kopf_uebersprungen", "Frage;A1;A2;A3;A4;L\xC3\xB6sung\nF;a;b;c;d;1\n", kSatz + "1\n",
             ""},
        Fall{"buchstaben", "F;a;b;c;d;C\nF;a;b;c;d;b\n", kSatz + "3\n" + kSatz + "2\n", ""},
        Fall{"bom_entfernt",
             "\xEF\xBB\xBF"
             "F;a;b;c;d;1\n",
             kSatz + "1\n", ""},
        Fall{"leere_reihen", "\n;;;;;\r\nF;a;b;c;d;1\n\n", kSatz + "1\n", ""},
        Fall{"viele_leere_zellen_am_ende",
             "F;a;b;c;d;1" + std::string(100, ';') + "\nF;a;b;c;d;2" + std::string(100, ';') + "\n",
             kSatz + "1\n" + kSatz + "2\n", ""},
        Fall{"ohne_letztes_zeilenende", "F;a;b;c;d;1", kSatz + "1", ""},
        Fall{"bytes_bleiben", "K\xF6ln \x80;a;b;c;d;1\n", "K\xF6ln \x80\na\nb\nc\nd\n1\n", ""},
        // The game reads a file with one byte that is no UTF-8 all as Windows-1252.
        Fall{"zwei_kodierungen", "Was ist gr\xC3\xBCn?;a;b;c;d;1\nWas ist gr\xFCn?;a;b;c;d;1\n", "",
             "t:2: Fehler: die Datei mischt zwei Kodierungen: Zeile 1 ist UTF-8, diese Zeile "
             "nicht; bitte die Datei als UTF-8 speichern\n"},
        Fall{"erst_windows_1252_dann_utf8",
             "Was ist gr\xFCn?;a;b;c;d;1\nF;a;b;c;d;1\nWas ist gr\xC3\xBCn?;a;b;c;d;1\n", "",
             "t:3: Fehler: die Datei mischt zwei Kodierungen: Zeile 1 ist nicht UTF-8, diese Zeile "
             "schon; bitte die Datei als UTF-8 speichern\n"},
        // The last line, without a line end, counts for the verdict like every other.
        Fall{"windows_1252_erst_in_der_letzten_zeile",
             "Was ist gr\xC3\xBCn?;a;b;c;d;1\nF;a;b;c;d;1\nWas ist gr\xFCn?;a;b;c;d;1", "",
             "t:3: Fehler: die Datei mischt zwei Kodierungen: Zeile 1 ist UTF-8, diese Zeile "
             "nicht; bitte die Datei als UTF-8 speichern\n"},
        Fall{"beide_kodierungen_in_einer_zeile", "gr\xC3\xBCn oder gr\xFCn?;a;b;c;d;1\n", "",
             "t:1: Fehler: die Datei mischt zwei Kodierungen: diese Zeile ist teils UTF-8, teils "
             "nicht; bitte die Datei als UTF-8 speichern\n"},
        Fall{"leerraum_bleibt", " F \t;a;b;c;d;1\n", " F \t\na\nb\nc\nd\n1\n", ""},
        Fall{"cr_mitten_in_zelle", "F\rG;a;b;c;d;1\n", "F\rG\na\nb\nc\nd\n1\n", ""},
        Fall{"text_nach_anfuehrung", "\"ab\"c;a;b;c;d;1\n", "abc\na\nb\nc\nd\n1\n", ""},
        // A quote inside a cell that does not start with one is a character like any other.
        Fall{"anfuehrung_mitten_in_zelle", "a\"b\";x;y;z;w;1\nF;a\"b\"c;y;z;w;1\n",
             "a\"b\"\nx\ny\nz\nw\n1\nF\na\"b\"c\ny\nz\nw\n1\n", ""},
        Fall{"leere_antworten", "F;;b;c;;1\n", "F\n\nb\nc\n\n1\n",
             "t:1: Warnung: Antwort 1 ist leer\nt:1: Warnung: Antwort 4 ist leer\n"},
        Fall{"kommas_in_der_frage_bestimmen_nicht",
             "Wer, wie, was, wieso, weshalb, warum;a;b;c;d;1\n",
             "Wer, wie, was, wieso, weshalb, warum\na\nb\nc\nd\n1\n", ""},
        Fall{"fuenf_zellen_und_eine", "F;a;b;c;d;1\nF;a;b;c;1\nG\n", "",
             "t:2: Fehler: die Zeile hat 5 Zellen statt 6 (Frage, 4 Antworten, Loesung)\n"
             "t:3: Fehler: die Zeile hat 1 Zelle statt 6 (Frage, 4 Antworten, Loesung)\n"},
        Fall{"sieben_zellen", "F;a;b;c;d;1;x\n", "",
             "t:1: Fehler: die Zeile hat 7 Zellen statt 6 (Frage, 4 Antworten, Loesung)\n"},
        Fall{"leere_frage", "F;a;b;c;d;1\n;a;b;c;d;1\n", "",
             "t:2: Fehler: die Frage ist leer; in einer Fragendatei beendet eine leere Frage die "
             "Liste\n"},
        Fall{"loesung_falsch", "F;a;b;c;d;1\nF;a;b;c;d;5\nF;a;b;c;d; 3\nF;a;b;c;d;E\n", "",
             "t:2: Fehler: Loesung \"5\"" + kKeineLoesung + "\nt:3: Fehler: Loesung \" 3\"" +
                 kKeineLoesung + "\nt:4: Fehler: Loesung \"E\"" + kKeineLoesung + "\n"},
        Fall{"zeilenumbruch_in_zelle", "\"F\nG\";a;b;c;d;1\nH;a;b;c;d;0\n", "",
             "t:1: Fehler: Spalte A (die Frage) enthaelt einen Zeilenumbruch; eine Fragendatei "
             "kann keinen halten\nt:2: Fehler: Loesung \"0\"" +
                 kKeineLoesung + "\n"},
        // The line break of one row is none of the next, a long one cut in one walk.
        Fall{"zeilenumbruch_nur_in_seiner_reihe",
             "F;a;b;c;d;1\n\"x\ny\";a;b;c;d;1\nEine lange Frage;a;b;c;d;2\nG;a;b;c;d;3\n", "",
             "t:2: Fehler: Spalte A (die Frage) enthaelt einen Zeilenumbruch; eine Fragendatei "
             "kann keinen halten\n"},
        Fall{"anfuehrung_offen", "F;a;b;c;d;1\nF;\"a;b;c;d;1\nG;a;b;c;d;1\n", "",
             "t:2: Fehler: das Anfuehrungszeichen in Spalte B wird bis zum Dateiende nicht "
             "geschlossen\n"},
        Fall{"steuerzeichen_sichtbar", "F;a;b;c;d;\x1B[2J\r\n", "",
             "t:1: Fehler: Loesung \"\\x1B[2J\"" + kKeineLoesung + "\n"},
        // The delimiter comes from the first row, outside its quotes.
        Fall{"trenner_in_zitierter_erster_zelle", "\"a;b;c;d;e;f\",A,B,C,D,1\n",
             "a;b;c;d;e;f\nA\nB\nC\nD\n1\n", ""},
        Fall{"semikolon_in_erster_zelle_einer_tab_tabelle", "Was ist a;b?\ta\tb\tc\td\t1\n",
             "Was ist a;b?\na\nb\nc\nd\n1\n", ""},
        Fall{"trennerzeile", "sep=,\nF;1;2;3;4;5,a,b,c,d,1\n", "F;1;2;3;4;5\na\nb\nc\nd\n1\n", ""},
        Fall{"trennerzeile_nach_bom_und_kopf",
             "\xEF\xBB\xBFSEP=\t\nFrage\tA\tB\tC\tD\tL\nF;x\ta\tb\tc\td\t4\n",
             "F;x\na\nb\nc\nd\n4\n", ""},
        // A spreadsheet program writes every column of the used range, also empty ones.
        Fall{"leere_zellen_am_ende", "Wie?;a;b;c;d;1;;\n;;;;;;;\nWo?;a;b;c;d;2;;\n",
             "Wie?\na\nb\nc\nd\n1\nWo?\na\nb\nc\nd\n2\n", ""},
        Fall{"ohne_kopf_volle_siebte_zelle", "Wie?;a;b;c;d;1;;\nWo?;a;b;c;d;2;x;\n", "",
             "t:2: Fehler: die Zeile hat 7 Zellen statt 6 (Frage, 4 Antworten, Loesung)\n"},
        Fall{"spalten_nach_namen",
             "Nr;Frage;Richtige Antwort;Antwort A;Antwort B;Antwort C;Antwort D;Notiz\n"
             "1;F;c;a;b;c;d;leicht\n2;G;Antwort D;a;b;c;Antwort D;\n",
             kSatz + "3\nG\na\nb\nc\nAntwort D\n4\n",
             "t:1: Hinweis: Spalte A \"Nr\" wird nicht uebernommen\n"
             "t:1: Hinweis: Spalte H \"Notiz\" wird nicht uebernommen\n"},
        Fall{"namen_in_jeder_schreibung",
             "L\xC3\x96SUNG;antwort_4;ANTWORT-3;Auswahl B;A;FRAGE\n1;d;c;b;a;F\n", kSatz + "1\n",
             ""},
        Fall{"namen_zitiert_und_englisch",
             "\"Correct answer\",\"answer 4\",\"Option C\",\"answer2\",\"Antwort 1\",\"Question\"\n"
             "B,d,c,b,a,F\n",
             kSatz + "2\n", ""},
        Fall{"namen_windows_1252", "Frage;A;B;C;D;L\xF6sung\nF;a;b;c;d;2\n", kSatz + "2\n", ""},
        Fall{"kopf_mit_leeren_spalten",
             "Frage;A;B;C;D;L\xC3\xB6sung;;\nF;a;b;c;d;1;;\nG;a;b;c;d;2;;Quelle\n"
             "H;a;b;c;d;3\nI;a;b;c;d;4;;Quelle\n",
             kSatz + "1\nG\na\nb\nc\nd\n2\nH\na\nb\nc\nd\n3\nI\na\nb\nc\nd\n4\n",
             "t:3: Hinweis: Spalte H hat keinen Namen in der Kopfzeile und wird nicht "
             "uebernommen\n"},
        // A first row of data may hold a header's words: it is one only when it names both the
        // question and the right answer.
        Fall{"richtig_als_antwort_ist_kein_kopf", "Stimmt das?;Richtig;Falsch;Vielleicht;Nie;1\n",
             "Stimmt das?\nRichtig\nFalsch\nVielleicht\nNie\n1\n", ""},
        // Parts without a known name keep their place, as in a table without names.
        Fall{"kopf_mit_unbekannten_namen",
             "Frage;Antwort;Antwort;Antwort;Antwort;Loesung\nF;a;b;c;d;4\n", kSatz + "4\n", ""},
        Fall{"kopf_ohne_spalte", "Nr;Frage;Ant1;Ant2;Ant3;Ant4;Loesung\n1;F;a;b;c;d;1\n", "",
             "t:1: Fehler: die Kopfzeile hat keine Spalte fuer Antwort 1; so darf sie heissen: "
             "Antwort 1, Auswahl 1, Answer 1, Option 1, Antwort A, A (auch mit einer Anmerkung in "
             "Klammern oder nach -)\n"},
        Fall{"kopf_doppelt", "Frage;A;B;C;D;Loesung;Frage\nF;a;b;c;d;1;G\n", "",
             "t:1: Fehler: Spalte G \"Frage\" nennt wie Spalte A die Frage; nur eine Spalte darf "
             "so heissen\n"},
        // Names as templates write them: a note in brackets or after a dash.
        Fall{"namen_mit_anmerkung",
             "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;L\xC3\xB6sung (1-4);Bemerkung\n"
             "F;a;b;c;d;2;leicht\n",
             kSatz + "2\n", "t:1: Hinweis: Spalte G \"Bemerkung\" wird nicht uebernommen\n"},
        Fall{"anmerkung_in_eckigen_klammern",
             "Antwort 4 [kurz];Frage;Antwort 1;Antwort 2;Antwort 3;Loesung\nd;F;a;b;c;2\n",
             kSatz + "2\n", ""},
        Fall{"vorlage_einer_quizplattform",
             "Question - max 120 characters;Answer 1 - max 75 characters;Answer 2 - max 75 "
             "characters;Answer 3 - max 75 characters;Answer 4 - max 75 characters;Time limit "
             "(sec) \xE2\x80\x93 5, 10, 20\xE2\x80\xA6;Correct answer(s) - choose at least one\n"
             "F;a;b;c;d;20;3\n",
             kSatz + "3\n",
             "t:1: Hinweis: Spalte F \"Time limit (sec) \xE2\x80\x93 5, 10, 20\xE2\x80\xA6\" "
             "wird nicht uebernommen\n"},
        // A column about time or points never stands for the right answer, also where a table
        // without names has it.
        Fall{"punkte_sind_keine_loesung",
             "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Punkte\n"
             "F;a;b;c;d;2\n",
             "",
             "t:1: Fehler: die Kopfzeile hat keine Spalte fuer die Loesung; so darf sie heissen: "
             "Loesung, Richtig, Richtige Antwort, Korrekt, Korrekte Antwort, Solution, Correct, "
             "Correct answer (auch mit einer Anmerkung in Klammern oder nach -)\n"},
        Fall{"antworten_benannt_ohne_loesung",
             "Nr;Antwort 1;Antwort 2;Antwort 3;Antwort 4\n1;a;b;c;d\n", "",
             "t:1: Fehler: die Kopfzeile hat keine Spalte fuer die Loesung; so darf sie heissen: "
             "Loesung, Richtig, Richtige Antwort, Korrekt, Korrekte Antwort, Solution, Correct, "
             "Correct answer (auch mit einer Anmerkung in Klammern oder nach -)\n"},
        // A row of answer names with a right answer of its own is a question.
        Fall{"antwortnamen_mit_loesung_sind_eine_frage",
             "Welche?;Antwort 1;Antwort 2;Antwort 3;Antwort 4;2\n",
             "Welche?\nAntwort 1\nAntwort 2\nAntwort 3\nAntwort 4\n2\n", ""},
        Fall{"kopf_beginnt_mit_loesung",
             "Korrekte Antwort;Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4\n2;F;a;b;c;d\n",
             kSatz + "2\n", ""},
        // A cell of a left-out column may hold anything, line breaks too.
        Fall{"zeilenumbruch_in_ausgelassener_spalte",
             "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;L\xC3\xB6sung;Bemerkung\n"
             "F;a;b;c;d;1;\"erst\r\ndann \"\"x\"\"\n\nzuletzt\"\nG;a;b;c;d;2;\n",
             kSatz + "1\nG\na\nb\nc\nd\n2\n",
             "t:1: Hinweis: Spalte G \"Bemerkung\" wird nicht uebernommen\n"},
        Fall{"zeilenumbruch_vor_den_teilen",
             "Notiz;Frage;A;B;C;D;Loesung\n\"x\ny\";F;a;b;c;d;4\n\"\n\";\"G\nH\";a;b;c;d;1\n", "",
             "t:1: Hinweis: Spalte A \"Notiz\" wird nicht uebernommen\n"
             "t:3: Fehler: Spalte B (die Frage) enthaelt einen Zeilenumbruch; eine Fragendatei "
             "kann keinen halten\n"},
        Fall{"reihe_kuerzer_oder_laenger_als_kopf",
             "Nr;Frage;A;B;C;D;Loesung\n1;F;a;b;c;d\n2;F;a;b;c;d;1\n3;F;a;b;c;d;1;x\n", "",
             "t:1: Hinweis: Spalte A \"Nr\" wird nicht uebernommen\n"
             "t:2: Fehler: die Zeile hat 6 Zellen, die Kopfzeile 7\n"
             "t:4: Fehler: die Zeile hat 8 Zellen, die Kopfzeile 7\n"},
        Fall{"loesung_als_text",
             "Hauptstadt?;Berlin;Bonn;K\xC3\xB6ln;Wien;Berlin\nF;x; Bonn ;y;z;Bonn \n",
             "Hauptstadt?\nBerlin\nBonn\nK\xC3\xB6ln\nWien\n1\nF\nx\n Bonn \ny\nz\n2\n", ""},
        // (A first row whose solution is a word is a header, as ever: here it is right.)
        Fall{"loesung_als_text_keine_oder_zwei",
             "F;a;b;c;d;1\nF;a;b;c;d;e\nG;x;y;x;z;x\nH;a;b;c;d;\n", "",
             "t:2: Fehler: Loesung \"e\"" + kKeineLoesung +
                 "\nt:3: Fehler: Loesung \"x\" ist der Text von mehr als einer Antwort; welche ist "
                 "richtig?\nt:4: Fehler: Loesung \"\"" +
                 kKeineLoesung + "\n"},
        Fall{"loesung_zahl_und_text", "Wie viel ist 2+2?;4;3;2;1;1\n",
             "Wie viel ist 2+2?\n4\n3\n2\n1\n1\n",
             "t:1: Warnung: Loesung \"1\" gilt als Antwort 1, ist aber der Text von Antwort 4\n"},
        // Rows longer than a step of the walk over a row: a quote after its first sixteen bytes
        // starts a quoted cell, or stays where a cell does not start with it.
        Fall{"lange_reihe_anfuehrung_hinter_dem_ersten_schritt",
             "Eine recht lange Frage ohne Zeichen;\"a;1\";b;c;d;2\n",
             "Eine recht lange Frage ohne Zeichen\na;1\nb\nc\nd\n2\n", ""},
        Fall{"anfuehrung_mitten_in_langer_zelle",
             "Eine lange Frage mit \"Zitat\" darin;a;b;c;d;1\n",
             "Eine lange Frage mit \"Zitat\" darin\na\nb\nc\nd\n1\n", ""},
        Fall{"lange_reihe_zitierte_zellen",
             "Eine Frage, lang genug fuer zwei Schritte;Antwort eins;\"Antwort "
             "\"\"zwei\"\"\";c;d;\"4\"\n",
             "Eine Frage, lang genug fuer zwei Schritte\nAntwort eins\nAntwort \"zwei\"\nc\nd\n4\n",
             ""},
        // A column without a name between named ones: its filling said once.
        Fall{"namenlose_spalte_zwischen_benannten",
             "Frage;;A;B;C;D;Loesung\nF;x;a;b;c;d;1\nG;y;a;b;c;d;2\n",
             kSatz + "1\nG\na\nb\nc\nd\n2\n",
             "t:2: Hinweis: Spalte B hat keinen Namen in der Kopfzeile und wird nicht "
             "uebernommen\n"},
        Fall{"cr_am_ende_einer_zelle", "\"F\r\";a;b;c;d;1\n", "",
             "t:1: Fehler: die Frage endet mit einem Wagenruecklauf (CR), den das Ziel als Teil "
             "des Zeilenendes liest; mit --crlf bleibt er erhalten\n"},
        // A byte order mark says UTF-8: a byte that is none would pass into the output as it is.
        Fall{"kein_utf8_nach_bom",
             "\xEF\xBB\xBF"
             "F;a;b;c;d;1\nG;x;y\xBFz;w;v;2\n",
             "",
             "t:2: Fehler: Byte 0xBF ist kein UTF-8, obwohl die Datei mit einer Byte-Order-Mark "
             "beginnt; bitte die Datei als UTF-8 speichern\n"},
        Fall{"utf8_nach_bom",
             "\xEF\xBB\xBF"
             "F\xC3\xA4;a;b;c;d;1\n",
             "F\xC3\xA4\na\nb\nc\nd\n1\n", ""}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

TEST(TabelleNachFragen, CrAmEndeBleibtMitCrlf) {
  const Gewandelt gewandelt =
      wandleText("\"F\r\";a;b;c;d;1\n", formatAusWort("csv"), formatAusWort("fragen"), true);
  EXPECT_EQ(gewandelt.meldungen, "");
  EXPECT_EQ(gewandelt.ausgabe, "F\r\r\na\r\nb\r\nc\r\nd\r\n1\r\n");
  // And the game reads the CR back as part of the question.
  Speicherpuffer puffer(gewandelt.ausgabe);
  std::istream quelle(&puffer);
  Katalog katalog;
  leseFragen(quelle, katalog);
  ASSERT_EQ(katalog.size(), 1U);
  EXPECT_EQ(katalog[0].text, "F\r");
}

// A note over lines longer than a block: the cells before it keep their text while the block
// moves on.
TEST(TabelleNachFragen, LangeNotizUeberZeilen) {
  std::string tabelle = "Frage;A;B;C;D;Loesung;Notiz\n";
  std::string fragen;
  for (int i = 0; i < 3000; ++i) {
    tabelle += "F;a;b;c;d;1;\n";
    fragen += kSatz + "1\n";
  }
  tabelle += "Wer?;e;f;g;h;2;\"" + std::string(100, 'n') + "\n" + std::string(100000, 'm') +
             "\"\nG;a;b;c;d;3;x\n";
  const Gewandelt gewandelt = wandleText(tabelle, formatAusWort("csv"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, "t:1: Hinweis: Spalte G \"Notiz\" wird nicht uebernommen\n");
  EXPECT_EQ(gewandelt.ausgabe, fragen + "Wer?\ne\nf\ng\nh\n2\nG\na\nb\nc\nd\n3\n");
}

TEST(FragenNachTabelle, SetztAnfuehrungWoNoetigUndKopf) {
  const Gewandelt gewandelt =
      wandleText("a;b\n\"zitat\"\n mit blank\nkomma, ja\ntab\there\n 3 Punkte\n",
                 formatAusWort("fragen"), formatAusWort("csv"));
  EXPECT_EQ(
      gewandelt.ausgabe,
      "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Loesung\r\n"
      "\"a;b\";\"\"\"zitat\"\"\";\" mit blank\";\"komma, ja\";\"tab\there\";\" 3 Punkte\"\r\n");
  EXPECT_FALSE(gewandelt.ergebnis.bom);
}

// The block drops the lines read before it reads on, also a single empty line in front of a row
// longer than the first block.
TEST(TabelleNachFragen, LangeReiheNachLeererZeile) {
  const std::string frage = "F" + std::string(70000, 'x');
  const Gewandelt gewandelt =
      wandleText("\n" + frage + ";a;b;c;d;1\n", formatAusWort("csv"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.ausgabe, frage + "\na\nb\nc\nd\n1\n");
}

// A CR inside a text is a line break to a spreadsheet program: such a cell goes in quotes.
TEST(FragenNachTabelle, CrImTextInAnfuehrung) {
  const Gewandelt gewandelt =
      wandleText("F\ra\nb\nc\nd\ne\n1\n", formatAusWort("fragen"), formatAusWort("csv"));
  EXPECT_EQ(gewandelt.ausgabe,
            "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Loesung\r\n"
            "\"F\ra\";b;c;d;e;1\r\n");
}

TEST(FragenNachTabelle, ByteOrderMarkNurFuerUtf8) {
  EXPECT_TRUE(wandleText(kSatz + "1\n\xC3\xA4\n" + kSatz.substr(2) + "1\n", formatAusWort("fragen"),
                         formatAusWort("csv"))
                  .ergebnis.bom);
  EXPECT_FALSE(wandleText(kSatz + "1\n\xE4\n" + kSatz.substr(2) + "1\n", formatAusWort("fragen"),
                          formatAusWort("csv"))
                   .ergebnis.bom);
  EXPECT_FALSE(
      wandleText(kSatz + "1\n", formatAusWort("fragen"), formatAusWort("csv")).ergebnis.bom);
  // Only the table wants it.
  EXPECT_FALSE(wandleText(kSatz + "\xC3\xA4\n", formatAusWort("fragen"), formatAusWort("fragen"))
                   .ergebnis.bom);
}

// The delimiter of a table written follows the output's ending: TAB for `.tsv`.
TEST(FragenNachTabelle, TrennerNachEndung) {
  Auftrag auftrag;
  auftrag.von = formatAusWort("fragen");
  auftrag.nach = formatAusWort("csv");
  for (const auto& [name, kopf] : {std::pair<const char*, const char*>{"x.TSV", "Frage\tAntwort 1"},
                                   {"x.csv", "Frage;Antwort 1"},
                                   {"-", "Frage;Antwort 1"}}) {
    auftrag.ausgabe = name;
    const Gewandelt gewandelt = wandleImSpeicher(kSatz + "1\n", auftrag, 64);
    EXPECT_EQ(gewandelt.ausgabe.rfind(kopf, 0), 0U) << name << ": " << gewandelt.ausgabe;
  }
}

// Every kind of cell at many places of rows long enough to be cut in steps of sixteen bytes:
// before, across and after the end of a step, and in the last step, which overlaps the one before.
// The cell stands as the question (where the row starts), in the middle, or before a quoted right
// answer (where it ends).
TEST(TabelleNachFragen, JedeArtZelleAnVielenStellenLangerReihen) {
  struct Art {
    const char* roh;
    const char* wert;
  };
  const std::vector<Art> arten = {
      {"abc", "abc"},     {"\"abc\"", "abc"},
      {"\"a;b\"", "a;b"}, {"\";x\"", ";x"},
      {"\"x;\"", "x;"},   {"\"a\"\"b\"", "a\"b"},
      {"\"\"\"\"", "\""}, {"\"a;\"\"b\"\";\"", "a;\"b\";"},
      {"\"ab\"c", "abc"}, {"a\"b", "a\"b"},
      {"ab\"", "ab\""},   {"\"ab\"\"\"", "ab\""},
  };
  for (const Art& art : arten) {
    std::string tabelle;
    std::string fragen;
    for (const std::size_t stelle : {0, 2, 4}) {
      for (std::size_t laenge = 0; laenge < 48; ++laenge) {
        std::vector<std::string> roh = {"F", "a", "b", "c", "d", laenge % 2 == 0 ? "1" : "\"1\""};
        std::vector<std::string> wert = {"F", "a", "b", "c", "d", "1"};
        const std::size_t fuellung = stelle == 0 ? 1 : 0;
        roh[fuellung] += std::string(laenge, 'x');
        wert[fuellung] += std::string(laenge, 'x');
        roh[stelle] = art.roh;
        wert[stelle] = art.wert;
        for (std::size_t i = 0; i < roh.size(); ++i) {
          tabelle += (i == 0 ? "" : ";") + roh[i];
          fragen += wert[i] + "\n";
        }
        tabelle += laenge % 3 == 0 ? "\r\n" : "\n";
      }
    }
    const Gewandelt gewandelt = wandleText(tabelle, formatAusWort("csv"), formatAusWort("fragen"));
    EXPECT_EQ(gewandelt.meldungen, "") << art.roh;
    EXPECT_EQ(gewandelt.ausgabe, fragen) << art.roh;
  }
}

// Rows cut in one walk with their line ends still count as lines: a message names its row, in
// the first block of the input and in a later one (the encoding verdict counts the lines read
// before a block).
TEST(TabelleNachFragen, MeldungenNennenDieReiheNachLangenReihen) {
  const std::string reihe = "\"Eine Frage, lang genug\";\"a\";\"b\";\"c\";\"d\";\"1\"\r\n";
  for (const std::size_t davor : {3, 20000}) {
    std::string tabelle = "gr\xC3\xBCn;a;b;c;d;1\n";
    for (std::size_t i = 0; i < davor; ++i) {
      tabelle += reihe;
    }
    const Gewandelt loesung =
        wandleText(tabelle + "\"Frage\";\"a\";\"b\";\"c\";\"d\";\"9\"\n" + reihe,
                   formatAusWort("csv"), formatAusWort("fragen"));
    EXPECT_EQ(loesung.meldungen,
              "t:" + std::to_string(davor + 2) + ": Fehler: Loesung \"9\"" + kKeineLoesung + "\n");
    const Gewandelt kodierung = wandleText(tabelle + "gr\xFCn;a;b;c;d;1\n" + reihe,
                                           formatAusWort("csv"), formatAusWort("fragen"));
    EXPECT_EQ(kodierung.meldungen,
              "t:" + std::to_string(davor + 2) +
                  ": Fehler: die Datei mischt zwei Kodierungen: Zeile 1 ist UTF-8, diese Zeile "
                  "nicht; bitte die Datei als UTF-8 speichern\n");
  }
}

// A quoted cell of a long row with a doubled quote at the same places of each step of sixteen
// bytes: in rows of about as many steps as a byte can count, and more.
TEST(TabelleNachFragen, VerdoppelteAnfuehrungInJedemSchritt) {
  for (const std::size_t anzahl : {253, 254, 255, 256, 257, 512}) {
    std::string roh = "\"";
    std::string wert;
    for (std::size_t i = 0; i < anzahl; ++i) {
      roh += std::string(14, 'x') + "\"\"";
      wert += std::string(14, 'x') + "\"";
    }
    // Neither the first row nor the last.
    const Gewandelt gewandelt = wandleText("F;a;b;c;d;1\n" + roh + "\";a;b;c;d;1\nF;a;b;c;d;1\n",
                                           formatAusWort("csv"), formatAusWort("fragen"));
    EXPECT_EQ(gewandelt.meldungen, "") << anzahl;
    EXPECT_EQ(gewandelt.ausgabe, kSatz + "1\n" + wert + "\na\nb\nc\nd\n1\n" + kSatz + "1\n")
        << anzahl;
  }
}

// One rule for the reader and the content rule: a row of blanks is an empty row, and `sep="` names
// no delimiter.
TEST(Tabelle, EineRegelFuerLeereReiheUndTrennerzeile) {
  const Gewandelt leer = wandleText("F;a;b;c;d;1\n \t \r\nG;a;b;c;d;2\n", formatAusWort("csv"),
                                    formatAusWort("fragen"));
  EXPECT_EQ(leer.meldungen, "");
  EXPECT_EQ(leer.ausgabe, "F\na\nb\nc\nd\n1\nG\na\nb\nc\nd\n2\n");
  EXPECT_EQ(formatFuerEingabe("-", "F;a;b;c;d;1\n  \nG;a;b;c;d;2\n"), formatAusWort("csv"));
  EXPECT_EQ(formatFuerEingabe("-", "sep=;\nF\na\n"), formatAusWort("csv"));
  EXPECT_EQ(formatFuerEingabe("-", "sep=\"\nF\na\n"), formatAusWort("fragen"));
  EXPECT_NE(
      wandleText("sep=\"\nF;a;b;c;d;1\n", formatAusWort("csv"), formatAusWort("fragen")).fehler,
      0U);
}

}  // namespace
