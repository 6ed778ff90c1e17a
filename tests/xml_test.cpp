// SPDX-License-Identifier: MIT
// The learning platform's XML question bank in vexaro-wandeln: the reader on a table of banks
// (question file or findings), bad and hostile XML, the writer's exact output, and the round trip
// question file -> XML -> question file, on chosen and on random files.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "wandeltest.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

// Looks the format up by its word when called, which here is inside the test bodies. The Format
// tests compare the returned pointers with ==, so each lookup has to yield the same object.
const Format* kXml() {
  return formatAusWort("xml");
}
const Format* kFragen() {
  return formatAusWort("fragen");
}

// Converts with large blocks and with blocks of 3 bytes; both must agree.
Gewandelt wandle(const std::string& eingabe, const Format* von, const Format* nach,
                 bool auslassen = false) {
  Auftrag auftrag;
  auftrag.von = von;
  auftrag.nach = nach;
  auftrag.auslassen = auslassen;
  // The first run gets blocks of 1,048,576 bytes, more than the longest input here (the nest of
  // 700,013 bytes), so it sees the input in one piece. Blocks of 3 bytes cut through tags,
  // references and characters: the four bytes of an emoji always span two blocks or more. A reader
  // that forgets its state between blocks shows up as a difference.
  const Gewandelt gross = wandleImSpeicher(eingabe, auftrag, std::size_t{1} << 20U);
  const Gewandelt klein = wandleImSpeicher(eingabe, auftrag, 3);
  // Output and messages must match, line numbers included. The counters of the small run are not
  // compared, and the caller gets the result of the large one. EXPECT is needed because ASSERT
  // returns without a value and does not compile in a function that returns one.
  EXPECT_EQ(gross.ausgabe, klein.ausgabe);
  EXPECT_EQ(gross.meldungen, klein.meldungen);
  return gross;
}

// A multiple-choice question as a platform exports it; `art` its type, `antworten` the answer
// elements.
std::string frage(const std::string& name, const std::string& text, const std::string& antworten,
                  const std::string& art = "multichoice", const std::string& einzeln = "true") {
  return "  <question type=\"" + art + "\">\n    <name><text>" + name +
         "</text></name>\n    <questiontext format=\"html\"><text><![CDATA[" + text +
         "]]></text></questiontext>\n    <single>" + einzeln + "</single>\n" + antworten +
         "  </question>\n";
}

// Writes one line per answer, which keeps line numbers countable. The text goes in raw, so markup
// in it must be escaped or in CDATA already. The empty feedback has a <text> of its own: a reader
// that took it for the answer's text would fail the cases built from this.
std::string antwort(const std::string& bruch, const std::string& text,
                    const std::string& format = "html") {
  return "    <answer fraction=\"" + bruch + "\" format=\"" + format + "\"><text>" + text +
         "</text><feedback format=\"html\"><text></text></feedback></answer>\n";
}

// The first answer is the right one, so a question made with it ends in the lines a, b, c, d and
// 1.
const std::string kAbcd =
    antwort("100", "a") + antwort("0", "b") + antwort("0", "c") + antwort("0", "d");

// Puts two lines before the questions; the t:3 in many expected messages comes from that.
std::string bank(const std::string& fragen) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + fragen + "</quiz>\n";
}

// Tail of the messages on questions the game cannot ask, line end included. A question that is
// itself faulty, such as one with a weight that is no number or with an empty text, is reported
// without it.
const std::string kNur =
    "; das Spiel stellt nur Fragen mit vier Antworten, von denen genau eine richtig ist "
    "(--auslassen laesst solche aus)\n";

// A Fall gives the case's name, the input, the expected question file and the expected messages.
// The cases that expect an error expect an empty question file; those with notes alone still
// expect their questions.
class XmlNachFragen : public testing::TestWithParam<Fall> {};

TEST_P(XmlNachFragen, GibtFragendateiOderMeldetZeile) {
  pruefeNachFragen(kXml(), GetParam());
}

