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

// A `tellg` of -1 marks a stream that cannot seek; otherwise the position found here, not byte 0,
// is where a new start goes back to.
Wiederholbar::Wiederholbar(std::istream& strom, bool oft)
    : strom_(strom), anfang_(strom.tellg()), rohr_(anfang_ == std::streampos(-1)), oft_(oft) {}

Wiederholbar::~Wiederholbar() = default;

std::size_t Wiederholbar::lies(char* ziel, std::size_t groesse) {
  if (!ausgang_.gut()) {
    return 0;
  }
  // The replay keeps the order of arrival: memory, temporary file, then the pipe itself, which
  // goes on where the first reading left it.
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
      // `fread` gives 0 at the end as well as on an error; only the end may fall through to the
      // pipe.
      if (std::ferror(spule_.get()) != 0) {
        return scheitere(Ausgang::Schritt::behalten, errno);
      }
    }
    wieder_ = false;  // the rest comes from the pipe, which has not been read that far
  }
  const std::size_t gelesen = liesStrom(ziel, groesse);
  // After a new start, fresh bytes are kept only with `oft_`, since otherwise no further start
  // follows.
  if (rohr_ && (oft_ || !behalten_) && !behalte(ziel, gelesen)) {
    return 0;
  }
  return gelesen;
}

const Ausgang& Wiederholbar::vonVorn() {
  if (!ausgang_.gut()) {
    return ausgang_;
  }
  if (!rohr_) {
    // A reading to the end leaves the stream's end and fail bits set, and with the fail bit
    // `seekg` would do nothing.
    strom_.clear();
    errno = 0;
    strom_.seekg(anfang_);
    if (!strom_) {
      scheitere(Ausgang::Schritt::lesen, errno);
    }
    return ausgang_;
  }
  // A C stream needs a flush or a seek between writing and reading.
  if (spule_ && (std::fflush(spule_.get()) != 0 || std::fseek(spule_.get(), 0, SEEK_SET) != 0)) {
    scheitere(Ausgang::Schritt::behalten, errno);
    return ausgang_;
  }
  wieder_ = true;
  behalten_ = true;
  ausKopie_ = 0;
  return ausgang_;
}

void Wiederholbar::vergiss() {
  oft_ = false;
  behalten_ = true;
  wieder_ = false;
  // Unlike `clear`, the swap also gives up the string's memory.
  std::string().swap(kopie_);
  spule_.reset();
}

std::size_t Wiederholbar::liesStrom(char* ziel, std::size_t groesse) {
  if (!strom_.good()) {
    return 0;
  }
  std::size_t gelesen = 0;
  ausgang_ = liesBlock(strom_, ziel, groesse, gelesen);
  return ausgang_.gut() ? gelesen : 0;
}

bool Wiederholbar::behalte(const char* bytes, std::size_t anzahl) {
  if (!spule_) {
    // With 1,000,000 bytes kept, a block of 65,536 is split: 48,576 fill the memory to 1,048,576,
    // 16,960 open the temporary file.
    const std::size_t hier = std::min(anzahl, kImSpeicher - kopie_.size());
    kopie_.append(bytes, hier);
    if (hier == anzahl) {
      return true;
    }
    bytes += hier;
    anzahl -= hier;
    spule_.reset(oeffneTemporaereDatei());
    if (!spule_) {
      scheitere(Ausgang::Schritt::anlegen, errno);
      return false;
    }
  }
  if (std::fwrite(bytes, 1, anzahl, spule_.get()) != anzahl) {
    scheitere(Ausgang::Schritt::behalten, errno);
    return false;
  }
  return true;
}

std::size_t Wiederholbar::scheitere(Ausgang::Schritt schritt, int fehlernummer) {
  ausgang_ = Ausgang::systemfehler(Vorgang::lesen, schritt, fehlernummer);
  // Only the steps on the temporary file name its folder; a failed `lesen` concerns the input.
  if (schritt != Ausgang::Schritt::lesen) {
    ausgang_ = ausgang_.imOrdner(ordnerFuerTemporaeres());
  }
  return 0;
}

}  // namespace pruefer
