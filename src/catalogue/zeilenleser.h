// SPDX-License-Identifier: MIT
// Splits a question file into lines, exactly as the game reads it.
//
// A line is everything up to the next line feed, which is taken and not kept; a carriage return
// directly before that line feed belongs to the line end, any other is an ordinary byte. The last
// line may lack its line end. The reader works on bytes already in memory, which it never copies
// (the catalogue's image of a file), or on a stream, which it reads in large blocks (the checker,
// which must not hold the whole file); either way a line costs one pass over its bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

class Zeilenleser {
 public:
  explicit Zeilenleser(std::string_view bytes) : block_(bytes.data()), ende_(bytes.size()) {}
  explicit Zeilenleser(std::istream& quelle, std::size_t blockgroesse = std::size_t{64} << 10U);

  // The next line, valid until the next call (in memory: as long as the bytes). A read that meets
  // the end of the input before a line feed gives what was left, maybe nothing, and every later
  // read finds nothing.
  std::string_view leseZeile() { return quelle_ == nullptr ? leseImSpeicher() : leseAusStrom(); }
  // True once a read has met the end of the input.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }

 private:
  // The catalogue reads six lines a question as it is asked: this path stays short and inline.
  std::string_view leseImSpeicher() {
    if (endeGetroffen_) {
      return {};
    }
    const char* anfang = block_ + anfang_;
    const std::size_t vorhanden = ende_ - anfang_;
    const auto* zeilenende =
        vorhanden > 0 ? static_cast<const char*>(std::memchr(anfang, '\n', vorhanden)) : nullptr;
    if (zeilenende == nullptr) {
      endeGetroffen_ = true;
      anfang_ = ende_;
      return {anfang, vorhanden};
    }
    auto laenge = static_cast<std::size_t>(zeilenende - anfang);
    anfang_ += laenge + 1;
    if (laenge > 0 && anfang[laenge - 1] == '\r') {
      --laenge;
    }
    return {anfang, laenge};
  }
  std::string_view leseAusStrom();
  bool fuelleNach();

  std::istream* quelle_ = nullptr;        // none: the bytes in memory are all there is
  std::unique_ptr<char[]> eigenerBlock_;  // not zeroed: only what was read is looked at
  std::size_t blockgroesse_ = 0;
  const char* block_;
  std::size_t anfang_ = 0;  // first unread byte in block_
  std::size_t ende_ = 0;    // one past the last byte in block_
  bool endeGetroffen_ = false;
  std::string ueberlang_;  // a line that runs across blocks
};
