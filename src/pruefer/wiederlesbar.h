// SPDX-License-Identifier: MIT
// Where the checker's bytes come from: a source read block by block, and one that can be read
// once more from its start, a file or a pipe.
//
// The checker takes the encoding verdict while it reads; when the verdict turns out not to be the
// one the report was made with, it reads the input again. A file is simply read again; a pipe
// cannot be, so its bytes are kept as they pass: the first MiB in memory, the rest in a temporary
// file (`ordnerFuerTemporaeres`), which a small pipe thus never needs.
//
// A failure ends the reading like the end of the input and is kept, as an `Ausgang` of the input
// with its step (`lesen`; for a pipe's temporary file `anlegen` or `behalten` with its folder),
// for the caller to tell.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ios>
#include <iosfwd>
#include <memory>
#include <string>

#include "text/ausgang.h"

namespace pruefer {

// Bytes block by block; a read error is told apart from the end.
class Blockquelle {
 public:
  Blockquelle() = default;
  Blockquelle(const Blockquelle&) = delete;
  Blockquelle& operator=(const Blockquelle&) = delete;
  virtual ~Blockquelle() = default;
  // Reads up to `groesse` bytes into `ziel` and returns how many; 0 only at the end of the input
  // or once the reading has failed, and from then on.
  virtual std::size_t lies(char* ziel, std::size_t groesse) = 0;
  // Why the reading stopped, once it has failed; until then success.
  [[nodiscard]] virtual const Ausgang& ausgang() const = 0;
};

// A stream (a file or a pipe) as a Blockquelle that can start over once, or, made `oft`, as
// often as it is asked (a pipe's bytes are then kept to the end, for every new start).
//
// Order of calls: any number of `lies`, then at most one `vonVorn` (`oft`: any number, each
// followed by `lies` again), then `lies` again, which gives the input once more from its first
// byte (the stream's position when this was made) to its end. `vergiss` ends the keeping: no
// `vonVorn` may follow. The stream must outlive this and must not be read by anyone else
// meanwhile.
class Wiederholbar : public Blockquelle {
 public:
  explicit Wiederholbar(std::istream& strom, bool oft = false);
  ~Wiederholbar() override;

  std::size_t lies(char* ziel, std::size_t groesse) override;
  [[nodiscard]] const Ausgang& ausgang() const override { return ausgang_; }

  // Starts again from the beginning: once, or, made `oft`, as often as asked. Returns
  // `ausgang()`: a failure when the reading had failed before, the stream cannot seek back, or
  // the temporary file cannot be read back.
  const Ausgang& vonVorn();
  // The input will not be read again: what is kept is let go, and nothing more is kept.
  void vergiss();

 private:
  struct Schliesser {
    void operator()(std::FILE* datei) const { std::fclose(datei); }
  };

  std::size_t liesStrom(char* ziel, std::size_t groesse);
  // False when the bytes could not be kept.
  bool behalte(const char* bytes, std::size_t anzahl);
  // Keeps the failure and returns 0, the count of a read that failed.
  std::size_t scheitere(Ausgang::Schritt schritt, int fehlernummer);

  std::istream& strom_;
  std::streampos anfang_;
  bool rohr_;                                     // cannot seek: what is read is kept
  bool oft_;                                      // for any number of new starts
  std::string kopie_;                             // the first bytes of a pipe
  std::size_t ausKopie_ = 0;                      // read again from it so far
  std::unique_ptr<std::FILE, Schliesser> spule_;  // the rest
  bool wieder_ = false;                           // reading again what was kept
  bool behalten_ = false;                         // all that was read before the new start is kept
  Ausgang ausgang_;
};

}  // namespace pruefer
