// Splits a question file into lines, exactly as the game reads it.
//
// A line is everything up to the next line feed, which is taken and not kept; a carriage return
// directly before that line feed belongs to the line end, any other is an ordinary byte. The last
// line may lack its line end. The input is read in large blocks and scanned for line feeds, so a
// line of any length costs one pass over its bytes.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

class Zeilenleser {
 public:
  explicit Zeilenleser(std::istream& quelle, std::size_t blockgroesse = std::size_t{64} << 10U);

  // The next line, valid until the next call. A read that meets the end of the input before a
  // line feed gives what was left, maybe nothing, and every later read finds nothing.
  std::string_view leseZeile();
  // True once a read has met the end of the input.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }

 private:
  bool fuelleNach();

  std::istream& quelle_;
  std::unique_ptr<char[]> block_;  // not zeroed: only what was read is looked at
  std::size_t blockgroesse_;
  std::size_t anfang_ = 0;  // first unread byte in block_
  std::size_t ende_ = 0;    // one past the last byte read into block_
  bool endeGetroffen_ = false;
  std::string ueberlang_;  // a line that runs across blocks
};

// A read-only stream buffer over bytes in memory, so that question files held in memory read
// like files without being copied first.
class Speicherpuffer : public std::streambuf {
 public:
  explicit Speicherpuffer(std::string_view bytes) {
    // The stream buffer interface wants char*, but nothing here writes through it.
    char* anfang =
        const_cast<char*>(bytes.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    setg(anfang, anfang, anfang + bytes.size());
  }
};
