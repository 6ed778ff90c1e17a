// SPDX-License-Identifier: MIT
// GIFT in vexaro-wandeln: the reader on a table of files (question file or finding), leaving out
// with --auslassen, HTML made plain text, the writer, Windows-1252 made UTF-8 for learning
// platforms, and the round trip question file -> GIFT -> question file.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "wandelhilfe.h"
#include "wandler/formate.h"
#include "wandler/html.h"
#include "wandler/wandler.h"

namespace {

// Converts with large blocks and with blocks of 3 bytes; both must agree.
Gewandelt wandle(const std::string& eingabe, const Format* von, const Format* nach,
                 bool auslassen = false, bool crlf = false) {
  Auftrag auftrag;
  auftrag.von = von;
  auftrag.nach = nach;
  auftrag.auslassen = auslassen;
  auftrag.crlf = crlf;
  auftrag.quelle = "ordner/fragen.dat";
  const Gewandelt gross = wandleImSpeicher(eingabe, auftrag, std::size_t{1} << 20U);
  const Gewandelt klein = wandleImSpeicher(eingabe, auftrag, 3);
  EXPECT_EQ(gross.ausgabe, klein.ausgabe);
  EXPECT_EQ(gross.meldungen, klein.meldungen);
  return gross;
}

struct Fall {
  const char* name;
  std::string eingabe;
  std::string ausgabe;    // the question file (compared when there is no error)
  std::string meldungen;  // exact
};

const std::string kNur =
    "; das Spiel stellt nur Fragen mit vier Antworten, von denen genau eine richtig ist "
    "(--auslassen laesst solche aus)\n";
const std::string kAbcd = "a\nb\nc\nd\n";

class GiftNachFragen : public testing::TestWithParam<Fall> {};

TEST_P(GiftNachFragen, GibtFragendateiOderMeldetZeile) {
  const Fall& fall = GetParam();
  const Gewandelt gewandelt = wandle(fall.eingabe, formatAusWort("gift"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, fall.meldungen);
  if (fall.meldungen.find("Fehler") == std::string::npos) {
    EXPECT_EQ(gewandelt.ausgabe, fall.ausgabe);
  }
}

// Every case again behind a question of its own and its blank line, and with a blank line after
// it where it ends with a line feed: its questions are then read from the input's lines at once
// where they can be, and must give the same questions, and the same messages two lines on.
TEST_P(GiftNachFragen, GleichHinterEinerFrage) {
  const Fall& fall = GetParam();
  if (fall.eingabe.rfind("\xEF\xBB\xBF", 0) == 0) {
    GTEST_SKIP() << "a byte order mark only counts at the start of the input";
  }
  std::string eingabe = "F{=a ~b ~c ~d}\n\n" + fall.eingabe;
  if (eingabe.back() == '\n') {
    eingabe += "\n";
  }
  const Gewandelt gewandelt = wandle(eingabe, formatAusWort("gift"), formatAusWort("fragen"));
  EXPECT_EQ(gewandelt.meldungen, verschiebeZeilen(fall.meldungen, 2));
  if (fall.meldungen.find("Fehler") == std::string::npos) {
    EXPECT_EQ(gewandelt.ausgabe, "F\n" + kAbcd + "1\n" + fall.ausgabe);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lesen, GiftNachFragen,
    testing::Values(
        Fall{"eine_zeile", "::Name::Frage?{=a ~b ~c ~d}\n", "Frage?\n" + kAbcd + "1\n", ""},
        Fall{"export_mit_tabs_und_rueckmeldung",
             "::N::F{\n\t~a#Nein\n\t~b\n\t=c#Ja!\n\t~d\n\t####Allgemein\n}\n\n",
             "F\n" + kAbcd + "3\n", ""},
        Fall{"kommentare_kategorie_leerzeilen",
             "// Kopf\n$CATEGORY: $course$/top/Erdkunde\n\n\n// question: 7  name: N\n"
             "::N::F{~a =b ~c ~d}\n\n  \n\t// question: 8\nG{~a ~b ~c =d}",
             "F\n" + kAbcd + "2\nG\n" + kAbcd + "4", ""},
        Fall{"text_ueber_zeilen", "Welcher  \n   Fluss\tfliesst?\n{~a ~b =c ~d}\n",
             "Welcher Fluss\tfliesst?\n" + kAbcd + "3\n", ""},
        Fall{"maskierungen", "a\\=b\\~c\\#d\\{e\\}f\\:g\\\\h\\ni\\x{=\\=1 ~\\#2 ~\\{3\\} ~4\\\\}\n",
             "a=b~c#d{e}f:g\\h i\\x\n=1\n#2\n{3}\n4\\\n1\n", ""},
        Fall{"umbrueche_mit_leerraum_und_maskierungen",
             "A \t\n \\n  B\\n\\nC \\\\\nD \\x{=a ~b ~c ~d}\n", "A B C \\ D \\x\n" + kAbcd + "1\n",
             ""},
        Fall{"leerraum_vor_den_antworten", "F{=  a ~\t b ~ \n c ~d}\n", "F\n" + kAbcd + "1\n", ""},
        // Each text made anew, nothing kept from the question before.
        Fall{"zwei_fragen_mit_maskierung", "A\\:{=a ~b ~c ~d}\n\nB\\:{=a ~b ~c ~d}\n",
             "A:\n" + kAbcd + "1\nB:\n" + kAbcd + "1\n", ""},
        Fall{"lueckentext", "Grant is {~buried =entombed ~living ~lost} in Grant's tomb.\n",
             "Grant is _____ in Grant's tomb.\nburied\nentombed\nliving\nlost\n2\n", ""},
        Fall{"lueckentext_am_anfang", "{~a ~b =c ~d} ist richtig\n",
             "_____ ist richtig\n" + kAbcd + "3\n", ""},
        Fall{"gewichte", "F{~%100%a ~%0%b ~%-100%c ~%-33.33333%d}\n", "F\n" + kAbcd + "1\n", ""},
        Fall{"gleich_mit_gewicht_100", "F{~a =%100%b ~c ~d}\n", "F\n" + kAbcd + "2\n", ""},
        Fall{"html_wie_der_export",
             "::Fluss::[html]<p dir\\=\"ltr\" style\\=\"text-align\\: left;\">Welcher Fluss "
             "flie&szlig;t<br>durch&nbsp;&nbsp;Wien?</p>{=<p>Donau</p> ~Rhein ~Elbe ~Inn}\n",
             "Welcher Fluss flie\xC3\x9Ft durch Wien?\nDonau\nRhein\nElbe\nInn\n1\n", ""},
        // What the question file cannot show is said at the line of its text; the question is
        // taken.
        // In a plain question, an answer of its own in HTML still says what it loses.
        Fall{"html_nur_einer_antwort", "F{\n=a\n~[html]<table><td>1</td></table>\n~c\n~d}\n",
             "F\na\n1\nc\nd\n1\n",
             "t:3: Hinweis: Antwort 2 zeigt eine Tabelle, deren Zellen hintereinander stehen; eine "
             "Fragendatei traegt nur Text (bitte pruefen, ob die Frage so verstaendlich ist)\n"},
        Fall{"html_mit_bild_formel_tabelle",
             "[html]Welches Land zeigt die Flagge? <img src\\=\"f.png\">{\n=Peru\n~[html]<table>"
             "<td>1</td></table>\n~\\\\(\\\\frac12\\\\) <img src\\=\"x\">\n~d}\n",
             "Welches Land zeigt die Flagge?\nPeru\n1\n\\(\\frac12\\)\nd\n1\n",
             "t:1: Hinweis: die Frage zeigt ein Bild, das im Text fehlt; eine Fragendatei traegt "
             "nur "
             "Text (bitte pruefen, ob die Frage so verstaendlich ist)\n"
             "t:3: Hinweis: Antwort 2 zeigt eine Tabelle, deren Zellen hintereinander stehen; eine "
             "Fragendatei traegt nur Text (bitte pruefen, ob die Frage so verstaendlich ist)\n"
             "t:4: Hinweis: Antwort 3 zeigt ein Bild, das im Text fehlt, und eine Formel, deren "
             "Quelltext stehen bleibt; eine Fragendatei traegt nur Text (bitte pruefen, ob die "
             "Frage "
             "so verstaendlich ist)\n"},
        Fall{"html_hoch_und_tief", "[html]Was ist 2<sup>3</sup>?{=8 ~6 ~9 ~H<sub>2</sub>O}\n",
             "Was ist 2\xC2\xB3?\n8\n6\n9\nH\xE2\x82\x82O\n1\n", ""},
        // What one question loses is not said again of the next.
        Fall{"bild_nur_in_der_ersten_frage",
             "[html]F{=<img src\\=\"x\">a ~b ~c ~d}\n\nG{=a ~b ~c ~d}\n",
             "F\n" + kAbcd + "1\nG\n" + kAbcd + "1\n",
             "t:1: Hinweis: Antwort 1 zeigt ein Bild, das im Text fehlt; eine Fragendatei traegt "
             "nur "
             "Text (bitte pruefen, ob die Frage so verstaendlich ist)\n"},
        // Only a taken question is spoken of.
        Fall{"bild_einer_fehlerhaften_frage", "[html]<img src\\=\"x\">F{=a ~b ~c}\n", "",
             "t:1: Fehler: die Frage hat 3 Antworten statt vier" + kNur},
        Fall{"html_antwort_mit_eigener_marke", "[html]F &amp; G{=a&lt;b ~[plain]<i> ~c ~d}\n",
             "F & G\na<b\n<i>\nc\nd\n1\n", ""},
        Fall{"antwort_mit_eigener_html_marke", "F{=[html]a&lt;b ~b ~c ~d}\n",
             "F\na<b\nb\nc\nd\n1\n", ""},
        Fall{"antwort_ueber_zeilen", "F{=erste  \n  zweite ~b\\n c ~c ~d}\n",
             "F\nerste zweite\nb c\nc\nd\n1\n", ""},
        Fall{"andere_marken_bleiben_text", "[markdown]*F* <b>{=a ~b ~c ~d}\n",
             "*F* <b>\n" + kAbcd + "1\n", ""},
        Fall{"bom", "\xEF\xBB\xBF::N::F\xC3\xA4{=a ~b ~c ~d}\n", "F\xC3\xA4\n" + kAbcd + "1\n", ""},
        Fall{"windows_1252_wird_utf8", "// Kopf\nK\xF6ln \x80?{=a ~b ~c ~d}\n",
             "K\xC3\xB6ln \xE2\x82\xAC?\n" + kAbcd + "1\n",
             "t:2: Hinweis: Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); die "
             "Texte werden als UTF-8 geschrieben\n"},
        Fall{"zwei_kodierungen", "K\xC3\xB6ln{=a ~b ~c ~d}\n\nK\xF6ln{=a ~b ~c ~d}\n", "",
             "t:3: Fehler: die Datei mischt zwei Kodierungen: Zeile 1 ist UTF-8, diese Zeile "
             "nicht; bitte die Datei als UTF-8 speichern\n"},
        Fall{"kein_utf8_trotz_bom", "\xEF\xBB\xBFK\xF6ln{=a ~b ~c ~d}\n\nG\xFC{=a ~b ~c ~d}\n", "",
             "t:1: Fehler: ein Byte, das kein UTF-8 ist, in einer Datei mit Byte-Order-Mark "
             "(UTF-8); bitte die Datei als UTF-8 speichern\n"},
        // A mix is one error; the reading as Windows-1252 is not said as well.
        Fall{"erst_windows_1252_dann_utf8", "K\xF6ln{=a ~b ~c ~d}\n// \xC3\xBC\n", "",
             "t:2: Fehler: die Datei mischt zwei "
             "Kodierungen: Zeile 1 ist nicht UTF-8, diese Zeile schon; bitte die Datei als UTF-8 "
             "speichern\n"},
        // A carriage return ends no text, but a text the lines of a question hold.
        Fall{"zeilen_mit_cr_lf", "// K\r\n::N::F\r\n  G{\r\n=a\r\n~b\r\n~c\r\n~d\r\n}\r\n",
             "F G\n" + kAbcd + "1\n", ""},
        Fall{"leere_antwort_mit_ihrer_zeile", "F{\n\t=a\n\t~\n\t~c\n\t~d\n}\n", "F\na\n\nc\nd\n1\n",
             "t:3: Warnung: Antwort 2 ist leer\n"},
        Fall{"wahr_falsch", "F{~a =b ~c ~d}\n\n// x\nDie Erde ist rund.{T}\n\nG{FALSE#nein}\n", "",
             "t:4: Fehler: eine Wahr-Falsch-Frage" + kNur + "t:6: Fehler: eine Wahr-Falsch-Frage" +
                 kNur},
        Fall{"wahr_falsch_nach_leerraum_mit_rueckmeldung", "F{ \tTRUE #ja}\n", "",
             "t:1: Fehler: eine Wahr-Falsch-Frage" + kNur},
        Fall{"kurzantwort", "Zwei plus zwei?{=vier =4}\n", "",
             "t:1: Fehler: eine Kurzantwortfrage (nur Antworten mit =)" + kNur},
        Fall{"numerisch", "Jahr?{#1822:5}\n", "", "t:1: Fehler: eine numerische Frage" + kNur},
        Fall{"zuordnung", "Paare{=a -> 1 =b -> 2 =c -> 3}\n", "",
             "t:1: Fehler: eine Zuordnungsfrage" + kNur},
        // The `->` stands near the end of the block, far from the start of the question.
        Fall{"zuordnung_nach_langem_text", "Welche Stadt liegt in welchem Land?{=Wien -> A}\n", "",
             "t:1: Fehler: eine Zuordnungsfrage" + kNur},
        // An arrow before the block, nearer to the question's start than the block is long.
        Fall{"pfeil_im_fragetext", "x -> y?{=a ~b ~c ~d}\n", "x -> y?\n" + kAbcd + "1\n", ""},
        Fall{"pfeil_und_gleich_machen_zuordnung", "F{=a ~b -> c ~c ~d}\n", "",
             "t:1: Fehler: eine Zuordnungsfrage" + kNur},
        Fall{"pfeil_ohne_gleich", "F{~%100%a ~b -> c ~c ~d}\n", "F\na\nb -> c\nc\nd\n1\n", ""},
        Fall{"freitext", "Erzaehle.{}\n", "",
             "t:1: Fehler: eine Freitextfrage (leerer Antwortblock)" + kNur},
        Fall{"beschreibung", "::Info::Nur ein Text\n", "",
             "t:1: Fehler: eine Beschreibung ohne Antworten" + kNur},
        Fall{"teilpunkte", "F{\n=a\n~%50%b\n~c\n~d}\n", "",
             "t:3: Fehler: Antwort 2 gibt Teilpunkte (%50%)" + kNur},
        Fall{"teilpunkte_knapp_ueber_100", "F{=%100.5%zwei ~b ~c ~d}\n", "",
             "t:1: Fehler: Antwort 1 gibt Teilpunkte (%100.5%)" + kNur},
        Fall{"allgemeine_rueckmeldung_mit_gleich",
             "F{=a ~b ~c ~d ####Merke: 1 + 1 = 2, = ist gleich}\n", "F\n" + kAbcd + "1\n", ""},
        // An answer mark in the general feedback counts for nothing: neither a `~` beside only
        // `=`, nor a `=` beside a `->`.
        Fall{"allgemeine_rueckmeldung_mit_tilde", "F{=a =b ####~ heisst ungefaehr}\n", "",
             "t:1: Fehler: eine Kurzantwortfrage (nur Antworten mit =)" + kNur},
        Fall{"allgemeine_rueckmeldung_mit_gleich_beim_pfeil",
             "F{~%100%a ~b -> c ~c ~d ####= heisst richtig}\n", "F\na\nb -> c\nc\nd\n1\n", ""},
        Fall{"drei_antworten", "F{=a ~b ~c}\n", "",
             "t:1: Fehler: die Frage hat 3 Antworten statt vier" + kNur},
        Fall{"fuenf_antworten", "F{=a ~b ~c ~d ~e}\n", "",
             "t:1: Fehler: die Frage hat 5 Antworten statt vier" + kNur},
        Fall{"zwei_richtige", "F{=a ~%100%b ~c ~d}\n", "",
             "t:1: Fehler: die Frage hat 2 richtige Antworten statt einer" + kNur},
        Fall{"keine_richtige", "F{~a ~b ~c ~d}\n", "",
             "t:1: Fehler: die Frage hat keine richtige Antwort" + kNur},
        Fall{"block_offen", "F{=a ~b\n~c ~d\n\nG{=a ~b ~c ~d}\n", "",
             "t:1: Fehler: der Antwortblock { wird nicht mit } geschlossen\n"},
        Fall{"name_offen", "::Name F{=a ~b ~c ~d}\n", "",
             "t:1: Fehler: der Name der Frage (::) wird nicht geschlossen\n"},
        Fall{"ohne_text", "::Name::[html]<p> </p>{=a ~b ~c ~d}\n", "",
             "t:1: Fehler: die Frage hat keinen Text; in einer Fragendatei beendet eine leere "
             "Frage die Liste\n"},
        Fall{"gewicht_keine_zahl", "F{=a ~%x%b ~c ~d}\n", "",
             "t:1: Fehler: das Gewicht der Antwort 2 ist kein %Zahl%\n"},
        Fall{"gewicht_mit_punkt_ohne_nachkommastellen", "F{=%100.%zwei ~b ~c ~d}\n", "",
             "t:1: Fehler: das Gewicht der Antwort 1 ist kein %Zahl%\n"},
        Fall{"text_vor_der_ersten_antwort", "F{a =b ~c ~d ~e}\n", "",
             "t:1: Fehler: der Antwortblock beginnt nicht mit = oder ~\n"},
        Fall{"zweiter_block", "F{=a ~b ~c ~d} und {=a ~b}\n", "",
             "t:1: Fehler: nach dem Antwortblock steht ein zweiter { oder }\n"},
        // Questions after the first, each with the blank line after it, are taken from the
        // input's lines at once: their lines, texts and line numbers as those read one by one.
        Fall{"fragen_nacheinander",
             "F{=a ~b ~c ~d}\n\n// K\n\t\n$CATEGORY: x\n::N::G\n  H  {\n~a\n=b\n~c\n~d\n}\n \t\n"
             "I \\:\n\\n J{~a ~b ~c =d}\n\n",
             "F\n" + kAbcd + "1\nG H\n" + kAbcd + "2\nI : J\n" + kAbcd + "4\n", ""},
        Fall{"spaetere_frage_meldet_ihre_zeilen",
             "F{=a ~b ~c ~d}\n\n\nG{\n\t=a\n\t~\n\t~c\n\t~d\n}\n\nH{\n=a\n~%50%b\n~c\n~d}\n\n", "",
             "t:6: Warnung: Antwort 2 ist leer\nt:13: Fehler: Antwort 2 gibt Teilpunkte (%50%)" +
                 kNur},
        Fall{"spaetere_frage_mit_rueckmeldung_und_pfeil",
             "F{=a ~b ~c ~d}\n\nG{\n=a#x\n~b -> c\n~c\n~d}\n\nH{=a ~b -> c ~c ~d}\n\n", "",
             "t:3: Fehler: eine Zuordnungsfrage" + kNur + "t:9: Fehler: eine Zuordnungsfrage" +
                 kNur},
        // What the input holds apart from a question's lines: a comment among them, a carriage
        // return at their ends, a last question without a blank line or line feed after it.
        Fall{"spaetere_frage_mit_namen_ueber_zwei_zeilen",
             "F{=a ~b ~c ~d}\n\n::Na\nme::G{=a ~b ~c}\n\nH{=a ~b}\n\n", "",
             "t:3: Fehler: die Frage hat 3 Antworten statt vier" + kNur +
                 "t:6: Fehler: die Frage hat 2 Antworten statt vier" + kNur},
        Fall{"spaetere_frage_mit_namen_ueber_zwei_zeilen_nach_rueckstrich",
             "F{=a ~b ~c ~d}\n\n::Na\\\nme::G{=a ~b ~c}\n\nH{=a ~b}\n\n", "",
             "t:3: Fehler: die Frage hat 3 Antworten statt vier" + kNur +
                 "t:6: Fehler: die Frage hat 2 Antworten statt vier" + kNur},
        Fall{"spaetere_frage_mit_kommentar_dazwischen",
             "F{=a ~b ~c ~d}\n\nG\n// mitten\nH{=a ~b ~c ~d}\n\nI{=a ~b ~c ~d}\n\n",
             "F\n" + kAbcd + "1\nG H\n" + kAbcd + "1\nI\n" + kAbcd + "1\n", ""},
        Fall{
            "spaetere_fragen_mit_cr_lf",
            "F{=a ~b ~c ~d}\r\n\r\nG\r\nH{=a ~b ~c ~d}\r\n \r\nI{\r\n=a\r\n~b\r\n~c\r\n~d}\r\n\r\n",
            "F\n" + kAbcd + "1\nG H\n" + kAbcd + "1\nI\n" + kAbcd + "1\n", ""},
        Fall{"spaetere_frage_ohne_leerzeile_danach",
             "F{=a ~b ~c ~d}\n\nG{=a ~b ~c ~d}\n\nH{=a ~b\n~c ~d}",
             "F\n" + kAbcd + "1\nG\n" + kAbcd + "1\nH\n" + kAbcd + "1", ""},
        Fall{"spaetere_frage_in_windows_1252",
             "F{=a ~b ~c ~d}\n\n// Kopf\nK\xF6ln{=a ~b ~c ~d}\n\nG{=a ~b ~c ~d}\n\n",
             "F\n" + kAbcd + "1\nK\xC3\xB6ln\n" + kAbcd + "1\nG\n" + kAbcd + "1\n",
             "t:4: Hinweis: Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); die "
             "Texte werden als UTF-8 geschrieben\n"}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// Many questions of every form of line, read in blocks that end anywhere in them: each is
// taken whole, with its text, its right answer and nothing said, whether its lines lie in one
// run of the input or cross into the next.
TEST(GiftNachFragen, VieleFragenUeberBlockgrenzen) {
  std::string eingabe;
  std::string erwartet;
  for (std::size_t i = 0; i < 400; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        eingabe += "F" + n + "{=a ~b ~c ~d}\n\n";
        erwartet += "F" + n + "\n" + kAbcd + "1\n";
        break;
      case 1:
        eingabe += "// c\n::N::G" + n + "\n  zwei{\n~a\n~b\n=c\n~d\n}\n \t\n";
        erwartet += "G" + n + " zwei\n" + kAbcd + "3\n";
        break;
      case 2:
        eingabe += "H" + n + "\r\n\\: x{~a ~b ~c =d}\r\n\r\n";
        erwartet += "H" + n + " : x\n" + kAbcd + "4\n";
        break;
      default:
        eingabe += "I" + n + "\n// mitten\nJ{~a =b ~c ~d}\n\n\n";
        erwartet += "I" + n + " J\n" + kAbcd + "2\n";
        break;
    }
  }
  Auftrag auftrag;
  auftrag.von = formatAusWort("gift");
  auftrag.nach = formatAusWort("fragen");
  for (const std::size_t block : {std::size_t{16}, std::size_t{100}, std::size_t{333},
                                  std::size_t{4096}, std::size_t{1} << 20U}) {
    const Gewandelt gewandelt = wandleImSpeicher(eingabe, auftrag, block);
    EXPECT_EQ(gewandelt.meldungen, "") << block;
    EXPECT_TRUE(gewandelt.ausgabe == erwartet) << block;
    EXPECT_EQ(gewandelt.ergebnis.fragen, 400U) << block;
  }
}

TEST(Auslassen, GiftUndAikenNennenUndZaehlen) {
  const Gewandelt gift = wandle("Die Erde ist rund.{T}\n\nF{~a =b ~c ~d}\n\nG{=a ~b ~c}\n",
                                formatAusWort("gift"), formatAusWort("fragen"), true);
  EXPECT_EQ(gift.meldungen,
            "t:1: Hinweis: Frage ausgelassen: eine Wahr-Falsch-Frage\n"
            "t:5: Hinweis: Frage ausgelassen: die Frage hat 3 Antworten statt vier\n");
  EXPECT_EQ(gift.ausgabe, "F\n" + kAbcd + "2\n");
  EXPECT_EQ(gift.ergebnis.fragen, 1U);
  EXPECT_EQ(gift.ergebnis.ausgelassen, 2U);
  // A broken question stays an error.
  EXPECT_EQ(wandle("F{=a ~b\n", formatAusWort("gift"), formatAusWort("fragen"), true).fehler, 1U);

  const Gewandelt aiken = wandle(
      "F\nA) a\nB) b\nC) c\nANSWER: A\n\nG\nA) a\nB) b\nC) c\nD) d\nE) e\nANSWER: B\n\n"
      "H\nA) a\nB) b\nC) c\nD) d\nANSWER: D\n",
      formatAusWort("aiken"), formatAusWort("fragen"), true);
  EXPECT_EQ(aiken.meldungen,
            "t:1: Hinweis: Frage ausgelassen: die Frage hat 3 Auswahlen statt vier\n"
            "t:7: Hinweis: Frage ausgelassen: die Frage hat mehr als vier Auswahlen (E) in "
            "Zeile 12)\n");
  EXPECT_EQ(aiken.ausgabe, "H\n" + kAbcd + "4\n");
  EXPECT_EQ(aiken.ergebnis.ausgelassen, 2U);
  // Without the option they are errors, as before.
  EXPECT_EQ(
      wandle("F\nA) a\nB) b\nC) c\nANSWER: A\n", formatAusWort("aiken"), formatAusWort("fragen"))
          .fehler,
      1U);
}

TEST(HtmlAlsText, TagsReferenzenUndLeerraum) {
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"<p>Eins</p><p>Zwei</p>", "Eins Zwei"},
      {"H<sub>2</sub>O ist <b>Wasser</b>", "H\xE2\x82\x82O ist Wasser"},
      {"Was ist 2<sup>3</sup>? 10<SUP>-3</SUP>, 2<sup>(0+1)</sup>",
       "Was ist 2\xC2\xB3? 10\xE2\x81\xBB\xC2\xB3, 2\xE2\x81\xBD\xE2\x81\xB0\xE2\x81\xBA"
       "\xC2\xB9\xE2\x81\xBE"},
      {"x<sup>n+1</sup>, e<sup> <i>x</i> </sup>, a<sub>max</sub>, b<sub>&auml;</sub>, c<sup></sup>",
       "x^(n+1), e^x, a_(max), b_\xC3\xA4, c"},
      {"<sup>offen", "offen"},
      {"a<br/>b<br>c<div>d</div>e", "a b c d e"},
      {"  viel \n\t Raum\xC2\xA0 ", "viel Raum"},
      {"&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;",
       "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"},
      {"&amp;&lt;&gt;&quot;&#39;&apos;", "&<>\"''"},
      {"&#8364;&#x20AC;&#X20ac;&euro;&#128;",
       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
       "\xE2\x82\xAC"},
      // 128 to 159 as Windows-1252 reads them, to the last.
      {"&#159;&#x9f;&#127;&#160;", "\xC5\xB8\xC5\xB8\x7F"},
      {"&Omega;&omega;&pi;&Sigma;&sigmaf;&ndash;&hellip;",
       "\xCE\xA9\xCF\x89\xCF\x80\xCE\xA3\xCF\x82\xE2\x80\x93\xE2\x80\xA6"},
      {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"&unbekannt; & &amp &#x; &#12a; &Sigmaf;", "&unbekannt; & &amp &#x; &#12a; &Sigmaf;"},
      {"3 < 4 <5 a<>b", "3 < 4 <5 a<>b"},
      {"<a href=\"x>y\" title='>'>Link</a><!-- <p>weg</p> -->!", "Link!"},
      {"<p>offen <b", "offen <b"},
  };
  for (const auto& [html, text] : faelle) {
    EXPECT_EQ(htmlAlsText(html), text) << html;
  }
}

// What plain text cannot show is found: an image, a formula, a table; a text that only speaks of
// them is none.
TEST(HtmlAlsText, FindetWasTextNichtZeigt) {
  const struct {
    const char* html;
    bool bild;
    bool formel;
    bool tabelle;
  } faelle[] = {
      {"Welches Land zeigt die Flagge? <IMG src=\"f.png\" alt=\"Flagge\">", true, false, false},
      {"<svg><circle r=\"1\"/></svg>", true, false, false},
      {"Was ist \\(\\frac{1}{2}\\)?", false, true, false},
      {"<p>\\[x^2\\]</p>", false, true, false},
      {"$$a+b$$ und <math><mi>x</mi></math>", false, true, false},
      {"<table><tr><td>1</td><td>2</td></tr></table>", false, false, true},
      {"<sup><img src=\"x\"></sup>", true, false, false},
      {"&lt;img&gt; und &lt;table&gt; sind Tags, $$ kostet, \\( allein", false, false, false},
      {"</table> <tablet>", false, false, false},
  };
  for (const auto& fall : faelle) {
    HtmlVerlust verlust;
    htmlAlsText(fall.html, &verlust);
    EXPECT_EQ(verlust.bild, fall.bild) << fall.html;
    EXPECT_EQ(verlust.formel, fall.formel) << fall.html;
    EXPECT_EQ(verlust.tabelle, fall.tabelle) << fall.html;
  }
}

TEST(FragenNachGift, SchreibtBloeckeMitNamenUndMaskierung) {
  const Gewandelt gift =
      wandle("Wer {ist} a=b?\n~x\n#1: ja\n[html]<b>\nC:\\pfad\n2\nF\na\nb\nc\nd\n4",
             formatAusWort("fragen"), formatAusWort("gift"));
  EXPECT_EQ(gift.meldungen, "");
  EXPECT_EQ(gift.ausgabe,
            "// Fragen fuer Vexaro aus 'fragen.dat', geschrieben von vexaro-wandeln\n"
            "::Frage 1::[plain]Wer \\{ist\\} a\\=b?{\n\t~\\~x\n\t=\\#1\\: ja\n\t~[plain][html]<b>\n"
            "\t~C\\:\\\\pfad\n}\n\n"
            "::Frage 2::F{\n\t~a\n\t~b\n\t~c\n\t=d\n}");
  // With a `->` among the answers, the right one is marked by its weight: `=` would make a
  // matching question.
  EXPECT_NE(wandle("F\na -> b\n%c\nd\ne\n2\n", formatAusWort("fragen"), formatAusWort("gift"))
                .ausgabe.find("{\n\t~a -> b\n\t~%100%%c\n\t~d\n\t~e\n}"),
            std::string::npos);
  // A dash and a `>` apart are no arrow.
  EXPECT_NE(wandle("F\na - b > c\nb\nc\nd\n1\n", formatAusWort("fragen"), formatAusWort("gift"))
                .ausgabe.find("{\n\t=a - b > c\n\t~b\n"),
            std::string::npos);
  const Gewandelt crlf =
      wandle("F\na\nb\nc\nd\n1\n", formatAusWort("fragen"), formatAusWort("gift"), false, true);
  EXPECT_EQ(crlf.ausgabe,
            "// Fragen fuer Vexaro aus 'fragen.dat', geschrieben von vexaro-wandeln\r\n"
            "::Frage 1::F{\r\n\t=a\r\n\t~b\r\n\t~c\r\n\t~d\r\n}\r\n");
}

// What counts in a text is found also in its last bytes, after its whole steps of sixteen.
TEST(FragenNachGift, ZeichenAmEndeLangerTexte) {
  const struct {
    const char* antwort;
    const char* geschrieben;
  } faelle[] = {
      {"Sechzehn Bytes und=", "::Frage 1::F{\n\t=Sechzehn Bytes und\\=\n"},
      {"Sechzehn Bytes und<", "::Frage 1::[plain]F{\n\t=Sechzehn Bytes und<\n"},
      {"Sechzehn Bytes und->", "::Frage 1::F{\n\t~%100%Sechzehn Bytes und->\n"},
      {"Sechzehn Bytes und-", "::Frage 1::F{\n\t=Sechzehn Bytes und-\n"},
  };
  for (const auto& fall : faelle) {
    const Gewandelt gift = wandle(std::string("F\n") + fall.antwort + "\nb\nc\nd\n1\n",
                                  formatAusWort("fragen"), formatAusWort("gift"));
    EXPECT_NE(gift.ausgabe.find(fall.geschrieben), std::string::npos) << gift.ausgabe;
  }
}

// Texts of nothing but characters to escape, each marker too: the most a question can take, every
// text twice its length, written whole; and as many questions as fill several output blocks.
TEST(FragenNachGift, JederTextGanzMaskiert) {
  const std::string zeichen = "~=#{}:\\";
  std::string lang;
  for (int i = 0; i < 60; ++i) {
    lang += zeichen;
  }
  std::string maskiert;
  for (const char z : lang) {
    maskiert += '\\';
    maskiert += z;
  }
  const std::string satz =
      "[html]" + lang + "\n%" + lang + "\n%" + lang + "\n[plain]" + lang + "\n" + lang + "\n1\n";
  std::string eingabe;
  for (int i = 0; i < 400; ++i) {
    eingabe += satz;
  }
  const Gewandelt gift = wandle(eingabe, formatAusWort("fragen"), formatAusWort("gift"));
  const std::string erste = "::Frage 1::[plain][html]" + maskiert + "{\n\t=%100%%" + maskiert +
                            "\n\t~%0%%" + maskiert + "\n\t~[plain][plain]" + maskiert + "\n\t~" +
                            maskiert + "\n}\n";
  EXPECT_EQ(gift.ausgabe.substr(gift.ausgabe.find("::Frage 1::"), erste.size()), erste);
  EXPECT_NE(gift.ausgabe.find("\n::Frage 400::[plain][html]" + maskiert + "{"), std::string::npos);
  const Gewandelt zurueck = wandle(gift.ausgabe, formatAusWort("gift"), formatAusWort("fragen"));
  EXPECT_EQ(zurueck.ausgabe, eingabe);
}

TEST(FragenNachGift, LoesungDieKeineAntwortIst) {
  EXPECT_EQ(wandle("F\na\nb\nc\nd\n5\n", formatAusWort("fragen"), formatAusWort("gift")).meldungen,
            "t:6: Warnung: Loesung \"5\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 5, also "
            "ist keine Antwort richtig\n"
            "t:6: Fehler: Loesung \"5\": das Spiel liest 5; GIFT braucht eine der Antworten 1 "
            "bis 4 als richtige\n");
}

// The source's name in the first comment line: only its own name, in printable ASCII.
TEST(FragenNachGift, QuelleNurInAscii) {
  Auftrag auftrag;
  auftrag.von = formatAusWort("fragen");
  auftrag.nach = formatAusWort("gift");
  const struct {
    const char* quelle;
    const char* genannt;
  } faelle[] = {
      {"C:\\Daten\\K\xC3\xB6ln\nneu.dat", "'K??ln?neu.dat'"},
      {"ordner/a\x7F\x1B[2J~b.dat", "'a??[2J~b.dat'"},
      {"-", "der Standardeingabe"},
  };
  for (const auto& fall : faelle) {
    auftrag.quelle = fall.quelle;
    EXPECT_EQ(wandleImSpeicher("", auftrag, 64).ausgabe, std::string("// Fragen fuer Vexaro aus ") +
                                                             fall.genannt +
                                                             ", geschrieben von vexaro-wandeln\n");
  }
}

// Learning platforms expect UTF-8: a Windows-1252 input becomes UTF-8 in Aiken and GIFT, the
// line of its first such byte named, even when that byte comes long after the first texts.
TEST(Windows1252, AikenUndGiftAlsUtf8) {
  const std::string datei = "F\na\nb\nc\nd\n1\nG\xFC\nK\xF6ln\n\x80\nc\nd\n2\n";
  const Gewandelt aiken = wandle(datei, formatAusWort("fragen"), formatAusWort("aiken"));
  EXPECT_EQ(aiken.ausgabe,
            "F\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n\nG\xC3\xBC\nA) K\xC3\xB6ln\nB) \xE2\x82\xAC\n"
            "C) c\nD) d\nANSWER: B\n");
  EXPECT_EQ(aiken.meldungen,
            "t:7: Hinweis: Kodierung Windows-1252 (Zeile 7: \"G\xC3\xBC\")\n"
            "t:7: Hinweis: Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); Aiken "
            "wird als UTF-8 geschrieben, wie Lernplattformen es erwarten\n");
  const Gewandelt gift = wandle(datei, formatAusWort("fragen"), formatAusWort("gift"));
  EXPECT_NE(gift.ausgabe.find("::Frage 2::G\xC3\xBC{\n\t~K\xC3\xB6ln\n\t=\xE2\x82\xAC\n"),
            std::string::npos)
      << gift.ausgabe;
  EXPECT_EQ(gift.ergebnis.nachUtf8, true);
  // UTF-8 and ASCII pass as they are; a table keeps the bytes.
  EXPECT_FALSE(wandle("F\xC3\xBC\na\nb\nc\nd\n1\n", formatAusWort("fragen"), formatAusWort("gift"))
                   .ergebnis.nachUtf8);
  EXPECT_FALSE(wandle(datei, formatAusWort("fragen"), formatAusWort("csv")).ergebnis.nachUtf8);
}

// GIFT's texts reach the checks as UTF-8 whatever the file's encoding: a quote of a Windows-1252
// file's question shows its letters, not the UTF-8 bytes read again as Windows-1252.
TEST(Windows1252, GiftTexteImZitatAlsZeichen) {
  const Gewandelt aiken =
      wandle("A) Gr\xFCn?{=a ~b ~c ~d}\n", formatAusWort("gift"), formatAusWort("aiken"));
  EXPECT_NE(aiken.meldungen.find("t:1: Warnung: die Frage \"A) Gr\xC3\xBCn?\" beginnt wie eine "
                                 "Auswahl"),
            std::string::npos)
      << aiken.meldungen;
}

// A table written from GIFT gets the byte order mark when the texts have non-ASCII characters,
// also when they come from a character reference or a Windows-1252 file.
TEST(GiftNachTabelle, ByteOrderMarkNachDenTexten) {
  // Without [html] a reference is text.
  EXPECT_FALSE(
      wandle("F&auml;{=a ~b ~c ~d}", formatAusWort("gift"), formatAusWort("csv")).ergebnis.bom);
  EXPECT_TRUE(wandle("[html]F{=a&szlig; ~b ~c ~d}", formatAusWort("gift"), formatAusWort("csv"))
                  .ergebnis.bom);
  EXPECT_TRUE(
      wandle("F\xE4{=a ~b ~c ~d}", formatAusWort("gift"), formatAusWort("csv")).ergebnis.bom);
  EXPECT_FALSE(wandle("F{=a ~b ~c ~d}", formatAusWort("gift"), formatAusWort("csv")).ergebnis.bom);
}

// A text that starts with blanks and then a format marker keeps the marker as text.
TEST(FragenNachGift, MarkeNachLeerraumBleibtText) {
  const Gewandelt gift = wandle(" [html]<b>fett</b> &amp; mehr\nA\nB\nC\nD\n1\n",
                                formatAusWort("fragen"), formatAusWort("gift"));
  EXPECT_NE(gift.ausgabe.find("::Frage 1::[plain] [html]<b>fett</b> &amp; mehr{"),
            std::string::npos)
      << gift.ausgabe;
  const Gewandelt zurueck = wandle(gift.ausgabe, formatAusWort("gift"), formatAusWort("fragen"));
  EXPECT_EQ(zurueck.ausgabe, "[html]<b>fett</b> &amp; mehr\nA\nB\nC\nD\n1\n");
  // Our reader takes a text without a marker as it stands, a platform as HTML: what the writer
  // puts in front is the point, not only the way back.
  EXPECT_NE(
      wandle("F\nA\n  [markdown]*x*\nC\nD\n1\n", formatAusWort("fragen"), formatAusWort("gift"))
          .ausgabe.find("\t~[plain]  [markdown]*x*\n"),
      std::string::npos);
  EXPECT_NE(wandle("F\nAT&amp;T\nB\nC\nD\n1\n", formatAusWort("fragen"), formatAusWort("gift"))
                .ausgabe.find("::Frage 1::[plain]F{"),
            std::string::npos);
  EXPECT_NE(wandle("F\nA\nB\nC\nD\n1\n", formatAusWort("fragen"), formatAusWort("gift"))
                .ausgabe.find("::Frage 1::F{"),
            std::string::npos);
}

// What GIFT carries comes back byte for byte: LF, no byte order mark, solutions 1 to 4, texts
// without blanks at their ends.
TEST(Rundreise, FragendateiUeberGift) {
  const std::vector<std::string> dateien = {
      "",
      "F\na\nb\nc\nd\n1\n",
      "F\na\nb\nc\nd\n4",
      "~=#{}:\\ alles\n::x::\n{T}\n// kein Kommentar\n$CATEGORY: x\n3\n",
      "[html]<p>a&amp;b</p>\n[plain]\n[moodle] x\nLuecke _____ da\n####\n2\n",
      "K\xC3\xB6ln\ndoppelt  Leer\tTab\n\xE2\x82\xAC\nmit\rCR\n%50%\n1\n",
      "\\n bleibt\na -> b\n=\n~\n#\n2\n",
      // What a platform would read as HTML is written so that it shows as it stands.
      "Was bewirkt das Tag <b> in HTML?\nfett\n<i>\nAT&amp;T\n&\n1\n",
      "F\na\n<br>\nc\nd\n3\n",
      "F\n[html]<b>fett</b> &amp; mehr\n[markdown]*x*\nc\nd\n2\n",
  };
  for (const std::string& datei : dateien) {
    const Gewandelt gift = wandle(datei, formatAusWort("fragen"), formatAusWort("gift"));
    ASSERT_EQ(gift.fehler, 0U) << gift.meldungen;
    const Gewandelt zurueck = wandle(gift.ausgabe, formatAusWort("gift"), formatAusWort("fragen"));
    EXPECT_EQ(zurueck.meldungen, "") << gift.ausgabe;
    EXPECT_EQ(zurueck.ausgabe, datei) << gift.ausgabe;
  }
}

TEST(Format, GiftAusEndungUndInhalt) {
  EXPECT_EQ(formatAusWort("gift"), formatAusWort("gift"));
  EXPECT_EQ(formatFuerAusgabe("bank.GIFT"), formatAusWort("gift"));
  EXPECT_EQ(formatFuerEingabe("bank.gift", "F\nA) a\nANSWER: A\n"), formatAusWort("gift"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "::N::F{\n\t=a\n\t~b\n}\n"), formatAusWort("gift"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F{T}\nA) a\nANSWER: A\n"), formatAusWort("aiken"));
  // Braces without answers, or escaped ones, make no GIFT.
  EXPECT_EQ(formatFuerEingabe("t.txt", "Menge {1,2}\ta\tb\tc\td\t1\n"), formatAusWort("csv"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F \\{=a\\}\nA) a\n"), formatAusWort("aiken"));
}

}  // namespace
