// SPDX-License-Identifier: MIT
// The quiz round.
//
// Asks every question of the catalogue once, in order: the question, its four answers numbered
// 1 to 4, then "Antwort: " on the same line as the player's typing. A right answer scores 20
// points, a wrong one costs 10. An answer that cannot be read counts as 0 and its line is dropped,
// so the next question waits for the player again; once the input has ended, the remaining
// questions are shown and scored with 0 without waiting. Ends with the score line. Output that
// fails, or input whose reading fails, ends the round at once, with the score so far.
#pragma once

#include <cstdint>
#include <iostream>

#include "catalogue/frage.h"
#include "text/anzeige.h"

// Plays the round and returns the score.
// Texts from the question file go out through `anzeige`.
std::int64_t spieleRunde(const Katalog& katalog, std::istream& ein = std::cin,
                         std::ostream& aus = std::cout, const Anzeige& anzeige = Anzeige());
