// SPDX-License-Identifier: MIT
// Whether a file name ends in an ending, without regard to case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

inline bool endetAuf(std::string_view name, std::string_view endung) {
  return !endung.empty() && name.size() >= endung.size() &&
         std::equal(endung.begin(), endung.end(), name.end() - static_cast<long>(endung.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}
