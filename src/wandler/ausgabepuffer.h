// SPDX-License-Identifier: MIT
// Where the converter's output bytes go: an `Ausgabepuffer` collects them and hands large blocks
// to a `Senke` (the output file, or a string in tests and the fuzz target).
#pragma once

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

// Collects output in blocks of a mebibyte for its Senke.
class Ausgabepuffer {
 public:
  explicit Ausgabepuffer(Senke& senke) : senke_(senke) {}
  Ausgabepuffer(const Ausgabepuffer&) = delete;
  Ausgabepuffer& operator=(const Ausgabepuffer&) = delete;
  Ausgabepuffer(Ausgabepuffer&&) = delete;
  Ausgabepuffer& operator=(Ausgabepuffer&&) = delete;
  ~Ausgabepuffer() = default;

  void schreibe(std::string_view bytes) {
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
    std::memcpy(block_.get() + belegt_, bytes.data(), bytes.size());
    belegt_ += bytes.size();
  }
  void schreibe(char zeichen) { schreibe(std::string_view(&zeichen, 1)); }
  void leere() {
    if (belegt_ > 0) {
      senke_.schreibe(std::string_view(block_.get(), belegt_));
      belegt_ = 0;
    }
  }

 private:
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

  static constexpr std::size_t kGroessterBlock = std::size_t{1} << 20U;
  Senke& senke_;
  std::unique_ptr<char[]> block_;  // not zeroed: only what was written is read
  std::size_t groesse_ = 0;
  std::size_t belegt_ = 0;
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
