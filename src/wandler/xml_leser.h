// SPDX-License-Identifier: MIT
// XML's reader (xml.h says what it reads).
#pragma once

#include <memory>

#include "wandler/format.h"
#include "wandler/leser.h"

std::unique_ptr<Leser> erzeugeXmlleser(const Leseauftrag& auftrag);
