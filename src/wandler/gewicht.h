// SPDX-License-Identifier: MIT
// The weight a learning platform gives an answer, in percent: GIFT's `%N%` and the XML bank's
// `fraction="N"`. N is an optional minus, digits and an optional fraction after a point
// (`100`, `0`, `-33.33333`, `100.0000000`), read without floating point. 100 makes an answer
// right, 0 or less wrong; anything between gives partial credit, which the game cannot ask.
#pragma once

#include <string_view>

enum class Gewicht { richtig, falsch, teilweise, ungueltig };

Gewicht leseGewicht(std::string_view zahl);
