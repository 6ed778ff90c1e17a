// SPDX-License-Identifier: MIT
// The list of formats (formate.h): a format by its word, ending and content, what no format reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/lader.h"
#include "speicherpuffer.h"
#include "wandeltest.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

// Every format of the list: its word, an ending, a content it is recognised by (standard input and
// an input of unknown ending), and a question file through it and back; a format only written is
// never taken for an input, and a question file goes into it. A format added to the list without
// a row here fails.
TEST(Formate, JedesFormatDerListe) {
  const std::string datei = "Wer? K\xC3\xB6ln\na\nb\nc\nd\n2\n";
  const struct {
    const char* wort;
    const char* endung;
    std::string inhalt;
  } faelle[] = {
      {"csv", "x.CSV", "Frage;A;B;C;D;L\nF;a;b;c;d;1\n"},
      {"aiken", "x.txt", "F\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n"},
      {"gift", "x.Gift", "::F1::Wer? {=a ~b ~c ~d}\n"},
      {"xml", "x.XML", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<quiz>\nANSWER: A\n</quiz>\n"},
      {"fragen", "x.dat", "F\na\nb\nc\nd\n1\n"},
      {"arbeitsblatt", "x.HTM", ""},
  };
  for (const Format* format : formate()) {
    const auto* fall = std::find_if(std::begin(faelle), std::end(faelle),
                                    [format](const auto& f) { return f.wort == format->wort; });
    ASSERT_NE(fall, std::end(faelle)) << format->wort << " has no row";
    EXPECT_EQ(formatAusWort(format->wort), format);
    EXPECT_EQ(formatAusEndung(fall->endung), format) << fall->endung;
    if (!format->liest()) {
      EXPECT_NE(formatFuerEingabe(fall->endung, datei), format);
      EXPECT_EQ(wandleText(datei, formatAusWort("fragen"), format).fehler, 0U);
      continue;
    }
    EXPECT_EQ(formatFuerEingabe("-", fall->inhalt), format) << fall->inhalt;
    EXPECT_EQ(formatFuerEingabe("eingabe.unbekannt", fall->inhalt), format) << fall->inhalt;
    if (format->schreibt()) {
      const Gewandelt hin = wandleText(datei, formatAusWort("fragen"), format);
      ASSERT_EQ(hin.fehler, 0U) << hin.meldungen;
      const Gewandelt zurueck = wandleText(hin.ausgabe, format, formatAusWort("fragen"));
      EXPECT_EQ(zurueck.ausgabe, datei) << format->wort << ":\n" << hin.ausgabe;
    }
  }
  EXPECT_EQ(woerterDerFormate(true), "csv, aiken, gift, xml oder fragen");
  EXPECT_EQ(formatAusWort("xlsx"), nullptr);
}

// With --crlf every format writes CR LF line ends, and no bare LF; without it, LF. A table always
// has CR LF, a worksheet always LF (a browser reads either).
TEST(Formate, CrlfInJedemFormat) {
  const std::string datei = "F\na\nb\nc\nd\n1\nG\na\nb\nc\nd\n2\n";
  for (const Format* format : formate()) {
    if (!format->schreibt()) {
      continue;
    }
    for (const bool crlf : {true, false}) {
      const std::string aus = wandleText(datei, formatAusWort("fragen"), format, crlf).ausgabe;
      std::size_t lf = 0;
      std::size_t crLf = 0;
      for (std::size_t i = 0; i < aus.size(); ++i) {
        if (aus[i] == '\n') {
          ++lf;
          crLf += i > 0 && aus[i - 1] == '\r' ? 1 : 0;
        }
      }
      EXPECT_GT(lf, 0U) << format->wort;
      const bool mitCr =
          format == formatAusWort("csv") || (crlf && format != formatAusWort("arbeitsblatt"));
      EXPECT_EQ(crLf, mitCr ? lf : 0U) << format->wort << (crlf ? " --crlf" : "") << ":\n" << aus;
    }
  }
}

// What no format reads is refused, with what it looks like and what to do; the rest is read.
TEST(Formate, FremderInhaltWirdAbgelehnt) {
  const struct {
    std::string vorschau;
    const char* beginn;  // of the description; nullptr: not refused
  } faelle[] = {
      {std::string("PK\3\4\x14\0\6\0", 8), "ist ein ZIP-Archiv"},
      {"\xFF\xFE" + std::string("F\0;\0a\0", 6), "ist in UTF-16 kodiert"},
      {"\xFE\xFF" + std::string("\0F\0;", 4), "ist in UTF-16 kodiert"},
      {std::string("F\0r\0a\0g\0e\0", 10), "ist in UTF-16 kodiert"},
      {std::string("\xFF\xFE\0\0F\0\0\0", 8), "ist in UTF-32 kodiert"},
      {std::string("F\0\0\0r\0\0\0", 8), "ist in UTF-32 kodiert"},
      {std::string("F\na\nb\0c\nd\n1\n", 13), "enthaelt Nullbytes"},
      {"<!DOCTYPE html>\n<html>", "ist HTML"},
      {"\xEF\xBB\xBF\n  <html lang=\"de\">\n", "ist HTML"},
      {"<b> ist welches Tag?\nfett\nkursiv\nrot\nblau\n1\n", nullptr},
      {"PK ist eine Abkuerzung\na\nb\nc\nd\n1\n", nullptr},
      {"", nullptr},
  };
  for (const auto& fall : faelle) {
    const std::string grund = fremderInhalt(fall.vorschau).empty() ? htmlInhalt(fall.vorschau)
                                                                   : fremderInhalt(fall.vorschau);
    if (fall.beginn == nullptr) {
      EXPECT_EQ(grund, "") << fall.vorschau;
      EXPECT_EQ(formatFuerEingabe("-", fall.vorschau), formatAusWort("fragen")) << fall.vorschau;
      continue;
    }
    EXPECT_EQ(grund.rfind(fall.beginn, 0), 0U) << grund;
    EXPECT_EQ(formatFuerEingabe("-", fall.vorschau), nullptr) << fall.vorschau;
    EXPECT_EQ(formatFuerEingabe("t.xlsx", fall.vorschau), nullptr) << fall.vorschau;
  }
  // A name's ending does not make bytes no format reads readable; XML behind one is its format's.
  EXPECT_EQ(formatFuerEingabe("t.csv", std::string("PK\3\4", 4)), nullptr);
  EXPECT_EQ(formatFuerEingabe("t.dat", "<?xml version=\"1.0\"?>"), formatAusWort("fragen"));
  // A learning platform's XML bank is read by its content, also where the ending lets it decide.
  EXPECT_EQ(formatFuerEingabe("-", "\xEF\xBB\xBF\n  <quiz>\n"), formatAusWort("xml"));
  EXPECT_EQ(formatFuerEingabe("export.txt", "<!DOCTYPE quiz>\n<quiz>"), formatAusWort("xml"));
}

// An empty answer or a blank text: learning platforms refuse them, so Aiken, GIFT and XML cannot
// carry them (an error); a question file and a table keep them, an empty answer with the checker's
// warning.
TEST(Formate, LeereTexteNachWasDasZielTraegt) {
  const struct {
    const char* nach;
    std::string eingabe;
    std::string meldungen;
  } faelle[] = {
      {"aiken", "F\na\n\nc\nd\n1\n",
       "t:3: Warnung: Antwort 2 ist leer\n"
       "t:3: Fehler: Antwort 2 ist leer; Aiken kann keinen leeren Text tragen, Lernplattformen "
       "weisen ihn ab\n"},
      {"gift", "F\na\nb\nc\n \t\n1\n",
       "t:5: Fehler: Antwort 4 ist nur Leerraum; GIFT kann keinen leeren Text tragen, "
       "Lernplattformen weisen ihn ab\n"},
      {"gift", " \na\nb\nc\nd\n1\n",
       "t:1: Fehler: die Frage ist nur Leerraum; GIFT kann keinen leeren Text tragen, "
       "Lernplattformen weisen ihn ab\n"},
      {"aiken", " \t\na\nb\nc\nd\n2\n",
       "t:1: Fehler: die Frage ist nur Leerraum; Aiken kann keinen leeren Text tragen, "
       "Lernplattformen weisen ihn ab\n"},
      {"xml", "F\na\n\nc\nd\n1\n",
       "t:3: Warnung: Antwort 2 ist leer\n"
       "t:3: Fehler: Antwort 2 ist leer; XML kann keinen leeren Text tragen, Lernplattformen "
       "weisen ihn ab\n"},
      {"csv", "F\na\n\nc\nd\n1\n", "t:3: Warnung: Antwort 2 ist leer\n"},
      {"fragen", "F\na\n\nc\nd\n1\n", "t:3: Warnung: Antwort 2 ist leer\n"},
      {"csv", " \na\nb\nc\n \n1\n", ""},
      {"fragen", " \na\nb\nc\n \n1\n", ""},
  };
  for (const auto& fall : faelle) {
    const Gewandelt gewandelt =
        wandleText(fall.eingabe, formatAusWort("fragen"), formatAusWort(fall.nach));
    EXPECT_EQ(gewandelt.meldungen, fall.meldungen) << fall.nach;
    EXPECT_EQ(gewandelt.fehler, fall.meldungen.find("Fehler") == std::string::npos ? 0U : 1U);
  }
}

// A mix of UTF-8 and Windows-1252 is one error in every input, whichever came first, at the same
// line whatever the blocks; nothing is written.
TEST(Formate, GemischteKodierungIstEinFehler) {
  const std::string gemischt = "Gr\xC3\xBCn";
  const struct {
    const char* von;
    std::string eingabe;
    std::size_t zeile;
  } faelle[] = {
      {"fragen", "Gr\xC3\xBCn\na\nb\nc\nd\n1\nGr\xFCn\na\nb\nc\nd\n1\n", 7},
      {"fragen", "Gr\xFCn\na\nb\nc\nd\n1\nF\na\nb\nc\n\xE2\x82\xAC\n2\n", 11},
      // Both in one line, either first; the character cut by the ends of several short pieces.
      {"fragen", "\xE2\x80\x93\xDB\xDB\na\nb\nc\nd\n1\n", 1},
      {"fragen", "F\na\nb\nc\nd\n1\nG\n\xBF\xF2\x8B\xAC\x80\na\nb\nc\n1\n", 8},
      {"csv", "F;\xE4;b;c;d;1\nG;a;b;c;\xE2\x82\xAC;2\n", 2},
      {"aiken",
       "Gr\xC3\xBCn?\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n\nGr\xFCn?\nA) a\nB) b\nC) c\nD) "
       "d\nANSWER: A\n",
       8},
  };
  for (const auto& fall : faelle) {
    for (const char* nach : {"fragen", "csv", "aiken", "gift", "xml"}) {
      const Gewandelt gewandelt =
          wandleText(fall.eingabe, formatAusWort(fall.von), formatAusWort(nach));
      // Pieces of one and two bytes, so that a character is cut more than once.
      for (const std::size_t block : {1U, 2U}) {
        Auftrag auftrag;
        auftrag.von = formatAusWort(fall.von);
        auftrag.nach = formatAusWort(nach);
        EXPECT_EQ(wandleImSpeicher(fall.eingabe, auftrag, block).meldungen, gewandelt.meldungen)
            << fall.von << " -> " << nach << ", block " << block;
      }
      EXPECT_EQ(gewandelt.fehler, 1U) << fall.von << " -> " << nach << "\n" << gewandelt.meldungen;
      EXPECT_NE(gewandelt.meldungen.find("t:" + std::to_string(fall.zeile) +
                                         ": Fehler: die Datei mischt zwei Kodierungen"),
                std::string::npos)
          << gewandelt.meldungen;
    }
  }
  // Past the end of a question file's list the game reads nothing: no mix there.
  EXPECT_EQ(wandleText("F\na\nb\nc\nd\n\xE4\n\n" + gemischt + "\n", formatAusWort("fragen"),
                       formatAusWort("csv"))
                .fehler,
            0U);
}

TEST(Format, AusEndungUndInhalt) {
  EXPECT_EQ(formatFuerAusgabe("a.CSV"), formatAusWort("csv"));
  EXPECT_EQ(formatFuerAusgabe("a.tsv"), formatAusWort("csv"));
  EXPECT_EQ(formatFuerAusgabe("a.txt"), formatAusWort("aiken"));
  EXPECT_EQ(formatFuerAusgabe("fragen.dat"), formatAusWort("fragen"));
  EXPECT_EQ(formatFuerAusgabe("csv"), nullptr);
  EXPECT_EQ(formatFuerAusgabe("blatt.html"), formatAusWort("arbeitsblatt"));
  EXPECT_EQ(formatFuerAusgabe("blatt.pdf"), nullptr);
  EXPECT_EQ(formatFuerEingabe("blatt.html", "<!DOCTYPE html>\n<html>"), nullptr);
  EXPECT_EQ(formatFuerAusgabe("-"), formatAusWort("fragen"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\ta\tb\tc\td\t1\n"), formatAusWort("csv"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\ta\tb\tc\td\t1\n\nG\ta\tb\tc\td\t2\n"),
            formatAusWort("csv"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\tmit Tab\nA) a\nANSWER: A\n"), formatAusWort("aiken"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\nA) a\n"), formatAusWort("aiken"));
  EXPECT_EQ(formatFuerEingabe("t.dat", "F\ta\tb\tc\td\t1\n"), formatAusWort("fragen"));
  EXPECT_EQ(formatFuerEingabe("t.txt", "F\tmit Tab\nA) a\n"), formatAusWort("aiken"));
}

