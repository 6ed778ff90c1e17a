// SPDX-License-Identifier: MIT
// How every layer tells how a step on a file ended: `Ausgang`, success or a failure with its
// reason (an errno value, or a kind the system has no number for) and its context (whether the
// input or the output failed, in which step, and for a temporary file its folder).
//
// A failure is a value, handed up to where a program can say it: no layer below the tools writes
// a message or a program's name. Only running out of memory is thrown (std::bad_alloc), as the
// one failure a caller cannot go on from; the loader and the checker's `main` turn it into an
// `Ausgang` where they catch it, the converter into a message of its own.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "text/ausgabe.h"

class Ausgang {
 public:
  // The step that failed.
  enum class Schritt {
    oeffnen,     // opening the input
    lesen,       // reading it
    anlegen,     // making a temporary file (beside the output, or in `ordner()`)
    behalten,    // writing to a temporary file or reading it back
    schreiben,   // writing the output
    umbenennen,  // putting the output in place under its name
  };
  // What failed, beside the system's reasons.
  enum class Art { keine, system, keineRegulaereDatei, zuWenigSpeicher };

  // Success.
  Ausgang() = default;
  // A failed call of the system in `schritt`, for the input (`Vorgang::lesen`: also the
  // temporary file that keeps a pipe's bytes) or the output (`Vorgang::schreiben`).
  static Ausgang systemfehler(Vorgang vorgang, Schritt schritt, int fehlernummer);
  // Opened, but neither a regular file nor a pipe (a folder is EISDIR, a system's reason).
  static Ausgang keineRegulaereDatei();
  static Ausgang zuWenigSpeicher(Vorgang vorgang);
  // The same failure in a temporary file in `ordner` (as the system names the folder).
  [[nodiscard]] Ausgang imOrdner(std::string ordner) const;

  [[nodiscard]] bool gut() const { return art_ == Art::keine; }
  [[nodiscard]] Art art() const { return art_; }
  [[nodiscard]] Vorgang vorgang() const { return vorgang_; }
  [[nodiscard]] Schritt schritt() const { return schritt_; }
  // The errno value of a system's failure, else 0.
  [[nodiscard]] int fehlernummer() const { return fehlernummer_; }
  [[nodiscard]] const std::string& ordner() const { return ordner_; }

  // The reason alone, in the words of the one table (`beschreibeFehler`): "nicht gefunden", ...
  [[nodiscard]] std::string grund() const;
  // What follows "Datei 'NAME' " in a message: "kann nicht gelesen werden: GRUND",
  // "kann nicht geschrieben werden: GRUND", "ist zu gross"; for a temporary file with its folder,
  // quoted: for the input's "kann nicht geprueft werden: im Ordner 'ORDNER' kann keine temporaere
  // Datei fuer den zweiten Durchgang angelegt werden: GRUND" or "... die temporaere Datei im Ordner
  // 'ORDNER' kann nicht geschrieben oder gelesen werden: GRUND", for the output's the same after
  // "kann nicht geschrieben werden: ", without the second reading. Empty for success.
  [[nodiscard]] std::string beschreibe() const;
  // "Datei 'GENANNT' " and `beschreibe()`; `genannt` is the name as quoted (`zitiereName`).
  [[nodiscard]] std::string ueberDatei(const std::string& genannt) const;

 private:
  Art art_ = Art::keine;
  Vorgang vorgang_ = Vorgang::lesen;
  Schritt schritt_ = Schritt::lesen;
  int fehlernummer_ = 0;
  std::string ordner_;
};

// Reads up to `groesse` bytes of `quelle` into `ziel`, as `std::istream::read` does (fewer only at
// the end of the input, which sets eofbit and failbit), and sets `gelesen` to how many came. A
// read the system refused sets badbit and is told with its reason (step `lesen` of the input),
// whether the stream's buffer threw it or left it in errno.
Ausgang liesBlock(std::istream& quelle, char* ziel, std::size_t groesse, std::size_t& gelesen);
