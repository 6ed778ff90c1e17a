// SPDX-License-Identifier: MIT
// GIFT's reader (gift.h says what it reads).
#pragma once

#include <memory>

#include "wandler/format.h"
#include "wandler/leser.h"

std::unique_ptr<Leser> erzeugeGiftleser(const Leseauftrag& auftrag);
