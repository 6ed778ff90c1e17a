// SPDX-License-Identifier: MIT
// Aiken (aiken.h): its reader on a table of cases into a question file, its writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/lader.h"
#include "speicherpuffer.h"
#include "wandeltest.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

class AikenNachFragen : public testing::TestWithParam<Fall> {};

TEST_P(AikenNachFragen, GibtFragendateiOderMeldetZeile) {
  pruefeNachFragen(formatAusWort("aiken"), GetParam());
}

// Every case again behind a question of its own and its blank line: its questions are then read
// from the input's lines at once where they can be, and must give the same questions, and the
// same messages seven lines on.
TEST_P(AikenNachFragen, GleichHinterEinerFrage) {
  const Fall& fall = GetParam();
  const Gewandelt gewandelt = wandleText("V\nA) 1\nB) 2\nC) 3\nD) 4\nANSWER: D\n\n" + fall.eingabe,
                                         formatAusWort("aiken"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, verschiebeZeilen(fall.meldungen, 7));
  if (fall.meldungen.find("Fehler") == std::string::npos) {
    EXPECT_EQ(gewandelt.ausgabe, "V\n1\n2\n3\n4\n4\n" + fall.ausgabe);
  }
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
        // Line numbers past blank lines, of the questions read in one walk.
        Fall{"leere_auswahlen_nach_leerzeilen",
             "F\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n\n \nG\nA) e\nB)\nC) g\nD) h\nANSWER: B\n\n"
             "H\nA)\nB) j\nC) k\nD) l\nANSWER: C\n",
             kSatz + "1\nG\ne\n\ng\nh\n2\nH\n\nj\nk\nl\n3\n",
             "t:11: Warnung: Antwort 2 ist leer\nt:17: Warnung: Antwort 1 ist leer\n"},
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
        // A question that starts with no capital letter, and an ANSWER line where a question is
        // due.
        Fall{"frage_beginnt_mit_leerzeichen",
             " wie viel ist 2+2?\nA) 4\nB) 3\nC) 2\nD) 1\nANSWER: A\n",
             " wie viel ist 2+2?\n4\n3\n2\n1\n1\n", ""},
        Fall{"answer_ohne_frage", "ANSWER: A\n\nF\nA) a\nB) b\nC) c\nD) d\nANSWER: B\n", "",
             "t:1: Fehler: hier sollte eine Frage stehen, es steht aber eine ANSWER-Zeile; fehlt "
             "die "
             "Frage?\n"},
        // The colon belongs to the mark: without it the line is neither choice nor answer.
        Fall{
            "answer_ohne_doppelpunkt", "F\nA) a\nB) b\nC) c\nD) d\nANSWER C\n", "",
            "t:6: Fehler: diese Zeile ist weder eine Auswahl (A) bis D)) noch die ANSWER-Zeile\n"}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

TEST(FragenNachAiken, LoesungDieKeinBuchstabeWerdenKann) {
  const Gewandelt gewandelt = wandleText(kSatz + "3 Punkte\n" + kSatz + "x\n",
                                         formatAusWort("fragen"), formatAusWort("aiken"));
  // The checker's words on a question file first, then what Aiken cannot carry.
  EXPECT_EQ(
      gewandelt.meldungen,
      "t:6: Warnung: Loesung \"3 Punkte\": das Spiel liest sie als 3; schreiben Sie nur 3\n"
      "t:12: Warnung: Loesung \"x\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also ist "
      "keine Antwort richtig\n"
      "t:12: Fehler: Loesung \"x\": das Spiel liest 0; Aiken kennt nur A bis D, also 1 bis 4\n");
}

TEST(FragenNachAiken, SchreibtAuswahlenUndLeerzeileDazwischen) {
  const Gewandelt gewandelt = wandleText("F\na\nb\nc\nd\n2\nA) G\ne\nf\ng\nh\n4",
                                         formatAusWort("fragen"), formatAusWort("aiken"));
  EXPECT_EQ(gewandelt.ausgabe,
            "F\nA) a\nB) b\nC) c\nD) d\nANSWER: B\n\nA) G\nA) e\nB) f\nC) g\nD) h\nANSWER: D");
  EXPECT_EQ(gewandelt.meldungen,
            "t:7: Warnung: die Frage \"A) G\" beginnt wie eine Auswahl oder die ANSWER-Zeile; ein "
            "Aiken-Leser liest sie so\n");
}

}  // namespace
