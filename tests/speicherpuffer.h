// SPDX-License-Identifier: MIT
// Test support: question files held in memory, read like files.
#pragma once

#include <ios>
#include <streambuf>
#include <string_view>

// A read-only stream buffer over bytes in memory, so that a file held in memory reads like a file
// without being copied first (a std::istringstream would copy it). Like a file it tells its size
// by seeking; made `wieRohr`, it cannot seek and reads like a pipe.
class Speicherpuffer : public std::streambuf {
 public:
  explicit Speicherpuffer(std::string_view bytes, bool wieRohr = false) : wieRohr_(wieRohr) {
    // The stream buffer interface wants char*, but nothing here writes through it.
    char* anfang =
        const_cast<char*>(bytes.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    setg(anfang, anfang, anfang + bytes.size());
  }

 protected:
  pos_type seekoff(off_type versatz, std::ios_base::seekdir richtung,
                   std::ios_base::openmode /*modus*/) override {
    const off_type basis = richtung == std::ios_base::beg   ? 0
                           : richtung == std::ios_base::cur ? gptr() - eback()
                                                            : egptr() - eback();
    return seekpos(basis + versatz, std::ios_base::in);
  }
  pos_type seekpos(pos_type ziel, std::ios_base::openmode /*modus*/) override {
    const off_type stelle = ziel;
    if (wieRohr_ || stelle < 0 || stelle > egptr() - eback()) {
      return pos_type(off_type(-1));
    }
    setg(eback(), eback() + stelle, egptr());
    return ziel;
  }

 private:
  bool wieRohr_;
};
