// SPDX-License-Identifier: MIT
#include "pruefer/wiederlesbar.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>

#include "text/plattform.h"

namespace pruefer {

namespace {

// A pipe's first bytes stay in memory: a small pipe needs no temporary file.
constexpr std::size_t kImSpeicher = std::size_t{1} << 20U;

}  // namespace

Wiederholbar::Wiederholbar(std::istream& strom)
    : strom_(strom), anfang_(strom.tellg()), rohr_(anfang_ == std::streampos(-1)) {}

Wiederholbar::~Wiederholbar() = default;

std::size_t Wiederholbar::lies(char* ziel, std::size_t groesse) {
  if (wieder_) {
    if (ausKopie_ < kopie_.size()) {
      const std::size_t anzahl = std::min(groesse, kopie_.size() - ausKopie_);
      std::memcpy(ziel, kopie_.data() + ausKopie_, anzahl);
      ausKopie_ += anzahl;
      return anzahl;
    }
    if (spule_) {
      const std::size_t gelesen = std::fread(ziel, 1, groesse, spule_.get());
      if (gelesen > 0) {
        return gelesen;
      }
      if (std::ferror(spule_.get()) != 0) {
        scheitere(Lesefehler::Schritt::behalten, errno);
      }
    }
    wieder_ = false;  // the rest comes from the pipe, which has not been read that far
  }
  const std::size_t gelesen = liesStrom(ziel, groesse);
  if (rohr_ && !behalten_) {
    behalte(ziel, gelesen);
  }
  return gelesen;
}

void Wiederholbar::vonVorn() {
  if (!rohr_) {
    strom_.clear();
    strom_.seekg(anfang_);
    if (!strom_) {
      scheitere(Lesefehler::Schritt::lesen, errno);
    }
    return;
  }
  if (spule_ && (std::fflush(spule_.get()) != 0 || std::fseek(spule_.get(), 0, SEEK_SET) != 0)) {
    scheitere(Lesefehler::Schritt::behalten, errno);
  }
  wieder_ = true;
  behalten_ = true;
}

std::size_t Wiederholbar::liesStrom(char* ziel, std::size_t groesse) {
  if (!strom_.good()) {
    return 0;
  }
  errno = 0;
  strom_.read(ziel, static_cast<std::streamsize>(groesse));
  if (strom_.bad()) {
    scheitere(Lesefehler::Schritt::lesen, errno);
  }
  return static_cast<std::size_t>(strom_.gcount());
}

void Wiederholbar::behalte(const char* bytes, std::size_t anzahl) {
  if (!spule_) {
    const std::size_t hier = std::min(anzahl, kImSpeicher - kopie_.size());
    kopie_.append(bytes, hier);
    if (hier == anzahl) {
      return;
    }
    bytes += hier;
    anzahl -= hier;
    spule_.reset(oeffneTemporaereDatei());
    if (!spule_) {
      scheitere(Lesefehler::Schritt::anlegen, errno);
    }
  }
  if (std::fwrite(bytes, 1, anzahl, spule_.get()) != anzahl) {
    scheitere(Lesefehler::Schritt::behalten, errno);
  }
}

void Wiederholbar::scheitere(Lesefehler::Schritt schritt, int fehlernummer) {
  throw Lesefehler{fehlernummer, schritt,
                   schritt == Lesefehler::Schritt::lesen ? "" : ordnerFuerTemporaeres()};
}

}  // namespace pruefer
