// SPDX-License-Identifier: MIT
// vexaro-wandeln's library: the three readers and writers on tables of cases, the round trip,
// the messages' escapes, and output that reaches its place whole or not at all.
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

#include "catalogue/lader.h"
#include "speicherpuffer.h"
#include "text/kodierung.h"
#include "wandelhilfe.h"
#include "wandler/format.h"
#include "wandler/meldungen.h"
#include "wandler/wandler.h"
#include "wandler/zeilenquelle.h"

namespace {

// Converts `eingabe`, once with large blocks and once with blocks of 3 bytes, so that lines and
// quoted cells cross block boundaries; both must agree.
Gewandelt wandleText(const std::string& eingabe, Format von, Format nach, bool crlf = false) {
  Auftrag auftrag;
  auftrag.von = von;
  auftrag.nach = nach;
  auftrag.crlf = crlf;
  std::vector<Gewandelt> ergebnisse;
  for (const std::size_t block : {std::size_t{1} << 20U, std::size_t{3}}) {
    ergebnisse.push_back(wandleImSpeicher(eingabe, auftrag, block));
  }
  EXPECT_EQ(ergebnisse[0].ausgabe, ergebnisse[1].ausgabe);
  EXPECT_EQ(ergebnisse[0].meldungen, ergebnisse[1].meldungen);
  return ergebnisse[0];
}

struct Fall {
  const char* name;
  std::string eingabe;
  std::string ausgabe;    // the question file (only compared when there is no error)
  std::string meldungen;  // exact
};

const std::string kSatz = "F\na\nb\nc\nd\n";
const std::string kKeineLoesung =
    " ist keine der Zahlen 1 bis 4, keiner der Buchstaben A bis D und keine der vier Antworten";

// One case of a table of conversions from `von` into a question file: the messages exactly, and
// the question file where no error stopped it.
void pruefeNachFragen(Format von, const Fall& fall) {
  const Gewandelt gewandelt = wandleText(fall.eingabe, von, Format::fragen);
  EXPECT_EQ(gewandelt.meldungen, fall.meldungen);
  if (fall.meldungen.find("Fehler") == std::string::npos) {
    EXPECT_EQ(gewandelt.ausgabe, fall.ausgabe);
  }
}

class TabelleNachFragen : public testing::TestWithParam<Fall> {};

TEST_P(TabelleNachFragen, GibtFragendateiOderMeldetReihe) {
  pruefeNachFragen(Format::csv, GetParam());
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
        Fall{"ohne_letztes_zeilenende", "F;a;b;c;d;1", kSatz + "1", ""},
        Fall{"bytes_bleiben", "K\xF6ln \xE2\x82\xAC;a;b;c;d;1\n",
             "K\xF6ln \xE2\x82\xAC\na\nb\nc\nd\n1\n", ""},
        Fall{"leerraum_bleibt", " F \t;a;b;c;d;1\n", " F \t\na\nb\nc\nd\n1\n", ""},
        Fall{"cr_mitten_in_zelle", "F\rG;a;b;c;d;1\n", "F\rG\na\nb\nc\nd\n1\n", ""},
        Fall{"text_nach_anfuehrung", "\"ab\"c;a;b;c;d;1\n", "abc\na\nb\nc\nd\n1\n", ""},
        Fall{"leere_antworten", "F;;b;c;;1\n", "F\n\nb\nc\n\n1\n",
             "t:1: Warnung: Antwort 1 ist leer\nt:1: Warnung: Antwort 4 ist leer\n"},
        Fall{"kommas_in_der_frage_bestimmen_nicht",
             "Wer, wie, was, wieso, weshalb, warum;a;b;c;d;1\n",
             "Wer, wie, was, wieso, weshalb, warum\na\nb\nc\nd\n1\n", ""},
        Fall{"fuenf_zellen", "F;a;b;c;d;1\nF;a;b;c;1\n", "",
             "t:2: Fehler: die Reihe hat 5 Zellen statt 6 (Frage, 4 Antworten, Loesung)\n"},
        Fall{"sieben_zellen", "F;a;b;c;d;1;x\n", "",
             "t:1: Fehler: die Reihe hat 7 Zellen statt 6 (Frage, 4 Antworten, Loesung)\n"},
        Fall{"leere_frage", "F;a;b;c;d;1\n;a;b;c;d;1\n", "",
             "t:2: Fehler: die Frage ist leer; in einer Fragendatei beendet eine leere Frage die "
             "Liste\n"},
        Fall{"loesung_falsch", "F;a;b;c;d;1\nF;a;b;c;d;5\nF;a;b;c;d; 3\nF;a;b;c;d;E\n", "",
             "t:2: Fehler: Loesung \"5\"" + kKeineLoesung + "\nt:3: Fehler: Loesung \" 3\"" +
                 kKeineLoesung + "\nt:4: Fehler: Loesung \"E\"" + kKeineLoesung + "\n"},
        Fall{"zeilenumbruch_in_zelle", "\"F\nG\";a;b;c;d;1\nH;a;b;c;d;0\n", "",
             "t:1: Fehler: Zelle 1 enthaelt einen Zeilenumbruch; eine Fragendatei kann keinen "
             "halten\nt:2: Fehler: Loesung \"0\"" +
                 kKeineLoesung + "\n"},
        Fall{"anfuehrung_offen", "F;a;b;c;d;1\nF;\"a;b;c;d;1\nG;a;b;c;d;1\n", "",
             "t:2: Fehler: Zelle 2 enthaelt einen Zeilenumbruch; eine Fragendatei kann keinen "
             "halten\nt:2: Fehler: das Anfuehrungszeichen dieser Zelle wird bis zum Dateiende "
             "nicht geschlossen\n"},
        Fall{"steuerzeichen_sichtbar", "F;a;b;c;d;\x1B[2J\r\n", "",
             "t:1: Fehler: Loesung \"\\x1B[2J\"" + kKeineLoesung + "\n"},
        // The delimiter comes from the first row, outside its quotes.
        Fall{"trenner_in_zitierter_erster_zelle", "\"a;b;c;d;e;f\",A,B,C,D,1\n",
             "a;b;c;d;e;f\nA\nB\nC\nD\n1\n", ""},
        Fall{"trennerzeile", "sep=,\nF;1;2;3;4;5,a,b,c,d,1\n", "F;1;2;3;4;5\na\nb\nc\nd\n1\n", ""},
        Fall{"trennerzeile_nach_bom_und_kopf",
             "\xEF\xBB\xBFSEP=\t\nFrage\tA\tB\tC\tD\tL\nF;x\ta\tb\tc\td\t4\n",
             "F;x\na\nb\nc\nd\n4\n", ""},
        // A spreadsheet program writes every column of the used range, also empty ones.
        Fall{"leere_zellen_am_ende", "Wie?;a;b;c;d;1;;\n;;;;;;;\nWo?;a;b;c;d;2;;\n",
             "Wie?\na\nb\nc\nd\n1\nWo?\na\nb\nc\nd\n2\n", ""},
        Fall{"ohne_kopf_volle_siebte_zelle", "Wie?;a;b;c;d;1;;\nWo?;a;b;c;d;2;x;\n", "",
             "t:2: Fehler: die Reihe hat 7 Zellen statt 6 (Frage, 4 Antworten, Loesung)\n"},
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
             "t:1: Fehler: die Kopfzeile hat keine Spalte fuer Antwort 1; die Namen, die gelten, "
             "nennt die Anleitung (man vexaro-wandeln)\n"},
        Fall{"kopf_doppelt", "Frage;A;B;C;D;Loesung;Frage\nF;a;b;c;d;1;G\n", "",
             "t:1: Fehler: Spalte G \"Frage\" nennt wie Spalte A die Frage; nur eine Spalte darf "
             "so heissen\n"},
        Fall{"reihe_kuerzer_oder_laenger_als_kopf",
             "Nr;Frage;A;B;C;D;Loesung\n1;F;a;b;c;d\n2;F;a;b;c;d;1\n3;F;a;b;c;d;1;x\n", "",
             "t:1: Hinweis: Spalte A \"Nr\" wird nicht uebernommen\n"
             "t:2: Fehler: die Reihe hat 6 Zellen, die Kopfzeile 7\n"
             "t:4: Fehler: die Reihe hat 8 Zellen, die Kopfzeile 7\n"},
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
        Fall{"cr_am_ende_einer_zelle", "\"F\r\";a;b;c;d;1\n", "",
             "t:1: Fehler: die Frage endet mit einem Wagenruecklauf (CR), den das Ziel als Teil "
             "des Zeilenendes liest; mit --crlf bleibt er erhalten\n"}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

TEST(TabelleNachFragen, CrAmEndeBleibtMitCrlf) {
  const Gewandelt gewandelt = wandleText("\"F\r\";a;b;c;d;1\n", Format::csv, Format::fragen, true);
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

class AikenNachFragen : public testing::TestWithParam<Fall> {};

TEST_P(AikenNachFragen, GibtFragendateiOderMeldetZeile) {
  pruefeNachFragen(Format::aiken, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AikenNachFragen,
    testing::Values(
        Fall{"klammer_und_punkt",
             "F\nA) a\nB. b\nC) c\nD. d\nANSWER: B\n\nG\nA) e\nB) f\nC) g\nD) h\nANSWER: d\n",
             kSatz + "2\nG\ne\nf\ng\nh\n4\n", ""},
        Fall{"crlf_und_mehrere_leerzeilen",
             "\r\nF\r\nA) a\r\nB) b\r\nC) c\r\nD) d\r\nANSWER:  A \r\n\r\n\r\n", kSatz + "1\n", ""},
        Fall{"leere_auswahl", "F\nA) a\nB)\nC) c\nD) d\nANSWER: C", "F\na\n\nc\nd\n3",
             "t:3: Warnung: Antwort 2 ist leer\n"},
        Fall{"drei_auswahlen", "F\nA) a\nB) b\nC) c\nANSWER: A\n", "",
             "t:1: Fehler: die Frage hat 3 Auswahlen statt vier\n"},
        Fall{"fuenf_auswahlen", "F\nA) a\nB) b\nC) c\nD) d\nE) e\nANSWER: A\n", "",
             "t:1: Fehler: die Frage hat mehr als vier Auswahlen (E) in Zeile 6)\n"},
        Fall{"falsche_reihenfolge", "F\nA) a\nC) c\nB) b\nD) d\nANSWER: A\n", "",
             "t:3: Fehler: hier sollte die Auswahl B) stehen, es steht aber C)\n"},
        Fall{"ohne_answer", "F\nA) a\nB) b\nC) c\nD) d\n\nG\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n",
             "", "t:1: Fehler: die Frage hat keine ANSWER-Zeile\n"},
        Fall{"answer_falsch", "F\nA) a\nB) b\nC) c\nD) d\nANSWER: E\n", "",
             "t:6: Fehler: Loesung \"E\" ist keiner der Buchstaben A bis D\n"},
        Fall{"zweite_fragezeile", "F\nweiter\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n", "",
             "t:2: Fehler: zweite Zeile der Frage; in Aiken steht eine Frage auf einer Zeile, und "
             "eine Fragendatei kann keinen Zeilenumbruch in ihr halten\n"},
        Fall{"auswahl_ohne_frage",
             "A) a\nB) b\nC) c\nD) d\nANSWER: A\n\nF\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n", "",
             "t:1: Fehler: hier sollte eine Frage stehen, es steht aber eine Auswahl; fehlt die "
             "Frage?\n"},
        Fall{"abkuerzung_ist_keine_auswahl", "A.B. fragt?\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n",
             "A.B. fragt?\na\nb\nc\nd\n1\n", ""},
        // A line of blanks and tabs is a blank line: skipped between questions, the end of one
        // that has not had its ANSWER line.
        Fall{
            "leerraumzeilen_zwischen_fragen",
            "F\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n \t\n\t\nG\nA) e\nB) f\nC) g\nD) h\nANSWER: D\n",
            kSatz + "1\nG\ne\nf\ng\nh\n4\n", ""},
        Fall{"leerraumzeile_beendet_frage", "F\nA) a\nB) b\n\t \nC) c\nD) d\nANSWER: A\n", "",
             "t:1: Fehler: die Frage hat keine ANSWER-Zeile\n"
             "t:5: Fehler: hier sollte eine Frage stehen, es steht aber eine Auswahl; fehlt die "
             "Frage?\n"},
        // The colon belongs to the mark: without it the line is neither choice nor answer.
        Fall{
            "answer_ohne_doppelpunkt", "F\nA) a\nB) b\nC) c\nD) d\nANSWER C\n", "",
            "t:6: Fehler: diese Zeile ist weder eine Auswahl (A) bis D)) noch die ANSWER-Zeile\n"}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

TEST(FragenNachTabelle, SetztAnfuehrungWoNoetigUndKopf) {
  const Gewandelt gewandelt = wandleText(
      "a;b\n\"zitat\"\n mit blank\nkomma, ja\ntab\there\n 3 Punkte\n", Format::fragen, Format::csv);
  EXPECT_EQ(
      gewandelt.ausgabe,
      "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Loesung\r\n"
      "\"a;b\";\"\"\"zitat\"\"\";\" mit blank\";\"komma, ja\";\"tab\there\";\" 3 Punkte\"\r\n");
  EXPECT_FALSE(gewandelt.ergebnis.bom);
}

TEST(FragenNachTabelle, ByteOrderMarkNurFuerUtf8) {
  EXPECT_TRUE(wandleText(kSatz + "1\n\xC3\xA4\n", Format::fragen, Format::csv).ergebnis.bom);
  EXPECT_FALSE(wandleText(kSatz + "1\n\xE4\n", Format::fragen, Format::csv).ergebnis.bom);
  EXPECT_FALSE(wandleText(kSatz + "1\n", Format::fragen, Format::csv).ergebnis.bom);
  // Only the table wants it.
  EXPECT_FALSE(wandleText(kSatz + "\xC3\xA4\n", Format::fragen, Format::fragen).ergebnis.bom);
}

TEST(FragenNachAiken, LoesungDieKeinBuchstabeWerdenKann) {
  const Gewandelt gewandelt =
      wandleText(kSatz + "3 Punkte\n" + kSatz + "x\n", Format::fragen, Format::aiken);
  EXPECT_EQ(
      gewandelt.meldungen,
      "t:12: Fehler: Loesung \"x\": das Spiel liest 0; Aiken kennt nur A bis D, also 1 bis 4\n");
}

TEST(FragenNachAiken, SchreibtAuswahlenUndLeerzeileDazwischen) {
  const Gewandelt gewandelt =
      wandleText("F\na\n\nc\nd\n2\nA) G\ne\nf\ng\nh\n4", Format::fragen, Format::aiken);
  EXPECT_EQ(gewandelt.ausgabe,
            "F\nA) a\nB)\nC) c\nD) d\nANSWER: B\n\nA) G\nA) e\nB) f\nC) g\nD) h\nANSWER: D");
  EXPECT_EQ(gewandelt.meldungen,
            "t:3: Warnung: Antwort 2 ist leer\n"
            "t:7: Warnung: die Frage \"A) G\" beginnt wie eine Auswahl oder die ANSWER-Zeile; ein "
            "Aiken-Leser liest sie so\n");
}

// A question of blanks and tabs would be read back as a blank line.
TEST(FragenNachAiken, FrageAusLeerraumWirdGemeldet) {
  const Gewandelt gewandelt = wandleText(" \t\na\nb\nc\nd\n2\n", Format::fragen, Format::aiken);
  EXPECT_EQ(gewandelt.meldungen,
            "t:1: Warnung: die Frage \" \\t\" ist nur Leerraum und liest sich in Aiken als "
            "Leerzeile\n");
}

// A question file is read as the game loads it: the same records, the same end of the list,
// findings on lines that exist, in the checker's words.
class FragendateiEin : public testing::TestWithParam<Fall> {};

TEST_P(FragendateiEin, WieDasSpielLaedt) {
  const Fall& fall = GetParam();
  const Gewandelt gewandelt = wandleText(fall.eingabe, Format::fragen, Format::fragen);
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

INSTANTIATE_TEST_SUITE_P(
    Faelle, FragendateiEin,
    testing::Values(
        Fall{"leer", "", "", ""},
        Fall{"ganz", kSatz + "1\n" + kSatz + "2", kSatz + "1\n" + kSatz + "2", ""},
        Fall{"crlf", "F\r\na\r\nb\r\nc\r\nd\r\n1\r\n", kSatz + "1\n", ""},
        Fall{"nur_byte_order_mark_ist_eine_frage",
             "\xEF\xBB\xBF\nA1\nA2\nA3\nA4\n1\nZweite Frage?\nB1\nB2\nB3\nB4\n2\n",
             "\xEF\xBB\xBF\nA1\nA2\nA3\nA4\n1\nZweite Frage?\nB1\nB2\nB3\nB4\n2\n", ""},
        Fall{"byte_order_mark_gehoert_nicht_zur_frage", "\xEF\xBB\xBF" + kSatz + "1\n",
             kSatz + "1\n", ""},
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

// Texts of the input are quoted as the game reads the file: a Windows-1252 file's letters as
// their characters, controls, invisible and direction characters as escapes, bytes that are no
// character as such; the messages are UTF-8.
class ZitatInMeldungen : public testing::TestWithParam<Fall> {};

const std::string kZeile = "F;a;b;c;d;1\n";

TEST_P(ZitatInMeldungen, ZeigtDieZeichenDesAutors) {
  const Gewandelt gewandelt = wandleText(GetParam().eingabe, Format::csv, Format::fragen);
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

// Question files the game loads whole (LF line ends, no byte order mark) give the same bytes
// after a trip through a table, and through Aiken where no question starts like a choice.
TEST(Rundreise, FragendateiBleibtByteFuerByte) {
  const std::vector<std::string> dateien = {
      "",
      kSatz + "1\n",
      kSatz + "4",
      "F; mit \"Zitat\"\n a \n\tb\t\nc,d\n\n3\n" + kSatz + "2\n",
      "mit\rCR mitten\nK\xF6ln\n\xE2\x82\xAC\n\"\n'\n1\n",
      "ANSWER: nur im Text der Antwort?\nA) a\nB.\nc\nd\n2\n",
  };
  for (const std::string& datei : dateien) {
    const Gewandelt tabelle = wandleText(datei, Format::fragen, Format::csv);
    const Gewandelt zurueck = wandleText(tabelle.ausgabe, Format::csv, Format::fragen);
    EXPECT_EQ(zurueck.ausgabe, datei) << tabelle.ausgabe;
    // Aiken is written as UTF-8: a Windows-1252 file comes back converted.
    const Gewandelt aiken = wandleText(datei, Format::fragen, Format::aiken);
    const Gewandelt vonAiken = wandleText(aiken.ausgabe, Format::aiken, Format::fragen);
    if (datei.rfind("ANSWER:", 0) != 0) {
      EXPECT_EQ(vonAiken.ausgabe, nachUtf8(datei, erkenneKodierung(datei).kodierung))
          << aiken.ausgabe;
    }
  }
}

TEST(Format, AusEndungUndInhalt) {
  EXPECT_EQ(formatFuerAusgabe("a.CSV"), Format::csv);
  EXPECT_EQ(formatFuerAusgabe("a.tsv"), Format::csv);
  EXPECT_EQ(formatFuerAusgabe("a.txt"), Format::aiken);
  EXPECT_EQ(formatFuerAusgabe("fragen.dat"), Format::fragen);
  EXPECT_EQ(formatFuerAusgabe("csv"), Format::fragen);
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\ta\tb\tc\td\t1\n"), Format::csv);
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\tmit Tab\nA) a\nANSWER: A\n"), Format::aiken);
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\nA) a\n"), Format::aiken);
  EXPECT_EQ(formatFuerEingabe("t.dat", "F\ta\tb\tc\td\t1\n"), Format::fragen);
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\tmit Tab\nA) a\n"), Format::aiken);
}

// Standard input has no name: its content decides, by the rule a `.txt` follows.
TEST(Format, AusInhalt) {
  const struct {
    const char* vorschau;
    Format format;
  } faelle[] = {
      {"Frage,A1,A2,A3,A4,L\n\"Wer?\",a,b,c,d,2\n", Format::csv},
      {"F;a;b;c;d;1;;\n;;;;;;;\r\n\nG;a;b;c;d;2;;\n", Format::csv},
      {"F\ta\tb\tc\td\t1", Format::csv},
      {"\"F\nweiter\";a;b;c;d;1\nG;a;b;c;d;2\n", Format::csv},
      {"sep=;\nF;a\n", Format::csv},
      {"\xEF\xBB\xBFsep=,\r\n", Format::csv},
      // The block may end inside a row: only whole rows count.
      {"F;a;b;c;d;1\nG;a;b", Format::csv},
      {"F;a;b;c;d;1\nG;a;b;c;d\n", Format::fragen},
      {"F;a;b;c;d\nG;a;b;c;d\n", Format::fragen},
      {"F;a;b;c;d;1\nG;a;b;c;d;1;x\n", Format::fragen},
      {"F\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n", Format::aiken},
      {"F\na\nb\nc\nd\n1\n", Format::fragen},
      {"Wer, wie, was, wieso, weshalb, warum?\na\nb\nc\nd\n1\n", Format::fragen},
      {"::F1::Wer? {=a ~b ~c ~d}\n", Format::gift},
      // An escaped brace, or a block without an answer mark, is no GIFT answer block.
      {"Wer \\{=a ~b}?\na\nb\nc\nd\n1\n", Format::fragen},
      {"Menge {1,2}\na\nb\nc\nd\n1\n", Format::fragen},
      {"", Format::fragen},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(formatAusInhalt(fall.vorschau, Format::fragen), fall.format) << fall.vorschau;
  }
  EXPECT_EQ(formatAusInhalt("F\na\n", Format::aiken), Format::aiken);
  EXPECT_EQ(trennerFuerAusgabe("x.tsv"), '\t');
  EXPECT_EQ(trennerFuerAusgabe("x.csv"), ';');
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

// The encoding verdict and the output do not depend on where the blocks of the input end: a
// Windows-1252 file whose line starting with EF BB BF crosses the first mebibyte is no UTF-8
// file, a character cut by a block is one character, and a question file's verdict stops at the
// end of its list.
TEST(Bloecke, GleichesUrteilUndGleicheAusgabeBeiJederBlockgroesse) {
  const std::string satz = "Frage\na\nb\nc\nd\n1\n";
  std::string gross;
  while (gross.size() + satz.size() < (std::size_t{1} << 20U) - 10) {
    gross += satz;
  }
  const std::string kreuzt = "\xEF\xBB\xBF" + std::string(40, 'Q') + "\nM\xE4rz?\nb\nc\nd\n2\n";
  struct Fall {
    std::string eingabe;
    Format von;
    bool bom;  // the table gets a byte order mark: the verdict is UTF-8
  };
  const std::vector<Fall> faelle = {
      {gross + kreuzt, Format::fragen, false},
      {satz + kreuzt, Format::fragen, false},
      {"\xEF\xBB\xBF\nGr\xC3\xBC\xC3\x9F"
       "e\n\xE2\x82\xAC\nc\nd\n1\n",
       Format::fragen, true},
      {satz + "\n\xE4\n", Format::fragen, false},
      {"Gr\xC3\xBC\xC3\x9F"
       "e\na\nb\nc\nd\n1\n\n\xE4\n",
       Format::fragen, true},
      {"F;\xC3\xA4;b;c;d;1\nG;a;b;c;\xE2\x82\xAC;2\n", Format::csv, true},
      {"F;\xC3\xA4;b;c;d;1\nG;a;b;c;\xE4;2\n", Format::csv, false}};
  Auftrag auftrag;
  auftrag.nach = Format::csv;
  for (const Fall& fall : faelle) {
    auftrag.von = fall.von;
    const Gewandelt erwartet = wandleImSpeicher(fall.eingabe, auftrag, std::size_t{1} << 20U);
    EXPECT_EQ(erwartet.ergebnis.bom, fall.bom) << fall.eingabe.substr(0, 20);
    EXPECT_EQ(erwartet.fehler, 0U);
    for (const std::size_t block : {std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{7},
                                    std::size_t{64}, std::size_t{4096}, std::size_t{1} << 16U}) {
      const Gewandelt gewandelt = wandleImSpeicher(fall.eingabe, auftrag, block);
      EXPECT_EQ(gewandelt.ergebnis.bom, erwartet.ergebnis.bom) << block;
      EXPECT_EQ(gewandelt.ergebnis.fragen, erwartet.ergebnis.fragen) << block;
      EXPECT_TRUE(gewandelt.ausgabe == erwartet.ausgabe) << block;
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
      Zeilenquelle quelle(ein, block);
      if (fall.saetze) {
        Satzzeilen satz;
        while (quelle.leseSatz(satz)) {
        }
      } else {
        while (!quelle.amEnde()) {
          quelle.leseZeile();
        }
      }
      EXPECT_EQ(quelle.kodierungszeile(), fall.zeile) << fall.eingabe << " " << block;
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
  aufruf.von = Format::csv;  // no format to be told from the content
  std::ostringstream aus;
  std::ostringstream meldungen;
  EXPECT_EQ(fuehreAus(aufruf, ein, aus, meldungen), kNichtMoeglich);
  EXPECT_EQ(meldungen.str(),
            "vexaro-wandeln: Datei '-' kann nicht gelesen werden: Ein-/Ausgabefehler\n");
  EXPECT_EQ(aus.str(), "");
}

class Ordner : public testing::Test {
 protected:
  void SetUp() override {
    ordner_ = std::filesystem::temp_directory_path() /
              ("wandler_test_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }

  [[nodiscard]] std::vector<std::string> inhalt() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner_)) {
      namen.push_back(eintrag.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  static std::string lies(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
  }

  std::filesystem::path ordner_;
};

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
    std::optional<Format> von;
    const char* hinweis;  // nullptr: none
    std::string ausgabe;
  } faelle[] = {
      {"Frage,A1,A2,A3,A4,L\n\"Wer?\",a,b,c,d,2\n", std::nullopt, "Tabelle (csv)",
       "Wer?\na\nb\nc\nd\n2\n"},
      {"F\nA) a\nB) b\nC) c\nD) d\nANSWER: C\n", std::nullopt, "Aiken-Datei (aiken)",
       kSatz + "3\n"},
      {kSatz + "4\n", std::nullopt, "Fragendatei (fragen)", kSatz + "4\n"},
      {"F;a;b;c;d;1\n", Format::fragen, nullptr, ""},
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

// Output is written in full to a file and to standard output, however many blocks the copy from
// the temporary file takes: a table with a byte order mark (UTF-8 in, blocks of a mebibyte) and
// Aiken from Windows-1252 (converted on the way, blocks of 64 KiB). The conversion in memory,
// which takes no temporary file, says what is due.
TEST_F(Ordner, AusgabeUeberVieleBloeckeGanz) {
  const struct {
    std::string satz;
    Format nach;
    const char* datei;
    std::size_t mindestens;  // bytes of output, more than one block
  } faelle[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e?\na\nb\nc\nd\n2\n",
       Format::csv, "aus.csv", std::size_t{3} << 20U},
      {"Gr\xFC\xDF"
       "e?\na\nb\nc\nd\n2\n",
       Format::aiken, "aus.txt", std::size_t{200} << 10U},
  };
  for (const auto& fall : faelle) {
    std::string eingabe;
    while (eingabe.size() < fall.mindestens) {
      eingabe += fall.satz;
    }
    const std::filesystem::path quelle = ordner_ / "fragen.dat";
    std::ofstream(quelle, std::ios::binary) << eingabe;
    Auftrag auftrag;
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
    aufruf.nach = Format::fragen;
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

}  // namespace
