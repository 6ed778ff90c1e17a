// SPDX-License-Identifier: MIT
// The question record and the catalogue of one run.
//
// A `Frage` is one multiple-choice question as it stands in the question file: the question text,
// four answer texts and the number of the right answer. A `Katalog` holds the questions of one
// question file in file order. It keeps the file's bytes as they were read, in one `Abbild`, and
// for each question only where its record starts; a `Frage` is made afresh on each access, its
// texts views of the image, valid as long as the catalogue. So a file costs its own size plus
// eight bytes a question. A catalogue never changes once made. `fragen` is the game's catalogue;
// `debug` switches on the loader's echo of every record, and is set by the program entry before
// loading.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "catalogue/zahl.h"
#include "catalogue/zeilenleser.h"

struct Frage {
  std::string_view text;
  std::array<std::string_view, 4> antworten;
  std::int32_t loesung = 0;
};

// Reads one record: the question line, four answer lines and the number line, converted; lines
// past the end of the input are empty. The reader must work on bytes in memory, whose lines stay
// valid after the next read.
Frage leseFrage(Zeilenleser& leser);

// Memory that grows: from malloc, grown by realloc, which moves large blocks by remapping their
// pages rather than by copying them, and advised for huge pages, since on some machines a page
// fault costs as much as reading the page's bytes (bench/README.md). Not zeroed.
class Block {
 public:
  [[nodiscard]] char* daten() const { return bytes_.get(); }
  [[nodiscard]] std::size_t kapazitaet() const { return kapazitaet_; }
  // Room for at least `kapazitaet` bytes in all; may move the bytes. Throws std::bad_alloc,
  // leaving the block as it was, when the memory runs out.
  void wachse(std::size_t kapazitaet);

 private:
  struct Freigabe {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<char, Freigabe> bytes_;
  std::size_t kapazitaet_ = 0;
};

// The bytes of a file as they are read in. Growing may move them, so places in them are kept
// as offsets.
class Abbild {
 public:
  [[nodiscard]] char* daten() const { return block_.daten(); }
  [[nodiscard]] std::size_t groesse() const { return groesse_; }
  [[nodiscard]] std::size_t kapazitaet() const { return block_.kapazitaet(); }
  void wachse(std::size_t kapazitaet) { block_.wachse(kapazitaet); }
  // Counts `anzahl` more bytes, written just after the last, as part of the image.
  void nimmAuf(std::size_t anzahl) {
    assert(anzahl <= kapazitaet() - groesse_);
    groesse_ += anzahl;
  }

 private:
  Block block_;
  std::size_t groesse_ = 0;
};

// Where each record starts in an image, in file order.
class Satzanfaenge {
 public:
  [[nodiscard]] std::size_t size() const { return anzahl_; }
  [[nodiscard]] bool empty() const { return anzahl_ == 0; }
  std::size_t operator[](std::size_t position) const {
    assert(position < anzahl_);
    return werte()[position];
  }
  // Room for `anzahl` records in all, so that adding them never moves the index.
  void reserve(std::size_t anzahl) {
    if (anzahl > block_.kapazitaet() / sizeof(std::size_t)) {
      block_.wachse(anzahl * sizeof(std::size_t));
    }
  }
  void push_back(std::size_t anfang) {
    if (anzahl_ == block_.kapazitaet() / sizeof(std::size_t)) {
      reserve(anzahl_ > 0 ? 2 * anzahl_ : 1024);
    }
    werte()[anzahl_++] = anfang;
  }

 private:
  // malloc's memory is aligned for any object, and the block holds only these numbers.
  [[nodiscard]] std::size_t* werte() const {
    return reinterpret_cast<std::size_t*>(block_.daten());  // NOLINT
  }

  Block block_;
  std::size_t anzahl_ = 0;
};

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

  Katalog() = default;
  // The questions whose records start at `anfaenge` (ascending offsets into the image).
  Katalog(Abbild abbild, Satzanfaenge anfaenge)
      : abbild_(std::move(abbild)), anfaenge_(std::move(anfaenge)) {
    assert(anfaenge_.empty() || anfaenge_[anfaenge_.size() - 1] < abbild_.groesse());
  }

  [[nodiscard]] std::size_t size() const { return anfaenge_.size(); }
  [[nodiscard]] bool empty() const { return anfaenge_.empty(); }
  Frage operator[](std::size_t position) const;
  [[nodiscard]] Iterator begin() const { return {*this, 0}; }
  [[nodiscard]] Iterator end() const { return {*this, size()}; }

 private:
  Abbild abbild_;
  Satzanfaenge anfaenge_;
};

extern Katalog fragen;
extern bool debug;