// Several cases depend on how blanks and markup are treated. A line break in a text and the blanks
// around it become one space and vanish at the ends, so "\n  Zwei  \n\r\n  Zeilen\n" gives "Zwei
// Zeilen"; without a line break, plain text keeps its outer blanks. HTML is unescaped twice, first
// as XML and then as HTML: "&amp;amp;" becomes "&amp;" and then "&". An answer without a format
// takes that of its question. Negative weights count as wrong. Under the name ISO-8859-1, byte
// 0x80 is read as the euro sign, as in Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Lesen, XmlNachFragen,
    testing::Values(
        Fall{"cdata_html",
             bank(frage("N", "<p>Welcher Fluss flie&szlig;t<br>durch <b>Wien</b>?</p>",
                        antwort("0", "Rhein") + antwort("0", "Elbe") +
                            antwort("100", "<![CDATA[<p>Donau</p>]]>") + antwort("0", "Inn"))),
             "Welcher Fluss flie\xC3\x9Ft durch Wien?\nRhein\nElbe\nDonau\nInn\n3\n", ""},
        Fall{"html_maskiert",
             bank("<question type=\"multichoice\"><name><text>N</text></name><questiontext "
                  "format=\"moodle_auto_format\"><text>&lt;p&gt;A &amp;amp; B&lt;/p&gt;"
                  "</text></questiontext>" +
                  kAbcd + "</question>\n"),
             "A & B\na\nb\nc\nd\n1\n", ""},
        Fall{"einfacher_text_bleibt_wie_er_steht",
             bank("<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>"
                  "  &lt;b&gt;&amp;&lt;/b&gt;\tx  </text></questiontext>" +
                  antwort("0", " a ", "plain_text") + antwort("0", "   ", "plain_text") +
                  antwort("0", "&#13;c", "plain_text") +
                  antwort("100", "*d*  &lt;b&gt;", "markdown") + "</question>"),
             "  <b>&</b>\tx  \n a \n   \n\rc\n*d*  <b>\n4\n", ""},
        Fall{"zeilenumbruch_im_text_ein_leerzeichen",
             bank("<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>\n"
                  "  Zwei  \n\r\n  Zeilen\n</text></questiontext>" +
                  kAbcd + "</question>"),
             "Zwei Zeilen\na\nb\nc\nd\n1\n", ""},
        Fall{"antwortformat_folgt_der_frage",
             bank("<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>F"
                  "</text></questiontext><answer fraction=\"100\"><text>&lt;i&gt;</text>"
                  "</answer><answer fraction=\"0.0\"><text>b</text></answer><answer "
                  "fraction=\"-100\"><text>c</text></answer><answer fraction=\"-33.33333\">"
                  "<text>d</text></answer></question>"),
             "F\n<i>\nb\nc\nd\n1\n", ""},
        Fall{"kategorie_und_bild",
             bank("  <question type=\"category\">\n    <category><text>$course$/top/Erdkunde"
                  "</text></category>\n  </question>\n" +
                  frage("Karte", "<p>Wo?<img src=\"@@PLUGINFILE@@/karte.png\"></p>", kAbcd) +
                  "  <question type=\"multichoice\">\n    <name><text>Foto</text></name>\n"
                  "    <questiontext format=\"html\"><text>Was?</text>\n"
                  "      <file name=\"foto.jpg\" path=\"/\" encoding=\"base64\">QUJD</file>\n"
                  "    </questiontext>\n" +
                  kAbcd + "  </question>\n"),
             "Wo?\na\nb\nc\nd\n1\nWas?\na\nb\nc\nd\n1\n",
             "t:3: Hinweis: Kategorie \"$course$/top/Erdkunde\" wird uebersprungen; eine "
             "Fragendatei kennt keine Kategorien\nt:6: Hinweis: Frage \"Karte\": das eingebettete "
             "Bild \"karte.png\" wird nicht uebernommen; das Spiel zeigt nur Text\nt:15: Hinweis: "
             "Frage \"Foto\": das eingebettete Bild \"foto.jpg\" wird nicht uebernommen; das Spiel "
             "zeigt nur Text\n"},
        Fall{"ohne_zeilenende_am_schluss", "<quiz>" + frage("N", "F", kAbcd) + "</quiz>",
             "F\na\nb\nc\nd\n1", ""},
        Fall{"andere_typen",
             bank(frage("Alpen", "x", "", "truefalse") + frage("Neu", "x", "", "drag&amp;drop") +
                  "<question><name><text>Ohne</text></name></question>\n"),
             "",
             "t:3: Fehler: \"Alpen\" ist eine Wahr-Falsch-Frage (truefalse)" + kNur +
                 "t:8: Fehler: \"Neu\" ist eine Frage vom Typ \"drag&drop\"" + kNur +
                 "t:13: Fehler: \"Ohne\" ist eine Frage ohne Typ (type)" + kNur},
        Fall{"mehrfachauswahl", bank(frage("M", "F", kAbcd, "multichoice", "false")), "",
             "t:3: Fehler: \"M\" hat mehrere richtige Antworten (<single>false</single>)" + kNur},
        Fall{"drei_antworten",
             bank(frage("D", "F", antwort("100", "a") + antwort("0", "b") + antwort("0", "c"))), "",
             "t:3: Fehler: \"D\" hat 3 Antworten statt vier" + kNur},
        Fall{"fuenf_antworten", bank(frage("F", "F", kAbcd + antwort("0", "e"))), "",
             "t:3: Fehler: \"F\" hat 5 Antworten statt vier" + kNur},
        Fall{"teilpunkte",
             bank(frage("T", "F",
                        antwort("100", "a") + antwort("50", "b") + antwort("0", "c") +
                            antwort("0", "d"))),
             "", "t:8: Fehler: \"T\": Antwort 2 gibt Teilpunkte (fraction=\"50\")" + kNur},
        Fall{"zwei_richtige_und_keine",
             bank(frage("Z", "F",
                        antwort("100", "a") + antwort("100", "b") + antwort("0", "c") +
                            antwort("0", "d")) +
                  frage("K", "F",
                        antwort("0", "a") + antwort("0", "b") + antwort("0", "c") +
                            antwort("0", "d"))),
             "",
             "t:3: Fehler: \"Z\" hat 2 richtige Antworten statt einer" + kNur +
                 "t:12: Fehler: \"K\" hat keine richtige Antwort" + kNur},
        Fall{"gewicht_keine_zahl",
             bank(frage("G", "F",
                        antwort("100", "a") + antwort("viel", "b") + antwort("0", "c") +
                            antwort("0", "d"))),
             "",
             "t:8: Fehler: Frage \"G\": das Gewicht der Antwort 2 ist keine Zahl "
             "(fraction=\"viel\")\n"},
        Fall{"leerer_text", bank(frage("L", "<p>&nbsp;</p>", kAbcd)), "",
             "t:5: Fehler: Frage \"L\": die Frage hat keinen Text; in einer Fragendatei beendet "
             "eine leere Frage die Liste\n"},
        Fall{"name_sichtbar_zitiert", bank(frage("A&#x1B;[2J\xE2\x80\xAE", "x", "", "essay")), "",
             "t:3: Fehler: \"A\\x1B[2J\\u202E\" ist eine Freitextfrage (essay)" + kNur},
        Fall{"windows_1252_erklaert",
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<quiz>" +
                 frage("N", "K\xF6ln \x80?", kAbcd) + "</quiz>\n",
             "K\xC3\xB6ln \xE2\x82\xAC?\na\nb\nc\nd\n1\n", ""},
        Fall{"unmoegliche_zeichenreferenz",
             bank("<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>"
                  "a&#xD800;b&#x110000;</text></questiontext>" +
                  kAbcd + "</question>"),
             "a\xEF\xBF\xBD"
             "b\xEF\xBF\xBD\na\nb\nc\nd\n1\n",
             ""},
        Fall{"bom", "\xEF\xBB\xBF" + bank(frage("N", "F\xC3\xA4", kAbcd)),
             "F\xC3\xA4\na\nb\nc\nd\n1\n", ""}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// With --auslassen every question the game cannot ask is named and counted; the rest is written.
TEST(XmlAuslassen, NenntUndZaehlt) {
  const Gewandelt gewandelt =
      wandle(bank(frage("Alpen", "x", "", "truefalse") + frage("Gut", "F", kAbcd) +
                  frage("D", "F", antwort("100", "a"))),
             kXml(), kFragen(), true);
  // Skipped questions are reported as notes and not as errors, so the output is still written.
  EXPECT_EQ(gewandelt.meldungen,
            "t:3: Hinweis: Frage ausgelassen: \"Alpen\" ist eine Wahr-Falsch-Frage (truefalse)\n"
            "t:17: Hinweis: Frage ausgelassen: \"D\" hat 1 Antworten statt vier\n");
  EXPECT_EQ(gewandelt.ausgabe, "F\na\nb\nc\nd\n1\n");
  EXPECT_EQ(gewandelt.ergebnis.fragen, 1U);
  EXPECT_EQ(gewandelt.ergebnis.ausgelassen, 2U);
}

// Malformed, hostile or foreign input: one error with the line where it shows, nothing written.
TEST(XmlKaputt, FehlerMitZeile) {
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"<quiz>\n<question>\n</answer></quiz>\n",
       "t:3: Fehler: kein gueltiges XML: ein End-Tag, das nicht zum offenen Element passt\n"},
      {"<quiz>\n<question type=\"multichoice\">\n",
       "t:2: Fehler: kein gueltiges XML: die Datei endet, bevor alle Elemente geschlossen sind\n"},
      {"<quiz>\n\n<question type=multichoice>",
       "t:3: Fehler: kein gueltiges XML: ein "
       "fehlerhaftes Attribut (Name=\"Wert\")\n"},
      {"<quiz><!-- offen\n</quiz>\n",
       "t:2: Fehler: kein gueltiges XML: ein fehlerhafter Kommentar <!--...-->\n"},
      {"", "t:1: Fehler: kein gueltiges XML: die Datei enthaelt kein Element\n"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b "
       "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
       "<quiz>&c;</quiz>\n",
       "t:2: Fehler: eine Dokumenttypdeklaration mit Entitaeten (<!ENTITY>) wird nicht gelesen; "
       "eine Fragensammlung braucht keine\n"},
      {"<!DOCTYPE quiz [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n<quiz>&xxe;</quiz>\n",
       "t:1: Fehler: eine Dokumenttypdeklaration mit Entitaeten (<!ENTITY>) wird nicht gelesen; "
       "eine Fragensammlung braucht keine\n"},
      {"<?xml version=\"1.0\"?>\n\n<html><body/></html>\n",
       "t:3: Fehler: das Element \"html\" ist keine Fragensammlung einer Lernplattform "
       "(<quiz>)\n"},
      {"<quiz>\n<question>K\xF6ln</question></quiz>\n",
       "t:2: Fehler: ein Byte, das kein UTF-8 ist; XML ohne andere Angabe ist UTF-8 (bitte die "
       "Datei als UTF-8 speichern oder encoding=\"windows-1252\" angeben)\n"},
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><quiz/>",
       "t:1: Fehler: die Kodierung \"Shift_JIS\" wird nicht gelesen; bitte die Datei als UTF-8 "
       "speichern\n"},
      {std::string("\xFF\xFE<\0q\0", 6),
       "t:1: Fehler: die Datei ist UTF-16 oder UTF-32; bitte als UTF-8 speichern\n"},
  };
  for (const auto& [eingabe, meldungen] : faelle) {
    // Each input also runs in 3-byte blocks here, so the line of an error must not depend on where
    // a block ends.
    const Gewandelt gewandelt = wandle(eingabe, kXml(), kFragen());
    EXPECT_EQ(gewandelt.meldungen, meldungen) << eingabe;
    EXPECT_GT(gewandelt.fehler, 0U) << eingabe;
    EXPECT_EQ(gewandelt.ergebnis.fragen, 0U) << eingabe;
  }
}

