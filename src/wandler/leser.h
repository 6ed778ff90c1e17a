// SPDX-License-Identifier: MIT
// What every reader of a format is: it gives one `Wandelfrage` at a time (from the input's lines, a
// `Zeilenformatleser`, or from a question file's records), names every row or record that cannot
// become a question as an error with its line, and skips it. A question file's reader hands on
// every record as the game loads it: the checker has named what is wrong with them.
// A question of a kind the game cannot ask (the format's reader says which) is an error too, or,
// with `--auslassen`, named in a `Hinweis` and left out: that choice is made here, once.
// A byte order mark at the start of the input is not part of the first text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "wandler/format.h"
#include "wandler/meldungen.h"
#include "wandler/wandelfrage.h"
#include "wandler/zeilenquelle.h"

// What the error about a question the game cannot ask adds, where a format has no more to say.
constexpr std::string_view kNurVierAntworten =
    "; das Spiel stellt nur Fragen mit vier Antworten, von denen genau eine richtig ist "
    "(--auslassen laesst solche aus)";

class Leser {
 public:
  Leser(Meldungen& meldungen, bool auslassen) : meldungen_(meldungen), auslassen_(auslassen) {}
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;
  Leser(Leser&&) = delete;
  Leser& operator=(Leser&&) = delete;
  virtual ~Leser() = default;
  // The next good record; false at the end of the input (or of the list).
  virtual bool naechster(Wandelfrage& satz) = 0;
  // How many questions were left out.
  [[nodiscard]] std::size_t ausgelassen() const { return ausgelassen_; }

 protected:
  // A question at `zeile` the game cannot ask because of `grund`: left out with a `Hinweis`
  // under `--auslassen`, else an error (`grund`, then `zusatz`). True when it was left out.
  bool lasseAusOderMelde(std::size_t zeile, const std::string& grund,
                         std::string_view zusatz = {}) {
    if (auslassen_) {
      meldungen_.hinweis(zeile, "Frage ausgelassen: " + grund);
      ++ausgelassen_;
      return true;
    }
    meldungen_.fehler(zeile, grund + std::string(zusatz));
    return false;
  }
  [[nodiscard]] bool auslassen() const { return auslassen_; }
  Meldungen& meldungen() { return meldungen_; }

 private:
  Meldungen& meldungen_;
  bool auslassen_;
  std::size_t ausgelassen_ = 0;
};

// A reader of a format read line by line.
class Zeilenformatleser : public Leser {
 public:
  explicit Zeilenformatleser(const Leseauftrag& auftrag)
      : Leser(auftrag.meldungen, auftrag.auslassen), quelle_(auftrag.quelle) {}

 protected:
  Zeilenquelle& quelle() { return quelle_; }

 private:
  Zeilenquelle& quelle_;
};
