// SPDX-License-Identifier: MIT
// A question file read as a stream of records, split exactly as the game splits them: the
// catalogue's record walker (`Satzsucher`) finds where each record starts, where its lines end
// and where the list ends, on the block of a `Blockeingabe` (`zeilenquelle.h`). The encoding
// verdict covers the bytes up to the end of the list, as the game takes it; what follows the list
// is read only to be counted (`Nachlese`).
#pragma once

#include <cstddef>
#include <istream>
#include <vector>

#include "catalogue/satzsucher.h"
#include "wandler/zeilenquelle.h"

class Satzquelle : public Blockeingabe {
 public:
  // Blocks of 256 KiB: see `Ausgabepuffer`.
  explicit Satzquelle(std::istream& quelle, std::size_t blockgroesse = std::size_t{1} << 18U)
      : Blockeingabe(quelle, blockgroesse) {}

  // The next record, its lines valid until the next call; false once the list has ended.
  // `nummer()` is then the number of its first line.
  bool leseSatz(Satzzeilen& satz);
  // Once `leseSatz` has returned false: whether an empty question line ended the list, and what
  // followed it (the rest of the input is read for this).
  [[nodiscard]] bool listeEndetLeer() const { return sucher_.leereZeile(); }
  [[nodiscard]] const Nachlese& nachlese() const { return nachlese_; }

 private:
  // Where the record walker puts the starts it finds, and the line feeds of those records (of a
  // record cut short by the end of the input none): the records still to be handed out.
  struct Anfaenge {
    std::vector<std::size_t> werte;
    std::vector<Zeilenenden> enden;
    void push_back(std::size_t anfang) { werte.push_back(anfang); }
    void zeilenenden(const Zeilenenden& stellen) { enden.push_back(stellen); }
  };

  void suche();
  // The record at `naechster_`, which is whole, into its lines.
  void zerlege(Satzzeilen& satz) const;
  // The block's first `frei` bytes will go: the records handed out are forgotten, the offsets of
  // the others move down.
  void vergiss(std::size_t frei);
  void leseNachlese();

  Anfaenge anfaenge_;
  std::size_t naechster_ = 0;         // the first start in anfaenge_ not handed out
  std::size_t vergesseneSaetze_ = 0;  // records forgotten that had their six line feeds
  Satzsucher<Anfaenge> sucher_{anfaenge_};
  Nachlese nachlese_;
};