// Depth and size do not break the parser: a deep nest and a document type with a long chain of
// entities are read (or refused) without expanding anything.
TEST(XmlKaputt, TiefeUndMasse) {
  // 200,000 opening brackets in a row, none of which starts a valid tag. The test asks for an
  // error and leaves its wording open.
  const std::string tief = "<quiz>" + std::string(200000, '<') + "</quiz>";
  // This nest is well formed, 100,000 levels inside <quiz>. A reader that called itself once per
  // level would use stack for each of them.
  std::string verschachtelt = "<quiz>";
  for (int i = 0; i < 100000; ++i) {
    verschachtelt += "<a>";
  }
  for (int i = 0; i < 100000; ++i) {
    verschachtelt += "</a>";
  }
  verschachtelt += "</quiz>";
  const Gewandelt gewandelt = wandle(verschachtelt, kXml(), kFragen());
  // Elements that are no question are passed over without a message, so a sound nest gives neither
  // an error nor a question.
  EXPECT_EQ(gewandelt.meldungen, "");
  EXPECT_EQ(gewandelt.ergebnis.fragen, 0U);
  EXPECT_GT(wandle(tief, kXml(), kFragen()).fehler, 0U);
}

// Expected bank up to the end of its first question, without the closing </quiz>. The CR is
// written as &#13; because an XML reader turns a bare CR into a line feed, while a TAB and outer
// blanks stand as they are. The ">" is escaped because "]]>" may not appear in XML text. Solution
// 2 puts the weight of 100 on the second answer.
const std::string kErwartet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<quiz>\n"
    "  <question type=\"multichoice\">\n"
    "    <name>\n"
    "      <text>Frage 1</text>\n"
    "    </name>\n"
    "    <questiontext format=\"plain_text\">\n"
    "      <text>Was bewirkt &lt;b&gt; &amp; ]]&gt;?</text>\n"
    "    </questiontext>\n"
    "    <defaultgrade>1</defaultgrade>\n"
    "    <single>true</single>\n"
    "    <shuffleanswers>false</shuffleanswers>\n"
    "    <answernumbering>123</answernumbering>\n"
    "    <answer fraction=\"0\" format=\"plain_text\">\n"
    "      <text> fett </text>\n"
    "    </answer>\n"
    "    <answer fraction=\"100\" format=\"plain_text\">\n"
    "      <text>mit&#13;CR</text>\n"
    "    </answer>\n"
    "    <answer fraction=\"0\" format=\"plain_text\">\n"
    "      <text>\tTab</text>\n"
    "    </answer>\n"
    "    <answer fraction=\"0\" format=\"plain_text\">\n"
    "      <text>K\xC3\xB6ln</text>\n"
    "    </answer>\n"
    "  </question>\n";

