// SPDX-License-Identifier: MIT
// vexaro-pruefen: checks a question file and names each likely mistake with its line.
#include <cerrno>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "catalogue/lader.h"
#include "pruefer/pruefung.h"
#include "text/anzeige.h"
#include "text/aufruf.h"
#include "text/ausgabe.h"
#include "text/plattform.h"
#include "text/zitat.h"

namespace {

// Runs the checker from the command line. `main` hands the arguments to `pruefe`, which answers a
// wrong call or a wish for help itself and otherwise picks the input, a named file or standard
// input. `pruefeDatei` then checks that stream, with the findings going to standard output and a
// failure to `melde`. The status travels back up as return values, and `beendeAusgabe` gets it
// last.
constexpr const char* kHilfe =
    "Aufruf: vexaro-pruefen [--] [DATEI]\n"
    "Prueft eine Fragendatei des Quizspiels Vexaro (ohne DATEI: fragen.dat; - liest die\n"
    "Standardeingabe) und nennt jede Auffaelligkeit mit ihrer Zeile, als\n"
    "DATEI:ZEILE: Fehler|Warnung|Hinweis: TEXT.\n"
    "Zum Schluss steht, wie viele Fragen das Spiel aus der Datei laedt.\n"
    "  -h, --help      diese Hilfe\n"
    "  --              was folgt, ist ein Dateiname, auch wenn er mit - beginnt\n"
    "Rueckgabewert: 0 ohne Fehler und Warnungen, 1 mit Fehlern oder Warnungen,\n"
    "2 wenn die Datei nicht gelesen werden kann, die Ausgabe fehlschlaegt oder der Aufruf\n"
    "falsch ist (eine unbekannte Option, mehr als eine DATEI).\n";

constexpr const char* kProgramm = "vexaro-pruefen";

int falscherAufruf(const std::string& grund) {
  return meldeFalschenAufruf(kProgramm, grund,
                             "Aufruf: vexaro-pruefen [--] [DATEI] (-h fuer Hilfe)");
}

// The report, then a failure of the reading or of the memory, said after the findings so far.
int pruefeDatei(const std::string& name, std::istream& quelle) {
  Ausgang ausgang;
  // An exception skips the assignment below, so this 2 is what remains when the memory runs out.
  int status = 2;
  try {
    status = pruefeFragendatei(quelle, name, std::cout, ausgang, Anzeige::fuerStandardausgabe());
  } catch (const std::bad_alloc&) {
    // Stored as an outcome, so that it is reported by the same lines as a failed read.
    ausgang = Ausgang::zuWenigSpeicher(Vorgang::lesen);
  }
  if (!ausgang.gut()) {
    // Findings still in the buffer must go out before the message, or they could appear after it.
    std::cout.flush();
    melde(kProgramm, ausgang.ueberDatei(zitiereName(name)));
  }
  return status;
}

int pruefe(int argc, const char* const argv[]) {
  Argumente argumente;
  const std::string fehler = leseArgumente(
      argc, argv, argumente,
      [](const std::string& argument, int& /*i*/) { return unbekannteOption(argument); });
  if (!fehler.empty()) {
    return falscherAufruf(fehler);
  }
  // Comes before the count of files: with help asked for, two file names are no error and the
  // status is 0.
  if (argumente.hilfe) {
    std::cout << kHilfe;
    return 0;
  }
  if (argumente.dateien.size() > 1) {
    return falscherAufruf("mehr als eine Datei genannt");
  }
  const std::string name = argumente.dateien.empty() ? "fragen.dat" : argumente.dateien.front();
  // Only the exact name "-" means standard input; a file really called that can be given as "./-".
  if (name == "-") {
    stelleAufBytes(stdin);
    return pruefeDatei(name, std::cin);
  }
  std::ifstream datei;
  if (const Ausgang ausgang = oeffneFragendatei(name, datei); !ausgang.gut()) {
    // Without DATEI the checker reads fragen.dat, not a pipe it may have been given: missing, it
    // names the way to the pipe.
    const bool fehlt = ausgang.fehlernummer() == ENOENT;
    melde(kProgramm, ausgang.ueberDatei(zitiereName(name)) +
                         (argumente.dateien.empty() && fehlt
                              ? " (ohne DATEI wird fragen.dat geprueft; - liest die "
                                "Standardeingabe)"
                              : ""));
    return 2;
  }
  // `datei` belongs to this function, so it stays open for the whole check and closes on return.
  return pruefeDatei(name, datei);
}

}  // namespace

int main(int argc, char* argv[]) {
  // `pruefe` has finished, with its whole report written, before `beendeAusgabe` starts; the last
  // 2 matches the status the help text gives for failed output.
  return beendeAusgabe("vexaro-pruefen", pruefe(argc, argv), 2);
}
