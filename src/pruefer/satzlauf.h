// SPDX-License-Identifier: MIT
// The walk over records that give nothing to report, which are most of a file: passed sixteen
// bytes at a time, without a look at each line.
//
// A record is unremarkable when its six lines are not empty, its last one is a lone digit from 1
// to 4, and none of its bytes needs a look of its own by the scanner's rule (`Blickbedarf`), so
// that the scanner would have found nothing in it either. The walk counts its records and tells
// each to the record walker, which decides where the list ends; it stops before the first other
// record, which the reader then takes line by line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/satzsucher.h"
#include "pruefer/zeilenblick.h"

namespace pruefer {

// The checker finds the records itself, line by line: the walker need not keep their starts.
struct KeineAnfaenge {
  void push_back(std::size_t /*anfang*/) {}
};
using Satzfinder = Satzsucher<KeineAnfaenge>;

struct Satzlauf {
  std::size_t saetze = 0;  // records taken
  std::size_t bis = 0;     // where in the buffer the first record not taken starts
};

// Takes the records from `ab` in `puffer` (the start of a record, where `sucher` stands) up to
// `ende`, one after another, while they are unremarkable under `bedarf`; a record must end before
// `ende`. `basis` is where in the input the buffer starts; a record that reaches `halt` there
// (the byte that decided the encoding, whose line gets a note) is not taken. Stops also after a
// record at which the list ends.
Satzlauf laufeUeberSaetze(const char* puffer, std::size_t ab, std::size_t ende, Blickbedarf bedarf,
                          std::uint64_t basis, std::uint64_t halt, Satzfinder& sucher);

}  // namespace pruefer
