// SPDX-License-Identifier: MIT
// Helper for the whole-process benchmark:
//   vexaro_messdaten fragen N      writes a question file of N records to standard output
//   vexaro_messdaten kurz N        writes a question file of N short records (F1?/A/B/C/D/n)
//   vexaro_messdaten antworten N   writes the key presses for a full round over it
//   vexaro_messdaten deutsch N     writes N records of German words, about 128 bytes each, UTF-8
//   vexaro_messdaten einfach DATEI the comparison: loads DATEI with the straightforward loader,
//                                  reads a menu letter and on "s" plays the straightforward round
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "vergleich.h"

namespace {

// Words as in a German quiz, a few with umlauts; picked by a fixed sequence, so every run writes
// the same file.
std::string erzeugeDeutscheFragen(std::size_t anzahl) {
  static const char* const kWoerter[] = {"Haus",
                                         "Baum",
                                         "Stra\xC3\x9F"
                                         "e",
                                         "Fluss",
                                         "Gr\xC3\xB6\xC3\x9F"
                                         "e",
                                         "\xC3\xBC"
                                         "ber",
                                         "Berg",
                                         "\xC3\x9C"
                                         "bung",
                                         "sch\xC3\xB6n",
                                         "Stadt",
                                         "Land",
                                         "Zeit",
                                         "Jahr",
                                         "welche",
                                         "Hauptstadt",
                                         "liegt",
                                         "Europa",
                                         "wie",
                                         "viele",
                                         "Einwohner",
                                         "hat",
                                         "der",
                                         "die",
                                         "das"};
  constexpr std::size_t kAnzahlWoerter = sizeof kWoerter / sizeof kWoerter[0];
  std::string daten;
  daten.reserve(anzahl * 130);
  std::uint32_t zufall = 12345;
  const auto wort = [&]() {
    zufall = zufall * 1103515245U + 12345U;
    return kWoerter[(zufall >> 16U) % kAnzahlWoerter];
  };
  const auto zeile = [&](std::size_t woerter, const char* ende) {
    for (std::size_t i = 0; i < woerter; ++i) {
      daten += i == 0 ? "" : " ";
      daten += wort();
    }
    daten += ende;
  };
  for (std::size_t i = 0; i < anzahl; ++i) {
    zeile(7, "?\n");
    for (int antwort = 0; antwort < 4; ++antwort) {
      zeile(3, "\n");
    }
    daten += static_cast<char>('1' + i % 4);
    daten += '\n';
  }
  return daten;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr
        << "usage: vexaro_messdaten fragen N | kurz N | deutsch N | antworten N | einfach DATEI\n";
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
  const std::string daten = was == "fragen"    ? erzeugeFragen(anzahl)
                            : was == "kurz"    ? erzeugeKurzeFragen(anzahl)
                            : was == "deutsch" ? erzeugeDeutscheFragen(anzahl)
                                               : erzeugeAntworten(anzahl);
  std::fwrite(daten.data(), 1, daten.size(), stdout);
  return 0;
}
