// The question record and the catalogue of one run.
//
// A `Frage` is one multiple-choice question as it stands in the question file: the question text,
// four answer texts and the number of the right answer. `fragen` holds every question of the run
// in file order; records are only ever appended and stay until the program ends. `debug` switches
// on the loader's echo of every record it loads; the program entry sets it before anything loads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Frage {
  std::string text;
  std::array<std::string, 4> antworten;
  std::int32_t loesung = 0;
};

// Ordered, append-only list of owned records; position 0 is the file's first question.
using Katalog = std::vector<std::unique_ptr<Frage>>;

extern Katalog fragen;
extern bool debug;
