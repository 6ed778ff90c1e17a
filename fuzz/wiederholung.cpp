// SPDX-License-Identifier: MIT
// Runs a fuzz target over files and folders of saved inputs, for builds without libFuzzer:
// the checked-in corpus becomes an ordinary test. Usage: PROGRAM FILE_OR_FOLDER...
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

namespace {

void spieleAb(const std::filesystem::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  const std::vector<char> inhalt{std::istreambuf_iterator<char>(datei), {}};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  std::size_t anzahl = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path pfad(argv[i]);
    if (std::filesystem::is_directory(pfad)) {
      for (const auto& eintrag : std::filesystem::directory_iterator(pfad)) {
        if (eintrag.is_regular_file()) {
          spieleAb(eintrag.path());
          ++anzahl;
        }
      }
    } else {
      spieleAb(pfad);
      ++anzahl;
    }
  }
  std::cout << anzahl << " inputs replayed, no failure\n";
  return anzahl > 0 ? 0 : 1;
}
