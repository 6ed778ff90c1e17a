// SPDX-License-Identifier: MIT
// vexaro-wandeln: questions from a spreadsheet table, an Aiken or a GIFT file or a platform's XML
// bank into a question file, and back. Reads the arguments; the work is in wandler.h.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ausgabedatei/zwischendatei.h"
#include "text/anzeige.h"
#include "text/aufruf.h"
#include "text/ausgabe.h"
#include "text/plattform.h"
#include "text/zitat.h"
#include "wandler/formate.h"
#include "wandler/wandler.h"

namespace {

// The help; its lists of formats and endings come from the list of formats.
std::string hilfe() {
  // Each format adds its endings and its short name: endings `.a` and `.b` with the name X give
  // `.a .b X`, and commas part the formats.
  std::string endungen;
  for (const Format* format : formate()) {
    std::string liste;
    for (const std::string_view endung : format->endungen) {
      // An empty ending has nothing to show. A format left without any is missing from this list.
      if (!endung.empty()) {
        liste += (liste.empty() ? "" : " ") + std::string(endung);
      }
    }
    if (!liste.empty()) {
      endungen += (endungen.empty() ? "" : ", ") + liste + " " + std::string(format->kurzname);
    }
  }
  // The call lines are repeated in falscherAufruf and the options are taken in nimmOption, so a
  // new option has to be added in all three places. The range given for --saat is the one saatAus
  // accepts.
  return "Aufruf: vexaro-wandeln [-f] [--von FORMAT] [--nach FORMAT] [--crlf] [--auslassen]\n"
         "       [--mischen [--saat N]] [--titel TEXT] [--ohne-loesungen] [--] EINGABE AUSGABE\n"
         "Wandelt Fragen fuer das Quizspiel Vexaro zwischen einer Tabelle (CSV), den Formaten "
         "Aiken,\n"
         "GIFT und XML von Lernplattformen und einer Fragendatei, und schreibt Arbeitsblaetter\n"
         "zum Drucken. Das Format folgt aus der Endung:\n"
         "  " +
         endungen +
         ".\n"
         "Eine EINGABE mit anderer Endung oder .txt und die Standardeingabe (-) werden nach ihrem\n"
         "Inhalt erkannt; eine AUSGABE mit anderer Endung braucht --nach. - als AUSGABE schreibt\n"
         "auf die Standardausgabe, ohne --nach eine Fragendatei. Aiken, GIFT, XML und\n"
         "Arbeitsblatt werden als UTF-8 geschrieben. Eine Tabelle mit Kopfzeile darf ihre Spalten "
         "in\n"
         "beliebiger Reihenfolge haben (Namen: man vexaro-wandeln).\n"
         "Ein Arbeitsblatt ist eine HTML-Datei fuer jeden Browser: Titel, Zeilen fuer Name, "
         "Klasse\n"
         "und Datum, die Fragen mit je vier Antworten A bis D zum Ankreuzen, danach auf einer\n"
         "eigenen Seite die Loesungen; gedruckt wird sie aus dem Druckdialog des Browsers.\n"
         "  -f              eine vorhandene AUSGABE ersetzen\n"
         "  --von FORMAT    Format der EINGABE: " +
         woerterDerFormate(true) +
         "\n"
         "  --nach FORMAT   Format der AUSGABE: " +
         woerterDerFormate(false) +
         "\n"
         "  --crlf          CR LF als Zeilenende einer Fragendatei, von Aiken und GIFT (eine\n"
         "                  Tabelle hat es immer, ein Arbeitsblatt nie)\n"
         "  --auslassen     Fragen, die das Spiel nicht stellen kann (GIFT, XML: nicht vier\n"
         "                  Antworten mit genau einer richtigen; Aiken: nicht vier Auswahlen),\n"
         "                  auslassen statt als Fehler melden\n"
         "  --mischen       die Fragen und in jeder die Antworten in eine andere Reihenfolge "
         "bringen\n"
         "                  (jedes Format; die Loesung folgt ihrer Antwort); haelt alle Fragen im\n"
         "                  Speicher\n"
         "  --saat N        mit --mischen: dieselbe Zahl N (0 bis 18446744073709551615) mischt "
         "immer\n"
         "                  gleich, eine andere anders (Gruppe A und B); ohne --saat wird eine\n"
         "                  gewaehlt und als Hinweis genannt\n"
         "  --titel TEXT    Titel des Arbeitsblatts (sonst der Name der EINGABE ohne Endung)\n"
         "  --ohne-loesungen  das Arbeitsblatt ohne die Seite mit den Loesungen\n"
         "  -h, --help      diese Hilfe\n"
         "  --              was folgt, ist ein Dateiname, auch wenn er mit - beginnt\n"
         "Fehler und Warnungen stehen als DATEI:ZEILE: Fehler|Warnung|Hinweis: TEXT auf der\n"
         "Fehlerausgabe; bei Fehlern wird nichts geschrieben.\n"
         "Rueckgabewert: 0 geschrieben, 1 Fehler in der Eingabe oder alles ausgelassen (nichts\n"
         "geschrieben), 2 falscher Aufruf, eine Datei kann nicht gelesen oder geschrieben werden\n"
         "oder ist kein lesbares Format, oder AUSGABE gibt es schon.\n";
}

// Says what is wrong along with the short form of the call, and returns the exit code, so that a
// caller can end with `return falscherAufruf(...)`.
int falscherAufruf(const std::string& grund) {
  meldeFalschenAufruf("vexaro-wandeln", grund,
                      "Aufruf: vexaro-wandeln [-f] [--von FORMAT] [--nach FORMAT] [--crlf] "
                      "[--auslassen] [--mischen [--saat N]] [--titel TEXT] [--ohne-loesungen] "
                      "[--] EINGABE AUSGABE (-h fuer Hilfe)");
  return kNichtMoeglich;
}

// `--von FORMAT`, `--von=FORMAT` and the same for `--nach`; what is wrong with it, or "".
std::string nimmFormat(const std::string& argument, int argc, const char* const argv[], int& i,
                       Aufruf& aufruf) {
  // nimmOption sends only arguments that begin with one of the two names, so whatever is not --von
  // is --nach.
  const bool von = argument.rfind("--von", 0) == 0;
  const std::string name = von ? "--von" : "--nach";
  std::string wert;
  if (argument.size() > name.size() && argument[name.size()] == '=') {
    wert = argument.substr(name.size() + 1);
  } else if (argument == name && i + 1 < argc) {
    // Moves the caller's index on to the value, so that it is not read again as an argument. The
    // value is taken whatever it looks like: in `--von -f` it is `-f`.
    wert = argv[++i];
  } else if (argument != name) {
    return unbekannteOption(argument);
  }
  const Format* format = formatAusWort(wert);
  // A known format that cannot be used in this direction gets the same answer as an unknown word.
  // The null test has to come first, since the other two calls go through the pointer.
  if (format == nullptr || !(von ? format->liest() : format->schreibt())) {
    return name + " braucht " + woerterDerFormate(von);
  }
  (von ? aufruf.von : aufruf.nach) = format;
  return "";
}

// The value of `--NAME WERT` or `--NAME=WERT` in `wert`; what is wrong, or "".
std::string nimmWert(const std::string& argument, const std::string& name, int argc,
                     const char* const argv[], int& i, std::string& wert) {
  // Comparing only the characters before the `=` is enough here, and `--saatgut=3` fails because
  // `g` stands where the `=` is due. An empty value, as in `--titel=`, passes; the caller decides
  // whether it will do.
  if (argument.size() > name.size() && argument[name.size()] == '=' &&
      argument.compare(0, name.size(), name) == 0) {
    wert = argument.substr(name.size() + 1);
  } else if (argument == name && i + 1 < argc) {
    // As in nimmFormat, the step is seen by the caller, and the next argument is the value even if
    // it begins with `-`.
    wert = argv[++i];
  } else if (argument == name) {
    return name + " braucht einen Wert";
  } else {
    return unbekannteOption(argument);
  }
  return "";
}

// A seed: decimal digits only, up to 2^64 - 1.
std::optional<std::uint64_t> saatAus(const std::string& wert) {
  // The largest seed has 20 digits, so anything longer is refused, leading zeros included.
  if (wert.empty() || wert.size() > 20) {
    return std::nullopt;
  }
  std::uint64_t saat = 0;
  for (const char ziffer : wert) {
    // Signs and blanks are refused here too, so `-1` cannot wrap round to a large seed.
    if (ziffer < '0' || ziffer > '9') {
      return std::nullopt;
    }
    const auto stelle = static_cast<std::uint64_t>(ziffer - '0');
    // Asks before multiplying whether saat * 10 + stelle still fits. At 1844674407370955161 a last
    // digit 5 passes, as the limit is that same number; for a 6 the limit drops to
    // 1844674407370955160 and the seed is refused.
    if (saat > (UINT64_MAX - stelle) / 10) {
      return std::nullopt;
    }
    saat = saat * 10 + stelle;
  }
  return saat;
}

// One option of the call into `aufruf`; what is wrong with it, or "".
std::string nimmOption(const std::string& argument, int argc, const char* const argv[], int& i,
                       Aufruf& aufruf) {
  if (argument == "-f") {
    aufruf.ersetzen = true;
  } else if (argument == "--crlf") {
    aufruf.crlf = true;
  } else if (argument == "--auslassen") {
    aufruf.auslassen = true;
  } else if (argument == "--mischen") {
    aufruf.mischen = true;
  } else if (argument == "--ohne-loesungen") {
    aufruf.ohneLoesungen = true;
  } else if (argument.rfind("--saat", 0) == 0) {
    std::string wert;
    std::string fehler = nimmWert(argument, "--saat", argc, argv, i, wert);
    aufruf.saat = saatAus(wert);
    // An error from nimmWert goes first: with no value at all, the complaint is about that and not
    // about an empty number.
    if (fehler.empty() && !aufruf.saat) {
      fehler = "--saat braucht eine ganze Zahl von 0 bis 18446744073709551615, nicht '" +
               zitiereName(wert) + "'";
    }
    return fehler;
  } else if (argument.rfind("--titel", 0) == 0) {
    std::string wert;
    std::string fehler = nimmWert(argument, "--titel", argc, argv, i, wert);
    // Set even when nimmWert failed; the error returned below refuses the whole call anyway.
    aufruf.titel = wert;
    return fehler;
  } else if (argument.rfind("--von", 0) == 0 || argument.rfind("--nach", 0) == 0) {
    return nimmFormat(argument, argc, argv, i, aufruf);
  } else {
    return unbekannteOption(argument);
  }
  return "";
}

int wandleNachArgumenten(int argc, char* argv[]) {
  Aufruf aufruf;
  Argumente argumente;
  const std::string fehler =
      leseArgumente(argc, argv, argumente, [&](const std::string& argument, int& i) {
        // `i` is passed on by reference, so that an option can use up the argument after it.
        return nimmOption(argument, argc, argv, i, aufruf);
      });
  if (!fehler.empty()) {
    return falscherAufruf(fehler);
  }
  // Comes before the checks on --saat and on the files, so help is given without any file named.
  if (argumente.hilfe) {
    std::cout << hilfe();
    return 0;
  }
  // Checked only after all arguments are read, so --saat may stand before --mischen.
  if (aufruf.saat && !aufruf.mischen) {
    return falscherAufruf("--saat gilt nur mit --mischen");
  }
  const std::vector<std::string>& dateien = argumente.dateien;
  // Exactly two names are needed, the input first; the message tells none, one and too many apart.
  if (dateien.size() != 2) {
    return falscherAufruf(dateien.empty()       ? "EINGABE und AUSGABE fehlen"
                          : dateien.size() == 1 ? "AUSGABE fehlt"
                                                : "mehr als zwei Dateien genannt");
  }
  aufruf.eingabe = dateien[0];
  aufruf.ausgabe = dateien[1];
  // Only a call that passed every check gets this far; help and wrong calls have returned with the
  // streams untouched. The streams and the handling of an interrupt are set up before fuehreAus
  // starts to read or write.
  stelleAufBytes(stdin);
  stelleAufBytes(stdout);
  raeumeBeiAbbruchAuf("vexaro-wandeln: abgebrochen; es wird nichts geschrieben");
  return fuehreAus(aufruf, std::cin, std::cout, std::cerr, Anzeige::fuerFehlerausgabe());
}

}  // namespace

int main(int argc, char* argv[]) {
  // The conversion is an argument of this call, so it has run to its end, with its exit code
  // known, before beendeAusgabe starts. The 2 is the code the help gives for a file that cannot be
  // written.
  return beendeAusgabe("vexaro-wandeln", wandleNachArgumenten(argc, argv), 2);
}
