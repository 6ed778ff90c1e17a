// SPDX-License-Identifier: MIT
// A fresh folder for each test of the output file, removed after it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// SetUp builds a path from the test's name and leaves an empty folder there, which tests fill
// through `ordner_` and check with `inhalt` and `lies`. A derived fixture with its own SetUp or
// TearDown must call these too.
class ZwischendateiOrdner : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash: "Fall/0" would nest two folders, and TearDown
    // would remove only the inner one.
    std::replace(name.begin(), name.end(), '/', '_');
    ordner_ = std::filesystem::temp_directory_path() /
              ("zwischendatei_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
               "_" + name);
    // Leftovers of a killed run would otherwise show up in `inhalt`.
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }

  // The names in the folder, hidden ones too, sorted.
  [[nodiscard]] std::vector<std::string> inhalt() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner_)) {
      namen.push_back(eintrag.path().filename().string());
    }
    // The iterator's order is unspecified; sorted, ".aus.csv.x" precedes "aus.csv".
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  // Bytes come back unconverted; an unopened file gives "".
  static std::string lies(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
  }

  std::filesystem::path ordner_;
};
