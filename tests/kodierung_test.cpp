// SPDX-License-Identifier: MIT
#include "text/kodierung.h"
#include "text/utf8.h"
#include "text/zeichensatz.h"
#include "text/zitat.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sstream>
#include <string>
#include <vector>

#include "fallname.h"
#include "text/anzeige.h"
#include "text/ausgabe.h"

namespace {

using namespace std::string_literals;

struct KodierungsFall {
  const char* name;
  std::string bytes;
  Kodierung kodierung;
  bool bom;
  std::size_t entscheidend;
};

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
    {"Ersatzbereichsende", "ok \xED\xBF\xBF", Kodierung::cp1252, false, 3},
    {"Hoechstes10FFFF", "ok \xF4\x8F\xBF\xBF", Kodierung::utf8, false, 3},
    {"BomNurAngefangen", "\xEF\xBB", Kodierung::cp1252, false, 0},
    {"FuerIso",
     "\x84"
     "Fu\xDF\x93",
     Kodierung::cp1252, false, 0},
};

class KodierungsTabelle : public testing::TestWithParam<KodierungsFall> {};

TEST_P(KodierungsTabelle, EntscheidetFuerDieGanzeDatei) {
  const Kodierungsbefund befund = erkenneKodierung(GetParam().bytes);
  EXPECT_EQ(befund.kodierung, GetParam().kodierung);
  EXPECT_EQ(befund.bom, GetParam().bom);
  EXPECT_EQ(befund.entscheidend, GetParam().entscheidend);
}

