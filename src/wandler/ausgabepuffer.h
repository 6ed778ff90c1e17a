// SPDX-License-Identifier: MIT
// Where the converter's output bytes go: an `Ausgabepuffer` collects them and hands large blocks
// to a `Senke` (the output file, or a string in tests and the fuzz target).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Senke {
 public:
  Senke() = default;
  Senke(const Senke&) = delete;
  Senke& operator=(const Senke&) = delete;
  Senke(Senke&&) = delete;
  Senke& operator=(Senke&&) = delete;
  virtual ~Senke() = default;
  virtual void schreibe(std::string_view bytes) = 0;
};

// Collects output in blocks of 256 KiB for its Senke: with the input's block of the same size
// both stay in the processor's second-level cache (a mebibyte each was a tenth slower).
class Ausgabepuffer {
 public:
  explicit Ausgabepuffer(Senke& senke) : senke_(senke) {}
  Ausgabepuffer(const Ausgabepuffer&) = delete;
  Ausgabepuffer& operator=(const Ausgabepuffer&) = delete;
  Ausgabepuffer(Ausgabepuffer&&) = delete;
  Ausgabepuffer& operator=(Ausgabepuffer&&) = delete;
  ~Ausgabepuffer() = default;

  void schreibe(std::string_view bytes) {
    // Most writes are a few bytes of a text or of markup and fit: copied at once.
    if (bytes.size() <= groesse_ - belegt_) {
      kopiere(block_.get() + belegt_, bytes);
      belegt_ += bytes.size();
      return;
    }
    schreibeGross(bytes);
  }
  void schreibe(char zeichen) {
    if (belegt_ == groesse_) {
      schreibeGross(std::string_view(&zeichen, 1));
      return;
    }
    block_[belegt_++] = zeichen;
  }
  // Room for the next `anzahl` bytes, which the caller then writes there at once (`haengeAn`)
  // before any other write: a writer that puts a record's pieces together asks for room once, not
  // for each piece. nullptr when they do not fit in a block: then piece by piece with `schreibe`.
  char* nimmPlatz(std::size_t anzahl) {
    if (anzahl > groesse_ - belegt_) {
      if (anzahl > kGroessterBlock) {
        return nullptr;
      }
      if (anzahl > kGroessterBlock - belegt_) {
        leere();
      }
      if (belegt_ + anzahl > groesse_) {
        waechst(belegt_ + anzahl);
      }
    }
    char* platz = block_.get() + belegt_;
    belegt_ += anzahl;
    return platz;
  }
  // Gives back the last `anzahl` bytes of the room `nimmPlatz` gave last, unwritten: for a writer
  // that asked for as much as a record can take. No other write may come between.
  void gibZurueck(std::size_t anzahl) { belegt_ -= anzahl; }
  // Writes `bytes` at `ziel`, in room `nimmPlatz` gave; returns where the next bytes go.
  static char* haengeAn(char* ziel, std::string_view bytes) {
    kopiere(ziel, bytes);
    return ziel + bytes.size();
  }
  void leere() {
    if (belegt_ > 0) {
      senke_.schreibe(std::string_view(block_.get(), belegt_));
      belegt_ = 0;
    }
  }

 private:
  // A write that does not fit: the block is handed on (or grows), or a large text goes on whole.
  void schreibeGross(std::string_view bytes) {
    if (bytes.empty()) {
      return;  // an empty text may have no bytes at all to copy from
    }
    if (bytes.size() > kGroessterBlock - belegt_) {
      leere();
      if (bytes.size() >= kGroessterBlock) {
        senke_.schreibe(bytes);
        return;
      }
    }
    if (belegt_ + bytes.size() > groesse_) {
      waechst(belegt_ + bytes.size());
    }
    kopiere(block_.get() + belegt_, bytes);
    belegt_ += bytes.size();
  }

