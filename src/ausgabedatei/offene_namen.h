// SPDX-License-Identifier: MIT
// What an interrupt's handler (a signal handler on POSIX, the console's control handler thread on
// Windows) reads: the names of the temporary files not yet in place, each a copy made beforehand
// in one of a few fixed slots, and the caller's message, copied once; so that the handler only
// reads memory. The program holds at most two files at a time.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

template <typename Zeichen>
class OffeneNamen {
 public:
  // The slot that now holds a copy of `name`, or -1 when all are taken.
  int merke(std::basic_string_view<Zeichen> name) {
    for (std::size_t i = 0; i < plaetze_.size(); ++i) {
      if (plaetze_[i].load() == nullptr) {
        auto* kopie = new Zeichen[name.size() + 1];
        std::copy(name.begin(), name.end(), kopie);
        kopie[name.size()] = Zeichen{};
        plaetze_[i].store(kopie);
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  void vergiss(int& platz) {
    if (platz >= 0) {
      delete[] plaetze_[static_cast<std::size_t>(platz)].exchange(nullptr);
      platz = -1;
    }
  }

  // Calls `tue` with each name held; safe in a signal handler as long as `tue` is.
  template <typename Tue>
  void fuerJeden(Tue tue) const {
    for (const auto& platz : plaetze_) {
      const Zeichen* name = platz.load();
      if (name != nullptr) {
        tue(name);
      }
    }
  }

 private:
  std::array<std::atomic<Zeichen*>, 4> plaetze_{};
};

// The message of an interrupt, with the platform's line end: a copy in a fixed room (a longer
// text is cut), set before a handler can run.
class Abbruchmeldung {
 public:
  void setze(std::string_view text, std::string_view zeilenende) {
    laenge_.store(0);
    const std::size_t platz = raum_.size() - zeilenende.size();
    const std::size_t teil = std::min(text.size(), platz);
    std::copy_n(text.begin(), teil, raum_.begin());
    std::copy(zeilenende.begin(), zeilenende.end(),
              raum_.begin() + static_cast<std::ptrdiff_t>(teil));
    laenge_.store(teil + zeilenende.size());
  }
  [[nodiscard]] const char* daten() const { return raum_.data(); }
  [[nodiscard]] std::size_t laenge() const { return laenge_.load(); }

 private:
  std::array<char, 512> raum_{};
  std::atomic<std::size_t> laenge_{0};
};
