// SPDX-License-Identifier: MIT
// Where the checker's bytes come from: a source read block by block, and one that can be read
// once more from its start, a file or a pipe.
//
// The checker takes the encoding verdict while it reads; when the verdict turns out not to be the
// one the report was made with, it reads the input again. A file is simply read again; a pipe
// cannot be, so its bytes are kept as they pass: the first MiB in memory, the rest in a temporary
// file (`ordnerFuerTemporaeres`), which a small pipe thus never needs.
//
// A failure is thrown as `Lesefehler`: the reading cannot go on, and the caller names the step.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ios>
#include <iosfwd>
#include <memory>
#include <string>

namespace pruefer {

// Why the reading stopped: the reason (an errno value) and the step it failed in.
struct Lesefehler {
  enum class Schritt {
    lesen,     // reading the input itself
    anlegen,   // making the temporary file for a pipe's bytes
    behalten,  // writing to or reading back from that file
  };
  int fehlernummer;
  Schritt schritt = Schritt::lesen;
  std::string ordner;  // the temporary file's folder, for the last two steps
};

// Bytes block by block; a read error is told apart from the end.
class Blockquelle {
 public:
  Blockquelle() = default;
  Blockquelle(const Blockquelle&) = delete;
  Blockquelle& operator=(const Blockquelle&) = delete;
  virtual ~Blockquelle() = default;
  // Reads up to `groesse` bytes into `ziel` and returns how many; 0 only at the end of the
  // input, and from then on. Throws Lesefehler.
  virtual std::size_t lies(char* ziel, std::size_t groesse) = 0;
};

// A stream (a file or a pipe) as a Blockquelle that can start over once.
//
// Order of calls: any number of `lies`, then at most one `vonVorn`, then `lies` again, which
// gives the input once more from its first byte (the stream's position when this was made) to
// its end. The stream must outlive this and must not be read by anyone else meanwhile.
class Wiederholbar : public Blockquelle {
 public:
  explicit Wiederholbar(std::istream& strom);
  ~Wiederholbar() override;

  std::size_t lies(char* ziel, std::size_t groesse) override;

  // Starts again from the beginning; once only. Throws Lesefehler when the stream cannot seek
  // back, or the temporary file cannot be read back.
  void vonVorn();

 private:
  struct Schliesser {
    void operator()(std::FILE* datei) const { std::fclose(datei); }
  };

  std::size_t liesStrom(char* ziel, std::size_t groesse);
  void behalte(const char* bytes, std::size_t anzahl);
  [[noreturn]] static void scheitere(Lesefehler::Schritt schritt, int fehlernummer);

  std::istream& strom_;
  std::streampos anfang_;
  bool rohr_;                                     // cannot seek: what is read is kept
  std::string kopie_;                             // the first bytes of a pipe
  std::size_t ausKopie_ = 0;                      // read again from it so far
  std::unique_ptr<std::FILE, Schliesser> spule_;  // the rest
  bool wieder_ = false;                           // reading again what was kept
  bool behalten_ = false;                         // all that was read before the new start is kept
};

}  // namespace pruefer