// Standard input has no name: its content decides, by the rule a `.txt` follows.
TEST(Format, AusInhalt) {
  const struct {
    const char* vorschau;
    const Format* format;
  } faelle[] = {
      {"Frage,A1,A2,A3,A4,L\n\"Wer?\",a,b,c,d,2\n", formatAusWort("csv")},
      {"F;a;b;c;d;1;;\n;;;;;;;\r\n\nG;a;b;c;d;2;;\n", formatAusWort("csv")},
      {"F\ta\tb\tc\td\t1", formatAusWort("csv")},
      {"\"F\nweiter\";a;b;c;d;1\nG;a;b;c;d;2\n", formatAusWort("csv")},
      {"sep=;\nF;a\n", formatAusWort("csv")},
      {"\xEF\xBB\xBFsep=,\r\n", formatAusWort("csv")},
      // The block may end inside a row: only whole rows count.
      {"F;a;b;c;d;1\nG;a;b", formatAusWort("csv")},
      {"F;a;b;c;d;1\nG;a;b;c;d\n", formatAusWort("fragen")},
      {"F;a;b;c;d\nG;a;b;c;d\n", formatAusWort("fragen")},
      {"F;a;b;c;d;1\nG;a;b;c;d;1;x\n", formatAusWort("fragen")},
      {"F\nA) a\nB) b\nC) c\nD) d\nANSWER: A\n", formatAusWort("aiken")},
      {"F\na\nb\nc\nd\n1\n", formatAusWort("fragen")},
      {"Wer, wie, was, wieso, weshalb, warum?\na\nb\nc\nd\n1\n", formatAusWort("fragen")},
      {"::F1::Wer? {=a ~b ~c ~d}\n", formatAusWort("gift")},
      // An escaped brace, or a block without an answer mark, is no GIFT answer block.
      {"Wer \\{=a ~b}?\na\nb\nc\nd\n1\n", formatAusWort("fragen")},
      {"Menge {1,2}\na\nb\nc\nd\n1\n", formatAusWort("fragen")},
      {"", formatAusWort("fragen")},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(formatAusInhalt(fall.vorschau, formatAusWort("fragen")), fall.format)
        << fall.vorschau;
  }
  EXPECT_EQ(formatAusInhalt("F\na\n", formatAusWort("aiken")), formatAusWort("aiken"));
}

}  // namespace
