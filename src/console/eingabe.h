// SPDX-License-Identifier: MIT
// The keyboard reads of the game.
//
// The game reads standard input in three ways: a menu choice (the first character that is not
// white space), an answer (a signed decimal number) and one raw character (to wait for Enter).
// Whatever a read leaves unread is seen by the next one; a failed read leaves the stream failed,
// and every read on a failed stream fails at once without waiting. `verwirfRestzeile` is the one
// way back from a failure: it clears the error and drops the rest of the line, unless the input
// has ended, which stays final.
#pragma once

#include <cstdint>
#include <iosfwd>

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
