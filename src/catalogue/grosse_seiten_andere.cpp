// SPDX-License-Identifier: MIT
#include "catalogue/grosse_seiten.h"

void ratGrosseSeiten(char* /*block*/, std::size_t /*groesse*/) {}
