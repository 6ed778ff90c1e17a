// SPDX-License-Identifier: MIT
// The converter's input as a stream that can start over from its first byte.
//
// Which format an input is may only show in its first bytes, read before, so every input is read
// through this: a file seeks back, a pipe's bytes are kept as they pass (`pruefer::Wiederholbar`)
// until `vergiss` says that it is read only once. A question file on a pipe is read twice: first
// by the checker (`pruefer/pruefung.h`), whose findings are the conversion's, then as records (a
// regular file gets a second opening for the checker instead, see `Meldungen`).
//
// A failed reading ends the stream like its end and is kept (`ausgang`), with its step.
#pragma once

#include <array>
#include <istream>
#include <streambuf>

#include "pruefer/wiederlesbar.h"

class Wiederholstrom : public std::istream {
 public:
  explicit Wiederholstrom(std::istream& roh);
  Wiederholstrom(const Wiederholstrom&) = delete;
  Wiederholstrom& operator=(const Wiederholstrom&) = delete;
  Wiederholstrom(Wiederholstrom&&) = delete;
  Wiederholstrom& operator=(Wiederholstrom&&) = delete;
  ~Wiederholstrom() override = default;

  // Back to the first byte, for the stream and for `quelle`; returns `ausgang()`.
  const Ausgang& vonVorn();
  // The input will not start over: it is read on from here, and nothing more of it is kept.
  void vergiss() { wiederholbar_.vergiss(); }
  // The bytes themselves, for a reader of blocks (the checker); only right after `vonVorn`.
  pruefer::Wiederholbar& quelle() { return wiederholbar_; }
  // Success, or why the reading failed.
  [[nodiscard]] const Ausgang& ausgang() const { return wiederholbar_.ausgang(); }

 private:
  class Puffer : public std::streambuf {
   public:
    explicit Puffer(pruefer::Wiederholbar& quelle) : quelle_(quelle) {}
    void leere() { setg(nullptr, nullptr, nullptr); }

   protected:
    int_type underflow() override;
    std::streamsize xsgetn(char_type* ziel, std::streamsize anzahl) override;

   private:
    std::size_t hole(char* ziel, std::size_t groesse);

    pruefer::Wiederholbar& quelle_;
    std::array<char, 4096> zeichen_{};
  };

  pruefer::Wiederholbar wiederholbar_;
  Puffer puffer_{wiederholbar_};
};
