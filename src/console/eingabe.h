// SPDX-License-Identifier: MIT
// The keyboard reads of the game.
//
// The game reads standard input in three ways: a menu choice (the first character that is not
// white space), an answer (a signed decimal number) and one raw character (to wait for Enter).
// Whatever a read leaves unread is seen by the next one; a failed read leaves the stream failed,
// and every read on a failed stream fails at once without waiting. `verwirfRestzeile` is the one
// way back from a failure: it clears the error and drops the rest of the line, unless the input
// has ended, which stays final. A stream whose reading failed (badbit, not the end) stays failed
// too: the game ends on it.
//
// `Standardeingabe` is the program's standard input as those reads need it: the end of the input
// ends the stream as usual, a read error marks it bad and keeps the system's reason.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <streambuf>

// Skips white space and takes one character. False when the input ended or had failed.
bool leseWahl(std::istream& ein, char& wahl);

// Skips white space and reads an optionally signed decimal number, taking the longest run of
// digits and leaving the character after it. Fails (false, `zahl` untouched) when no digit follows
// or the value leaves the signed 32-bit range; leading zeros are fine.
bool leseAntwort(std::istream& ein, std::int32_t& zahl);

// Takes exactly one character, whatever it is, normally the line end after a choice or number.
void verwirfZeichen(std::istream& ein);

// After a failed read: clears the error and drops the input up to and including the next line
// end. Once the input has ended it stays ended, so nothing waits for a key that cannot come.
void verwirfRestzeile(std::istream& ein);

// Standard input through C's stdin, one character at a time as the library's own stream reads
// it, so that nothing is read ahead of the game. The library's stream takes a read error for the
// end of the input; this one throws inside the read, so that the reading stream sets its badbit,
// and remembers the error's number.
class Standardeingabe : public std::streambuf {
 public:
  [[nodiscard]] bool fehlgeschlagen() const { return fehlgeschlagen_; }
  [[nodiscard]] int fehlernummer() const { return fehlernummer_; }

 protected:
  int_type underflow() override;
  int_type uflow() override;
  int_type pbackfail(int_type zeichen) override;

 private:
  int_type pruefe(int zeichen);

  bool fehlgeschlagen_ = false;
  int fehlernummer_ = 0;
};
