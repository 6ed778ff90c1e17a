// SPDX-License-Identifier: MIT
#include "pruefer/pruefung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ios>
#include <istream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "brichtab.h"
#include "fallname.h"
#include "pruefer/wiederlesbar.h"
#include "pruefer/zeilenanalyse.h"
#include "speicherpuffer.h"

namespace {

using namespace std::string_literals;

struct PruefFall {
  const char* name;
  std::string datei;
  std::string ausgabe;
  int status;
};

constexpr std::size_t kZitatbreite = 64;  // bytes of a line quoted from its start
const std::string kSatz = "Frage?\nA\nB\nC\nD\n2\n";
const std::string kZahlWo = "; fehlt davor eine Zeile oder ist eine zu viel?\n";

// What the checker says of a file held in memory.
struct Bericht {
  int status;
  std::string aus;
  std::string fehler;
};
Bericht pruefeText(const std::string& datei, const std::string& name = "f.dat") {
  std::istringstream quelle(datei);
  std::ostringstream aus;
  Ausgang fehler;
  const int status = pruefeFragendatei(quelle, name, aus, fehler);
  return {status, aus.str(), fehler.beschreibe()};
}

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
     "f.dat:6: Warnung: Loesung \"+3\": das Spiel liest sie als 3; schreiben Sie nur 3\n"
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
    // Shorter than a byte order mark: the end of the file comes before the mark is ruled out.
    {"NurZweiBytes", "F?",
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
     "f.dat:5: Fehler: hier steht eine Zahl, wo Antwort 4 stehen sollte" + kZahlWo +
         "f.dat:6: Warnung: Loesung \"F2\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:7: Fehler: die Datei endet mitten in dieser Frage (5 von 6 Zeilen); das Spiel "
         "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    {"ZeileZuVielVorDerFrage", kSatz + "3\nF\nA\nB\nC\nD\n",
     "f.dat:7: Fehler: hier steht eine Zahl, wo eine Frage stehen sollte" + kZahlWo +
         "f.dat:12: Warnung: Loesung \"D\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    // The encoding is named once, in line order, at the line that decided it, with the text
    // quoted as the game shows it.
    {"NurHinweise", "Fr\xE4ge\nA\r\nB\rX\nC\nD\n1",
     "f.dat:1: Hinweis: Kodierung Windows-1252 (Zeile 1: \"Fr\xC3\xA4ge\")\n"
     "f.dat:3: Hinweis: Wagenruecklauf (CR) mitten in der Zeile\n"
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
    // The quote shows the line from its start, up to the character that decided.
    {"Utf8WeitHintenInDerZeile",
     "Eine ziemlich lange Frage nach der Gr\xC3\xB6\xC3\x9F"
     "e?\nA\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Eine ziemlich lange Frage nach der "
     "Gr\xC3\xB6\xC3\x9F"
     "e?\")\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     0},
    // Beyond the width of a quote: the line's start, and the stretch from that character on.
    {"Utf8JenseitsDerZitatbreite",
     "Welche Stadt liegt am Zusammenfluss von Rhein und Mosel, mit der Festung "
     "Ehrenbreitstein gegen\xC3\xBC"
     "ber?\nKoblenz\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Welche Stadt liegt am Zu..."
     "\xC3\xBC"
     "ber?\")\n"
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
     "f.dat:1: Hinweis: Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem "
     "Terminal nicht\n"
     "f.dat:2: Warnung: unsichtbares Zeichen U+FEFF in der Zeile; so sehen zwei verschiedene "
     "Texte gleich aus, oder ein Text steht verkehrt herum\nf.dat: das Spiel laedt 1 Frage\n",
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
    // The last C1 control.
    {"LetztesC1Zeichen", "F\xC2\x9F\nA\nB\nC\nD\n1\n",
     "f.dat:1: Warnung: Steuerzeichen U+009F in der Zeile; auf einem Terminal zeigt das Spiel "
     "dafuer ?\nf.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"F\\u009F\")\n"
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
     "f.dat:6: Warnung: Loesung \"+4\": das Spiel liest sie als 4; schreiben Sie nur 4\n"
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
    // Numbers as answers, even 1 to 4, are no sign of a slip while each number line is a number.
    {"EinzelneZiffernAlsAntworten", "Wie viele Jahreszeiten hat ein Jahr?\n2\n3\n4\n6\n3\n",
     "f.dat: das Spiel laedt 1 Frage\n", 0},
    {"ZweiFragenMitZiffernAlsAntworten",
     "Wie viele Beine hat ein K\xC3\xA4"
     "fer?\n4\n6\n8\n2\n2\nWie viele Ecken hat ein Dreieck?\n1\n2\n3\n4\n3\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Wie viele Beine hat ein K\xC3\xA4"
     "fer?\")\nf.dat: das Spiel laedt 2 Fragen\n",
     0},
    {"VierFragenMitZiffernAlsAntworten",
     "A?\n1\n2\n3\n4\n1\nB?\n2\n3\n4\n1\n2\nC?\n3\n4\n1\n2\n3\nD?\n4\n1\n2\n3\n4\n",
     "f.dat: das Spiel laedt 4 Fragen\n", 0},
    // Years as answers and a letter on the number line: only that line is wrong, no slip.
    {"JahreszahlenAlsAntwortenUndBuchstabeAlsLoesung",
     "Wann fiel die Mauer?\n1989\n1990\n1991\n1992\nB\n",
     "f.dat:6: Warnung: Loesung \"B\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
     "ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // As the converter writes an Aiken question with the choices 3, 4, 5 and 22.
    {"GewandelteAikenFrage",
     "Wie viele Spieler hat eine Mannschaft beim Volleyball?\n3\n4\n5\n22\n"
     "3\n",
     "f.dat: das Spiel laedt 1 Frage\n", 0},
    // The same kind of record with an answer forgotten: the next question lands on the number
    // line, and the number that moved up into the answers is where the slip shows.
    {"ZiffernAlsAntwortenUndEineFehlt",
     "Wie viele Jahreszeiten hat ein Jahr?\n2\n3\n4\n3\nWie viele Tage hat eine Woche?\n5\n6\n7\n"
     "8\n3\n",
     "f.dat:5: Fehler: hier steht eine Zahl, wo Antwort 4 stehen sollte" + kZahlWo +
         "f.dat:6: Warnung: Loesung \"Wie viele Tage hat eine Woche?\" ist keine ganze Zahl von 1 "
         "bis 4; das Spiel liest 0, also ist keine Antwort richtig\n"
         "f.dat:7: Fehler: die Datei endet mitten in dieser Frage (5 von 6 Zeilen); das Spiel "
         "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    // A slip that a later extra line undoes: the records are aligned again, and the next slip is
    // named in its own right.
    {"ZweiVerschiebungen",
     "F1\nA\nB\nC\n1\nF2\nA\nB\nC\nD\n2\nX\nF3\nA\nB\nC\nD\n3\nF4\nA\nB\nC\n4\nF5\nA\nB\nC\nD\n1\n",
     "f.dat:5: Fehler: hier steht eine Zahl, wo Antwort 4 stehen sollte" + kZahlWo +
         "f.dat:6: Warnung: Loesung \"F2\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:12: Warnung: Loesung \"X\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:23: Fehler: hier steht eine Zahl, wo Antwort 4 stehen sollte" +
         kZahlWo +
         "f.dat:24: Warnung: Loesung \"F5\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:25: Fehler: die Datei endet mitten in dieser Frage (5 von 6 Zeilen); das Spiel "
         "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 5 Fragen\n",
     1},
    // The same, where the record in between has a finding of its own.
    {"ZweiVerschiebungenDazwischenEineLeereAntwort",
     "F1\nA\nB\nC\n1\nF2\nA\nB\nC\nD\n2\nX\nF3\nA\n\nC\nD\n3\nF4\nA\nB\nC\n4\nF5\nA\nB\nC\nD\n1\n",
     "f.dat:5: Fehler: hier steht eine Zahl, wo Antwort 4 stehen sollte" + kZahlWo +
         "f.dat:6: Warnung: Loesung \"F2\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:12: Warnung: Loesung \"X\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:15: Warnung: Antwort 2 ist leer\n"
         "f.dat:23: Fehler: hier steht eine Zahl, wo Antwort 4 stehen sollte" +
         kZahlWo +
         "f.dat:24: Warnung: Loesung \"F5\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, "
         "also ist keine Antwort richtig\n"
         "f.dat:25: Fehler: die Datei endet mitten in dieser Frage (5 von 6 Zeilen); das Spiel "
         "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 5 Fragen\n",
     1},
    // A byte order mark alone on the first line is a question to the game, an empty one; every
    // record after it slips by one line.
    {"NurByteOrderMarkInDerErstenZeile", "\xEF\xBB\xBF\nFrage?\na\nb\nc\nd\n1\n",
     "f.dat:1: Warnung: die Zeile enthaelt nur eine Byte-Order-Mark; das Spiel stellt sie als "
     "leere Frage\n"
     "f.dat:1: Hinweis: Kodierung UTF-8 mit Byte-Order-Mark; das Spiel zeigt die Marke auf dem "
     "Terminal nicht\n"
     "f.dat:6: Warnung: Loesung \"d\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
     "ist keine Antwort richtig\n"
     "f.dat:7: Fehler: die Datei endet mitten in dieser Frage (1 von 6 Zeilen); das Spiel "
     "stellt sie mit leeren Antworten und Loesung 0\nf.dat: das Spiel laedt 2 Fragen\n",
     1},
    {"LoesungMitFuehrenderNull", "F\nA\nB\nC\nD\n03\n",
     "f.dat:6: Warnung: Loesung \"03\": das Spiel liest sie als 3; schreiben Sie nur 3\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    {"LoesungMitPunkt", "F\nA\nB\nC\nD\n3.\n",
     "f.dat:6: Warnung: Loesung \"3.\": das Spiel liest sie als 3; schreiben Sie nur 3\n"
     "f.dat: das Spiel laedt 1 Frage\n",
     1},
    // 0 is a number, but no answer has it: no answer is right.
    {"LoesungNull", "F\nA\nB\nC\nD\n0\n",
     "f.dat:6: Warnung: Loesung \"0\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
     "ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // A carriage return at the very end of the file has no line feed to belong to: it is part of
    // the last line.
    {"WagenruecklaufAmDateiende", "F\nA\nB\nC\nD\n2\r",
     "f.dat:6: Hinweis: Wagenruecklauf (CR) mitten in der Zeile\nf.dat: das Spiel laedt 1 Frage\n",
     0},
    {"NurWagenruecklaufInDerLetztenZeile", "F\nA\nB\nC\nD\n\r",
     "f.dat:6: Warnung: Loesung \"\\r\" ist keine ganze Zahl von 1 bis 4; das Spiel liest 0, also "
     "ist keine Antwort richtig\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // The encoding is decided by what the game loads: a Windows-1252 byte after the end of the
    // list changes nothing.
    {"KodierungNurAusDerListe",
     "Gr\xC3\xBC\xC3\x9F"
     "e?\nA\nB\nC\nD\n1\n\nM\xE4rz\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Gr\xC3\xBC\xC3\x9F"
     "e?\")\n"
     "f.dat:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und "
     "uebergeht die folgenden 1 Zeile\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    // A line longer than the reader keeps whole goes by in pieces of 128 KiB: a CR LF whose
    // carriage return is the last byte of the first piece is a line end all the same, and a
    // character of four bytes cut by that piece's end is one character.
    {"CrLfAnDerGrenzeEinesStuecks",
     std::string((std::size_t{128} << 10U) - 1, 'F') + "\r\nA\nB\nC\nD\n1\n",
     "f.dat: das Spiel laedt 1 Frage\n", 0},
    {"VierByteZeichenUeberDieGrenzeEinesStuecks",
     std::string((std::size_t{128} << 10U) - 3, 'F') + "\xF0\x9F\x98\x80\nA\nB\nC\nD\n1\n",
     "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"" + std::string(24, 'F') +
         "...\xF0\x9F\x98\x80\")\nf.dat: das Spiel laedt 1 Frage\n",
     0},
    {"AsciiListeMitUtf8DahinterOhneHinweis", "F\nA\nB\nC\nD\n1\n\nM\xC3\xA4rz\n",
     "f.dat:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und "
     "uebergeht die folgenden 1 Zeile\nf.dat: das Spiel laedt 1 Frage\n",
     1},
    {"AsciiListeMitCp1252DahinterOhneHinweis", "F\nA\nB\nC\nD\n1\r\n\r\nM\xE4rz\n\n",
     "f.dat:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf und "
     "uebergeht die folgenden 2 Zeilen\nf.dat: das Spiel laedt 1 Frage\n",
     1},
};

class PruefTabelle : public testing::TestWithParam<PruefFall> {};

TEST_P(PruefTabelle, NenntJedeAuffaelligkeitMitIhrerZeile) {
  const Bericht bericht = pruefeText(GetParam().datei);
  EXPECT_EQ(bericht.status, GetParam().status);
  EXPECT_EQ(bericht.aus, GetParam().ausgabe);
  EXPECT_EQ(bericht.fehler, "");
}

// Rows of the table amid records that give nothing to report, which the checker passes in bulk:
// it must stop exactly at each record that gives something, and name the same lines, moved on.
std::string verschoben(const std::string& bericht, std::size_t zeilen, std::size_t fragen) {
  const std::regex kZahl(R"((f\.dat:|\(Zeile )(\d+)|laedt (\d+) Fragen?)");
  std::string ergebnis;
  auto rest = bericht.cbegin();
  for (std::sregex_iterator treffer(bericht.begin(), bericht.end(), kZahl), ende; treffer != ende;
       ++treffer) {
    const std::smatch& m = *treffer;
    ergebnis.append(rest, m[0].first);
    if (m[3].matched) {
      const std::size_t anzahl = std::stoul(m[3].str()) + fragen;
      ergebnis += "laedt " + std::to_string(anzahl) + (anzahl == 1 ? " Frage" : " Fragen");
    } else if (m[2].matched) {
      ergebnis += m[1].str() + std::to_string(std::stoul(m[2].str()) + zeilen);
    } else {
      ergebnis += m[0].str();
    }
    rest = m[0].second;
  }
  return ergebnis.append(rest, bericht.cend());
}

// The rows whose list ends with their last record, whole, and does not start with a mark: amid
// other records they give the same findings.
std::vector<PruefFall> fuerDieMitte() {
  std::vector<PruefFall> faelle;
  for (const PruefFall& fall : kPruefFaelle) {
    const std::string& datei = fall.datei;
    if (datei.size() > 1 && datei.back() == '\n' &&
        datei.compare(datei.size() - 2, 2, "\n\n") != 0 && datei.rfind("\xEF\xBB\xBF", 0) != 0 &&
        fall.ausgabe.find("endet mitten") == std::string::npos &&
        fall.ausgabe.find("leere Zeile, wo") == std::string::npos &&
        fall.ausgabe.find("laedt keine") == std::string::npos) {
      faelle.push_back(fall);
    }
  }
  return faelle;
}

class MittenTabelle : public testing::TestWithParam<PruefFall> {};

TEST_P(MittenTabelle, ZwischenUnauffaelligenFragen) {
  const PruefFall& fall = GetParam();
  std::string umgebung;
  for (int satz = 0; satz < 200; ++satz) {
    umgebung += "Wie heisst die Hauptstadt von Frankreich?\nParis\nLyon\nNizza\nLille\n1\n";
  }
  const Bericht bericht = pruefeText(umgebung + fall.datei + umgebung);
  EXPECT_EQ(bericht.status, fall.status);
  EXPECT_EQ(bericht.aus, verschoben(fall.ausgabe, 1200, 400));
}

// A pipe cannot be read twice: the same report all the same.
TEST_P(PruefTabelle, AusEinemRohrDasselbe) {
  Speicherpuffer puffer(GetParam().datei, Lesart::wieRohr);
  std::istream quelle(&puffer);
  std::ostringstream aus;
  Ausgang fehler;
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
    Ausgang fehler;
    EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, fehler), 1);
    EXPECT_EQ(aus.str(), "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Fr\xC3\xA4ge " +
                             std::string(kZitatbreite - 7, 'x') +
                             "...\")\n"
                             "f.dat:6: Warnung: Steuerzeichen 0x1B in der Zeile; auf einem "
                             "Terminal zeigt das Spiel dafuer ?\n"
                             "f.dat: das Spiel laedt 1 Frage\n");
  }
}

// The encoding is taken from the list alone, also where the list ends long before the file: a
// pipe's rest is still read after the part kept for the second reading, and counted.
TEST(Pruefung, KodierungAusDerListeAuchVorLangemRest) {
  std::string rest;
  for (int zeile = 0; zeile < 20000; ++zeile) {
    rest += "weiter im Text\n";
  }
  const std::string datei =
      "Gr\xC3\xBC\xC3\x9F"
      "e?\nA\nB\nC\nD\n1\n\n" +
      rest + "M\xE4rz\n";
  for (const Lesart lesart : {Lesart::wieDatei, Lesart::wieRohr}) {
    Speicherpuffer puffer(datei, lesart, 4096);
    std::istream quelle(&puffer);
    std::ostringstream aus;
    Ausgang fehler;
    EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, fehler), 1);
    EXPECT_EQ(aus.str(),
              "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Gr\xC3\xBC\xC3\x9F"
              "e?\")\n"
              "f.dat:7: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier "
              "auf und uebergeht die folgenden 20001 Zeilen\n"
              "f.dat: das Spiel laedt 1 Frage\n");
  }
}

// The empty line that ends the list, where the first reading's block ends: with its CR LF cut in
// two, or at the first byte of the next block. What follows does not count for the encoding.
TEST(Pruefung, ListenendeAnDerBlockgrenze) {
  const std::size_t block = std::size_t{64} << 10U;
  const std::string erste =
      "Gr\xC3\xBC\xC3\x9F"
      "e?\nA\nB\nC\nD\n1\n";
  for (const std::string leer : {"\r\n", "\n"}) {
    const std::size_t bis = leer.size() == 2 ? block - 1 : block;
    std::string datei = erste;
    std::size_t fragen = 1;
    while (datei.size() + 2 * 12 <= bis) {
      datei += "F\nA\nB\nC\nD\n1\n";
      ++fragen;
    }
    datei += std::string(bis - datei.size() - 11, 'F') + "\nA\nB\nC\nD\n1\n";
    ++fragen;
    ASSERT_EQ(datei.size(), bis);
    datei += leer + "M\xE4rz\n";
    const Bericht bericht = pruefeText(datei);
    EXPECT_EQ(bericht.status, 1);
    EXPECT_EQ(bericht.aus,
              "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"Gr\xC3\xBC\xC3\x9F"
              "e?\")\n"
              "f.dat:" +
                  std::to_string(6 * fragen + 1) +
                  ": Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert "
                  "hier auf und uebergeht die folgenden 1 Zeile\n"
                  "f.dat: das Spiel laedt " +
                  std::to_string(fragen) + " Fragen\n");
  }
}

// A line longer than the reader keeps whole is looked at in pieces: a character of three bytes
// cut by the end of a piece is one character all the same, and its quote goes on in the next.
TEST(Pruefung, ZeichenUeberDieGrenzeEinesStuecks) {
  const std::size_t stueck = std::size_t{128} << 10U;
  for (std::size_t davor = 1; davor <= 3; ++davor) {
    const std::string zeile =
        std::string(stueck - davor, 'x') + "\xE2\x80\xAE" + std::string(10, 'y');
    const Bericht bericht = pruefeText(zeile + "\nA\nB\nC\nD\n1\n");
    EXPECT_EQ(bericht.status, 1);
    EXPECT_EQ(bericht.aus,
              "f.dat:1: Warnung: Richtungszeichen U+202E in der Zeile; so sehen zwei verschiedene "
              "Texte gleich aus, oder ein Text steht verkehrt herum\n"
              "f.dat:1: Hinweis: Kodierung UTF-8 (Zeile 1: \"" +
                  std::string(24, 'x') + "...\\u202E" + std::string(10, 'y') +
                  "\")\n"
                  "f.dat: das Spiel laedt 1 Frage\n")
        << davor;
  }
}

// The file is read once, and the encoding taken on the way from the list: findings of ASCII lines
// go out at once, those from the first other byte on wait for the verdict of the whole list; a
// byte that is no UTF-8 in the list, early (within the first block) or late (after many), or a
// long report held back, makes the reading start over. Each finding comes once, in line order,
// as the verdict shows it, from a file and from a pipe, whatever its blocks.
TEST(Pruefung, BerichtWartetAufDieKodierungDerListe) {
  const std::string vorn = "F?\n\nB\nC\nD\n1\n";  // line 2: an empty answer
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e?\nA\nB\nC\nD\n7\n";
  const std::string cp1252 = "M\xE4rz?\nA\nB\nC\nD\n1\n";
  const std::string leer2 = "f.dat:2: Warnung: Antwort 1 ist leer\n";
  const std::string sieben =
      ": Warnung: Loesung \"7\" ist keine ganze Zahl von 1 bis 4; das Spiel "
      "liest 7, also ist keine Antwort richtig\n";
  // Many records with an empty answer each: more findings than the report holds back.
  std::string viele;
  std::string vieleBefunde;
  for (std::size_t satz = 0; satz < 30000; ++satz) {
    viele += vorn;
    vieleBefunde += "f.dat:" + std::to_string(6 * satz + 14) + ": Warnung: Antwort 1 ist leer\n";
  }
  // Records with nothing to report, past a MiB.
  std::string ruhig;
  std::size_t ruhige = 0;
  for (; ruhig.size() <= (std::size_t{1} << 20U); ++ruhige) {
    ruhig += "F?\nA\nB\nC\nD\n1\n";
  }
  struct Fall {
    const char* name;
    std::string datei;
    std::string ausgabe;
  };
  const Fall faelle[] = {
      {"utf8", vorn + utf8 + "\n" + cp1252,
       leer2 +
           "f.dat:7: Hinweis: Kodierung UTF-8 (Zeile 7: \"Gr\xC3\xBC\xC3\x9F"
           "e?\")\nf.dat:12" +
           sieben +
           "f.dat:13: Warnung: leere Zeile, wo eine Frage stehen sollte: das Spiel hoert hier auf "
           "und uebergeht die folgenden 6 Zeilen\n"
           "f.dat: das Spiel laedt 2 Fragen\n"},
      {"cp1252_spaet", vorn + utf8 + viele.substr(0, 6000 * 12) + cp1252,
       leer2 +
           "f.dat:7: Warnung: UTF-8 in einer Datei, die das Spiel als Windows-1252 liest; es zeigt "
           "hier \"Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8"
           "e?\" (die ganze Datei als UTF-8 "
           "speichern)\nf.dat:12" +
           sieben + vieleBefunde.substr(0, vieleBefunde.find("f.dat:36014:")) +
           "f.dat:36013: Hinweis: Kodierung Windows-1252 (Zeile 36013: \"M\xC3\xA4rz?\")\n"
           "f.dat: das Spiel laedt 6003 Fragen\n"},
      // A pipe's first MiB is kept in memory, the rest in a temporary file.
      {"cp1252_nach_einem_MiB", vorn + utf8 + ruhig + cp1252,
       leer2 +
           "f.dat:7: Warnung: UTF-8 in einer Datei, die das Spiel als Windows-1252 liest; es zeigt "
           "hier \"Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8"
           "e?\" (die ganze Datei als UTF-8 speichern)\nf.dat:12" +
           sieben + "f.dat:" + std::to_string(13 + 6 * ruhige) +
           ": Hinweis: Kodierung Windows-1252 (Zeile " + std::to_string(13 + 6 * ruhige) +
           ": \"M\xC3\xA4rz?\")\n"
           "f.dat: das Spiel laedt " +
           std::to_string(3 + ruhige) + " Fragen\n"},
      {"viel_gehalten", vorn + utf8 + viele,
       leer2 +
           "f.dat:7: Hinweis: Kodierung UTF-8 (Zeile 7: \"Gr\xC3\xBC\xC3\x9F"
           "e?\")\nf.dat:12" +
           sieben + vieleBefunde + "f.dat: das Spiel laedt 30002 Fragen\n"},
  };
  for (const Fall& fall : faelle) {
    for (const Lesart lesart : {Lesart::wieDatei, Lesart::wieRohr}) {
      for (const std::size_t block : {std::size_t{3}, std::size_t{4096}, std::size_t{1} << 20U}) {
        Speicherpuffer puffer(fall.datei, lesart, block);
        std::istream quelle(&puffer);
        std::ostringstream aus;
        Ausgang fehler;
        EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, fehler), 1);
        // Compared by hand: a report of 30,000 lines is too long for a diff.
        const std::string bericht = aus.str();
        const auto [ist, soll] =
            std::mismatch(bericht.begin(), bericht.end(), fall.ausgabe.begin(), fall.ausgabe.end());
        EXPECT_TRUE(ist == bericht.end() && soll == fall.ausgabe.end())
            << fall.name << ", block " << block << ", from byte " << (ist - bericht.begin()) << ": "
            << std::string(ist, ist + std::min<std::ptrdiff_t>(bericht.end() - ist, 120))
            << "\nexpected: "
            << std::string(soll, soll + std::min<std::ptrdiff_t>(fall.ausgabe.end() - soll, 120));
        EXPECT_TRUE(fehler.gut());
      }
    }
  }
}

// After the first umlaut, the walk over unremarkable records passes UTF-8 letters with the ASCII
// around them; the characters that need a look must still stop it, amid such records.
TEST(Pruefung, ZeichenMitBedeutungNachDemErstenUmlaut) {
  const std::string gleich =
      "Wiederholung, bis weit in die Datei hinein?\nGr\xC3\xBC\xC3\x9F"
      "e\nB\nC\nD\n1\n";
  const std::string richtung =
      ": so sehen zwei verschiedene Texte gleich aus, oder ein Text steht verkehrt herum\n";
  const std::pair<std::string, std::string> faelle[] = {
      {"\xE2\x80\xAE", "Warnung: Richtungszeichen U+202E in der Zeile;" + richtung.substr(1)},
      {"\xE2\x80\x8B", "Warnung: unsichtbares Zeichen U+200B in der Zeile;" + richtung.substr(1)},
      {"\xEF\xBB\xBF", "Warnung: unsichtbares Zeichen U+FEFF in der Zeile;" + richtung.substr(1)},
      {"\xC2\x85",
       "Warnung: Steuerzeichen U+0085 in der Zeile; auf einem Terminal zeigt das Spiel dafuer ?\n"},
  };
  for (const auto& [zeichen, befund] : faelle) {
    std::string vorher;
    for (int satz = 0; satz < 300; ++satz) {
      vorher += gleich;
    }
    const std::string datei = vorher + "Eine " + zeichen + "Frage?\nA\nB\nC\nD\n1\n" + vorher;
    const Bericht bericht = pruefeText(datei);
    EXPECT_EQ(bericht.status, 1);
    EXPECT_EQ(bericht.aus,
              "f.dat:2: Hinweis: Kodierung UTF-8 (Zeile 2: \"Gr\xC3\xBC\xC3\x9F"
              "e\")\n"
              "f.dat:1801: " +
                  befund + "f.dat: das Spiel laedt 601 Fragen\n");
  }
}

// The walk over unremarkable records counts the line feeds of 64 bytes at once (of sixteen near
// the end of the input): an empty line must stop it wherever it falls among them (right after
// another line feed, or first in the step, where the line before ended the step before), and so
// must a number line that is not a lone digit.
TEST(Pruefung, LeereZeileAnJederStelleEinesSchritts) {
  const std::string gut = "Frage?\nAntwort\nZwei\nDrei\nVier\n3\n";
  for (std::size_t versatz = 0; versatz < 128; ++versatz) {
    for (std::size_t leer = 1; leer <= 5; ++leer) {
      // Lines longer than a step, so that a step can hold an empty line and no end of a record.
      const std::string lang(70, 'z');
      std::string satz =
          "F?\nAntwort" + lang + "\nZwei" + lang + "\nDrei" + lang + "\nVier" + lang + "\n3\n";
      std::size_t zeile = 0;
      std::size_t anfang = 0;
      while (zeile < leer) {
        anfang = satz.find('\n', anfang) + 1;
        ++zeile;
      }
      // The line goes (an answer), or the number line becomes "33".
      satz.replace(anfang, satz.find('\n', anfang) - anfang, leer == 5 ? "33" : "");
      const std::string datei =
          std::string(versatz, 'x') + gut + gut + gut + gut + satz + gut + gut + gut;
      const Bericht bericht = pruefeText(datei);
      EXPECT_EQ(bericht.status, 1);
      const std::string befund =
          leer == 5 ? "Warnung: Loesung \"33\" ist keine ganze Zahl von 1 bis 4; das Spiel liest "
                      "33, also ist keine Antwort richtig\n"
                    : "Warnung: Antwort " + std::to_string(leer) + " ist leer\n";
      EXPECT_EQ(bericht.aus, "f.dat:" + std::to_string(25 + leer) + ": " + befund +
                                 "f.dat: das Spiel laedt 8 Fragen\n")
          << "versatz " << versatz << ", Zeile " << leer;
    }
  }
}

// A read that fails ends the report there: the findings written before it stay, those of the
// record it cut are not written, nor the last line; the failure comes back with its step and
// reason, for the tool to say.
TEST(Pruefung, LesefehlerBeendetDenBericht) {
  std::string datei = "F\nA\n\nC\nD\n1\n";
  while (datei.size() < 8000) {
    datei += kSatz;
  }
  datei += "G\nA\nB\n\nD\n1\n";
  BrichtAb puffer(datei, 512);
  std::istream quelle(&puffer);
  std::ostringstream aus;
  Ausgang ausgang;
  EXPECT_EQ(pruefeFragendatei(quelle, "f.dat", aus, ausgang), 2);
  EXPECT_EQ(aus.str(), "f.dat:3: Warnung: Antwort 2 ist leer\n");
  EXPECT_EQ(ausgang.schritt(), Ausgang::Schritt::lesen);
  EXPECT_EQ(ausgang.fehlernummer(), EIO);
  EXPECT_EQ(ausgang.ueberDatei("f.dat"),
            "Datei 'f.dat' kann nicht gelesen werden: Ein-/Ausgabefehler");
}

// What a pipe gave is given once more from its start, whatever the sizes of the reads: the part
// kept in memory, the part in the temporary file, and then what the pipe still holds.
TEST(Pruefung, RohrNochEinmalVonVorn) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < (std::size_t{1} << 20U) + 5000; ++i) {
    bytes += std::to_string(i) + '\n';
  }
  for (const std::size_t stueck : {std::size_t{1000}, std::size_t{4096}, std::size_t{65536}}) {
    Speicherpuffer puffer(bytes, Lesart::wieRohr, 777);
    std::istream strom(&puffer);
    pruefer::Wiederholbar quelle(strom);
    std::string block(stueck, '\0');
    const auto lies = [&](std::size_t bis) {
      std::string gelesen;
      while (gelesen.size() < bis) {
        const std::size_t anzahl =
            quelle.lies(block.data(), std::min(stueck, bis - gelesen.size()));
        if (anzahl == 0) {
          break;
        }
        gelesen.append(block.data(), anzahl);
      }
      return gelesen;
    };
    // The first reading stops short of the end, past the MiB kept in memory.
    const std::size_t zuerst = (std::size_t{1} << 20U) + 1234;
    ASSERT_EQ(lies(zuerst), bytes.substr(0, zuerst)) << stueck;
    quelle.vonVorn();
    EXPECT_TRUE(lies(bytes.size() + 1) == bytes) << stueck;
  }
}

// A small file costs a small buffer (most files of a test or a fuzzer are small, and a large
// buffer is a fresh mapping for each): it grows only once the input has filled the first block.
TEST(Pruefung, PufferWaechstErstMitDerDatei) {
  const auto kapazitaet = [](const std::string& datei) {
    std::istringstream strom(datei);
    pruefer::Wiederholbar quelle(strom);
    pruefer::Zeilenanalyse leser(quelle, nullptr);
    pruefer::Zeile zeile;
    do {
      leser.lese(zeile);
    } while (zeile.vorhanden);
    return leser.kapazitaet();
  };
  EXPECT_LT(kapazitaet(kSatz), std::size_t{8} << 10U);
  EXPECT_GT(kapazitaet(std::string(5000, 'F') + "\n" + kSatz), std::size_t{64} << 10U);
}

// A file name is written with its control characters as escapes, in the report and in the
// message on a read error alike.
TEST(Pruefung, DateinameOhneSteuerzeichen) {
  const Bericht bericht = pruefeText("F\nA\nB\nC\nD\n5\n", "nix\x1b]2;AUCH\x07.dat");
  EXPECT_EQ(bericht.status, 1);
  EXPECT_EQ(bericht.aus,
            "nix\\x1B]2;AUCH\\x07.dat:6: Warnung: Loesung \"5\" ist keine ganze Zahl von 1 bis 4; "
            "das Spiel liest 5, also ist keine Antwort richtig\n"
            "nix\\x1B]2;AUCH\\x07.dat: das Spiel laedt 1 Frage\n");
}

INSTANTIATE_TEST_SUITE_P(Dateien, PruefTabelle, testing::ValuesIn(kPruefFaelle),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Dateien, MittenTabelle, testing::ValuesIn(fuerDieMitte()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
