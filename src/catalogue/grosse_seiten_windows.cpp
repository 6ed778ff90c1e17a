// SPDX-License-Identifier: MIT
// Windows grants large pages only to a program with a privilege a player's account lacks: no
// advice.
#include "catalogue/grosse_seiten.h"

void ratGrosseSeiten(char* /*block*/, std::size_t /*groesse*/) {}
