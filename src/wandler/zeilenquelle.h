// SPDX-License-Identifier: MIT
// An input file read as a stream, in blocks (`Blockeingabe`), with the encoding verdict taken on
// the way; and such an input read as lines (`Zeilenquelle`: a table, an Aiken or GIFT file, an
// XML bank). A question file's records are read by `Satzquelle` (`satzquelle.h`) on the same
// block and verdict.
//
// Lines come from the catalogue's line reader (`Zeilenleser`) over each run of whole lines in the
// block, split exactly as the game splits them. Nothing is copied line by line. Memory stays at
// one block, more only for a line (or a record, or the lines a reader holds) longer than a block.
// A read error ends the input like its end and is remembered with its reason.
//
// The encoding verdict is the text layer's `Kodierungspruefung`: over the whole input when it is
// read as lines, and up to the end of the list when it is read as records, as the game takes it.
// The line of the byte that made it Windows-1252 is kept for a message, and the line of the first
// UTF-8 character, for an input that mixes both. Until the input has been read, it covers what
// has been read so far (a block at least, which is the whole of most files).
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/frage.h"
#include "catalogue/zeilenleser.h"
#include "text/ausgang.h"
#include "text/kodierung.h"

// What lines and records share: the block, its reading, and the encoding verdict on the bytes
// taken so far. Made only as a `Zeilenquelle` or a `Satzquelle`.
class Blockeingabe {
 public:
  Blockeingabe(const Blockeingabe&) = delete;
  Blockeingabe& operator=(const Blockeingabe&) = delete;
  Blockeingabe(Blockeingabe&&) = delete;
  Blockeingabe& operator=(Blockeingabe&&) = delete;

  // True once a read has met the end of the input (of the list, for records).
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }
  // The number of the line read last (of a record: its first line), counted from 1.
  [[nodiscard]] std::size_t nummer() const { return nummer_; }
  // Success, or why the input could not be read to its end.
  [[nodiscard]] const Ausgang& ausgang() const { return ausgang_; }
  // The encoding verdict on what has been read (see above).
  [[nodiscard]] Kodierungsbefund kodierung() const { return pruefung_.befund(); }
  // The line of the byte that made it Windows-1252 (0 while the verdict is not Windows-1252).
  [[nodiscard]] std::size_t kodierungszeile() const { return kodierungszeile_; }
  // The line of the first UTF-8 character (0: none). With a Windows-1252 verdict it names where
  // the input mixes the two encodings (a byte order mark says UTF-8 and stops the looking).
  [[nodiscard]] std::size_t utf8zeile() const { return utf8zeile_; }
  // Asked before each read from then on: once it says true, the input ends there, as if it had
  // no more. For a reading whose result has become void meanwhile (a question file the checker
  // has refused), so that a line of a gigabyte is not read to its end for nothing.
  void haelt(std::function<bool()> halt) { halt_ = std::move(halt); }

 protected:
  Blockeingabe(std::istream& quelle, std::size_t blockgroesse);
  ~Blockeingabe() = default;

  // Drops the first `anzahl` bytes of the block and reads on behind the rest; false when nothing
  // more came. The block grows when it is full.
  bool liesWeiter(std::size_t anzahl);
  // Takes the block's bytes up to `bis` into the encoding verdict. The reader tells how many line
  // feeds the input holds before the bytes not yet taken (a reader of lines: the lines it has
  // handed out; of records: the line feeds its walker told), for the line of a deciding byte.
  void pruefeBis(std::size_t bis, std::size_t zeilenDavor);
  // Bytes of the block up to `bis` that have no part in the verdict (what follows the list).
  void uebergeheBis(std::size_t bis) { geprueft_ = bis; }

  [[nodiscard]] const char* block() const { return block_.daten(); }
  [[nodiscard]] std::size_t gueltig() const { return gueltig_; }  // bytes read into the block
  [[nodiscard]] bool eingabeZuEnde() const { return eingabeZuEnde_; }
  // True the first time it is asked: the reading has not begun.
  bool beginne() { return !std::exchange(begonnen_, true); }
  void triffEnde() { endeGetroffen_ = true; }
  void setzeNummer(std::size_t nummer) { nummer_ = nummer; }

 private:
  static constexpr std::size_t kErsterBlock = std::size_t{64} << 10U;

  std::istream& quelle_;
  std::size_t blockgroesse_;    // the size a block grows to for a long input
  Block block_;                 // the catalogue's memory that grows, as the loader's image does
  std::size_t gueltig_ = 0;     // bytes read into block_
  std::size_t insgesamt_ = 0;   // bytes read from the input
  std::size_t geprueft_ = 0;    // bytes of block_ the verdict has taken
  bool eingabeZuEnde_ = false;  // the stream has nothing more
  bool endeGetroffen_ = false;
  Ausgang ausgang_;
  bool begonnen_ = false;
  std::size_t nummer_ = 0;
  Kodierungspruefung pruefung_;
  std::size_t kodierungszeile_ = 0;
  std::size_t utf8zeile_ = 0;
  std::string utf8rest_;  // the last bytes (up to 3) of the pieces looked through so far
  std::size_t kodierungsstelle_ = 0;  // the offset of that byte
  std::size_t genommen_ = 0;          // bytes the verdict has taken
  bool zaehlen_ = true;               // whether the verdict may still name a line
  std::function<bool()> halt_;
};

