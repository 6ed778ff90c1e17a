// SPDX-License-Identifier: MIT
// The main menu and its Info and Credits screens.
//
// `ladeMenue` shows the four entries and reads one letter a pass, upper or lower case alike. It
// returns 1 for Start and 2 for Ende at once, leaving the rest of the line unread for the caller.
// After Info, Credits or an unknown letter it takes exactly one more character (normally the line
// end) and shows the menu again. When the input ends, the menu ends as if Ende had been chosen.
// The web address and names on the screens are fixed when the game is built.
#pragma once

#include <iostream>

int ladeMenue(std::istream& ein = std::cin, std::ostream& aus = std::cout);
