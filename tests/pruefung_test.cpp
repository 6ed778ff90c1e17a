// SPDX-License-Identifier: MIT
#include "pruefer/pruefung.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fallname.h"
#include "speicherpuffer.h"

namespace {

using namespace std::string_literals;

struct PruefFall {
  const char* name;
  std::string datei;
  std::string ausgabe;
  int status;
};

constexpr std::size_t kZitatNachDerStelle = 40;  // bytes quoted from the place of a finding
const std::string kSatz = "Frage?\nA\nB\nC\nD\n2\n";
const std::string kZahlWo = "; fehlt davor eine Zeile oder ist eine zu viel?\n";

const PruefFall kPruefFaelle[] = {
    {"Sauber", kSatz + kSatz, "f.dat: das Spiel laedt 2 Fragen\n", 0},
    {"LeereDatei", "",
     "f.dat:1: Warnung: die Datei ist leer; das Spiel laedt keine Frage\n"
     "f.dat: das Spiel laedt 0 Fragen\n",
     1},
    {"ErsteZeileLeer", "\r\n",
     "f.dat:1: Warnung: die erste Zeile ist leer; das Spiel laedt keine Frage\n"
     "f.dat: das Spiel laedt 0 Fragen\n",
     1},
    {"LeereZeileAmEndeIstHarmlos", kSatz + "\n\n", "f.dat: das Spiel laedt 1 Frage\n", 0},
    {"LoesungAlsWort", "F\nA\nB\nC\nD\ndrei\n",
     "f.dat:6: Warnung: Loesung \"drei\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
     "also ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LoesungJenseitsVon64Bit", "F\nA\nB\nC\nD\n18446744073709551619\n",
     "f.dat:6: Warnung: Loesung \"18446744073709551619\" ist keine ganze Zahl von 1 bis 4; das "
     "Spiel liest 0, also ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LoesungAusserhalb", "F\nA\nB\nC\nD\n5\n",
     "f.dat:6: Warnung: Loesung \"5\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 5, also "
     "ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LoesungMitLeerraumDrumherum", "F\nA\nB\nC\nD\n 3\t\n", "f.dat: das Spiel laedt 1 Frage\n", 0},
    {"LoesungMitVorzeichen", "F\nA\nB\nC\nD\n+3\n",
     "f.dat:6: Warnung: Loesung \"+3\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 3\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LeereZeileMitten", kSatz + "\n" + kSatz,
     "f.dat:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und "
     "uebergeht die folgenden 6 Zeilen\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"Abgeschnitten", kSatz + "F\nA\nB",
     "f.dat:7: Fehler: die Datei endet mitten in dieser Frage (3 von 6 Zeilen); das Spiel "
     "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    {"AbgeschnittenNachDerFrage", kSatz + "F\n",
     "f.dat:7: Fehler: die Datei endet mitten in dieser Frage (1 von 6 Zeilen); das Spiel "
     "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    // One finding a line: the record cut short outweighs the note on its question line.
    {"AbgeschnittenOhneZeilenendeMitWagenruecklauf", "Fr\rage?",
     "f.dat:1: Fehler: die Datei endet mitten in dieser Frage (1 von 6 Zeilen); das Spiel "
     "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"ZahlzeileFehlt", "F\nA\nB\nC\nD\n",
     "f.dat:1: Fehler: die Datei endet mitten in dieser Frage (5 von 6 Zeilen); das Spiel "
     "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LeereAntwort", "F\nA\n\nC\nD\n1\n",
     "f.dat:3: Warnung: Antwort 2 ist leer\nf.dat: das Spiel laedt 1 Frage\n", 1},
    // Answer D forgotten: the number moves up into the answers, the next question into the
    // number line, and everything after is off by one; only the first sign is worth a line.
    {"FehlendeAntwortVerschiebtAlles", "F1\nA\nB\nC\n1\nF2\nA\nB\nC\nD\n2\n",
     "f.dat:5: Warnung: hier steht eine Zahl, wo Antwort 4 stehen sollte" + kZahlWo +
         "f.dat:6: Warnung: Loesung \"F2\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:7: Fehler: die Datei endet mitten in dieser Frage (5 von 6 Zeilen); das Spiel "
         "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    {"ZeileZuVielVorDerFrage", kSatz + "3\nF\nA\nB\nC\nD\n",
     "f.dat:7: Warnung: hier steht eine Zahl, wo eine Frage stehen sollte" + kZahlWo +
         "f.dat:12: Warnung: Loesung \"D\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    // The encoding is named once, after the records, at the line that decided it, with the
    // text quoted as the game shows it.
    {"NurHinweise", "Fr\xE4ge\nA\r\nB\rX\nC\nD\n1",
     "f.dat:3: Hinweis: Wagenruecklauf (CR) mitten in der Zeile\n"
     "f.dat:1: Hinweis: Kodierung Windows-1252 (Zeile 1: \"Fr\xC3\xA4ge\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    {"Utf8AnDerErstenFremdenZeile",
     "Frage?\nGr\xC3\xB6\xC3\x9F"
     "e\nB\nC\n\xC3\x9C"
     "bung\n1\n",
     "f.dat:2: Hinweis: Kodierung UTF-8 (Zeile 2: \"Gr\xC3\xB6\xC3\x9F"
     "e\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    // Far into a line, the quote starts where the encoding was decided.
    {"Utf8WeitHintenInDerZeile",
     "Eine ziemlich lange Frage nach der Gr\xC3\xB6\xC3\x9F"
     "e?\nA\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"...\xC3\xB6\xC3\x9F"
     "e?\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    // Saved as Windows-1252, yet valid UTF-8 by the rule: the author must see what the game shows.
    {"Utf8NurNachDerRegel", "Frage?\nA\nGru\xDF\x85\nC\nD\n1\n",
     "f.dat:3: Hinweis: Kodierung UTF-8 (Zeile 3: \"Gru\xDF\x85\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    {"Utf8MitBom",
     "\xEF\xBB\xBF"
     "Frage?\nA\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem "
     "Terminal nicht\nf.dat: das Spiel laedt 1 Frage\n",
     0},
    // Only at the start of the file is it a byte order mark; elsewhere an invisible character.
    {"BomMittenInDerDatei",
     "Frage?\n\xEF\xBB\xBF"
     "A\nB\nC\nD\n1\n",
     "f.dat:2: Warnung: unsichtbares Zeichen U+FEFF in der Zeile; so sehen zwei verschiedene "
     "Texte gleich aus, oder ein Text steht verkehrt herum\n"
     "f.dat:2: Hinweis: Kodierung UTF-8 (Zeile 2: \"\\uFEFFA\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    {"BomAmAnfangUndMitten",
     "\xEF\xBB\xBF"
     "Frage?\n\xEF\xBB\xBF"
     "A\nB\nC\nD\n1\n",
     "f.dat:2: Warnung: unsichtbares Zeichen U+FEFF in der Zeile; so sehen zwei verschiedene "
     "Texte gleich aus, oder ein Text steht verkehrt herum\n"
     "f.dat:1: Hinweis: Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem "
     "Terminal nicht\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // German quotes in Windows-1252: "\xDF\x93" happens to be valid UTF-8, but no letter of it.
    {"Cp1252MitAnfuehrungszeichen",
     "\x84"
     "Fu\xDF\x93?\nA\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung Windows-1252 (Zeile 1: \"\xE2\x80\x9E"
     "Fu\xC3\x9F\xE2\x80\x9C?\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    {"Utf8GemischtMitCp1252",
     "Fr\xC3\xA4ge?\nA\nGr\xF6\xDF"
     "e\nC\nD\n1\n",
     "f.dat:1: Warnung: UTF-8 in einer Datei, die das Spiel als Windows-1252 liest; es zeigt hier "
     "\"Fr\xC3\x83\xC2\xA4ge?\" (die ganze Datei als UTF-8 speichern)\n"
     "f.dat:3: Hinweis: Kodierung Windows-1252 (Zeile 3: \"Gr\xC3\xB6\xC3\x9F"
     "e\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    {"Steuerzeichen", "Frage\x1b[2J\x1b]0;HACKED\x07?\nA\nB\tb\nC\nD\n1\n",
     "f.dat:1: Warnung: Steuerzeichen 0x1B in der Zeile; auf einem Terminal zeigt das Spiel "
     "dafuer ?\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"Loeschzeichen", "Frage\x7f?\nA\nB\nC\nD\n1\n",
     "f.dat:1: Warnung: Steuerzeichen 0x7F in der Zeile; auf einem Terminal zeigt das Spiel "
     "dafuer ?\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"C1InUtf8",
     "Frage \xC2\x9B"
     "2J?\nA\nB\nC\nD\n1\n",
     "f.dat:1: Warnung: Steuerzeichen U+009B in der Zeile; auf einem Terminal zeigt das Spiel "
     "dafuer ?\nf.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Frage \\u009B2J?\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    {"Richtungszeichen",
     "Frage?\nA\n\xE2\x80\xAE"
     "B\nC\nD\n1\n",
     "f.dat:3: Warnung: Richtungszeichen U+202E in der Zeile; so sehen zwei verschiedene Texte "
     "gleich aus, oder ein Text steht verkehrt herum\n"
     "f.dat:3: Hinweis: Kodierung UTF-8 (Zeile 3: \"\\u202EB\")\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"Nullbreite", "Frage?\nA\nB\nC\nD\xE2\x80\x8B\n1\n",
     "f.dat:5: Warnung: unsichtbares Zeichen U+200B in der Zeile; so sehen zwei verschiedene "
     "Texte gleich aus, oder ein Text steht verkehrt herum\n"
     "f.dat:5: Hinweis: Kodierung UTF-8 (Zeile 5: \"D\\u200B\")\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // Nothing of the file reaches the report raw: a carriage return would hide the line.
    {"ZitatOhneSteuerzeichen", "F\nA\nB\nC\nD\nx\rf.dat: alles bestens\n",
     "f.dat:6: Warnung: Loesung \"x\\rf.dat: alles bestens\" ist keine ganze Zahl von 1 bis 4; "
     "das Spiel liest 0, also ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // Of two warnings on one line the first is kept.
    {"ErsteVonZweiWarnungen", "F\nA\nB\nC\nD\n\x1b[2J\n",
     "f.dat:6: Warnung: Steuerzeichen 0x1B in der Zeile; auf einem Terminal zeigt das Spiel "
     "dafuer ?\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LoesungPlusVier", "F\nA\nB\nC\nD\n+4\n",
     "f.dat:6: Warnung: Loesung \"+4\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 4\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    {"ErsteZeileLeerMitText", "\nFrage\n",
     "f.dat:1: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und "
     "uebergeht die folgenden 1 Zeile\nf.dat: das Spiel laedt 0 Fragen\n",
     1},
    {"EinzelnesByte80", "F\x80\nA\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung Windows-1252 (Zeile 1: \"F\xE2\x82\xAC\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    {"ZahlenAlsAntwortenSindInOrdnung", "Wie viele?\n12\n14\n16\n18\n3\n",
     "f.dat: das Spiel laedt 1 Frage\n", 0},
};

class PruefTabelle : public testing::TestWithParam<PruefFall> {};

TEST_P(PruefTabelle, NenntJedeAuffaelligkeitMitIhrerZeile) {
  std::istringstream quelle(GetParam().datei);
  std::ostringstream aus;
  std::ostringstream fehler;
  EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, fehler), GetParam().status);
  EXPECT_EQ(aus.str(), GetParam().ausgabe);
  EXPECT_EQ(fehler.str(), "");
}

// A pipe cannot be read twice: the same report all the same.
TEST_P(PruefTabelle, AusEinemRohrDasselbe) {
  Speicherpuffer puffer(GetParam().datei, Lesart::wieRohr);
  std::istream quelle(&puffer);
  std::ostringstream aus;
  std::ostringstream fehler;
  EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, fehler), GetParam().status);
  EXPECT_EQ(aus.str(), GetParam().ausgabe);
}

// Lines longer than a block of the reader: a character cut by the block's end is one character,
// a carriage return there still belongs to the line end, and a quote keeps only the line's start.
TEST(Pruefung, ZeilenUeberBlockgrenzen) {
  const std::size_t block = std::size_t{64} << 10U;
  const std::string lang(block - 1, 'x');
  // The second "ä" of line 1 starts on the last byte of the first block.
  const std::string datei = "Fr\xC3\xA4ge " + lang.substr(7) + "\xC3\xA4?\r\nA\nB\nC\nD" + lang +
                            "\r\n" + std::string(block - 3, ' ') + "\x1b" + lang + "\n";
  for (const Lesart lesart : {Lesart::wieDatei, Lesart::wieRohr}) {
    Speicherpuffer puffer(datei, lesart);
    std::istream quelle(&puffer);
    std::ostringstream aus;
    std::ostringstream fehler;
    EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, fehler), 1);
    EXPECT_EQ(aus.str(),
              "f.dat:6: Warnung: Steuerzeichen 0x1B in der Zeile; auf einem Terminal zeigt das "
              "Spiel dafuer ?\n"
              "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Fr\xC3\xA4ge " +
                  std::string(kZitatNachDerStelle + 2 - 7, 'x') +
                  "...\")\n"
                  "f.dat: das Spiel laedt 1 Frage\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Dateien, PruefTabelle, testing::ValuesIn(kPruefFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
