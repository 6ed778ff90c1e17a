// SPDX-License-Identifier: MIT
// An input file read as a stream, in blocks: as lines (a table, an Aiken file) or as the records
// of a question file, split exactly as the game splits them.
//
// Lines come from the catalogue's line reader (`Zeilenleser`) over each run of whole lines in
// the block; records from the catalogue's record walker (`Satzsucher`, `zerlegeSatz`), which also
// says where the list ends. Nothing is copied line by line. Memory stays at one block, more only
// for a line (or a record, or the lines a reader holds) longer than a block. A read error ends the
// input like its end and is remembered with its reason.
//
// The encoding verdict is taken on the way, by the text layer's `Kodierungspruefung`: over the
// whole input when it is read as lines, and up to the end of the list when it is read as records,
// as the game takes it. The line of the byte that made it Windows-1252 is kept for a message. Until
// the input has been read, it covers what has been read so far (a block at least, which is the
// whole of most files).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/satzsucher.h"
#include "catalogue/zeilenleser.h"
#include "text/kodierung.h"

class Zeilenquelle {
 public:
  explicit Zeilenquelle(std::istream& quelle, std::size_t blockgroesse = std::size_t{1} << 20U);

  // The next line, valid until the next call. A read that meets the end of the input gives what
  // was left after the last line feed, maybe nothing, and every later read finds nothing.
  std::string_view leseZeile();
  // True once a read has met the end of the input.
  [[nodiscard]] bool amEnde() const { return endeGetroffen_; }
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
               : std::string_view(block_.get() + gehaltenAb_, zeilenende_ - gehaltenAb_);
  }
  // The number of the line read last (of a record: its first line), counted from 1.
  [[nodiscard]] std::size_t nummer() const { return nummer_; }

  // The next record of a question file, its lines valid until the next call; false once the list
  // has ended. Not to be mixed with `leseZeile`.
  bool leseSatz(Satzzeilen& satz);
  // Once `leseSatz` has returned false: whether an empty question line ended the list, and what
  // followed it (the rest of the input is read for this).
  [[nodiscard]] bool listeEndetLeer() const { return sucher_.leereZeile(); }
  [[nodiscard]] const Nachlese& nachlese() const { return nachlese_; }

  // True when the input could not be read to its end; `fehlernummer` then holds why (errno).
  [[nodiscard]] bool lesefehler() const { return lesefehler_; }
  [[nodiscard]] int fehlernummer() const { return fehlernummer_; }
  // The bytes of the first block, before any line is read: for telling a format by its content.
  std::string_view vorschau();
  // The encoding verdict on what has been read (see above).
  [[nodiscard]] Kodierungsbefund kodierung() const { return pruefung_.befund(); }
  // The line of the byte that made it Windows-1252 (0 while the verdict is not Windows-1252).
  [[nodiscard]] std::size_t kodierungszeile() const { return kodierungszeile_; }
  // The line of the first UTF-8 character (0: none). With a Windows-1252 verdict it names where
  // the input mixes the two encodings (a byte order mark says UTF-8 and stops the looking).
  [[nodiscard]] std::size_t utf8zeile() const { return utf8zeile_; }

 private:
  // Where the record walker puts the starts it finds: the records still to be handed out.
  struct Anfaenge {
    std::vector<std::size_t> werte;
    void push_back(std::size_t anfang) { werte.push_back(anfang); }
  };

  void fuelleNach();
  // Drops the first `anzahl` bytes of the block and reads on behind the rest; false when nothing
  // more came. The block grows when it is full.
  bool liesWeiter(std::size_t anzahl);
  // Takes the block's bytes up to `bis` into the encoding verdict.
  void pruefeBis(std::size_t bis);
  void leseNachlese();

  static constexpr std::size_t kErsterBlock = std::size_t{64} << 10U;
  static constexpr std::size_t kNichts = static_cast<std::size_t>(-1);

  std::istream& quelle_;
  std::size_t blockgroesse_;  // the size a block grows to for a long input
  std::size_t kapazitaet_;
  struct Freigabe {
    void operator()(char* block) const { std::free(block); }
  };
  std::unique_ptr<char, Freigabe> block_;  // from malloc: it grows by realloc
  std::size_t gueltig_ = 0;                // bytes read into block_
  std::size_t insgesamt_ = 0;              // bytes read from the input
  std::size_t ganzeZeilen_ = 0;            // one past the last line feed handed to leser_
  std::size_t geprueft_ = 0;               // bytes of block_ the verdict has taken
  bool eingabeZuEnde_ = false;             // the stream has nothing more
  bool letzterAbschnitt_ = false;
  bool endeGetroffen_ = false;
  bool lesefehler_ = false;
  int fehlernummer_ = 0;
  bool begonnen_ = false;
  std::size_t nummer_ = 0;
  bool halten_ = false;               // lines read are kept in the block (`halteAb`)
  std::size_t gehaltenAb_ = kNichts;  // where the first of them starts (none read yet: kNichts)
  std::size_t zeilenende_ = 0;        // where the last line read ends
  Zeilenleser leser_{std::string_view()};
  Kodierungspruefung pruefung_;
  // Line feeds among the bytes the verdict has taken, counted while it may still turn to
  // Windows-1252, for the line that turned it.
  std::size_t zeilenvorschuebe_ = 0;
  std::size_t kodierungszeile_ = 0;
  std::size_t utf8zeile_ = 0;
  std::string utf8rest_;  // the last bytes (up to 3) of the pieces looked through so far
  std::size_t kodierungsstelle_ = 0;  // the offset of that byte
  std::size_t genommen_ = 0;          // bytes the verdict has taken
  bool zaehlen_ = true;
  Anfaenge anfaenge_;
  std::size_t naechster_ = 0;  // the first start in anfaenge_ not handed out
  Satzsucher<Anfaenge> sucher_{anfaenge_};
  Nachlese nachlese_;
};
