// SPDX-License-Identifier: MIT
// The worksheet writer in memory, byte for byte, and the step that puts questions and answers in
// another order: its numbers pinned to the algorithm, so that every platform mixes alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "text/kodierung.h"
#include "text/zeichensatz.h"
#include "wandelhilfe.h"
#include "wandler/arbeitsblatt.h"
#include "wandler/formate.h"
#include "wandler/html.h"
#include "wandler/mischen.h"
#include "wandler/wandler.h"

namespace {

Gewandelt zumBlatt(const std::string& eingabe, const Format* von = formatAusWort("fragen"),
                   const std::string& titel = "t", bool mitLoesungen = true) {
  Auftrag auftrag;
  auftrag.von = von;
  auftrag.nach = formatAusWort("arbeitsblatt");
  auftrag.titel = titel;
  auftrag.mitLoesungen = mitLoesungen;
  return wandleImSpeicher(eingabe, auftrag, std::size_t{1} << 20U);
}

// The sheet from its heading on: what follows the fixed head with its style.
std::string abTitel(const std::string& blatt) {
  const std::size_t h1 = blatt.find("<h1>");
  return h1 == std::string::npos ? std::string() : blatt.substr(h1);
}

// The text of the first question as the sheet writes it.
std::string ersteFrage(const std::string& blatt) {
  const std::string anfang = "<ol class=\"fragen\">\n<li>";
  const std::size_t von = blatt.find(anfang);
  if (von == std::string::npos) {
    return "(keine Frage)";
  }
  const std::size_t text = von + anfang.size();
  return blatt.substr(text, blatt.find("\n<ol><li>", text) - text);
}

const std::string kFelder =
    "<div class=\"felder\"><span class=\"feld name\">Name:<span class=\"linie\"></span></span>"
    "<span class=\"feld\">Klasse:<span class=\"linie\"></span></span>"
    "<span class=\"feld\">Datum:<span class=\"linie\"></span></span></div>\n";

// In the list: its word and endings pick it for an output, never for an input.
TEST(Arbeitsblatt, EinFormatDerListeNurZumSchreiben) {
  const Format* blatt = formatAusWort("arbeitsblatt");
  ASSERT_NE(blatt, nullptr);
  EXPECT_EQ(formatFuerAusgabe("Klasse 7.HTML"), blatt);
  EXPECT_EQ(formatFuerAusgabe("blatt.htm"), blatt);
  EXPECT_FALSE(blatt->liest());
  EXPECT_TRUE(blatt->zumDrucken);
  EXPECT_EQ(woerterDerFormate(false), "csv, aiken, gift, xml, fragen oder arbeitsblatt");
  EXPECT_EQ(woerterDerFormate(true), "csv, aiken, gift, xml oder fragen");
}

TEST(Arbeitsblatt, FragenAntwortenKastenUndLoesungenAufEigenerSeite) {
  const Gewandelt blatt = zumBlatt("Wie <b>?\nA & B\n\"x\"\nc\nd\n2\nZwei?\ne\nf\ng\nh\n4",
                                   formatAusWort("fragen"), "Test 1");
  EXPECT_EQ(blatt.meldungen, "");
  // Numbers, boxes and letters are the style's: a question is its texts in list items.
  EXPECT_EQ(abTitel(blatt.ausgabe), "<h1>Test 1</h1>\n" + kFelder +
                                        "<ol class=\"fragen\">\n"
                                        "<li>Wie &lt;b&gt;?\n"
                                        "<ol><li>A &amp; B\n"
                                        "<li>&quot;x&quot;\n"
                                        "<li>c\n"
                                        "<li>d</ol>\n"
                                        "<li>Zwei?\n"
                                        "<ol><li>e\n"
                                        "<li>f\n"
                                        "<li>g\n"
                                        "<li>h</ol>\n"
                                        "</ol>\n"
                                        "<section class=\"loesungen\">\n"
                                        "<h2>Loesungen: Test 1</h2>\n"
                                        "<ol>\n"
                                        "<li><b>B</b> &quot;x&quot;\n"
                                        "<li><b>D</b> h\n"
                                        "</ol>\n"
                                        "</section>\n"
                                        "</body>\n"
                                        "</html>\n");
  // One file that needs nothing else: UTF-8 declared, its style inside, no script, no address.
  EXPECT_EQ(blatt.ausgabe.rfind(
                "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0U);
  EXPECT_NE(blatt.ausgabe.find("<title>Test 1</title>\n<style>\n@page {"), std::string::npos);
  for (const char* fremd : {"<script", "<link", "src=", "href", "url(", "@import", "//"}) {
    EXPECT_EQ(blatt.ausgabe.find(fremd), std::string::npos) << fremd;
  }
  EXPECT_NE(blatt.ausgabe.find(".fragen > li { counter-increment: frage; break-inside: avoid;"),
            std::string::npos);
  EXPECT_NE(blatt.ausgabe.find(".loesungen { break-before: page;"), std::string::npos);
}

TEST(Arbeitsblatt, OhneLoesungen) {
  const Gewandelt blatt = zumBlatt("F\na\nb\nc\nd\n1\n", formatAusWort("fragen"), "t", false);
  EXPECT_EQ(blatt.ausgabe.find("<section"), std::string::npos);
  EXPECT_NE(blatt.ausgabe.find("<li>d</ol>\n</ol>\n</body>\n</html>\n"), std::string::npos);
}

struct Text {
  const char* name;
  std::string eingabe;  // the question, in a question file
  std::string html;     // as the sheet shows it
};

class TexteImBlatt : public testing::TestWithParam<Text> {};

// The text as the question, and as the right answer, which the key shows again.
TEST_P(TexteImBlatt, AlsGeschriebenUndOhneElement) {
  const Gewandelt blatt =
      zumBlatt(GetParam().eingabe + "\n" + GetParam().eingabe + "\nb\nc\nd\n1\n");
  EXPECT_EQ(blatt.fehler, 0U);
  EXPECT_EQ(ersteFrage(blatt.ausgabe), GetParam().html);
  EXPECT_NE(blatt.ausgabe.find("\n<ol><li>" + GetParam().html + "\n<li>b\n"), std::string::npos);
  EXPECT_NE(blatt.ausgabe.find("<ol>\n<li><b>A</b> " + GetParam().html + "\n</ol>\n</section>"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TexteImBlatt,
    testing::Values(
        Text{"skript", "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        Text{"anfuehrungen_und_und", "Tom's \"Hut\" & Co", "Tom&#39;s &quot;Hut&quot; &amp; Co"},
        Text{"referenz_bleibt_text", "&amp; &lt;", "&amp;amp; &amp;lt;"},
        Text{"utf8", "Gr\xC3\xBCn \xE2\x82\xAC", "Gr\xC3\xBCn \xE2\x82\xAC"},
        Text{"windows1252", "Gr\xFCn \x80 \x84x\x93",
             "Gr\xC3\xBCn \xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C"},
        Text{"steuerzeichen",
             "a\x1B[2Jb\x7F"
             "c\rd",
             "a?[2Jb?c?d"},
        Text{"c1_in_utf8",
             "a\xC2\x9B"
             "b",
             "a?b"},
        Text{"tabulator_bleibt", "a\tb", "a\tb"},
        Text{"umlaut_und_zeichen_fuer_html", "Gr\xC3\xBCn <b> & \x1B",
             "Gr\xC3\xBCn &lt;b&gt; &amp; ?"},
        Text{"nur_umlaut",
             "Gr\xC3\xBC\xC3\x9F"
             "e",
             "Gr\xC3\xBC\xC3\x9F"
             "e"},
        // A look of sixteen bytes and its tail, each with an umlaut, and an umlaut across them.
        Text{"umlaute_ueber_sechzehn_bytes",
             "\xC3\xA4"
             "bcdefghijklmn\xC3\xB6pqrstu\xC3\xBC",
             "\xC3\xA4"
             "bcdefghijklmn\xC3\xB6pqrstu\xC3\xBC"},
        Text{"steuerzeichen_nach_umlauten",
             "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\x1B",
             "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4?"},
        Text{"byte_order_mark_faellt",
             "\xEF\xBB\xBF"
             "F",
             "F"}),
    [](const testing::TestParamInfo<Text>& info) { return info.param.name; });

TEST(Arbeitsblatt, GiftTexteSindUtf8AuchAusWindows1252) {
  const Gewandelt blatt = zumBlatt("Gr\xFCn?{=\xE4 ~b ~c ~d}\n", formatAusWort("gift"));
  EXPECT_EQ(blatt.fehler, 0U) << blatt.meldungen;
  EXPECT_EQ(ersteFrage(blatt.ausgabe), "Gr\xC3\xBCn?");
  EXPECT_NE(blatt.ausgabe.find("<ol>\n<li><b>A</b> \xC3\xA4\n</ol>"), std::string::npos);
}

TEST(Arbeitsblatt, TitelEscapedInKopfUeberschriftUndLoesungen) {
  const Gewandelt blatt =
      zumBlatt("F\na\nb\nc\nd\n1\n", formatAusWort("fragen"), "<i>Gr\xFCn</i> & A");
  const std::string html = "&lt;i&gt;Gr\xC3\xBCn&lt;/i&gt; &amp; A";
  EXPECT_NE(blatt.ausgabe.find("<title>" + html + "</title>"), std::string::npos);
  EXPECT_NE(blatt.ausgabe.find("<h1>" + html + "</h1>"), std::string::npos);
  EXPECT_NE(blatt.ausgabe.find("<h2>Loesungen: " + html + "</h2>"), std::string::npos);
}

TEST(Arbeitsblatt, TitelAusDemNamen) {
  EXPECT_EQ(blatttitel("fragen.dat"), "fragen");
  EXPECT_EQ(blatttitel("kurs/klasse 7a.csv"), "klasse 7a");
  EXPECT_EQ(blatttitel("C:\\kurs\\bank.v2.gift"), "bank.v2");
  EXPECT_EQ(blatttitel("ohne"), "ohne");
  EXPECT_EQ(blatttitel(".dat"), ".dat");
  EXPECT_EQ(blatttitel("-"), "Arbeitsblatt");
}

// A sheet needs four answers to tick and a right one for its key: anything else is an error.
TEST(Arbeitsblatt, LeereAntwortUndLoesungAusserhalbSindFehler) {
  const Gewandelt blatt = zumBlatt(
      "F\na\n\nc\nd\n1\nG\na\nb\nc\nd\n0\nH\na\nb\nc\nd\n5\nI\na\nb\nc\nd\nB\nJ\na\nb\nc\nd\n4\n");
  // The checker's words on the question file first, then what a sheet cannot carry.
  EXPECT_EQ(
      blatt.meldungen,
      "t:3: Warnung: Antwort 2 ist leer\n"
      "t:12: Warnung: Loesung \"0\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
      "ist keine Antwort richtig\n"
      "t:18: Warnung: Loesung \"5\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 5, also "
      "ist keine Antwort richtig\n"
      "t:24: Warnung: Loesung \"B\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
      "ist keine Antwort richtig\n"
      "t:3: Fehler: Antwort 2 ist leer; ein Arbeitsblatt braucht zu jeder Frage und Antwort "
      "einen Text\n"
      "t:12: Fehler: Loesung \"0\": das Spiel liest 0; ein Arbeitsblatt braucht eine der "
      "Antworten 1 bis 4 als richtige, fuer seine Loesungen\n"
      "t:18: Fehler: Loesung \"5\": das Spiel liest 5; ein Arbeitsblatt braucht eine der "
      "Antworten 1 bis 4 als richtige, fuer seine Loesungen\n"
      "t:24: Fehler: Loesung \"B\": das Spiel liest 0; ein Arbeitsblatt braucht eine der "
      "Antworten 1 bis 4 als richtige, fuer seine Loesungen\n");
  EXPECT_EQ(blatt.fehler, 4U);
}

// A question file's record, its texts and the number line each ended by `zeilenende`.
std::string alsSatz(const std::vector<std::string>& texte, const std::string& zeilenende) {
  std::string satz;
  for (const std::string& text : texte) {
    satz += text + zeilenende;
  }
  return satz + "2" + zeilenende;
}

// A text as the sheet must show it, by the rules themselves: the line as the game reads it
// (without the CR of its line end), as a UTF-8 terminal shows it, escaped for HTML.
std::string imBlatt(const std::string& text, const std::string& zeilenende,
                    const std::string& datei) {
  std::string zeile = text + zeilenende;
  zeile.pop_back();
  if (!zeile.empty() && zeile.back() == '\r') {
    zeile.pop_back();
  }
  return alsHtml(fuerTerminal(zeile, erkenneKodierung(datei).kodierung, Zeichensatz::utf8));
}

// The sheet of one record against its texts as the rules show them: the question with its
// answers, and the right answer's line of the key.
void pruefeSatz(const std::vector<std::string>& texte, const std::string& zeilenende) {
  const std::string datei = alsSatz(texte, zeilenende);
  std::vector<std::string> html;
  for (const std::string& text : texte) {
    html.push_back(imBlatt(text, zeilenende, datei));
  }
  const std::string frage = "<ol class=\"fragen\">\n<li>" + html[0] + "\n<ol><li>" + html[1] +
                            "\n<li>" + html[2] + "\n<li>" + html[3] + "\n<li>" + html[4] +
                            "</ol>\n</ol>\n";
  const Gewandelt blatt = zumBlatt(datei);
  ASSERT_EQ(blatt.fehler, 0U) << blatt.meldungen;
  EXPECT_NE(blatt.ausgabe.find(frage), std::string::npos) << testing::PrintToString(datei);
  EXPECT_NE(blatt.ausgabe.find("<ol>\n<li><b>B</b> " + html[2] + "\n</ol>"), std::string::npos)
      << testing::PrintToString(datei);
}

// The five texts of a question file's record lie one after another in the input, and the sheet
// looks at them in one look over the record, sixteen bytes a step, counting the bytes that stand
// as they are. Every byte value in a step of its own and in the last, which overlaps the one
// before, and a byte that changes at every place of records of several lengths, with either
// line end, come out as the rules for one text at a time say.
TEST(Arbeitsblatt, EinBlickUeberDieTexteEinerFrage) {
  const std::vector<std::string> satz = {"Welche ist es?", "Aa", "Bb", "Cc", "Dd"};
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '\n') {
      continue;
    }
    for (const std::size_t text : {std::size_t{0}, std::size_t{4}}) {
      std::vector<std::string> texte = satz;
      texte[text][1] = static_cast<char>(byte);
      pruefeSatz(texte, "\n");
    }
  }
  const std::vector<std::vector<std::string>> saetze = {
      {"Wie viele?", "a", "b", "c", "d"},               // sixteen bytes with LF: one step
      {"Wie viele?!", "a", "b", "c", "d"},              // seventeen: a last step of one new byte
      {"Wie", "viele", "Beine", "hat", "eine Spinne"},  // the last step across three texts
      {"W", "1", "2", "3", "Eine Antwort von 33 Bytes Laenge."},
      {"&&&&&&&&&&&&", "<<<<", ">>>>", "\"\"\"\"", "''''"}};  // only the texts' ends stand
  for (const std::string zeilenende : {"\n", "\r\n"}) {
    for (const std::vector<std::string>& grund : saetze) {
      pruefeSatz(grund, zeilenende);
      for (std::size_t text = 0; text < grund.size(); ++text) {
        for (std::size_t stelle = 0; stelle < grund[text].size(); ++stelle) {
          for (const char byte : {'<', '\x1B', '\xE4', '\r', '\t', 'x'}) {
            std::vector<std::string> texte = grund;
            texte[text][stelle] = byte;
            if (texte[text] == "\r" || texte[text] == "\t") {
              continue;  // a text of no letter: no sheet at all
            }
            pruefeSatz(texte, zeilenende);
          }
        }
      }
    }
  }
  // A record whose look would count more than a lane holds: its texts one at a time.
  pruefeSatz({std::string(5000, 'x'), "a", "b", "c", std::string(50, 'y') + "<"}, "\n");
  pruefeSatz({std::string(5000, 'x'), "a", "b", "c", std::string(50, 'y')}, "\n");
}

// Texts that lie one after another, but apart by other bytes than a line end (the cells of a
// table's row): looked at one by one, whatever they hold.
TEST(Arbeitsblatt, TexteZwischenAnderenBytesEinzelnAngesehen) {
  const Gewandelt blatt = zumBlatt("Frage &;a&;b&;c&;d;1\n", formatAusWort("csv"));
  EXPECT_EQ(blatt.fehler, 0U) << blatt.meldungen;
  EXPECT_NE(blatt.ausgabe.find("<li>Frage &amp;\n<ol><li>a&amp;\n<li>b&amp;\n<li>c&amp;\n<li>d"
                               "</ol>\n"),
            std::string::npos);
}

// SplitMix64's published first outputs for the seed 1234567.
TEST(Zufall, SplitMix64) {
  Zufall zufall(1234567);
  EXPECT_EQ(zufall.naechste(), 6457827717110365317U);
  EXPECT_EQ(zufall.naechste(), 3203168211198807973U);
  EXPECT_EQ(zufall.naechste(), 9817491932198370423U);
}

// Draws below n as an independent reading of the algorithm gives them; just above 2^63 about
// every second number is rejected, so a wrong threshold shows at once.
TEST(Zufall, UnterOhneVerzerrung) {
  Zufall klein(7);
  std::vector<std::uint64_t> gezogen;
  for (int i = 0; i < 8; ++i) {
    gezogen.push_back(klein.unter(6));
  }
  EXPECT_EQ(gezogen, (std::vector<std::uint64_t>{3, 0, 0, 3, 4, 3, 4, 0}));
  Zufall gross(7);
  const std::uint64_t n = (std::uint64_t{1} << 63U) + 1;
  EXPECT_EQ(gross.unter(n), 7392729709960833537U);
  EXPECT_EQ(gross.unter(n), 1529793891446696394U);
  EXPECT_EQ(gross.unter(n), 8483179396677329707U);
  EXPECT_EQ(Zufall(1).unter(1), 0U);
}

Gewandelt gemischt(const std::string& eingabe, std::uint64_t saat,
                   const Format* nach = formatAusWort("fragen")) {
  Auftrag auftrag;
  auftrag.von = formatAusWort("fragen");
  auftrag.nach = nach;
  auftrag.saat = saat;
  return wandleImSpeicher(eingabe, auftrag, std::size_t{1} << 20U);
}

std::string fuenfFragen() {
  std::string datei;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    datei += "F" + n + "\na" + n + "\nb" + n + "\nc" + n + "\nd" + n + "\n" +
             std::to_string(i % 4 + 1) + "\n";
  }
  return datei;
}

// The order the seed 7 gives, worked out by hand from the algorithm: the same on every platform.
TEST(Mischen, FesteReihenfolgeFuerEineSaat) {
  EXPECT_EQ(gemischt(fuenfFragen(), 7).ausgabe,
            "F5\nb5\nd5\na5\nc5\n1\n"
            "F2\na2\nb2\nd2\nc2\n4\n"
            "F4\nc4\na4\nb4\nd4\n2\n"
            "F1\nb1\nc1\nd1\na1\n1\n"
            "F3\na3\nb3\nc3\nd3\n4\n");
}

struct Frage {
  std::string text;
  std::vector<std::string> antworten;
  std::string loesung;
};

std::vector<Frage> zerlege(const std::string& datei) {
  std::vector<Frage> fragen;
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  for (std::size_t ende = datei.find('\n'); ende != std::string::npos;
       anfang = ende + 1, ende = datei.find('\n', anfang)) {
    zeilen.push_back(datei.substr(anfang, ende - anfang));
  }
  if (anfang < datei.size()) {
    zeilen.push_back(datei.substr(anfang));
  }
  for (std::size_t i = 0; i + 6 <= zeilen.size(); i += 6) {
    fragen.push_back({zeilen[i], {zeilen.begin() + i + 1, zeilen.begin() + i + 5}, zeilen[i + 5]});
  }
  return fragen;
}

// Whatever the seed, every question comes once, with its own answers, and its solution names the
// text that was right before.
TEST(Mischen, LoesungFolgtIhrerAntwort) {
  const std::string datei = fuenfFragen() + "G\nw\nx\ny\nz\n0\nH\np\nq\nr\ns\n 3 Punkte\n";
  std::set<std::string> reihenfolgen;
  for (std::uint64_t saat = 0; saat < 40; ++saat) {
    const Gewandelt lauf = gemischt(datei, saat);
    ASSERT_EQ(lauf.fehler, 0U);
    std::string reihenfolge;
    for (const Frage& frage : zerlege(lauf.ausgabe)) {
      reihenfolge += frage.text + " ";
      std::multiset<std::string> antworten(frage.antworten.begin(), frage.antworten.end());
      if (frage.text == "G") {
        EXPECT_EQ(frage.loesung, "0");  // no answer right, none to follow
        EXPECT_EQ(antworten, (std::multiset<std::string>{"w", "x", "y", "z"}));
        continue;
      }
      ASSERT_EQ(frage.loesung.size(), 1U) << frage.text;
      const std::string richtig = frage.antworten.at(std::stoul(frage.loesung) - 1);
      if (frage.text == "H") {
        EXPECT_EQ(richtig, "r");
        continue;
      }
      const int i = frage.text[1] - '0';
      const std::string n = std::to_string(i);
      EXPECT_EQ(antworten, (std::multiset<std::string>{"a" + n, "b" + n, "c" + n, "d" + n}));
      EXPECT_EQ(richtig, std::string(1, "abcd"[i % 4 + 1 - 1]) + n) << frage.text;
    }
    EXPECT_EQ(zerlege(lauf.ausgabe).size(), 7U);
    reihenfolgen.insert(reihenfolge + lauf.ausgabe);
  }
  // Forty seeds give (nearly) forty orders, and the same seed the same bytes.
  EXPECT_GT(reihenfolgen.size(), 35U);
  EXPECT_EQ(gemischt(datei, 8).ausgabe, gemischt(datei, 8).ausgabe);
}

// Mixed before the writer: a table and a worksheet follow the new order, the key too.
TEST(Mischen, FuerJedesFormat) {
  EXPECT_EQ(gemischt(fuenfFragen(), 7, formatAusWort("csv"))
                .ausgabe.rfind(
                    "Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Loesung\r\nF5;b5;d5;a5;c5;1\r\n"
                    "F2;a2;b2;d2;c2;4\r\n",
                    0),
            0U);
  const Gewandelt blatt = gemischt(fuenfFragen(), 7, formatAusWort("arbeitsblatt"));
  EXPECT_EQ(ersteFrage(blatt.ausgabe), "F5");
  EXPECT_NE(blatt.ausgabe.find("<ol>\n<li><b>A</b> b5\n<li><b>D</b> c2\n"), std::string::npos);
}

// The shortcut the worksheet takes: a text `alsHtml` is said to leave alone comes out the same,
// and each character it writes as a reference rules the shortcut out, at every place of a text of
// every length up to 33 (each way the look takes a text).
TEST(Arbeitsblatt, BleibtAlsHtmlNurOhneZeichenFuerHtml) {
  EXPECT_TRUE(bleibtAlsHtml(""));
  for (int byte = 1; byte < 256; ++byte) {
    for (std::size_t laenge = 1; laenge <= 33; ++laenge) {
      for (std::size_t stelle = 0; stelle < laenge; ++stelle) {
        std::string text(laenge, 'a');
        text[stelle] = static_cast<char>(byte);
        EXPECT_EQ(bleibtAlsHtml(text), alsHtml(text) == text)
            << byte << " " << laenge << " " << stelle;
      }
    }
  }
}

}  // namespace
