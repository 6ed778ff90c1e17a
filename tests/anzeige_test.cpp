// SPDX-License-Identifier: MIT
#include "text/anzeige.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace std::string_literals;

// One input for `erkenneKodierung` with the three parts of the verdict it must give.
struct KodierungsFall {
  const char* name;
  std::string bytes;
  Kodierung kodierung;
  bool bom;
  // Offset from 0 of the byte the verdict rests on: where the first character of several bytes
  // starts for UTF-8, where the first sequence that is not UTF-8 starts for Windows-1252 (2 for
  // "ab\xE2\x82", not its end). It is 0 for plain ASCII and after a byte order mark.
  std::size_t entscheidend;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; a failure then shows the case's name instead of a dump of the object.
void PrintTo(const KodierungsFall& fall, std::ostream* aus) {
  *aus << fall.name;
}

// Some literals are split before an "e": a hex escape takes every hex digit that follows, so
// "\x9Fe" in one piece would be a single escape.
const KodierungsFall kKodierungsFaelle[] = {
    {"Leer", "", Kodierung::ascii, false, 0},
    {"Ascii", "Frage?\nA\n\t\x1b\x7f\n", Kodierung::ascii, false, 0},
    {"Utf8",
     "Frage?\nGr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC \xF0\x9F\x98\x80\n",
     Kodierung::utf8, false, 9},
    {"Bom", "\xEF\xBB\xBFx", Kodierung::utf8, true, 0},
    {"BomMitFremdenBytes", "\xEF\xBB\xBF\xF6", Kodierung::utf8, true, 0},
    {"Cp1252",
     "Gr\xF6\xDF"
     "e\n",
     Kodierung::cp1252, false, 2},
    {"Utf8DannFremdesByte", "\xC3\xB6\nx\x80", Kodierung::cp1252, false, 4},
    {"AbgeschnitteneSequenz", "ab\xE2\x82", Kodierung::cp1252, false, 2},
    {"UeberlangeForm", "\xC0\xAF", Kodierung::cp1252, false, 0},
    {"Ersatzbereich", "\xED\xA0\x80", Kodierung::cp1252, false, 0},
    {"JenseitsVon10FFFF", "\xF4\x90\x80\x80", Kodierung::cp1252, false, 0},
};

class KodierungsTabelle : public testing::TestWithParam<KodierungsFall> {};

TEST_P(KodierungsTabelle, EntscheidetFuerDieGanzeDatei) {
  const Kodierungsbefund befund = erkenneKodierung(GetParam().bytes);
  EXPECT_EQ(befund.kodierung, GetParam().kodierung);
  EXPECT_EQ(befund.bom, GetParam().bom);
  EXPECT_EQ(befund.entscheidend, GetParam().entscheidend);
}

// The names become part of the test names, so each must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dateien, KodierungsTabelle, testing::ValuesIn(kKodierungsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

struct DarstellungsFall {
  const char* name;
  // A text with a NUL inside needs the `s` suffix; from a plain literal the string would end at
  // the NUL.
  std::string text;
  Kodierung kodierung;
  // Whether the output takes UTF-8. If false, characters keep their bytes: \xF6 in Windows-1252
  // stays \xF6 instead of becoming \xC3\xB6.
  bool utf8;
  std::string sichtbar;
};

void PrintTo(const DarstellungsFall& fall, std::ostream* aus) {
  *aus << fall.name;
}

// Invalid UTF-8 is replaced byte by byte: \xF6 and the cut-off \xE2\x82 give three replacement
// characters. A control character of two bytes, such as \xC2\x85, gives one question mark.
const DarstellungsFall kDarstellungsFaelle[] = {
    {"AsciiBleibt", "Frage 1?\t(a)", Kodierung::ascii, true, "Frage 1?\t(a)"},
    {"SteuerzeichenWerdenFragezeichen", "a\x1b[2J\x07\x7f\r\0b"s, Kodierung::ascii, true,
     "a?[2J????b"},
    {"Utf8Bleibt",
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC",
     Kodierung::utf8, true,
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC"},
    {"Utf8OhneBom", "\xEF\xBB\xBFx", Kodierung::utf8, true, "x"},
    {"Utf8C1WirdFragezeichen", "a\xC2\x80\xC2\x9F\xC2\xA0", Kodierung::utf8, true, "a??\xC2\xA0"},
    {"Utf8UngueltigWirdErsatzzeichen", "a\xF6\xE2\x82", Kodierung::utf8, true,
     "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Utf8AufAnderemTerminal", "\xC3\xB6\xC2\x85\xF6", Kodierung::utf8, false, "\xC3\xB6??"},
    {"Cp1252NachUtf8",
     "Gr\xF6\xDF"
     "e \x80\xA0\xFF",
     Kodierung::cp1252, true,
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC\xC2\xA0\xC3\xBF"},
    {"Cp1252Zeichen80Bis9F", "\x81\x8D\x8F\x90\x9D\x9F\x85", Kodierung::cp1252, true,
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xC5\xB8\xE2\x80\xA6"},
    {"Cp1252AufAnderemTerminal", "Gr\xF6\x1b\x80", Kodierung::cp1252, false, "Gr\xF6?\x80"},
};

class DarstellungsTabelle : public testing::TestWithParam<DarstellungsFall> {};

TEST_P(DarstellungsTabelle, ZeigtDieZeichenDesAutorsOhneSteuerzeichen) {
  // The encoding comes from the case and is not detected here, so a text may contradict it, as
  // \xF6 under UTF-8 does.
  EXPECT_EQ(fuerTerminal(GetParam().text, GetParam().kodierung, GetParam().utf8),
            GetParam().sichtbar);
}

INSTANTIATE_TEST_SUITE_P(Texte, DarstellungsTabelle, testing::ValuesIn(kDarstellungsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Anzeige, OhneTerminalGehtJedesByteUnveraendertHinaus) {
  Anzeige anzeige;
  const std::string datei = "\x1b[2J\xF6\r\0"s;
  anzeige.stelleEin(datei);
  std::ostringstream aus;
  anzeige.schreibe(aus, datei);
  EXPECT_EQ(aus.str(), datei);
}

TEST(Anzeige, AlsTerminalEntscheidetDieDateiUeberDieKodierung) {
  Anzeige anzeige = Anzeige::alsTerminal(true);
  anzeige.stelleEin("x\n\xF6\n");  // one byte that is not UTF-8: the whole file is Windows-1252
  std::ostringstream aus;
  // The piece alone does not set the encoding: the verdict from `stelleEin` turns \xF6 into
  // \xC3\xB6, and the escape byte becomes a question mark.
  anzeige.schreibe(aus, "\xF6\x1b");
  EXPECT_EQ(aus.str(), "\xC3\xB6?");
}

}  // namespace
