// SPDX-License-Identifier: MIT
#include "wandler/wiederholstrom.h"

#include <algorithm>
#include <cstring>

// Puts a stream in front of a re-readable input. Small reads go through `underflow`, which refills
// a 4096-byte buffer; both it and `xsgetn` get their bytes from `hole`.
Wiederholstrom::Wiederholstrom(std::istream& roh)
    : std::istream(nullptr), wiederholbar_(roh, true) {
  // The base is built before `puffer_` exists, so it starts without a buffer and with badbit set;
  // `rdbuf` also clears that state.
  rdbuf(&puffer_);
}

const Ausgang& Wiederholstrom::vonVorn() {
  // Leftover buffered bytes would otherwise be read before the first byte, and a set eofbit would
  // block further reads.
  puffer_.leere();
  clear();
  return wiederholbar_.vonVorn();
}

std::size_t Wiederholstrom::Puffer::hole(char* ziel, std::size_t groesse) {
  return quelle_.lies(ziel, groesse);
}

Wiederholstrom::Puffer::int_type Wiederholstrom::Puffer::underflow() {
  if (gptr() == egptr()) {
    const std::size_t anzahl = hole(zeichen_.data(), zeichen_.size());
    if (anzahl == 0) {
      return traits_type::eof();
    }
    setg(zeichen_.data(), zeichen_.data(), zeichen_.data() + anzahl);
  }
  return traits_type::to_int_type(*gptr());
}

// Large reads go straight into the reader's block, past the small buffer.
std::streamsize Wiederholstrom::Puffer::xsgetn(char_type* ziel, std::streamsize anzahl) {
  std::streamsize gegeben = std::min<std::streamsize>(anzahl, egptr() - gptr());
  if (gegeben > 0) {
    std::memcpy(ziel, gptr(), static_cast<std::size_t>(gegeben));
    gbump(static_cast<int>(gegeben));
  }
  while (gegeben < anzahl) {
    const std::size_t neu = hole(ziel + gegeben, static_cast<std::size_t>(anzahl - gegeben));
    if (neu == 0) {
      break;
    }
    gegeben += static_cast<std::streamsize>(neu);
  }
  return gegeben;
}
