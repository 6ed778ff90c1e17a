// SPDX-License-Identifier: MIT
// Findings of a conversion, one a line as compilers write them: `DATEI:ZEILE: Fehler: TEXT`
// (also `Warnung` and `Hinweis`), written as they are found, and the converter's other messages.
// The line and its words are the checker's, from `catalogue/befunde.h`.
//
// Every text quoted from the input and every file name goes through the text layer's quote
// writer (`zitiere`), so no byte of an input or a name can act on a terminal: a Windows-1252
// file's letters show as their characters, controls, invisible and direction characters as
// escapes such as `\r`, `\x1B` or `\u202E`, bytes that are no character as `\xF6`. Texts of the
// input are read in the input's encoding as decided so far. Everything is written through a
// display (`Anzeige`): characters of the terminal's set on a terminal, UTF-16 on a Windows
// console, UTF-8 into a pipe or a file.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <iosfwd>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "catalogue/befunde.h"
#include "text/anzeige.h"
#include "text/ausgang.h"

class Blockeingabe;
namespace pruefer {
class Wiederholbar;
}

class Meldungen {
 public:
  Meldungen(std::ostream& aus, std::string_view datei, const Anzeige& anzeige = Anzeige());
  Meldungen(const Meldungen&) = delete;
  Meldungen& operator=(const Meldungen&) = delete;
  Meldungen(Meldungen&&) = delete;
  Meldungen& operator=(Meldungen&&) = delete;
  // Waits for the checker's thread, if one still runs.
  ~Meldungen();

  void fehler(std::size_t zeile, std::string_view text) {
    if (sagt()) {
      ++fehler_;
      melde(zeile, Befundart::fehler, text);
    }
  }
  void warnung(std::size_t zeile, std::string_view text) {
    if (sagt()) {
      melde(zeile, Befundart::warnung, text);
    }
  }
  void hinweis(std::size_t zeile, std::string_view text) {
    if (sagt()) {
      melde(zeile, Befundart::hinweis, text);
    }
  }
  // A message of the converter's own, one line, through the display.
  void schreibe(std::string_view zeile);
  // The checker's findings on `quelle`, a question file read from its start, as this file's own:
  // the same lines, and its `Fehler` counted. A failed reading ends them (`quelle.ausgang()`).
  void uebernimmBefunde(pruefer::Wiederholbar& quelle);
  // The same, on `datei`, a second opening of the input file, in a thread of its own while the
  // records are converted from the first. Every message waits for them (`warteAufBefunde`), so
  // that they come first, as if read before; once they hold a `Fehler`, or their reading failed,
  // the conversion is refused, so its own findings are neither said nor counted from then on.
  // False when no thread could be started: then `datei` was not read.
  bool uebernimmBefundeNebenher(std::unique_ptr<std::istream> datei);
  // Waits for the findings of `uebernimmBefundeNebenher`, if there are any still to come, and
  // returns how their reading ended (success when there was none). A failure of the thread (out
  // of memory) is thrown here, once.
  const Ausgang& warteAufBefunde();

  // Errors decide whether anything is written; warnings and hints only inform. The checker's
  // from a thread count once they are in (`warteAufBefunde`).
  [[nodiscard]] std::size_t fehler() const { return fehler_; }
  // Whether the checker's findings from its thread refused the file.
  [[nodiscard]] bool verworfen() const { return verworfen_; }
  // The same, asked while converting: once the thread is done, its findings are taken in, so
  // that a conversion the file's refusal makes void can stop early.
  bool istVerworfen() {
    if (nebenFertig_.load(std::memory_order_acquire)) {
      warteAufBefunde();
    }
    return verworfen_;
  }

  // Texts of the input are quoted in the encoding `quelle` has found; before it is given, and
  // for a text of no file, in the text's own.
  void zitiereNach(const Blockeingabe& quelle) { quelle_ = &quelle; }
  // A text of the input in double quotes, made visible, for a message.
  [[nodiscard]] std::string zitat(std::string_view text) const;

 private:
  void melde(std::size_t zeile, Befundart art, std::string_view text);
  // Whether a finding of the conversion is said, after the checker's have come in.
  bool sagt() {
    warteAufBefunde();
    return !verworfen_;
  }

  std::ostream& aus_;
  std::string datei_;
  Anzeige anzeige_;
  const Blockeingabe* quelle_ = nullptr;
  std::size_t fehler_ = 0;
  // The checker's thread and what it leaves for this one, read only after the join.
  std::unique_ptr<std::istream> zweite_;
  std::thread pruefung_;
  std::size_t nebenFehler_ = 0;
  Ausgang nebenAusgang_;
  std::exception_ptr nebenAusnahme_;
  bool verworfen_ = false;                // the checker refused the file: the conversion is void
  std::atomic<bool> nebenFertig_{false};  // the thread has left its results
};
