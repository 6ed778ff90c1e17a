#include "catalogue/frage.h"

#include <cstring>
#include <new>

Frage& Katalog::legeFrageAn() {
  // Frage holds nothing that needs destroying, so the arena may drop it with its memory.
  void* platz = arena_.belege(sizeof(Frage), alignof(Frage));
  fragen_.push_back(::new (platz) Frage{});
  return *fragen_.back();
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
