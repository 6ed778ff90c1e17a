// SPDX-License-Identifier: MIT
// What every writer of a format is: it writes the start of the file, then one record at a time,
// and holds back the line end after the last record until the next record or `beende`: when the
// input's last line had none, the output's has none either, so a round trip keeps every byte.
// The bytes of the texts pass unchanged; converting them (format.h: `schreibtUtf8`) and a byte
// order mark in front (`bomBeiUtf8`) are done around the writer, in wandler.cpp.
#pragma once

#include "wandler/ausgabepuffer.h"
#include "wandler/wandelfrage.h"

class Schreiber {
 public:
  explicit Schreiber(Ausgabepuffer& aus) : aus_(aus) {}
  Schreiber(const Schreiber&) = delete;
  Schreiber& operator=(const Schreiber&) = delete;
  Schreiber(Schreiber&&) = delete;
  Schreiber& operator=(Schreiber&&) = delete;
  virtual ~Schreiber() = default;

  // Writes the start of the file (a table's header row).
  virtual void beginne() {}
  // Writes one record, all but its last line end. Only records the format's `traegt` allows come
  // here.
  void schreibe(const Wandelfrage& satz) {
    if (offen_) {
      schreibeZwischenraum();
    }
    schreibeSatz(satz);
    offen_ = true;
  }
  // Writes the held-back line end, unless `ohneZeilenende`, and the end of the file.
  void beende(bool ohneZeilenende) {
    if (offen_ && !ohneZeilenende) {
      schreibeZeilenende();
    }
    schreibeSchluss(ohneZeilenende);
    aus_.leere();
  }

 protected:
  virtual void schreibeSatz(const Wandelfrage& satz) = 0;
  virtual void schreibeZeilenende() = 0;
  // What stands between two records: the held-back line end, and for some formats a blank line.
  virtual void schreibeZwischenraum() { schreibeZeilenende(); }
  // What closes the file after the last record and its line end (a worksheet's answer key and
  // closing tags; XML's closing tag, which takes the place of the line end it lacks).
  virtual void schreibeSchluss(bool /*ohneZeilenende*/) {}
  Ausgabepuffer& aus() { return aus_; }

 private:
  Ausgabepuffer& aus_;
  bool offen_ = false;
};