// The checker hands the file over block by block: every cut gives the verdict of the whole.
TEST_P(KodierungsTabelle, GleichesUrteilInStueckenGegeben) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t schnitt = 0; schnitt <= bytes.size(); ++schnitt) {
    for (std::size_t zweiter = schnitt; zweiter <= bytes.size(); ++zweiter) {
      Kodierungspruefung pruefung;
      pruefung.nimm(std::string_view(bytes).substr(0, schnitt));
      pruefung.nimm(std::string_view(bytes).substr(schnitt, zweiter - schnitt));
      pruefung.nimm(std::string_view(bytes).substr(zweiter));
      const Kodierungsbefund befund = pruefung.befund();
      EXPECT_EQ(befund.kodierung, GetParam().kodierung) << schnitt << "/" << zweiter;
      EXPECT_EQ(befund.bom, GetParam().bom) << schnitt << "/" << zweiter;
      EXPECT_EQ(befund.entscheidend, GetParam().entscheidend) << schnitt << "/" << zweiter;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dateien, KodierungsTabelle, testing::ValuesIn(kKodierungsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A byte outside ASCII at every place of the eight-byte steps the scan takes, and one after.
TEST(Kodierung, FremdesByteAnJederStelleEinesWortes) {
  for (std::size_t stelle = 0; stelle < 17; ++stelle) {
    std::string bytes(24, 'a');
    bytes[stelle] = '\xC4';  // Windows-1252 "Ä"; alone it is no UTF-8
    const Kodierungsbefund befund = erkenneKodierung(bytes);
    EXPECT_EQ(befund.kodierung, Kodierung::cp1252) << stelle;
    EXPECT_EQ(befund.entscheidend, stelle) << stelle;
    bytes.replace(stelle, 1, "\xC3\x84");  // the same letter in UTF-8
    EXPECT_EQ(erkenneKodierung(bytes).kodierung, Kodierung::utf8) << stelle;
  }
}

// After the first character outside ASCII, words of ASCII and whole two-byte characters are
// passed eight bytes at a time: every fault at every place of such a word is still found.
TEST(Kodierung, ZweibyteZeichenAnJederStelleEinesWortes) {
  const struct {
    const char* einsatz;
    Kodierung kodierung;
  } kEinsaetze[] = {
      {"\xC3\xBC", Kodierung::utf8},
      {"\xE2\x82\xAC", Kodierung::utf8},
      {"\xC1\xBF", Kodierung::cp1252},
      {"\xC3"
       "a",
       Kodierung::cp1252},
      {"\xBC", Kodierung::cp1252},
      {"\xC3\xBC\xBC", Kodierung::cp1252},
      {"\xC3\xC3\xBC", Kodierung::cp1252},
  };
  for (const auto& einsatz : kEinsaetze) {
    for (std::size_t stelle = 2; stelle < 26; ++stelle) {
      std::string bytes = "\xC3\xA4" + std::string(32, 'a');
      bytes.replace(stelle, std::string_view(einsatz.einsatz).size(), einsatz.einsatz);
      const Kodierungsbefund befund = erkenneKodierung(bytes);
      EXPECT_EQ(befund.kodierung, einsatz.kodierung) << einsatz.einsatz << " " << stelle;
      const std::size_t fehler =
          std::string_view(einsatz.einsatz).substr(0, 2) == "\xC3\xBC" ? stelle + 2 : stelle;
      EXPECT_EQ(befund.entscheidend, einsatz.kodierung == Kodierung::utf8 ? 0 : fehler)
          << einsatz.einsatz << " " << stelle;
    }
  }
}

struct GrenzFall {
  const char* name;
  std::string bytes;
  std::size_t laenge;  // 0: not UTF-8
  std::uint32_t zeichen;
};

const GrenzFall kGrenzFaelle[] = {
    {"U007F", "\x7F", 1, 0x7F},
    {"U0080", "\xC2\x80", 2, 0x80},
    {"U07FF", "\xDF\xBF", 2, 0x7FF},
    {"U0800", "\xE0\xA0\x80", 3, 0x800},
    {"UD7FF", "\xED\x9F\xBF", 3, 0xD7FF},
    {"UD800", "\xED\xA0\x80", 0, 0},
    {"UDFFF", "\xED\xBF\xBF", 0, 0},
    {"UE000", "\xEE\x80\x80", 3, 0xE000},
    {"UFFFF", "\xEF\xBF\xBF", 3, 0xFFFF},
    {"U10000", "\xF0\x90\x80\x80", 4, 0x10000},
    {"U10FFFF", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"U110000", "\xF4\x90\x80\x80", 0, 0},
    {"UeberlangZwei", "\xC1\xBF", 0, 0},
    {"UeberlangDrei", "\xE0\x9F\xBF", 0, 0},
    {"UeberlangVier", "\xF0\x8F\xBF\xBF", 0, 0},
    {"FolgebyteAllein", "\x80", 0, 0},
    {"FolgebyteFehlt", "\xE2\x82", 0, 0},
    {"F5", "\xF5\x80\x80\x80", 0, 0},
};

class GrenzTabelle : public testing::TestWithParam<GrenzFall> {};

// A valid character is read, and written back as the same bytes.
TEST_P(GrenzTabelle, NurGueltigesUtf8) {
  std::uint32_t zeichen = 0;
  EXPECT_EQ(laengeUtf8(GetParam().bytes, zeichen), GetParam().laenge);
  if (GetParam().laenge > 0) {
    EXPECT_EQ(zeichen, GetParam().zeichen);
    std::string geschrieben;
    haengeUtf8An(geschrieben, GetParam().zeichen);
    EXPECT_EQ(geschrieben, GetParam().bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Werte, GrenzTabelle, testing::ValuesIn(kGrenzFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Kodierung, ZeichensatzAusDemLocale) {
  EXPECT_EQ(zeichensatzVon("UTF-8"), Zeichensatz::utf8);
  EXPECT_EQ(zeichensatzVon("ANSI_X3.4-1968"), Zeichensatz::utf8);  // C and POSIX
  EXPECT_EQ(zeichensatzVon("ISO-8859-1"), Zeichensatz::latin1);
  EXPECT_EQ(zeichensatzVon("ISO-8859-15"), Zeichensatz::latin9);
  EXPECT_EQ(zeichensatzVon("KOI8-R"), Zeichensatz::ascii);
}

struct DarstellungsFall {
  const char* name;
  std::string text;
  Kodierung kodierung;
  Zeichensatz zeichensatz;
  std::string sichtbar;
};

const std::string kGroesse =
    "Gr\xC3\xB6\xC3\x9F"
    "e f\xC3\xBCr \xC3\x9C"
    "bung?";
const std::string kGroesseCp1252 =
    "Gr\xF6\xDF"
    "e f\xFCr \xDC"
    "bung?";
const std::string kGroesseLatin1 = kGroesseCp1252;

const DarstellungsFall kDarstellungsFaelle[] = {
    {"AsciiBleibt", "Frage 1?\t(a)", Kodierung::ascii, Zeichensatz::utf8, "Frage 1?\t(a)"},
    {"SteuerzeichenWerdenFragezeichen", "a\x1b[2J\x07\x7f\r\0b"s, Kodierung::ascii,
     Zeichensatz::utf8, "a?[2J????b"},
    {"Utf8Bleibt", kGroesse + " \xE2\x82\xAC", Kodierung::utf8, Zeichensatz::utf8,
     kGroesse + " \xE2\x82\xAC"},
    {"Utf8OhneBom", "\xEF\xBB\xBFx", Kodierung::utf8, Zeichensatz::utf8, "x"},
    {"Utf8C1WirdFragezeichen", "a\xC2\x80\xC2\x9B\xC2\x9D\xC2\x9F\xC2\xA0", Kodierung::utf8,
     Zeichensatz::utf8, "a????\xC2\xA0"},
    {"Utf8UngueltigWirdErsatzzeichen", "a\xF6\xE2\x82", Kodierung::utf8, Zeichensatz::utf8,
     "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Cp1252NachUtf8",
     "Gr\xF6\xDF"
     "e \x80\xA0\xFF",
     Kodierung::cp1252, Zeichensatz::utf8,
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE2\x82\xAC\xC2\xA0\xC3\xBF"},
    {"Cp1252Anfuehrungszeichen", "\x84Ja\x93 \x8A\x9A", Kodierung::cp1252, Zeichensatz::utf8,
     "\xE2\x80\x9EJa\xE2\x80\x9C \xC5\xA0\xC5\xA1"},
    {"Cp1252Undefiniert", "\x81\x8D\x8F\x90\x9D", Kodierung::cp1252, Zeichensatz::utf8,
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    // An 8-bit terminal: the characters in its own set, never a byte from 0x80 to 0x9F.
    {"Utf8AufLatin1", kGroesse + " \xE2\x82\xAC\xC2\x9D", Kodierung::utf8, Zeichensatz::latin1,
     kGroesseLatin1 + " ??"},
    {"Cp1252AufLatin1",
     kGroesseCp1252 + "\x80\x9D"
                      "2;T\x9C\x1b",
     Kodierung::cp1252, Zeichensatz::latin1, kGroesseLatin1 + "??2;T??"},
    {"Utf8AufLatin9", "\xE2\x82\xAC \xC2\xA4 \xC5\xA0 \xC3\xA4", Kodierung::utf8,
     Zeichensatz::latin9, "\xA4 ? \xA6 \xE4"},
    {"Cp1252AufLatin9", "\x80\x8A\x8E\x9C\xA4\xFC", Kodierung::cp1252, Zeichensatz::latin9,
     "\xA4\xA6\xB4\xBD?\xFC"},
    {"AufAscii", kGroesse + "\xC2\x9D", Kodierung::utf8, Zeichensatz::ascii, "Gr??e f?r ?bung??"},
    {"Cp1252AufAscii", kGroesseCp1252, Kodierung::cp1252, Zeichensatz::ascii, "Gr??e f?r ?bung?"},
};

class DarstellungsTabelle : public testing::TestWithParam<DarstellungsFall> {};

TEST_P(DarstellungsTabelle, ZeigtDieZeichenDesAutorsOhneSteuerzeichen) {
  EXPECT_EQ(fuerTerminal(GetParam().text, GetParam().kodierung, GetParam().zeichensatz),
            GetParam().sichtbar);
}

INSTANTIATE_TEST_SUITE_P(Texte, DarstellungsTabelle, testing::ValuesIn(kDarstellungsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZitatFall {
  const char* name;
  std::string text;
  Kodierung kodierung;
  std::string zitat;
};

const ZitatFall kZitatFaelle[] = {
    {"Steuerzeichen", "x\rfragen.dat: alles\x1b[2J\t\x7f\0"s, Kodierung::ascii,
     "x\\rfragen.dat: alles\\x1B[2J\\t\\x7F\\x00"},
    {"C1UndRichtung",
     "a\xC2\x9B"
     "b\xE2\x80\xAE"
     "c\xE2\x80\x8B"
     "d\xEF\xBB\xBF",
     Kodierung::utf8, "a\\u009Bb\\u202Ec\\u200Bd\\uFEFF"},
    {"Utf8Bleibt", kGroesse, Kodierung::utf8, kGroesse},
    {"Cp1252AlsUtf8", kGroesseCp1252 + "\x81", Kodierung::cp1252, kGroesse + "\\x81"},
    {"UngueltigesByte", "a\xF6", Kodierung::utf8, "a\\xF6"},
};

class ZitatTabelle : public testing::TestWithParam<ZitatFall> {};

TEST_P(ZitatTabelle, ZeigtSteuerzeichenAlsFlucht) {
  EXPECT_EQ(zitiere(GetParam().text, GetParam().kodierung), GetParam().zitat);
}

INSTANTIATE_TEST_SUITE_P(Texte, ZitatTabelle, testing::ValuesIn(kZitatFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A file name has no file to take an encoding from: its own bytes decide.
TEST(Kodierung, NameNachSeinerEigenenKodierung) {
  EXPECT_EQ(zitiereName("nix\x1B]2;AUCH\x07.dat"), "nix\\x1B]2;AUCH\\x07.dat");
  EXPECT_EQ(zitiereName("Gr\xC3\xBCn\xE2\x80\xAE.csv"), "Gr\xC3\xBCn\\u202E.csv");
  EXPECT_EQ(zitiereName("Gr\xFCn\x85.csv"), "Gr\xC3\xBCn\xE2\x80\xA6.csv");
}

TEST(Ausgabe, EineTabelleDerGruende) {
  EXPECT_EQ(beschreibeFehler(ENOENT), "nicht gefunden");
  EXPECT_EQ(beschreibeFehler(ENOENT, Vorgang::schreiben), "Ordner nicht gefunden");
  EXPECT_EQ(beschreibeFehler(EROFS, Vorgang::schreiben), "keine Berechtigung");
  EXPECT_EQ(beschreibeFehler(EIO), "Ein-/Ausgabefehler");
}

TEST(Anzeige, OhneTerminalGehtJedesByteUnveraendertHinaus) {
  Anzeige anzeige;
  const std::string datei = "\x1b[2J\xF6\r\0"s;
  anzeige.stelleEin(datei);
  std::ostringstream aus;
  anzeige.schreibe(aus, datei);
  EXPECT_EQ(aus.str(), datei);
}

TEST(Anzeige, AlsTerminalEntscheidetDieDateiUeberDieKodierung) {
  Anzeige anzeige = Anzeige::alsTerminal(Zeichensatz::utf8);
  anzeige.stelleEin("x\n\xF6\n");  // one byte that is not UTF-8: the whole file is Windows-1252
  std::ostringstream aus;
  anzeige.schreibe(aus, "\xF6\x1b");
  EXPECT_EQ(aus.str(), "\xC3\xB6?");
}

// The shortcut the worksheet takes: a text it calls unchanged is unchanged by `fuerTerminal` in
// every encoding, and every byte outside printable ASCII and TAB rules the shortcut out, at every
// place of a text of every length up to 33 (each way the look takes a text: one to three bytes,
// four to seven, eight to fifteen, sixteen a step with the last step overlapping).
TEST(Kodierung, BleibtFuerTerminalNurWoNichtsGeaendertWird) {
  EXPECT_TRUE(bleibtFuerTerminal(""));
  for (int byte = 0; byte < 256; ++byte) {
    const bool druckbar = (byte >= 0x20 && byte < 0x7F) || byte == '\t';
    for (std::size_t laenge = 1; laenge <= 33; ++laenge) {
      for (std::size_t stelle = 0; stelle < laenge; ++stelle) {
        std::string text(laenge, 'a');
        text[stelle] = static_cast<char>(byte);
        EXPECT_EQ(bleibtFuerTerminal(text), druckbar) << byte << " " << laenge << " " << stelle;
      }
    }
    std::string text(17, 'a');
    text[8] = static_cast<char>(byte);
    for (const Kodierung kodierung : {Kodierung::ascii, Kodierung::utf8, Kodierung::cp1252}) {
      if (druckbar) {
        EXPECT_EQ(fuerTerminal(text, kodierung, Zeichensatz::utf8), text) << byte;
      }
    }
  }
}

// The worksheet's shortcut for texts with letters beyond ASCII: a text called unchanged on a
// UTF-8 terminal is unchanged by `fuerTerminal`, and one it changes is never called unchanged.
// Every character of one and two bytes, and three and four bytes with their boundaries, at places
// before, across and after a step of sixteen bytes, in each encoding; then texts of several.
TEST(Kodierung, BleibtFuerUtf8TerminalWieFuerTerminal) {
  std::vector<std::string> zeichen;
  for (int erstes = 0; erstes < 256; ++erstes) {
    zeichen.emplace_back(1, static_cast<char>(erstes));
    for (int zweites = 0; erstes >= 0x80 && zweites < 256; ++zweites) {
      zeichen.push_back({static_cast<char>(erstes), static_cast<char>(zweites)});
    }
  }
  for (int erstes = 0xE0; erstes <= 0xF4; ++erstes) {
    for (int zweites = 0x80; zweites <= 0xBF; ++zweites) {
      for (const int drittes : {0x41, 0x80, 0xBB, 0xBF, 0xC0}) {
        const std::string drei = {static_cast<char>(erstes), static_cast<char>(zweites),
                                  static_cast<char>(drittes)};
        zeichen.push_back(drei);
        zeichen.push_back(drei + "\x80");
        zeichen.push_back(drei + "\xBF");
      }
    }
  }
  for (const std::string& z : zeichen) {
    for (const std::size_t vorn : {0, 15, 30}) {
      for (const std::size_t hinten : {0, 17}) {
        const std::string text = std::string(vorn, 'a') + z + std::string(hinten, 'b');
        for (const Kodierung kodierung : {Kodierung::ascii, Kodierung::utf8, Kodierung::cp1252}) {
          ASSERT_EQ(bleibtFuerUtf8Terminal(text, kodierung),
                    fuerTerminal(text, kodierung, Zeichensatz::utf8) == text)
              << testing::PrintToString(text) << " " << static_cast<int>(kodierung);
        }
      }
    }
  }
  struct Fall {
    std::string text;
    bool bleibt;  // in UTF-8
  };
  const Fall faelle[] = {
      {"", true},
      {"Gr\xC3\xBC\xC3\x9F"
       "e aus K\xC3\xB6ln \xE2\x80\x93 20 \xE2\x82\xAC, \xC3\xA4\xC3\xB6\xC3\xBC",
       true},
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\x1B",
       false},
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4x\x7F",
       false},
      {"\xC3\xA4 a\tb \xC3\xA4 c \xC3\xA4 d \xC3\xA4 e \xC3\xA4 f \xC3\xA4\xC2\x9B", false},
      {"Gr\xC3\xBCn\xEF\xBB\xBFmitten", false},
      {"Gr\xC3", false},
      {"\xC3\xA4"
       "a\xE2\x80\xAE"
       "b",
       true},  // a direction character shows as it is
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(bleibtFuerUtf8Terminal(fall.text, Kodierung::utf8), fall.bleibt)
        << testing::PrintToString(fall.text);
    EXPECT_EQ(fuerTerminal(fall.text, Kodierung::utf8, Zeichensatz::utf8) == fall.text, fall.bleibt)
        << testing::PrintToString(fall.text);
  }
}

}  // namespace
