// SPDX-License-Identifier: MIT
// A stream whose bytes come in pieces of a given size, and then a read that fails (EIO), as a
// broken disk or a lost network share fails.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ios>
#include <streambuf>
#include <string>
#include <utility>

class BrichtAb : public std::streambuf {
 public:
  BrichtAb(std::string bytes, std::size_t stueck) : bytes_(std::move(bytes)), stueck_(stueck) {}

 protected:
  int_type underflow() override {
    if (gegeben_ == bytes_.size()) {
      errno = EIO;
      throw std::ios_base::failure("Lesefehler");
    }
    char* anfang = bytes_.data() + gegeben_;
    gegeben_ += std::min(stueck_, bytes_.size() - gegeben_);
    setg(anfang, anfang, bytes_.data() + gegeben_);
    return traits_type::to_int_type(*anfang);
  }

 private:
  std::string bytes_;
  std::size_t stueck_;
  std::size_t gegeben_ = 0;
};
