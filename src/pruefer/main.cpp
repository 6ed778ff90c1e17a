// vexaro-pruefen: checks a question file and names each likely mistake with its line.
#include <fstream>
#include <iostream>
#include <string>

#include "catalogue/lader.h"
#include "catalogue/pruefung.h"

namespace {

constexpr const char* kHilfe =
    "Aufruf: vexaro-pruefen [DATEI]\n"
    "Prueft eine Fragendatei des Quizspiels Vexaro (ohne DATEI: fragen.dat) und nennt jede\n"
    "Auffaelligkeit mit ihrer Zeile, als DATEI:ZEILE: Fehler|Warnung|Hinweis: TEXT.\n"
    "Zum Schluss steht, wie viele Fragen das Spiel aus der Datei laedt.\n"
    "Rueckgabewert: 0 ohne Fehler und Warnungen, 1 mit Fehlern oder Warnungen,\n"
    "2 wenn die Datei nicht geoeffnet werden kann.\n";

}  // namespace

int main(int argc, char* argv[]) {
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
  if (!oeffneFragendatei(name, datei)) {
    std::cerr << "vexaro-pruefen: Datei '" << name << "' kann nicht geoeffnet werden\n";
    return 2;
  }
  return pruefeFragendatei(datei, name, std::cout);
}
