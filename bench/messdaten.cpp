// SPDX-License-Identifier: MIT
// Helper for the whole-process benchmark:
//   vexaro_messdaten fragen N      writes a question file of N records to standard output
//   vexaro_messdaten kurz N        writes a question file of N short records (F1?/A/B/C/D/n)
//   vexaro_messdaten antworten N   writes the key presses for a full round over it
//   vexaro_messdaten einfach DATEI the comparison: loads DATEI with the straightforward loader,
//                                  reads a menu letter and on "s" plays the straightforward round
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "vergleich.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: vexaro_messdaten fragen N | kurz N | antworten N | einfach DATEI\n";
    return 2;
  }
  const std::string was = argv[1];
  if (was == "einfach") {
    std::ifstream datei(argv[2], std::ios::binary);
    const auto fragen = ladeEinfach(datei);
    char wahl = 0;
    if (std::cin >> wahl && (wahl == 's' || wahl == 'S')) {
      spieleEinfach(fragen, std::cin, std::cout);
    }
    return 0;
  }
  const auto anzahl = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
  const std::string daten = was == "fragen" ? erzeugeFragen(anzahl)
                            : was == "kurz" ? erzeugeKurzeFragen(anzahl)
                                            : erzeugeAntworten(anzahl);
  std::fwrite(daten.data(), 1, daten.size(), stdout);
  return 0;
}
