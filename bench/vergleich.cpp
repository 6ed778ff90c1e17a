// SPDX-License-Identifier: MIT
#include "vergleich.h"

#include <cstdlib>
#include <istream>
#include <ostream>

namespace {

// The question files and the key presses both take their solutions from here, which is why the
// generated answers are all right. Solutions repeat as 1, 4, 3, 2: index 1 gives 7 % 4 + 1 = 4.
std::int32_t loesungVon(std::size_t nummer) {
  return static_cast<std::int32_t>(nummer * 7 % 4 + 1);
}

}  // namespace

std::string erzeugeFragen(std::size_t anzahl) {
  std::string datei;
  // An estimate: a record takes 103 bytes plus five per digit of its number, so 123 at four digits
  // and 128 at five, where the string outgrows the reservation.
  datei.reserve(anzahl * 124);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const std::string nummer = std::to_string(i + 1);
    datei += "Frage " + nummer + ": Welche der vier Antworten ist hier die richtige?\n";
    for (const char* antwort : {"Antwort A ", "Antwort B ", "Antwort C ", "Antwort D "}) {
      datei += antwort + nummer + "\n";
    }
    datei += std::to_string(loesungVon(i)) + "\n";
  }
  return datei;
}

std::string erzeugeKurzeFragen(std::size_t anzahl) {
  std::string datei;
  for (std::size_t i = 0; i < anzahl; ++i) {
    datei += "F" + std::to_string(i + 1) + "?\nA\nB\nC\nD\n" + std::to_string(loesungVon(i)) + "\n";
  }
  return datei;
}

std::string erzeugeAntworten(std::size_t anzahl) {
  // The menu choice takes exactly two bytes, which the round benchmarks cut off with substr(2).
  std::string eingabe = "s\n";
  for (std::size_t i = 0; i < anzahl; ++i) {
    eingabe += std::to_string(loesungVon(i)) + "\n";
  }
  return eingabe + "\n";
}

std::vector<std::unique_ptr<EinfacheFrage>> ladeEinfach(std::istream& quelle) {
  std::vector<std::unique_ptr<EinfacheFrage>> fragen;
  std::string zahl;
  while (!quelle.eof()) {
    auto frage = std::make_unique<EinfacheFrage>();
    std::getline(quelle, frage->text);
    // Ends the list at an empty question line, after a final line feed, and on a stream that
    // failed without reaching its end.
    if (frage->text.empty()) {
      break;
    }
    for (std::string& antwort : frage->antworten) {
      std::getline(quelle, antwort);
    }
    std::getline(quelle, zahl);
    frage->loesung = std::atoi(zahl.c_str());  // NOLINT(cert-err34-c): the comparison point
    fragen.push_back(std::move(frage));
  }
  return fragen;
}

std::int64_t spieleEinfach(const std::vector<std::unique_ptr<EinfacheFrage>>& fragen,
                           std::istream& ein, std::ostream& aus) {
  std::int64_t punkte = 0;
  for (const auto& frage : fragen) {
    std::int32_t antwort = 0;
    aus << frage->text << std::endl;
    for (std::size_t i = 0; i < 4; ++i) {
      aus << i + 1 << ") " << frage->antworten[i] << std::endl;
    }
    aus << "Antwort: " << std::flush;
    // Input that is no number leaves 0 and a failed stream, so every later question reads 0 too.
    ein >> antwort;
    ein.get();
    if (antwort == frage->loesung) {
      aus << "Ergebnis ist richtig" << std::endl;
      punkte += 20;
    } else {
      aus << "Ergebnis ist falsch" << std::endl;
      // The score can go negative: one right and three wrong give 20 - 30 = -10.
      punkte -= 10;
    }
  }
  aus << "Sie haben \"" << punkte << "\" Punkte erreicht." << std::endl;
  return punkte;
}