  // Copies a text: one of up to sixteen bytes as two words of eight that may overlap (or two of
  // four, or bytes), without the library's call, which would cost more than the copy; a longer
  // one with the library's copy.
  static void kopiere(char* ziel, std::string_view bytes) {
    const std::size_t n = bytes.size();
    const char* von = bytes.data();
    if (n > 16) {
      std::memcpy(ziel, von, n);
    } else if (n >= 8) {
      kopiereFest<8>(ziel, von);
      kopiereFest<8>(ziel + n - 8, von + n - 8);
    } else if (n >= 4) {
      kopiereFest<4>(ziel, von);
      kopiereFest<4>(ziel + n - 4, von + n - 4);
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        ziel[i] = von[i];
      }
    }
  }
  template <std::size_t kBytes>
  static void kopiereFest(char* ziel, const char* von) {
    char wort[kBytes];
    std::memcpy(wort, von, kBytes);
    std::memcpy(ziel, wort, kBytes);
  }

  // The block starts small and doubles up to kGroessterBlock: a short output costs little memory.
  void waechst(std::size_t mindestens) {
    std::size_t neu = groesse_ == 0 ? 4096 : groesse_;
    while (neu < mindestens) {
      neu *= 2;
    }
    neu = neu < kGroessterBlock ? neu : kGroessterBlock;
    std::unique_ptr<char[]> groesser(new char[neu]);
    if (belegt_ > 0) {
      std::memcpy(groesser.get(), block_.get(), belegt_);
    }
    block_ = std::move(groesser);
    groesse_ = neu;
  }

  static constexpr std::size_t kGroessterBlock = std::size_t{1} << 18U;
  Senke& senke_;
  std::unique_ptr<char[]> block_;  // not zeroed: only what was written is read
  std::size_t groesse_ = 0;
  std::size_t belegt_ = 0;
};

// Writes the pieces of one record whose size is known beforehand, or at least its most: into room
// asked for once (`nimmPlatz`), or piece by piece when the record is larger than a block. The
// pieces must add up to no more than that size; what they leave of it is given back at the end.
class Satzbau {
 public:
  Satzbau(Ausgabepuffer& aus, std::size_t groesse)
      : aus_(aus), ziel_(aus.nimmPlatz(groesse)), ende_(ziel_ + (ziel_ != nullptr ? groesse : 0)) {}
  Satzbau(const Satzbau&) = delete;
  Satzbau& operator=(const Satzbau&) = delete;
  Satzbau(Satzbau&&) = delete;
  Satzbau& operator=(Satzbau&&) = delete;
  ~Satzbau() {
    assert(ziel_ <= ende_ && "more pieces than room");
    if (ziel_ != nullptr) {
      aus_.gibZurueck(static_cast<std::size_t>(ende_ - ziel_));
    }
  }

  void schreibe(std::string_view bytes) {
    if (ziel_ != nullptr) {
      ziel_ = Ausgabepuffer::haengeAn(ziel_, bytes);
    } else {
      aus_.schreibe(bytes);
    }
  }
  void schreibe(char zeichen) {
    if (ziel_ != nullptr) {
      *ziel_++ = zeichen;
    } else {
      aus_.schreibe(zeichen);
    }
  }

 private:
  Ausgabepuffer& aus_;
  char* ziel_;
  char* ende_;
};

// A Senke whose bytes are handed back whole at the end: where a writer keeps what follows its
// last record (a worksheet's answer key) without holding it in memory.
class Ablage : public Senke {
 public:
  // Everything written so far, in order, into `aus`.
  virtual void gibAus(Ausgabepuffer& aus) = 0;
};

// An Ablage in memory: for tests and the fuzz target.
class Speicherablage : public Ablage {
 public:
  void schreibe(std::string_view bytes) override { text_.append(bytes); }
  void gibAus(Ausgabepuffer& aus) override { aus.schreibe(text_); }

 private:
  std::string text_;
};

// Collects everything in a string: for tests and the fuzz target.
class Textsenke : public Senke {
 public:
  void schreibe(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};
