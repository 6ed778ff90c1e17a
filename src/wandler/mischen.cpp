// SPDX-License-Identifier: MIT
#include "wandler/mischen.h"

#include <chrono>
#include <exception>
#include <random>
#include <string_view>
#include <utility>

#include "catalogue/zahl.h"
#include "wandler/texte.h"

namespace {

// A new order of N places: `ordnung[k]` is the old place of what now stands at `k`.
template <std::size_t N>
void mischeOrdnung(std::array<std::size_t, N>& ordnung, Zufall& zufall) {
  for (std::size_t i = 0; i < N; ++i) {
    ordnung[i] = i;
  }
  for (std::size_t i = N - 1; i > 0; --i) {
    std::swap(ordnung[i], ordnung[zufall.unter(i + 1)]);
  }
}

}  // namespace

std::uint64_t Zufall::naechste() {
  zustand_ += 0x9E3779B97F4A7C15U;
  std::uint64_t z = zustand_;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31U);
}

std::uint64_t Zufall::unter(std::uint64_t n) {
  // 2^64 mod n: the values below it would make the low results more likely.
  const std::uint64_t schwelle = (0U - n) % n;
  for (;;) {
    const std::uint64_t zahl = naechste();
    if (zahl >= schwelle) {
      return zahl % n;
    }
  }
}

std::uint64_t waehleSaat() {
  std::uint64_t zufall =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device geraet;
    zufall ^= (static_cast<std::uint64_t>(geraet()) << 32U) ^ geraet();
  } catch (const std::exception&) {
    // No such source here: the clock alone still differs from run to run.
  }
  return Zufall(zufall).unter(1000000);
}

void Mischer::nimm(const Wandelfrage& satz) {
  Gehalten gehalten;
  gehalten.text = satz.text;
  for (std::size_t i = 0; i < 4; ++i) {
    gehalten.antworten[i] = satz.antworten[i];
  }
  gehalten.loesung = satz.loesung;
  gehalten.satz = satz;
  saetze_.push_back(std::move(gehalten));
}

void Mischer::gibAus(const std::function<void(const Wandelfrage&)>& gib) {
  for (std::size_t i = saetze_.size(); i > 1; --i) {
    std::swap(saetze_[i - 1], saetze_[zufall_.unter(i)]);
  }
  for (Gehalten& gehalten : saetze_) {
    std::array<std::size_t, 4> ordnung{};
    mischeOrdnung(ordnung, zufall_);
    Wandelfrage satz = gehalten.satz;
    satz.text = gehalten.text;
    for (std::size_t neu = 0; neu < satz.antworten.size(); ++neu) {
      satz.antworten[neu] = gehalten.antworten[ordnung[neu]];
      // The line of an answer goes with it, for what a writer may name.
      satz.zeilen[neu + 1] = gehalten.satz.zeilen[ordnung[neu] + 1];
      if (Zahlzeile::istLoesungswert(gehalten.satz.wert) &&
          ordnung[neu] == static_cast<std::size_t>(gehalten.satz.wert - 1)) {
        satz.wert = static_cast<std::int32_t>(neu + 1);
        satz.loesung = loesungsziffer(satz.wert);
      }
    }
    if (!Zahlzeile::istLoesungswert(satz.wert)) {
      satz.loesung = gehalten.loesung;
    }
    gib(satz);
  }
}
