#include "catalogue/frage.h"

#include <cstring>
#include <new>

Frage& Katalog::legeFrageAn() {
  // Frage holds nothing that needs destroying, so the arena may drop it with its memory.
  auto* frage = new (arena_.belege(sizeof(Frage), alignof(Frage))) Frage{};
  fragen_.push_back(frage);
  return *frage;
}

std::string_view Katalog::behalte(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  auto* kopie = static_cast<char*>(arena_.belege(text.size(), 1));
  std::memcpy(kopie, text.data(), text.size());
  return {kopie, text.size()};
}

Katalog fragen;
bool debug = false;
