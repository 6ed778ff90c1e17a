// SPDX-License-Identifier: MIT
// Test support: keyboard input that breaks once.
#pragma once

#include <ios>
#include <streambuf>
#include <string>
#include <utility>

// How the input breaks: it ends (a terminal after Ctrl-D), or a read fails (a folder or a closed
// descriptor as standard input), thrown as the stream buffer of a failing descriptor throws.
enum class Bruch { ende, lesefehler };

// Gives `vorher`, then breaks once, then gives `danach` to whoever asks again; `leseversuche`
// counts the reads after `vorher`.
class Brechende : public std::streambuf {
 public:
  Brechende(std::string vorher, Bruch bruch, std::string danach)
      : vorher_(std::move(vorher)), danach_(std::move(danach)), bruch_(bruch) {
    setg(vorher_.data(), vorher_.data(), vorher_.data() + vorher_.size());
  }
  int leseversuche = 0;

 protected:
  int_type underflow() override {
    if (leseversuche++ == 0) {
      if (bruch_ == Bruch::lesefehler) {
        throw std::ios_base::failure("Lesefehler");
      }
      return traits_type::eof();
    }
    setg(danach_.data(), danach_.data(), danach_.data() + danach_.size());
    return danach_.empty() ? traits_type::eof() : traits_type::to_int_type(danach_[0]);
  }

 private:
  std::string vorher_;
  std::string danach_;
  Bruch bruch_;
};