TEST(FragenNachXml, SchreibtSammlungMitMaskierung) {
  const Gewandelt xml =
      wandle("Was bewirkt <b> & ]]>?\n fett \nmit\rCR\n\tTab\nK\xC3\xB6ln\n2\nF\na\nb\nc\nd\n4",
             kFragen(), kXml());
  // The checker's notes on the question file; nothing of XML's own.
  EXPECT_EQ(xml.meldungen,
            "t:3: Hinweis: Wagenruecklauf (CR) mitten in der Zeile\n"
            "t:5: Hinweis: Kodierung UTF-8 (Zeile 5: \"K\xC3\xB6ln\")\n");
  // Finds the second question by searching again from one character past the first. The blank
  // before "type" keeps the <questiontext> elements from matching. Without a second question the
  // result is npos, substr takes the whole output, and the comparison below fails.
  const std::size_t zweite =
      xml.ausgabe.find("  <question type", xml.ausgabe.find("  <question type") + 1);
  EXPECT_EQ(xml.ausgabe.substr(0, zweite), kErwartet);
  // A question file has no names for its questions, so they are numbered by position.
  EXPECT_NE(xml.ausgabe.find("<text>Frage 2</text>"), std::string::npos);
  // Solution 4 of the second question must give its weight to the answer "d".
  EXPECT_NE(xml.ausgabe.find("<answer fraction=\"100\" format=\"plain_text\">\n      <text>d"),
            std::string::npos);
  // The input's last line had no line end: neither has the bank.
  EXPECT_EQ(xml.ausgabe.substr(xml.ausgabe.size() - 21), "  </question>\n</quiz>");
}

