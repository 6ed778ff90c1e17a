// SPDX-License-Identifier: MIT
// Writers of the formats (GIFT's is in gift_schreiber.h, XML's in xml.h).
//
// - Question file: six lines a record, LF (or CR LF) line ends.
// - Table: a header row `Frage;Antwort 1;Antwort 2;Antwort 3;Antwort 4;Loesung`, then one row a
//   question, CR LF line ends; a cell is quoted when it holds the delimiter, `;`, `,`, a TAB, a
//   quote (doubled inside), a CR or LF, or starts or ends with a blank, so that no spreadsheet
//   program's import options can split or trim it. The solution cell is the number line's text.
// - Aiken: question line, `A) ` to `D) `, `ANSWER: X`, a blank line between questions, LF.
// The line end after the last record is held back until the next record or `beende`: when the
// input's last line had none, the output's has none either, so a round trip keeps every byte.
// A table's byte order mark is not written here (see wandler.h).
#pragma once

#include <memory>
#include <string_view>

#include "wandler/ausgabepuffer.h"
#include "wandler/format.h"
#include "wandler/satz.h"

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
  // Writes one record, all but its last line end. The solution's `wert` must be 1 to 4 for Aiken.
  void schreibe(const Satz& satz) {
    if (offen_) {
      schreibeZwischenraum();
    }
    schreibeSatz(satz);
    offen_ = true;
  }
  // Writes the held-back line end, unless `ohneZeilenende`, and what closes the file.
  void beende(bool ohneZeilenende) {
    schreibeSchluss(offen_, ohneZeilenende);
    aus_.leere();
  }

 protected:
  virtual void schreibeSatz(const Satz& satz) = 0;
  virtual void schreibeZeilenende() = 0;
  // What stands between two records: the held-back line end, and for Aiken a blank line.
  virtual void schreibeZwischenraum() { schreibeZeilenende(); }
  // What follows the last record (`offen`: there was one): its held-back line end (and for XML
  // the closing tag, also without a record).
  virtual void schreibeSchluss(bool offen, bool ohneZeilenende) {
    if (offen && !ohneZeilenende) {
      schreibeZeilenende();
    }
  }
  Ausgabepuffer& aus() { return aus_; }

 private:
  Ausgabepuffer& aus_;
  bool offen_ = false;
};

// `trenner`: a table's delimiter. `crlf`: a question file's or GIFT's line ends. `quelle`: the
// input's name, for GIFT's first line.
std::unique_ptr<Schreiber> erzeugeSchreiber(Format format, Ausgabepuffer& aus, char trenner,
                                            bool crlf, std::string_view quelle = "-");
