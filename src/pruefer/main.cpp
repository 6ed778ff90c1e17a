// SPDX-License-Identifier: MIT
// vexaro-pruefen: checks a question file and names each likely mistake with its line.
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "catalogue/lader.h"
#include "pruefer/pruefung.h"
#include "text/ausgabe.h"
#include "text/kodierung.h"
#include "text/plattform.h"

namespace {

constexpr const char* kHilfe =
    "Aufruf: vexaro-pruefen [DATEI]\n"
    "Prueft eine Fragendatei des Quizspiels Vexaro (ohne DATEI: fragen.dat; - liest die\n"
    "Standardeingabe) und nennt jede Auffaelligkeit mit ihrer Zeile, als\n"
    "DATEI:ZEILE: Fehler|Warnung|Hinweis: TEXT.\n"
    "Zum Schluss steht, wie viele Fragen das Spiel aus der Datei laedt.\n"
    "  -h, --help      diese Hilfe\n"
    "  --              was folgt, ist ein Dateiname, auch wenn er mit - beginnt\n"
    "Rueckgabewert: 0 ohne Fehler und Warnungen, 1 mit Fehlern oder Warnungen,\n"
    "2 wenn die Datei nicht gelesen werden kann, die Ausgabe fehlschlaegt oder der Aufruf\n"
    "falsch ist (eine unbekannte Option, mehr als eine DATEI).\n";

int falscherAufruf(const std::string& grund) {
  std::cerr << "vexaro-pruefen: " << grund << "\n"
            << "Aufruf: vexaro-pruefen [DATEI] (-h fuer Hilfe)\n";
  return 2;
}

int pruefeDatei(const std::string& name, std::istream& quelle) {
  try {
    return pruefeFragendatei(quelle, name, std::cout, std::cerr, Anzeige::fuerStandardausgabe());
  } catch (const std::bad_alloc&) {
    std::cerr << "vexaro-pruefen: Datei '" << zitiereName(name) << "' ist zu gross\n";
    return 2;
  }
}

int pruefe(int argc, const char* const argv[]) {
  std::vector<std::string> dateien;
  bool optionenZuEnde = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (optionenZuEnde || argument == "-" || argument.empty() || argument[0] != '-') {
      dateien.push_back(argument);
    } else if (argument == "--") {
      optionenZuEnde = true;
    } else if (argument == "-h" || argument == "--help") {
      std::cout << kHilfe;
      return 0;
    } else {
      return falscherAufruf("unbekannte Option '" + zitiereName(argument) + "'");
    }
  }
  if (dateien.size() > 1) {
    return falscherAufruf("mehr als eine Datei genannt");
  }
  const std::string name = dateien.empty() ? "fragen.dat" : dateien.front();
  if (name == "-") {
    stelleAufBytes(stdin);
    return pruefeDatei(name, std::cin);
  }
  std::ifstream datei;
  const Oeffnung oeffnung = oeffneFragendatei(name, datei);
  if (oeffnung != Oeffnung::geoeffnet) {
    std::cerr << "vexaro-pruefen: Datei '" << zitiereName(name)
              << "' kann nicht gelesen werden: " << beschreibeOeffnung(oeffnung) << '\n';
    return 2;
  }
  return pruefeDatei(name, datei);
}

}  // namespace

int main(int argc, char* argv[]) {
  return beendeAusgabe("vexaro-pruefen", pruefe(argc, argv), 2);
}
