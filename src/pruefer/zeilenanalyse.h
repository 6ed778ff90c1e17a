// SPDX-License-Identifier: MIT
// How the checker reads a question file: in blocks, line by line as the game splits them, each
// line's bytes looked at once by the scanner (`zeilenblick.h`), unremarkable records passed in
// bulk (`satzlauf.h`), and of each line only what a finding needs kept.
//
// A line feed ends a line, and a carriage return right before it belongs to the line end, as in
// the game; every line feed found is told to the catalogue's record walker, which decides where
// records start and where the list ends. The encoding verdict is the text layer's
// `Kodierungspruefung`, given the bytes of the list as the reading passes them. Memory does not
// grow with a line or the file: a line stays where it is in the buffer until the next one is
// read; a line cut by the end of the buffer is moved to its front, whole, before the next block
// is read behind it. Only a line longer than that (64 KiB) is looked at in pieces of up to the
// buffer's size, of which its start and the stretches that quotes need are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "catalogue/satzsucher.h"
#include "pruefer/satzlauf.h"
#include "pruefer/wiederlesbar.h"
#include "pruefer/zeilenblick.h"
#include "text/kodierung.h"

namespace pruefer {

// Whether the reading goes on, or must start over (the verdict, taken on the way, turned out to
// be Windows-1252 while the report was made for UTF-8: a reader with a provisional verdict), or
// has failed (the source's `ausgang()` says why).
enum class Lesestand { weiter, neubeginn, gescheitert };

// Reads the lines of one input, from its start.
//
// Order of calls, per record, from the first line on:
//   1. `listeZuEnde()`, only at a record's start: whether the game stops here. If so, call
//      `liesNach` once, and read no more lines.
//   2. Otherwise `lese` for each of its six lines, in order; after each, `halteFest` for that
//      line if a finding will quote it, before the next `lese`.
//   3. Between records (at a record's start) `nimmUnauffaelligeSaetze` may pass any number of
//      records at once.
// After any call, the constructor too, `stand()` may have turned from `weiter`: then every further
// read finds nothing (`lese` gives a line that is not there, `listeZuEnde` is true, the others do
// nothing). At `neubeginn` the input must be read again from its start by a new reader made with
// `endbefund()`; at `gescheitert` the source failed, and what was read of the line or record at
// hand is not to be reported.
class Zeilenanalyse {
 public:
  // With a verdict known beforehand (`befund`), or, without one (null), with a provisional one:
  // UTF-8, as most files are, unless the input starts with a byte order mark. The source must
  // stand at the start of the input and outlive this.
  Zeilenanalyse(Blockquelle& quelle, const Kodierungsbefund* befund);
  ~Zeilenanalyse();
  Zeilenanalyse(const Zeilenanalyse&) = delete;
  Zeilenanalyse& operator=(const Zeilenanalyse&) = delete;

  // Reads the next line into `zeile` (numbered from 1). Once a read has met the end of the input,
  // every further one gives a line that is not `vorhanden`. What `zeile` points into stays valid
  // until the next call of `lese`.
  void lese(Zeile& zeile);

  // Keeps in `zeile`, the line `lese` has just given, what its quotes need (its start, the
  // stretches at its places), which until then is only in the buffer. Anything else: nothing.
  void halteFest(const Zeile& zeile);

  // At a record's start: whether the list has ended there. The record walker decides, reading
  // as many bytes as it needs.
  bool listeZuEnde();

  // Once `listeZuEnde()` was true: takes the list's bytes into the encoding verdict, and gives
  // what follows, from the empty question line on, to `nachlese`, up to the end of the input.
  void liesNach(Nachlese& nachlese);

  // At a record's start: passes the records already in the buffer that give nothing to report
  // (see satzlauf.h), one after another, and returns how many; `gelesen()` counts their lines.
  // It stops before the first other record, which is then read line by line.
  std::size_t nimmUnauffaelligeSaetze();

  [[nodiscard]] Lesestand stand() const { return stand_; }
  // The encoding verdict taken on the way, over the list read so far; once the list has ended,
  // or the reading must start over, the verdict of the input.
  [[nodiscard]] Kodierungsbefund endbefund() const { return pruefung_.befund(); }
  [[nodiscard]] bool vorlaeufig() const { return vorlaeufig_; }
  // The verdict the lines are read with; with a provisional one, the first byte outside ASCII
  // the lines showed is its `entscheidend`.
  [[nodiscard]] const Kodierungsbefund& befund() const { return blick_.befund(); }
  // With a provisional verdict: a byte outside ASCII has been seen, from where the report must
  // wait for the verdict of the list.
  [[nodiscard]] bool fremdGesehen() const { return vorlaeufig_ && blick_.fremdGesehen(); }
  [[nodiscard]] std::size_t fremdAb() const { return befund().entscheidend; }
  [[nodiscard]] bool dateiLeer() const { return basis_ + ende_ == 0 && quelleLeer_; }
  [[nodiscard]] std::size_t gelesen() const { return gelesen_; }
  // The buffer's size, for a test of how much memory a small file costs.
  [[nodiscard]] std::size_t kapazitaet() const { return kapazitaet_; }

 private:
  bool leseBisZeilenende();
  void schaueLetztes(const char* anfang, const char* ende);
  bool fuelleNach();
  void pruefeQuelle();
  void fuettere(std::uint64_t bis);

  Blockquelle& quelle_;
  bool vorlaeufig_;  // the verdict is provisional, taken on the way
  Zeilenblick blick_;
  KeineAnfaenge keineAnfaenge_;
  Satzfinder sucher_{keineAnfaenge_};
  Kodierungspruefung pruefung_;
  Lesestand stand_ = Lesestand::weiter;
  std::uint64_t gefuettert_ = 0;  // the bytes up to here are in the verdict
  std::unique_ptr<char[]> puffer_;
  std::size_t kapazitaet_;   // of the buffer, eight bytes past the room for a read included
  std::uint64_t basis_ = 0;  // where in the input the buffer starts
  std::size_t pos_ = 0;      // where the line at hand starts (the part not yet taken)
  std::size_t such_ = 0;     // where the search for its line feed goes on
  std::size_t ende_ = 0;     // the end of the bytes in the buffer
  bool quelleLeer_ = false;
  bool amEnde_ = false;
  std::size_t gelesen_ = 0;
  Zeile* zeile_ = nullptr;
  // The last piece of the line just read, still in the buffer, and where it starts in the line.
  const char* letzte_ = nullptr;
  const char* letztesEnde_ = nullptr;
  std::uint64_t letzteStelle_ = 0;
};

}  // namespace pruefer
