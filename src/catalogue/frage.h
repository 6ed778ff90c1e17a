// SPDX-License-Identifier: MIT
// The question record and the catalogue of one run.
//
// A `Frage` is one multiple-choice question as it stands in the question file: the question text,
// four answer texts and the number of the right answer. A `Katalog` holds the questions of a run
// in file order. It keeps a loaded file's bytes as they are, in one image, and for each question
// only where its record starts; a `Frage` is made afresh on each access, its texts views of the
// image, valid as long as the catalogue. So a file costs its own size plus eight bytes a question.
// Records are only ever appended and never change. `fragen` is the game's catalogue; `debug`
// switches on the loader's echo of every record, and is set by the program entry before loading.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/zeilenleser.h"

struct Frage {
  std::string_view text;
  std::array<std::string_view, 4> antworten;
  std::int32_t loesung = 0;
};

// Reads one record: the question line, four answer lines and the number line, converted; lines
// past the end of the input are empty. The reader must work on bytes in memory, whose lines stay
// valid after the next read.
Frage leseSatz(Zeilenleser& leser);

class Katalog {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Frage;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Frage;

    Iterator(const Katalog& katalog, std::size_t position)
        : katalog_(&katalog), position_(position) {}
    Frage operator*() const { return (*katalog_)[position_]; }
    Iterator& operator++() {
      ++position_;
      return *this;
    }
    bool operator==(const Iterator& andere) const { return position_ == andere.position_; }
    bool operator!=(const Iterator& andere) const { return position_ != andere.position_; }

   private:
    const Katalog* katalog_;
    std::size_t position_;
  };

  // Reads the rest of `quelle` into a new image and returns its bytes, for the loader to find the
  // records in. Throws std::bad_alloc when the memory runs out.
  std::string_view nimmAuf(std::istream& quelle);
  // Room for this many more records, so that appending them never moves the index.
  void reserviere(std::size_t weitere) { anfaenge_.reserve(anfaenge_.size() + weitere); }
  // Appends the record that starts at `anfang`, in the newest image.
  void haengeAn(const char* anfang) {
    assert(!abbilder_.empty() && anfang >= abbilder_.back().bytes.get() &&
           anfang < abbilder_.back().bytes.get() + abbilder_.back().groesse);
    anfaenge_.push_back(anfang);
  }

  [[nodiscard]] std::size_t size() const { return anfaenge_.size(); }
  [[nodiscard]] bool empty() const { return anfaenge_.empty(); }
  Frage operator[](std::size_t position) const;
  [[nodiscard]] Iterator begin() const { return {*this, 0}; }
  [[nodiscard]] Iterator end() const { return {*this, size()}; }

 private:
  struct Freigabe {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  struct Abbild {
    std::unique_ptr<char, Freigabe> bytes;  // from malloc, so that it can grow by realloc
    std::size_t groesse;
    std::size_t ersteFrage;  // position of its first record in the catalogue
  };

  std::vector<Abbild> abbilder_;
  std::vector<const char*> anfaenge_;
};

extern Katalog fragen;
extern bool debug;
