// SPDX-License-Identifier: MIT
// vexaro-pruefen: checks a question file and names each likely mistake with its line.
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "catalogue/lader.h"
#include "pruefer/pruefung.h"
#include "text/ausgabe.h"

namespace {

constexpr const char* kHilfe =
    "Aufruf: vexaro-pruefen [DATEI]\n"
    "Prueft eine Fragendatei des Quizspiels Vexaro (ohne DATEI: fragen.dat) und nennt jede\n"
    "Auffaelligkeit mit ihrer Zeile, als DATEI:ZEILE: Fehler|Warnung|Hinweis: TEXT.\n"
    "Zum Schluss steht, wie viele Fragen das Spiel aus der Datei laedt.\n"
    "Rueckgabewert: 0 ohne Fehler und Warnungen, 1 mit Fehlern oder Warnungen,\n"
    "2 wenn die Datei nicht gelesen werden kann, die Ausgabe fehlschlaegt oder der Aufruf\n"
    "falsch ist (mehr als eine DATEI).\n";

int pruefe(int argc, char* argv[]) {
  const std::string erstes = argc > 1 ? argv[1] : "";
  if (erstes == "-h" || erstes == "--help") {
    std::cout << kHilfe;
    return 0;
  }
  if (argc > 2) {
    std::cerr << kHilfe;
    return 2;
  }
  const std::string name = argc > 1 ? erstes : "fragen.dat";
  std::ifstream datei;
  const Oeffnung oeffnung = oeffneFragendatei(name, datei);
  if (oeffnung != Oeffnung::geoeffnet) {
    std::cerr << "vexaro-pruefen: Datei '" << name
              << "' kann nicht gelesen werden: " << beschreibeOeffnung(oeffnung) << '\n';
    return 2;
  }
  try {
    return pruefeFragendatei(datei, name, std::cout, std::cerr, Anzeige::fuerStandardausgabe());
  } catch (const std::bad_alloc&) {
    std::cerr << "vexaro-pruefen: Datei '" << name << "' ist zu gross\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  return beendeAusgabe("vexaro-pruefen", pruefe(argc, argv), 2);
}
