// SPDX-License-Identifier: MIT
// XML's writer (xml.h says what it writes).
#pragma once

#include <memory>

#include "wandler/format.h"
#include "wandler/schreiber.h"

std::unique_ptr<Schreiber> erzeugeXmlschreiber(const Schreibauftrag& auftrag);
