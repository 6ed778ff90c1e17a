// SPDX-License-Identifier: MIT
// GIFT's writer (gift.h says what it writes).
#pragma once

#include <memory>

#include "wandler/format.h"
#include "wandler/schreiber.h"

std::unique_ptr<Schreiber> erzeugeGiftschreiber(const Schreibauftrag& auftrag);