// A CR at a text's end, which a table's quoted cell holds, is carried as a reference and comes
// back into a table.
TEST(FragenNachXml, CrAmEndeAusTabelle) {
  // The quotes make the CR part of the second answer; unquoted, it could pass for the end of a
  // row.
  const std::string tabelle = "F;a;\"b\r\";c;d;1\r\n";
  const Gewandelt xml = wandle(tabelle, formatAusWort("csv"), kXml());
  EXPECT_EQ(xml.meldungen, "");
  // As a bare character the CR would be read back as a line end and dropped at the text's edge.
  // The reference keeps it a character of the text.
  EXPECT_NE(xml.ausgabe.find("<text>b&#13;</text>"), std::string::npos) << xml.ausgabe;
  const Gewandelt zurueck = wandle(xml.ausgabe, kXml(), formatAusWort("csv"));
  // Looks for the row's content alone, so neither its line end nor anything around it is checked
  // here.
  EXPECT_NE(zurueck.ausgabe.find("F;a;\"b\r\";c;d;1"), std::string::npos) << zurueck.ausgabe;
}

// Without a question the bank is still whole XML (the converter writes no such file, but a
// reader of its output finds a closed <quiz>).
TEST(FragenNachXml, OhneFrageGeschlossen) {
  const Gewandelt xml = wandle("", kFragen(), kXml());
  EXPECT_EQ(xml.ausgabe, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n</quiz>\n");
  const Gewandelt zurueck = wandle(xml.ausgabe, kXml(), kFragen());
  EXPECT_EQ(zurueck.fehler, 0U) << zurueck.meldungen;
  EXPECT_EQ(zurueck.ergebnis.fragen, 0U);
}

// Windows-1252 texts become UTF-8; what XML cannot hold (a control character), or a solution that
// is no answer, is an error naming its line.
TEST(FragenNachXml, Windows1252UndWasXmlNichtHaelt) {
  // Byte F6 followed by "l" is not valid UTF-8, so the file is taken for Windows-1252 and the byte
  // is written as C3 B6.
  const Gewandelt xml = wandle("K\xF6ln?\na\nb\nc\nd\n1\n", kFragen(), kXml());
  EXPECT_NE(xml.ausgabe.find("<text>K\xC3\xB6ln?</text>"), std::string::npos);
  EXPECT_EQ(xml.meldungen,
            "t:1: Hinweis: Kodierung Windows-1252 (Zeile 1: \"K\xC3\xB6ln?\")\n"
            "t:1: Hinweis: Kodierung Windows-1252 (hier ein Byte, das kein UTF-8 ist); XML wird "
            "als UTF-8 geschrieben, wie Lernplattformen es erwarten\n");
  EXPECT_EQ(
      wandle("F\na\nb\x1B[0m\nc\nd\n1\nG\na\nb\nc\n\xEF\xBF\xBF\n2\nH\na\nb\nc\nd\n5\n", kFragen(),
             kXml())
          .meldungen,
      "t:3: Warnung: Steuerzeichen 0x1B in der Zeile; auf einem Terminal zeigt das Spiel dafuer ?\n"
      "t:11: Hinweis: Kodierung UTF-8 (Zeile 11: \"\xEF\xBF\xBF\")\n"
      "t:18: Warnung: Loesung \"5\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 5, also ist "
      "keine Antwort richtig\n"
      "t:3: Fehler: Antwort 2 enthaelt \"\\x1B\", das XML nicht halten kann (auch nicht als "
      "Zeichenreferenz)\n"
      "t:11: Fehler: Antwort 4 enthaelt U+FFFF, das XML nicht halten kann (auch nicht "
      "als Zeichenreferenz)\n"
      "t:18: Fehler: Loesung \"5\": das Spiel liest 5; XML braucht eine der Antworten 1 bis 4 "
      "als richtige\n");
}

// What XML carries comes back byte for byte: any text a question file holds that has no control
// character but TAB and CR, solutions 1 to 4, LF line ends (a last line without one too).
TEST(Rundreise, FragendateiUeberXml) {
  // The third file holds texts that look like XML: "&#13;" must come back as five characters and
  // not as a CR, and the PLUGINFILE path must not be reported as an image. The fourth has blanks
  // at the edges, which would be lost if texts were trimmed. In the fifth, a byte order mark
  // inside a line and U+0085 (C2 85) must pass as ordinary text. The second lacks its last line
  // end.
  const std::vector<std::string> dateien = {
      "F\na\nb\nc\nd\n1\n",
      "F\na\nb\nc\nd\n4",
      "<p>&amp;</p> ]]> <![CDATA[x]]>\n&#13;\n@@PLUGINFILE@@/x.png\n\"'\n<quiz>\n2\n",
      "  Leer  am Rand \n\tTab\n  zwei  \nx\n mit\rCR\n3\n",
      "K\xC3\xB6ln\n\xE2\x82\xAC\n\xF0\x9F\x98\x80\n\xEF\xBB\xBF mitten\n\xC2\x85\n1\n",
  };
  for (const std::string& datei : dateien) {
    const Gewandelt xml = wandle(datei, kFragen(), kXml());
    // Counts errors and not messages, because the way to XML may add notes, for instance on UTF-8
    // text. The way back must give no message at all.
    ASSERT_EQ(xml.fehler, 0U) << xml.meldungen;
    const Gewandelt zurueck = wandle(xml.ausgabe, kXml(), kFragen());
    EXPECT_EQ(zurueck.meldungen, "") << xml.ausgabe;
    EXPECT_EQ(zurueck.ausgabe, datei) << xml.ausgabe;
  }
}

// Random question files of bytes XML can hold (and some it cannot, a control character or a blank
// text: those must be refused) go through XML and back.
TEST(Rundreise, ZufaelligeFragendateienUeberXml) {
  // The fixed seed and plain remainders give the same files on each run and with each standard
  // library, since the standard fixes the numbers of mt19937 but not those of the distributions.
  std::mt19937 zufall(20261215);
  // Characters whole (multi-byte ones too); the last is a control XML cannot hold.
  const std::vector<std::string> zeichen = {"a",   "b", " ",      "<",        ">",
                                            "&",   ";", "\"",     "'",        "\t",
                                            "\r",  "]", "CDATA[", "\xC3\xA4", "\xE2\x82\xAC",
                                            "\x01"};
  for (int runde = 0; runde < 300; ++runde) {
    std::string datei;
    // Holds for the whole file: a single text that XML cannot carry, in any of its questions,
    // makes the conversion fail.
    bool haltbar = true;
    const int fragen = 1 + static_cast<int>(zufall() % 4);
    for (int f = 0; f < fragen; ++f) {
      for (int zeile = 0; zeile < 5; ++zeile) {
        std::string text;
        const int laenge = static_cast<int>(zufall() % 8) + 1;
        for (int i = 0; i < laenge; ++i) {
          // The control character comes rarely, so that most files get through.
          const std::size_t wahl = zufall() % (zeichen.size() * 8);
          // With 16 entries, wahl runs from 0 to 127. Values below 16 are taken directly, so the
          // control character at index 15 comes up once in 128 draws; the others are reduced
          // modulo 15, which leaves it out: 16 gives index 1 and 30 gives index 0.
          const std::size_t nummer = wahl < zeichen.size() ? wahl : wahl % (zeichen.size() - 1);
          text += zeichen[nummer];
          haltbar = haltbar && nummer != zeichen.size() - 1;
        }
        // Before the line feed, a CR would be read as part of a CRLF line end.
        while (!text.empty() && text.back() == '\r') {
          text.pop_back();  // a question file with LF line ends cannot hold it
        }
        // An empty question ends the list in a question file, so the texts after it would not be
        // read as expected. An empty answer may stay; it makes the file one that must be refused.
        if (zeile == 0 && text.empty()) {
          text = "?";
        }
        // Learning platforms refuse an empty or blank text: XML cannot carry it.
        haltbar = haltbar && text.find_first_not_of(" \t") != std::string::npos;
        datei += text + "\n";
      }
      datei += std::to_string(1 + zufall() % 4) + "\n";
    }
    const Gewandelt xml = wandle(datei, kFragen(), kXml());
    if (!haltbar) {
      // Asks for at least one error, as one file can hold several texts that must be refused.
      EXPECT_GT(xml.fehler, 0U) << datei;
      continue;
    }
    ASSERT_EQ(xml.fehler, 0U) << xml.meldungen << datei;
    const Gewandelt zurueck = wandle(xml.ausgabe, kXml(), kFragen());
    EXPECT_EQ(zurueck.meldungen, "") << xml.ausgabe;
    EXPECT_EQ(zurueck.ausgabe, datei) << xml.ausgabe;
  }
}

// The markup of `text` as XML or HTML escapes it.
std::string maskiert(const std::string& text) {
  // Goes through the text once, so the "&" of a reference just added is not escaped again: "a<b&"
  // gives "a&lt;b&amp;". Quotes stay as they are, which suits element content but not attribute
  // values.
  std::string ergebnis;
  for (const char zeichen : text) {
    ergebnis += zeichen == '&'   ? "&amp;"
                : zeichen == '<' ? "&lt;"
                : zeichen == '>' ? "&gt;"
                                 : std::string(1, zeichen);
  }
  return ergebnis;
}

// Random banks as a platform exports them: categories, questions the game can ask (texts as plain
// text or HTML, in CDATA or escaped) and questions it cannot. Read with --auslassen they give the
// playable questions in order and count the rest; without it each of the rest is one error. The
// question file then goes through XML and comes back unchanged.
TEST(Rundreise, ZufaelligeSammlungenBeideWege) {
  std::mt19937 zufall(1512);
  const std::vector<std::string> woerter = {"Fluss", "K\xC3\xB6ln", "a&b", "x<y",         "1>0",
                                            "\"q\"", "'s'",         "]]",  "\xE2\x82\xAC"};
  // Joins one to four words with single spaces. The result is not blank, has no outer blanks and
  // no line break, so reading it as HTML or as plain text must give it back unchanged.
  auto text = [&] {
    std::string ergebnis = woerter[zufall() % woerter.size()];
    for (std::size_t n = zufall() % 4; n > 0; --n) {
      ergebnis += " " + woerter[zufall() % woerter.size()];
    }
    return ergebnis;
  };
  // A text element: HTML or plain text, in CDATA or escaped.
  auto element = [&](const std::string& inhalt, bool html) {
    // HTML gets its own layer of escaping before that of XML. Plain "a&b" becomes
    // "<p>a&amp;b</p>", and outside CDATA its ampersand ends up as "&amp;amp;".
    const std::string roh = html ? "<p>" + maskiert(inhalt) + "</p>" : inhalt;
    // CDATA ends at the first "]]>", so a text that contains it has to be escaped instead.
    const bool cdata = zufall() % 2 == 0 && roh.find("]]>") == std::string::npos;
    return "<text>" + (cdata ? "<![CDATA[" + roh + "]]>" : maskiert(roh)) + "</text>";
  };
  for (int runde = 0; runde < 200; ++runde) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    std::string erwartet;
    std::size_t unbrauchbar = 0;
    for (std::size_t eintrag = zufall() % 6 + 1; eintrag > 0; --eintrag) {
      // 0 is a category, 1 a true-false question, 2 a question with three answers and 3 one with
      // partial points; 4 and 5 can be played.
      const std::size_t art = zufall() % 6;
      if (art == 0) {
        xml += "<question type=\"category\"><category><text>$course$/top/" + maskiert(text()) +
               "</text></category></question>\n";
        // A category counts neither as skipped nor as an error, so it leaves both expectations
        // untouched.
        continue;
      }
      const bool html = zufall() % 2 == 0;
      const std::string format = html ? "html" : "plain_text";
      const std::string frage = text();
      std::array<std::string, 4> antworten;
      // Index from 0 to 3. With three answers an index of 3 leaves none of them right, but that
      // question is unplayable either way.
      const std::size_t richtig = zufall() % 4;
      xml += std::string("<question type=\"") + (art == 1 ? "truefalse" : "multichoice") +
             "\">\n<name><text>N</text></name>\n<questiontext format=\"" + format + "\">" +
             element(frage, html) + "</questiontext>\n";
      const std::size_t anzahl = art == 2 ? 3 : 4;
      for (std::size_t i = 0; i < anzahl; ++i) {
        antworten[i] = text();
        // For kind 3 the answer after the right one gets 50, wrapping round: if the last is right,
        // the first gets the partial points.
        const char* bruch = i == richtig ? "100" : art == 3 && i == (richtig + 1) % 4 ? "50" : "0";
        xml += std::string("<answer fraction=\"") + bruch + "\" format=\"" + format + "\">" +
               element(antworten[i], html) + "</answer>\n";
      }
      xml += "</question>\n";
      // Kind 0 has already left the loop body, so this takes kinds 1 to 3.
      if (art <= 3) {
        ++unbrauchbar;
        continue;
      }
      // Built from the raw texts, before any escaping. The solution counts from 1, so index 2 is
      // written as 3.
      erwartet += frage + "\n" + antworten[0] + "\n" + antworten[1] + "\n" + antworten[2] + "\n" +
                  antworten[3] + "\n" + std::to_string(richtig + 1) + "\n";
    }
    xml += "</quiz>\n";
    const Gewandelt ausgelassen = wandle(xml, kXml(), kFragen(), true);
    EXPECT_EQ(ausgelassen.fehler, 0U) << ausgelassen.meldungen << xml;
    EXPECT_EQ(ausgelassen.ergebnis.ausgelassen, unbrauchbar) << xml;
    EXPECT_EQ(ausgelassen.ausgabe, erwartet) << xml;
    const Gewandelt streng = wandle(xml, kXml(), kFragen());
    // Without skipping, each unplayable question must give exactly one error, even where two
    // things are wrong with it, such as three answers with none right.
    EXPECT_EQ(streng.fehler, unbrauchbar) << streng.meldungen;
    // With categories and unplayable questions alone there is no question file to send round.
    if (erwartet.empty()) {
      continue;
    }
    // The bank written here need not look like the random one, since the question file keeps
    // neither names nor formats. What must match is the question file read back from it.
    const Gewandelt hin = wandle(erwartet, kFragen(), kXml());
    const Gewandelt zurueck = wandle(hin.ausgabe, kXml(), kFragen());
    EXPECT_EQ(zurueck.meldungen, "") << hin.ausgabe;
    EXPECT_EQ(zurueck.ausgabe, erwartet) << hin.ausgabe;
  }
}

// A known ending decides before the content does, and its case does not matter: "bank.xml" is XML
// although it begins like a question file. Without an ending, or with .txt, the start of the
// content decides, after a byte order mark and blanks are passed over.
TEST(Format, XmlAusWortEndungUndInhalt) {
  EXPECT_EQ(formatAusWort("xml"), kXml());
  EXPECT_EQ(formatFuerAusgabe("bank.XML"), kXml());
  EXPECT_EQ(formatFuerEingabe("bank.xml", "F\na\n"), kXml());
  EXPECT_EQ(formatFuerEingabe("export", "\xEF\xBB\xBF\n  <?xml version=\"1.0\"?>"), kXml());
  EXPECT_EQ(formatFuerEingabe("export.txt", "<quiz>\n"), kXml());
  EXPECT_EQ(formatAusInhalt("<quiz>", kFragen()), kXml());
  // Other markup is no question bank, and a question file may ask about tags.
  EXPECT_EQ(formatFuerEingabe("fragen.dat", "<b> macht fett?\na\nb\nc\nd\n1\n"), kFragen());
  // The second argument is what comes back when the content does not settle the format.
  EXPECT_EQ(formatAusInhalt("<html>", kFragen()), kFragen());
}

}  // namespace
