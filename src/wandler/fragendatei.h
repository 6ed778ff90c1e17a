// SPDX-License-Identifier: MIT
// The game's question file as a format (`fragen`, `.dat`; what standard output gets, and what an
// input of unknown ending is read as when its content names no other format).
//
// Read: six-line records up to the end of the list, exactly as the game loads them (an empty line
// where a question is due ends it), with the checker's reading of the file before or beside it:
// its findings are the reading's (`geprueft`), said first, and a `Fehler` among them (a record cut
// short, a slip) stops the conversion. Written: six lines a record, LF or, with `--crlf`, CR LF
// line ends; the texts' bytes as they came (a question file has no encoding of its own: the game
// takes UTF-8 or Windows-1252 as it finds it).
#pragma once

#include "wandler/format.h"

extern const Format kFragendatei;
