// The question record and the catalogue of one run.
//
// A `Frage` is one multiple-choice question as it stands in the question file: the question text,
// four answer texts and the number of the right answer. A `Katalog` holds the questions of a run
// in file order; records are only ever appended, never moved, and stay until the catalogue goes.
// The catalogue owns every record and every byte of their texts, packed in its own arena, so a
// large file costs about its own size and few allocations; a record's texts are views of that
// memory. `fragen` is the game's catalogue; `debug` switches on the loader's echo of every record
// it loads, and is set by the program entry before anything loads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/arena.h"

struct Frage {
  std::string_view text;
  std::array<std::string_view, 4> antworten;
  std::int32_t loesung = 0;
};

class Katalog {
 public:
  explicit Katalog(std::size_t ersterBlock = Arena::kErsterBlock) : arena_(ersterBlock) {}
  Katalog(const Katalog&) = delete;
  Katalog& operator=(const Katalog&) = delete;
  Katalog(Katalog&&) = delete;
  Katalog& operator=(Katalog&&) = delete;
  ~Katalog() = default;  // the arena takes every record with it at once

  // Appends a new record with empty texts and number 0, and returns it for filling in.
  Frage& legeFrageAn();
  // Copies a text into the catalogue's memory, for a record to keep.
  std::string_view behalte(std::string_view text);

  [[nodiscard]] std::size_t size() const { return fragen_.size(); }
  [[nodiscard]] bool empty() const { return fragen_.empty(); }
  const Frage& operator[](std::size_t position) const { return *fragen_[position]; }
  [[nodiscard]] auto begin() const { return fragen_.cbegin(); }
  [[nodiscard]] auto end() const { return fragen_.cend(); }

 private:
  Arena arena_;
  std::vector<Frage*> fragen_;
};

extern Katalog fragen;
extern bool debug;