// The input as lines.
class Zeilenquelle : public Blockeingabe {
 public:
  // Blocks of 256 KiB, as a question file's records (`Satzquelle`).
  explicit Zeilenquelle(std::istream& quelle, std::size_t blockgroesse = std::size_t{1} << 18U)
      : Blockeingabe(quelle, blockgroesse) {}

  // The next line, valid until the next call. A read that meets the end of the input gives what
  // was left after the last line feed, maybe nothing, and every later read finds nothing.
  std::string_view leseZeile() {
    // Most lines lie inside the run of whole lines at hand: handed out here, without a call.
    if (imAbschnitt_) {
      const std::string_view zeile = leser_.leseZeile();
      if (!leser_.amEnde()) {
        return gibAus(zeile);
      }
      return leseAmAbschnittsende(zeile);
    }
    return leseAmAbschnittsende({});
  }
  // The lines of the run at hand not read yet, line feeds and all, as one piece (the verdict has
  // taken them): for a reader that walks several lines at once instead of asking for each. Empty
  // where no run is at hand (before the first read, after the last line of a run); the last run
  // of the input may end without a line feed.
  [[nodiscard]] std::string_view abschnittsrest() const {
    return imAbschnitt_ ? leser_.ungelesen() : std::string_view();
  }
  // Takes the first `zeilen` lines of `abschnittsrest`, its first `anzahl` bytes, which end with a
  // line feed, as read: counted and held as `leseZeile` would have done.
  void nimmZeilen(std::size_t anzahl, std::size_t zeilen);
  // The bytes of the first block, before any line is read: for telling a format by its content.
  std::string_view vorschau();
  // Keeps the lines from the next one read on where they are, one after another in the block,
  // until the next `halteAb`: `gehalten` gives their bytes, line feeds and all, up to the end of
  // the last line read. So a reader can take several lines as one text without copying them (a
  // line longer than the block makes it grow, as it does for one line).
  void halteAb() {
    halten_ = true;
    gehaltenAb_ = kNichts;
  }
  [[nodiscard]] std::string_view gehalten() const {
    return gehaltenAb_ == kNichts
               ? std::string_view()
               : std::string_view(block() + gehaltenAb_, zeilenende_ - gehaltenAb_);
  }

 private:
  static constexpr std::size_t kNichts = static_cast<std::size_t>(-1);

  // Reads until the block holds a line feed after the lines already read, or the input ends;
  // drops the lines already read first, but those held (`halteAb`), which move to the front.
  void fuelleNach();
  // A read where the run at hand has no line left (`gelesen`: what its reader gave at its end),
  // or none has begun: the last line of the input, or the first of the next run.
  std::string_view leseAmAbschnittsende(std::string_view gelesen);
  // Counts a line as read, and holds it where it stands if asked (`halteAb`).
  std::string_view gibAus(std::string_view zeile) {
    setzeNummer(nummer() + 1);
    if (halten_) {
      const auto anfang = static_cast<std::size_t>(zeile.data() - block());
      gehaltenAb_ = gehaltenAb_ == kNichts ? anfang : gehaltenAb_;
      zeilenende_ = anfang + zeile.size();
    }
    return zeile;
  }

  std::size_t ganzeZeilen_ = 0;  // one past the last line feed handed to leser_
  bool letzterAbschnitt_ = false;
  Zeilenleser leser_{std::string_view()};
  bool imAbschnitt_ = false;          // leser_ has lines left, and the verdict has taken its run
  bool halten_ = false;               // lines read are kept in the block (`halteAb`)
  std::size_t gehaltenAb_ = kNichts;  // where the first of them starts (none read yet: kNichts)
  std::size_t zeilenende_ = 0;        // where the last line read ends
};
