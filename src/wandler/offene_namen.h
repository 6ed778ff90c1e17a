// SPDX-License-Identifier: MIT
// The names of the temporary files not yet in place, for an interrupt's handler (a signal handler
// on POSIX, the console's control handler thread on Windows): each a copy made beforehand in one
// of a few fixed slots, so that the handler only reads memory. The program holds at most two at a
// time.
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
