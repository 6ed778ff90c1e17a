// SPDX-License-Identifier: MIT
// Test support: question files held in memory, read like files or like pipes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ios>
#include <streambuf>
#include <string_view>

// How a `Speicherpuffer` reads.
enum class Lesart {
  wieDatei,  // tells its size by seeking; every byte is available at once
  wieRohr,   // cannot seek; the bytes arrive a block at a time, as from a pipe
};

// A read-only stream buffer over bytes in memory, so that a file held in memory reads like a file
// without being copied first (a std::istringstream would copy it).
class Speicherpuffer : public std::streambuf {
 public:
  explicit Speicherpuffer(std::string_view bytes, Lesart lesart = Lesart::wieDatei,
                          std::size_t block = std::size_t{64} << 10U)
      : lesart_(lesart),
        block_(lesart == Lesart::wieDatei ? bytes.size() : std::max<std::size_t>(block, 1)),
        ende_(
            // The stream buffer interface wants char*, but nothing here writes through it.
            const_cast<char*>(bytes.data()) +  // NOLINT(cppcoreguidelines-pro-type-const-cast)
            bytes.size()) {
    char* anfang = ende_ - bytes.size();
    setg(anfang, anfang, anfang + std::min(block_, bytes.size()));
  }

 protected:
  int_type underflow() override {
    if (egptr() == ende_) {
      return traits_type::eof();
    }
    setg(eback(), egptr(),
         egptr() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(block_), ende_ - egptr()));
    return traits_type::to_int_type(*gptr());
  }
  pos_type seekoff(off_type versatz, std::ios_base::seekdir richtung,
                   std::ios_base::openmode /*modus*/) override {
    const off_type basis = richtung == std::ios_base::beg   ? 0
                           : richtung == std::ios_base::cur ? gptr() - eback()
                                                            : ende_ - eback();
    return seekpos(basis + versatz, std::ios_base::in);
  }
  pos_type seekpos(pos_type ziel, std::ios_base::openmode /*modus*/) override {
    const off_type stelle = ziel;
    if (lesart_ == Lesart::wieRohr || stelle < 0 || stelle > ende_ - eback()) {
      return pos_type(off_type(-1));
    }
    setg(eback(), eback() + stelle, ende_);
    return ziel;
  }

 private:
  Lesart lesart_;
  std::size_t block_;
  char* ende_;
};
